#!/usr/bin/env python3
"""The layer check finds includes that run up or across, and outside
libraries reached from the wrong place, in a small tree of its own."""
import pathlib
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


def main():
    failures = 0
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
