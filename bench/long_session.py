#!/usr/bin/env python3
"""Resident memory of the real game (the sample folder) over a long session
in a real window, as a player plays it: Xvfb with openbox, the game driven
by xdotool clicks and keys, the screen read back from Xvfb's frame buffer to
see where the game is. Round after round until the time is up: a new game
through the first route with auto, a new game through the second with skip
(the next round swaps them), every fishing trip fished, then every extra:
the CG gallery, the event replay, the music room, the fish dictionary and a
free-fishing trip. VmRSS is sampled every 5 s all along.

  growth   the highest VmRSS after the first two minutes, minus VmRSS at
           two minutes (the goal: at most 10 MB)
  title    VmRSS on the title before each phase: the same screen again
  peak     VmHWM at the end

usage: long_session.py BUILD_DIR [--minutes M] [--executable PATH] [--samples FILE]
Prints one JSON object on standard output; the phases go to standard error.
"""
import argparse
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_under_xvfb import Screen, env_for, make_game  # noqa: E402

WARM_UP_SECONDS = 120


def log(*words):
    print(time.strftime("%H:%M:%S"), *words, file=sys.stderr, flush=True)


def rss_kb(pid, field="VmRSS"):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


# ---------------------------------------------------------------- the sample game's screens
# Button centres from sample/ui/*.txt; the grids' cells are 120 x 90.
TITLE_NEW, TITLE_EXTRA = (400, 350), (400, 450)
EXTRA_CG, EXTRA_EVENTS, EXTRA_MUSIC, EXTRA_FREE, EXTRA_DICTIONARY, EXTRA_BACK = (
    (400, 172), (400, 232), (400, 292), (400, 352), (400, 412), (400, 502))
BAR_Y = 416  # the system bar's buttons: SKIP and AUTO
BAR_SKIP, BAR_AUTO = (254, BAR_Y), (318, BAR_Y)
MESSAGE = (400, 580)  # low in the message window: below the title's buttons
GALLERY_BACK = (720, 570)        # CG gallery and event replay: 戻る
DICTIONARY_NEXT, DICTIONARY_BACK = (215, 570), (720, 570)
MUSIC_NEXT, MUSIC_BACK = (715, 180), (720, 570)
PARTNER_OK, PARTNER_BACK = (580, 62), (720, 62)
POINT_GO = (580, 562)
POINTS = [(160, 167), (400, 109), (630, 167), (180, 317), (400, 267), (630, 337), (400, 407)]
# A spot in the first fishing area of every point, far enough from the angler.
WATER = (260, 440)
# kPartnerAreas (screens/FreeFishing.h): x, width; a click 20 above the bottom.
PARTNERS = [(320, 160), (0, 160), (480, 160), (640, 160), (160, 160)]


def grid_cell(n):
    return 60 + (n % 5) * 134 + 60, 110 + (n // 5) * 144 + 45


class Game:
    """The game's window: pixels read back, input by xdotool."""

    def __init__(self, screen, env, window):
        self.screen, self.env, self.window = screen, env, window
        info = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True).stdout
        self.x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        self.y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        self.held = False
        self.at = None

    def px(self, x, y):
        s = self.screen
        a = s.offset + (self.y + y) * s.line + (self.x + x) * s.bpp
        m = s.map
        return m[a + 2], m[a + 1], m[a]

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)

    def move(self, x, y):
        if self.at != (x, y):
            self.xdotool("mousemove", "--window", self.window, x, y)
            self.at = (x, y)

    def click(self, x, y, button=1, rest=0.15):
        self.move(x, y)
        time.sleep(rest)
        self.xdotool("click", button)
        self.held = False

    def hold(self, down):
        if down != self.held:
            self.xdotool("mousedown" if down else "mouseup", 1)
            self.held = down

    def type(self, text):
        self.xdotool("type", "--delay", 120, text)

    # What is on the screen, from a few pixels of the sample's pictures.
    def title(self):
        # The title's five buttons under the logo: their outlines and fills.
        return all(min(self.px(302, y)) > 120 and self.px(310, y)[2] > self.px(310, y)[0] + 25
                   for y in (348, 398, 448, 498, 548))

    def extra_menu(self):
        return all(min(self.px(282, y)) > 120 and self.px(290, y)[2] > self.px(290, y)[0] + 25
                   for y in (172, 232, 292, 352, 412, 502))

    def name_dialog(self):
        # The dialog's light grey frame, centred in the window.
        r, g, b = self.px(400, 222)
        return 200 <= r <= 235 and abs(r - g) < 6 and abs(r - b) < 6 and bright(self.px(300, 286))

    def message(self):
        # The system bar's CONFIG and TITLE outlines (a replay disables the
        # save buttons) above the message window's gold sides.
        return (min(self.px(481, BAR_Y)) > 120 and min(self.px(545, BAR_Y)) > 120 and warm(self.px(9, 520))
                and warm(self.px(790, 520)))

    def text(self):
        """The message's two lines, coarsely."""
        return bytes(v for y in (490, 530) for x in range(50, 750, 3) for v in self.px(x, y))

    def bar_on(self, at):
        """A bar button in its pressed look (skip or auto running): a light
        blue or a warm face, where a normal one is navy and a disabled one
        grey (the lower half: the pressed look may shade the top)."""
        r, g, b = self.px(at[0] - 22, at[1] + 5)
        return (b > 120 and b > r + 40) or (r > 100 and r > b + 60)

    def gallery(self):
        # The galleries' 戻る button under their heading's gold line.
        return (min(self.px(720, 551)) > 120 and min(self.px(661, 570)) > 120 and is_navy(self.px(700, 560))
                and warm(self.px(400, 44)))

    def choice(self):
        # The two choices' light outlines around their dark boxes.
        return all(min(self.px(89, y)) > 150 and min(self.px(714, y)) > 150 and sum(self.px(120, y - 18)) < 250
                   for y in (218, 338))

def bright(p):
    return min(p) > 200


def red(p):
    r, g, b = p
    return r > 200 and g < 80 and b < 80


def gold(p):
    r, g, b = p
    return r > 200 and 150 < g < 215 and b < 150


def warm(p):
    r, g, b = p
    return r > 100 and r > b + 25


def is_navy(p):
    r, g, b = p
    return r < 70 and g < 80 and 40 < b < 120 and b > r


# ---------------------------------------------------------------- the fishing player
def read_parts(game_dir):
    """The trip's parts (fish\\fishing_parts.dat): part number -> (x, y, w, h)
    where the game draws it; records of 84 bytes, the part number's first."""
    data = open(os.path.join(game_dir, "fish", "fishing_parts.dat"), "rb").read()
    parts = {}
    for n in range(len(data) // 84):
        r = data[n * 84:(n + 1) * 84]
        _, _, _, w, h, _, _, x, y = struct.unpack("<9i", r[48:84])
        parts[n] = (x, y, w, h)
    return parts


MENU, MESSAGE_PANEL, NEEDLE, GREEN, CATCH, BITE, RESULT = 7, 18, 47, 49, 52, 55, 66


class Angler:
    """Fishes by looking at the trip, where the parts table puts its pieces:
    aims at the water and casts, strikes when the bite mark shows, reels
    while the tension's needle is short of the red zone (the needle stands
    a tenth of the tension from its part's place, the red zone starts the
    limit from the bands' place), clicks through the panels."""

    def __init__(self, game, parts, aim):
        self.game, self.parts, self.aim = game, parts, aim

    def needle(self):
        """The needle's x from its part's place, or None: a run of white
        across its row (on the casting gauge or the tension bar)."""
        x0, y0, _, _ = self.parts[NEEDLE]
        run = 0
        for x in range(max(x0, 0), 800):
            run = run + 1 if bright(self.game.px(x, y0 + 2)) else 0
            if run == 6:
                return x - 5 - x0
        return None

    def red_zone(self):
        x0, y0, _, h = self.parts[GREEN]
        for x in range(0, 400, 4):
            r, g, b = self.game.px(min(x0 + x, 799), y0 + h // 2)
            if r > 200 and g < 90 and b < 80:
                return x
        return 400

    def panel(self):
        # The miss message, the catch and the trip's result (which has no
        # menu button): the top edges of their gold frames.
        g = self.game
        for part in (MESSAGE_PANEL, CATCH, RESULT):
            x, y, w, _ = self.parts[part]
            if any(gold(g.px(x + w // 2, top)) for top in range(y, y + 7)):
                return True
        return False

    def bite(self):
        x, y, _, _ = self.parts[BITE]
        return all(red(self.game.px(x + dx, y + 36)) for dx in (16, 56))

    def fighting(self):
        # The tension bar's green band at its start.
        x, y, _, h = self.parts[GREEN]
        r, g, b = self.game.px(x + 4, y + h // 2)
        return g > 150 and r < 110 and b < 140

    def aiming(self):
        # The casting gauge's needle without the tension bar.
        return not self.fighting() and self.needle() is not None

    def in_trip(self):
        # The trip's menu button: its light outline around a dark face.
        x, y, w, h = self.parts[MENU]
        g = self.game
        r, gg, b = g.px(x + w // 2, y + 10)
        return (r < 60 and gg < 70 and 50 < b < 100 and min(g.px(x + w // 2, y + 1)) > 130
                and min(g.px(x + w // 2, y + h - 3)) > 130 and min(g.px(x + 2, y + h // 2)) > 130)

    def trip(self, limit=900):
        g = self.game
        end = time.time() + limit
        away = None
        cast_at = 0
        started = time.time()
        while time.time() < end:
            if not self.in_trip() and not self.fighting() and not self.panel():
                g.hold(False)
                away = away or time.time()
                if time.time() - away > 2.5:
                    return True
                time.sleep(0.05)
                continue
            away = None
            if self.bite():
                g.hold(True)
            elif self.fighting():
                needle = self.needle()
                g.hold(needle is None or needle < self.red_zone() - 12)
            elif self.aiming():
                # The cast: where the gauge stands only scatters the landing.
                g.hold(False)
                g.move(*self.aim)
                if time.time() - cast_at > 1:
                    time.sleep(0.2)
                    g.hold(True)
                    time.sleep(0.08)
                    g.hold(False)
                    cast_at = time.time()
            elif self.panel():
                g.hold(False)
                g.click(400, 300, rest=0.05)
                time.sleep(0.4)
            elif cast_at == 0 and time.time() - started > 3:
                # Nothing to see before the first cast: the challenge's
                # opening remark, which waits for a click.
                g.click(400, 300, rest=0.05)
                started = time.time()
            # Anything else (the wait for a bite, the cut-in, the landing)
            # leaves the button as it is.
            time.sleep(0.01)
        g.hold(False)
        return False


# ---------------------------------------------------------------- the session
class Player:
    def __init__(self, game, parts, end, at_title=lambda phase: None):
        self.game, self.parts = game, parts
        self.end = end  # the session's end: every phase stops there
        self.at_title = at_title  # called on the title before each phase
        self.trips = 0

    def over(self):
        return time.time() >= self.end

    def wait_for(self, check, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            if check():
                return True
            time.sleep(0.1)
        log("never:", what)
        return False

    def names(self):
        g = self.game
        g.click(313, 286)
        g.type("水無瀬")
        g.click(466, 286)
        g.type("湊")
        g.click(386, 358)
        time.sleep(1)

    def fish(self, aim):
        self.trips += 1
        log("trip", self.trips)
        Angler(self.game, self.parts, aim).trip(limit=max(0, self.end - time.time()))

    def in_trip(self):
        return Angler(self.game, self.parts, WATER).in_trip()

    def story(self, choice, mode, aim=WATER, limit=1200):
        """Plays from a new game or a replay until the title (or the gallery
        after a replay) shows: the choice taken, messages read with the mode
        ('auto', 'skip' or 'click'), trips fished."""
        g = self.game
        end = min(time.time() + limit, self.end)
        idle = time.time()
        tried = since = 0
        shown = None
        while time.time() < end:
            if g.title() or g.gallery():
                time.sleep(1.5)
                if g.title() or g.gallery():
                    return True
            if g.name_dialog():
                self.names()
            elif g.choice():
                log("choice", choice)
                g.click(400, 184 + 120 * choice + 34)
                time.sleep(1.5)
            elif self.in_trip():
                self.fish(aim)
            elif g.message():
                idle = time.time()
                text = g.text()
                if text != shown:
                    shown, since = text, time.time()
                button = BAR_AUTO if mode == "auto" else BAR_SKIP if mode == "skip" else None
                # The bar's look can stay pressed after the mode ended: a
                # line that stays is clicked on, and the mode tried again.
                stuck = time.time() - since > 8
                if button and not stuck and not g.bar_on(button) and time.time() - tried > 3:
                    g.click(*button)
                    tried = time.time()
                    g.move(*MESSAGE)
                elif not button or stuck or (not g.bar_on(button) and time.time() - tried > 1.5):
                    g.click(*MESSAGE)
                    since = time.time()
                time.sleep(0.3)
                continue
            elif time.time() - idle > 4:
                # A chapter card, a wait, the end card: a click moves on.
                g.click(*MESSAGE)
                idle = time.time()
            time.sleep(0.1)
        if not self.over():
            log("the story did not end in time")
        return False

    def title_config(self, skip_all):
        g = self.game
        g.click(400, 498)
        time.sleep(1.5)
        g.click(431 if skip_all else 275, 517)
        time.sleep(0.5)
        g.click(540, 570)
        self.wait_for(g.title, 10, "the title after the config")

    def new_game(self, choice, mode):
        g = self.game
        log("new game, route", choice + 1, mode)
        self.at_title(f"route {choice + 1} {mode}")
        self.title_config(skip_all=(mode == "skip"))
        g.click(*TITLE_NEW)
        time.sleep(2)
        self.story(choice, mode)

    def extras(self, round_no):
        g = self.game
        log("extras")
        self.at_title("extras")
        g.click(*TITLE_EXTRA)
        self.wait_for(g.extra_menu, 10, "the extra menu")
        # The CG gallery: every picture and its variant.
        g.click(*EXTRA_CG)
        time.sleep(1.5)
        for n in range(6):
            g.click(*grid_cell(n))
            time.sleep(1.2)
            g.click(400, 300)
            time.sleep(1.2)
            g.click(400, 300, button=3)
            time.sleep(1.2)
            if g.extra_menu():
                g.click(*EXTRA_CG)
                time.sleep(1.5)
        g.click(*GALLERY_BACK)
        self.wait_for(g.extra_menu, 10, "the extra menu after the CG gallery")
        # The event replay: one event a round, read with the round's mode.
        g.click(*EXTRA_EVENTS)
        time.sleep(1.5)
        g.click(*grid_cell(round_no % 6))
        time.sleep(2)
        self.story(0, "auto" if round_no % 2 else "skip", limit=600)
        g.click(*GALLERY_BACK)
        self.wait_for(g.extra_menu, 10, "the extra menu after the replay")
        # The music room: a few tracks, then the next ones.
        g.click(*EXTRA_MUSIC)
        time.sleep(1.5)
        for i in range(6):
            g.click(200, 72 + 46 * i + 20)
            time.sleep(3)
        g.click(*MUSIC_NEXT)
        time.sleep(3)
        g.click(*MUSIC_BACK)
        self.wait_for(g.extra_menu, 10, "the extra menu after the music room")
        # The fish dictionary: the pages and the fish on them.
        g.click(*EXTRA_DICTIONARY)
        time.sleep(1.5)
        for page in range(3):
            for n in range(0, 15, 4):
                g.click(*grid_cell(n))
                time.sleep(0.8)
            g.click(*DICTIONARY_NEXT)
            time.sleep(1)
        g.click(*DICTIONARY_BACK)
        self.wait_for(g.extra_menu, 10, "the extra menu after the dictionary")
        # Free fishing: a partner, a point, a trip, back.
        g.click(*EXTRA_FREE)
        time.sleep(2)
        x, w = PARTNERS[round_no % 5]
        g.click(x + w // 2, 532)
        time.sleep(1)
        g.click(*PARTNER_OK)
        time.sleep(2)
        g.click(*POINTS[round_no % 7])
        time.sleep(1)
        g.click(*POINT_GO)
        if self.wait_for(self.in_trip, 30, "free fishing's trip"):
            self.fish(WATER)
        time.sleep(3)
        g.click(*PARTNER_BACK)
        self.wait_for(g.extra_menu, 10, "the extra menu after free fishing")
        g.click(*EXTRA_BACK)
        self.wait_for(g.title, 10, "the title after the extras")


def sampler(pid, begin, samples, stop):
    while not stop.wait(5.0):
        try:
            samples.append((round(time.time() - begin, 1), rss_kb(pid)))
        except OSError:
            return


def start_window_manager(env):
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                             text=True).stdout
        if "window id" in out:
            break
        time.sleep(0.1)
    return wm


def find_window(env):
    for _ in range(200):
        out = subprocess.run(["xdotool", "search", "--name", "^Mirefall$"], env=env, capture_output=True,
                             text=True, timeout=5).stdout.split()
        if out:
            return out[0]
        time.sleep(0.1)
    raise RuntimeError("no window titled Mirefall")


def summary(samples, titles, peak):
    after = [kb for t, kb in samples if t >= WARM_UP_SECONDS]
    later = [kb for t, _, kb in titles if t >= WARM_UP_SECONDS]
    return {
        "seconds": samples[-1][0] if samples else 0,
        "rss_kb_at_2_minutes": after[0] if after else None,
        "rss_kb_max_after_2_minutes": max(after) if after else None,
        "rss_kb_at_end": samples[-1][1] if samples else None,
        "growth_kb_after_2_minutes": max(after) - after[0] if after else None,
        "peak_rss_kb": peak,
        # The same screen again and again: the title before each phase.
        "rss_kb_at_title": titles,
        "title_growth_kb_after_2_minutes": max(later) - later[0] if later else None,
    }


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--minutes", type=float, default=30.0)
    parser.add_argument("--executable")
    parser.add_argument("--samples", help="write every (seconds, VmRSS kB) sample to this file as JSON")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    work = tempfile.mkdtemp(prefix="mirefall-long-session-")
    game_dir = os.path.join(work, "game")
    make_game(build, game_dir, args.executable)
    screen = Screen(work)
    env = env_for(screen)
    wm = start_window_manager(env)
    proc = subprocess.Popen([os.path.join(game_dir, "mirefall")], cwd=game_dir, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples, titles, stop = [], [], threading.Event()
    begin = time.time()
    started = {"date": time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime(begin)), "load_at_start": os.getloadavg()[0]}

    def at_title(phase):
        time.sleep(2)  # the title's music and pictures settle
        titles.append((round(time.time() - begin, 1), phase, rss_kb(proc.pid)))

    watch = threading.Thread(target=sampler, args=(proc.pid, begin, samples, stop), daemon=True)
    watch.start()
    rounds, peak, player = 0, 0, None
    try:
        game = Game(screen, env, find_window(env))
        player = Player(game, read_parts(game_dir), begin + 60 * args.minutes, at_title)
        player.wait_for(game.title, 30, "the title")
        while not player.over():
            first = rounds % 2
            player.new_game(first, "auto")
            if player.over():
                break
            player.new_game(1 - first, "skip")
            if player.over():
                break
            player.extras(rounds)
            rounds += 1
            log("round", rounds, "done,", rss_kb(proc.pid) // 1024, "MB")
        peak = rss_kb(proc.pid, "VmHWM")
    finally:
        stop.set()
        watch.join()
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()  # a box or dialog open may hold the game
            proc.wait()
        wm.terminate()
        wm.wait()
        screen.close()
        shutil.rmtree(work, ignore_errors=True)
    if args.samples:
        with open(args.samples, "w") as f:
            json.dump(samples, f)
    result = summary(samples, titles, peak)
    result.update(started)
    result.update({"load_at_end": os.getloadavg()[0], "minutes": args.minutes, "rounds": rounds,
                   "trips": player.trips if player else 0})
    print(json.dumps(result, indent=1))


if __name__ == "__main__":
    sys.exit(main())
