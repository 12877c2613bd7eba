#!/usr/bin/env python3
"""Checks that includes between the folders of src/ run one way only.

Every folder has a rank; a file may include a header of its own folder or of
a folder with a lower rank. The parts of the script machine (scenario/vm,
text and store) call each other and count as one folder, as the backends of
the platform layer do.
Outside libraries: only src/platform/ includes SDL, FreeType, fontconfig,
iconv and ImGui, and only the decoder files include libpng, libjpeg, giflib
and libvorbisfile. Given the build folder, the check also reads its
compile_commands.json: no file of src/ outside platform/ is compiled with the
include path of SDL, FreeType or ImGui.

Usage: check_layers.py SRC_DIR [BUILD_DIR]
       (prints each wrong include or include path, exits 1 if any)
"""
import json
import pathlib
import re
import sys

RANKS = {
    "platform": 0,
    "shell": 1,
    "resources": 1,
    "graphics/pixels": 2,
    "graphics/pictures": 3,
    "sound": 3,
    "graphics/scene": 4,
    "scenario": 5,
    "screens": 6,
    "fishing": 7,
    "devtools": 7,
    "app": 8,
}

PLATFORM_ONLY = re.compile(r"^(SDL2?/|SDL[_.]|ft2build|freetype|fontconfig/|iconv\.h|imgui)")
DECODERS = {
    "png.h": {"graphics/pictures/PictureTig.cpp"},
    "jpeglib.h": {"graphics/pictures/PictureJpeg.cpp"},
    "gif_lib.h": {"graphics/pictures/PictureGif.cpp"},
    "vorbis/vorbisfile.h": {"sound/OggOpen.h"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
PLATFORM_ONLY_PATH = re.compile(r"(?:^|\s)(?:-I|-isystem\s*)(\S*(?:SDL2|freetype2|imgui)\S*)")


def folder_of(path):
    """The layer a file belongs to: its folder, or the family of folders it is in."""
    folder = str(path.parent) if str(path.parent) != "." else ""
    for family in ("platform", "scenario"):
        if folder.startswith(family):
            return family
    return folder


def check(src):
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(src)
        here = folder_of(rel)
        if here not in RANKS:
            problems.append(f"{rel}: folder {here or 'src'} has no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, name = m.groups()
            where = f"{rel}:{number}: {name}"
            if kind == "<":
                if PLATFORM_ONLY.match(name) and RANKS[here] != 0:
                    problems.append(f"{where}: only src/platform/ reaches this library")
                if name in DECODERS and str(rel) not in DECODERS[name]:
                    problems.append(f"{where}: only its decoder file includes this library")
                continue
            target = folder_of(pathlib.Path(name))
            if target == here or here == "platform":
                continue
            if target not in RANKS:
                problems.append(f"{where}: unknown folder")
            elif RANKS[target] >= RANKS[here]:
                problems.append(f"{where}: runs up or across, from {here} to {target}")
    return problems


def check_include_paths(src, compile_commands):
    """Game files compiled with an include path that only src/platform/ may have."""
    problems = []
    for entry in json.loads(compile_commands.read_text(encoding="utf-8")):
        try:
            rel = pathlib.Path(entry["directory"], entry["file"]).resolve().relative_to(src.resolve())
        except ValueError:
            continue
        if folder_of(rel) == "platform":
            continue
        command = entry.get("command") or " ".join(entry["arguments"])
        for m in PLATFORM_ONLY_PATH.finditer(command):
            problems.append(f"{rel}: compiled with the include path {m.group(1)}, which only src/platform/ has")
    return problems


def main():
    src = pathlib.Path(sys.argv[1])
    problems = check(src)
    if len(sys.argv) > 2:
        problems += check_include_paths(src, pathlib.Path(sys.argv[2], "compile_commands.json"))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
