#!/usr/bin/env python3
"""The layer check finds includes that run up or across, and outside
libraries reached from the wrong place, in a small tree of its own; its
layers are those src/README.md draws."""
import json
import pathlib
import re
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402

CASES = [
    # file, include line, expected to be reported
    ("scenario/vm/A.cpp", '#include "graphics/scene/G_Scene.h"', False),
    ("scenario/text/B.cpp", '#include "scenario/vm/Script.h"', False),
    ("graphics/scene/C.cpp", '#include "scenario/vm/Script.h"', True),
    ("graphics/pixels/D.cpp", '#include "graphics/scene/G_Scene.h"', True),
    ("shell/E.cpp", '#include "app/App.h"', True),
    ("screens/F.cpp", '#include "fishing/Fishing.h"', True),
    ("fishing/G.cpp", '#include "devtools/Watch.h"', True),
    ("sound/H.cpp", "#include <SDL2/SDL.h>", True),
    ("screens/I.cpp", "#include <iconv.h>", True),
    ("sound/VoiDecoder.cpp", "#include <vorbis/vorbisfile.h>", True),
    ("sound/OggOpen.h", "#include <vorbis/vorbisfile.h>", False),
    ("platform/sdl/J.cpp", '#include "imgui_impl_sdlrenderer.h"', False),
    ("widgets/K.cpp", '#include "shell/Helpers.h"', True),
]


def readme_ranks():
    """The layers of src/README.md's top-down line, the lowest ranked 0."""
    text = pathlib.Path(__file__).parents[2].joinpath("src", "README.md").read_text(encoding="utf-8")
    drawing = re.search(r"from the top down:\n\n((?:    .*\n)+)", text)
    layers = [part.split(",") for part in " ".join(drawing.group(1).split()).split("->")]
    return {folder.strip(): len(layers) - 1 - rank for rank, folders in enumerate(layers) for folder in folders}


def include_path_failures():
    """A game file compiled with SDL's include path is reported, a platform file is not."""
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp, "src")
        commands = pathlib.Path(tmp, "compile_commands.json")
        entries = [
            {"directory": tmp, "file": str(src / file), "command": f"c++ -I{src} {flags} -c {src / file}"}
            for file, flags in [("app/main.cpp", "-isystem /usr/include/SDL2"),
                                ("platform/sdl/window.cpp", "-isystem /usr/include/SDL2 -I/usr/include/imgui"),
                                ("screens/Title.cpp", "")]
        ]
        commands.write_text(json.dumps(entries), encoding="utf-8")
        problems = check_layers.check_include_paths(src, commands)
    expected = ["app/main.cpp: compiled with the include path /usr/include/SDL2, which only src/platform/ has"]
    if problems != expected:
        print(f"include paths: reported {problems}, expected {expected}")
        return 1
    return 0


def main():
    failures = include_path_failures()
    if readme_ranks() != check_layers.RANKS:
        failures += 1
        print(f"src/README.md draws the layers {readme_ranks()}, the check ranks them {check_layers.RANKS}")
    for file, line, expected in CASES:
        with tempfile.TemporaryDirectory() as tmp:
            path = pathlib.Path(tmp, file)
            path.parent.mkdir(parents=True)
            path.write_text(line + "\n", encoding="utf-8")
            reported = bool(check_layers.check(pathlib.Path(tmp)))
        if reported != expected:
            failures += 1
            print(f"{file}: {line}: reported {reported}, expected {expected}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
