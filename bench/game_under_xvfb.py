#!/usr/bin/env python3
"""The real game (the sample folder) in a real window under Xvfb, beside a
minimal SDL program that opens a window on the same renderer and presents
one frame (bench_sdl_empty_window):

  start-up   launch to the first frame with content on the screen, read
             from Xvfb's frame buffer file; repetitions interleaved at random
  idle       share of one core the game uses on the title screen, nothing
             changing, over a measured span (utime + stime from /proc)
  memory     peak resident memory (VmHWM) of the game after the idle span,
             minus that of the empty window program

usage: game_under_xvfb.py BUILD_DIR [--repetitions N] [--idle-seconds S]
                          [--executable PATH]   (another build's game, to compare)
Prints one JSON object on standard output.
"""
import argparse
import json
import mmap
import os
import random
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Screen:
    """Xvfb with its screen in an XWD file that is read as it changes."""

    def __init__(self, work):
        self.work = work
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-fbdir", work, "-nolisten", "tcp"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.display = ":" + os.read(read_fd, 64).decode().strip()
        os.close(read_fd)
        path = os.path.join(work, "Xvfb_screen0")
        for _ in range(100):
            if os.path.exists(path) and os.path.getsize(path) > 0:
                break
            time.sleep(0.05)
        self.file = open(path, "rb")
        self.map = mmap.mmap(self.file.fileno(), 0, access=mmap.ACCESS_READ)
        h = struct.unpack(">25I", self.map[:100])
        self.offset = h[0] + h[19] * 12
        self.line = h[12]
        self.bpp = h[11] // 8

    def any_content(self):
        """True when a pixel of a coarse grid over the screen is not black."""
        m, off, line, bpp = self.map, self.offset, self.line, self.bpp
        for y in range(20, 740, 40):
            row = off + y * line
            for x in range(20, 1000, 40):
                at = row + x * bpp
                if m[at] or m[at + 1] or m[at + 2]:
                    return True
        return False

    def blank(self):
        # Nothing is drawn on the root window; once a program ends the
        # screen goes back to black.
        for _ in range(200):
            if not self.any_content():
                return
            time.sleep(0.01)

    def close(self):
        self.map.close()
        self.file.close()
        self.proc.terminate()
        self.proc.wait()


def make_game(build, folder, executable=None):
    """The sample game's folder (scripts/make-game), with another build's game in it when given."""
    subprocess.run([os.path.join(ROOT, "scripts", "make-game"), build, folder], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if executable:
        shutil.copy(executable, os.path.join(folder, "mirefall"))


def env_for(screen):
    env = dict(os.environ, DISPLAY=screen.display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    return env


def start_time(screen, command, cwd):
    """Milliseconds from the launch to the first frame with content."""
    screen.blank()
    begin = time.perf_counter()
    proc = subprocess.Popen(command, cwd=cwd, env=env_for(screen), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    elapsed = None
    while time.perf_counter() - begin < 20:
        if screen.any_content():
            elapsed = (time.perf_counter() - begin) * 1000
            break
    proc.terminate()
    proc.wait()
    return elapsed


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def run_and_watch(screen, command, cwd, settle, span):
    """CPU share and peak resident memory of a program left alone."""
    proc = subprocess.Popen(command, cwd=cwd, env=env_for(screen), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    time.sleep(settle)
    c0, t0 = cpu_seconds(proc.pid), time.perf_counter()
    time.sleep(span)
    c1, t1 = cpu_seconds(proc.pid), time.perf_counter()
    rss = peak_rss_kb(proc.pid)
    proc.terminate()
    proc.wait()
    return (c1 - c0) / (t1 - t0), rss


def spread(values):
    values = sorted(values)
    med = statistics.median(values)
    return {"median": med, "min": values[0], "max": values[-1],
            "spread_pct": 100.0 * (values[-1] - values[0]) / med if med else 0.0, "n": len(values)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--repetitions", type=int, default=15)
    parser.add_argument("--idle-seconds", type=float, default=30.0)
    parser.add_argument("--executable")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    empty = os.path.join(build, "bench", "bench_sdl_empty_window")
    work = tempfile.mkdtemp(prefix="mirefall-game-bench-")
    game = os.path.join(work, "game")
    make_game(build, game, args.executable)
    screen = Screen(work)
    try:
        runs = [("game", [os.path.join(game, "mirefall")], game), ("empty", [empty], work)]
        times = {"game": [], "empty": []}
        order = runs * args.repetitions
        random.shuffle(order)
        for name, command, cwd in order:
            ms = start_time(screen, command, cwd)
            if ms is not None:
                times[name].append(ms)
        game_cpu, game_rss = run_and_watch(screen, runs[0][1], game, 3.0, args.idle_seconds)
        _, empty_rss = run_and_watch(screen, runs[1][1], work, 1.0, 2.0)
        ratios = [g / e for g, e in zip(times["game"], times["empty"])]
        print(json.dumps({
            "startup_ms": {k: spread(v) for k, v in times.items() if v},
            "startup_ratio": spread(ratios) if ratios else None,
            "startup_ratio_of_medians": statistics.median(times["game"]) / statistics.median(times["empty"]),
            "idle_core_share": game_cpu,
            "idle_seconds": args.idle_seconds,
            "peak_rss_kb": {"game": game_rss, "empty": empty_rss, "difference": game_rss - empty_rss},
        }, indent=1))
    finally:
        screen.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
