#!/usr/bin/env python3
"""Peak resident memory of the headless harness over a short and a ten
times longer run of the sample game (a click on the title, then the game
left running). Without --sound the harness keeps no sound of the run, so
the longer run should need no more memory.

usage: harness_memory.py BUILD_DIR [--ticks N]   (N and 10 N steps; N = 3000)
Prints one JSON object.
"""
import argparse
import json
import os
import resource
import shutil
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def peak_kb(command):
    """ru_maxrss of one child run alone (a fresh process each time)."""
    code = ("import resource, subprocess, sys; subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL); "
            "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    return int(subprocess.run(["python3", "-c", code] + command, capture_output=True, text=True, check=True).stdout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--ticks", type=int, default=3000)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    work = tempfile.mkdtemp(prefix="mirefall-harness-memory-")
    try:
        game = os.path.join(work, "game")
        subprocess.run([os.path.join(ROOT, "scripts", "make-game"), build, game], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        script = os.path.join(work, "script.txt")
        with open(script, "w") as f:
            f.write("150 click 400 300\n")
        harness = os.path.join(build, "tests", "mirefall-harness")
        def run(ticks):
            return peak_kb([harness, "--data", game, "--ticks", str(ticks), "--script", script,
                            "--shots", work, "--log", os.path.join(work, "log.txt")])
        short, long = run(args.ticks), run(10 * args.ticks)
        print(json.dumps({"ticks": [args.ticks, 10 * args.ticks], "peak_rss_kb": [short, long],
                          "growth_kb": long - short}))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
