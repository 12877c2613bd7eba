#!/usr/bin/env python3
"""Writes the figures of one bench/run into bench/README.md, between the
lines "<!-- figures: begin -->" and "<!-- figures: end -->".

usage: report.py RESULTS_DIR README

Every time is the median of the repetitions of one run (CPU time of the
pinned benchmark thread, which leaves out time the thread was not running);
"spread" is (slowest - fastest) / median over the repetitions. A ratio is
the ratio of the two medians, and its spread that of the ratios of the
repetitions paired in order (the repetitions were interleaved at random).
"""
import json
import os
import statistics
import sys

BEGIN, END = "<!-- figures: begin -->", "<!-- figures: end -->"


def load_gbench(path):
    """name -> list of per-repetition CPU times in microseconds."""
    if not os.path.exists(path):
        return {}
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        runs.setdefault(b["run_name"], []).append(b["cpu_time"] * scale)
    return runs


class Figures:
    def __init__(self, runs):
        self.runs = runs

    def has(self, name):
        return name in self.runs

    def median(self, name):
        return statistics.median(self.runs[name])

    def spread(self, name):
        v = self.runs[name]
        return 100.0 * (max(v) - min(v)) / statistics.median(v)

    def ratio(self, a, b):
        pairs = [x / y for x, y in zip(self.runs[a], self.runs[b])]
        return self.median(a) / self.median(b), 100.0 * (max(pairs) - min(pairs)) / statistics.median(pairs)


def us(v):
    return f"{v / 1000:.2f} ms" if v >= 1000 else f"{v:.0f} us" if v >= 10 else f"{v:.1f} us"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(str(c) for c in r) + " |" for r in rows]
    return "\n".join(lines)


def images(f):
    rows = []
    blits = [
        ("`Copy`", "BM_Copy", None, "BM_PixmanSrc", None, 2),
        ("keyed `Draw`", "BM_DrawKeyed/2", "BM_DrawKeyed/1", "BM_PixmanOverKeyed", None, 3),
        ("`DrawAlpha` 128", "BM_DrawAlpha/2", "BM_DrawAlpha/1", "BM_PixmanOverSolidMask", None, 3),
        ("`DrawAlphaMode` mode 3, 200", "BM_DrawAlphaModeBlended/2", "BM_DrawAlphaModeBlended/1",
         "BM_PixmanOverBlendedSolidMask", None, 3),
        ("`CrossFade` t 100", "BM_CrossFade/2", "BM_CrossFade/1", "BM_PixmanCrossFade", "BM_PixmanCrossFadeOnePass", 4),
        ("`RuleWipe` t 100", "BM_RuleWipe/2", "BM_RuleWipe/1", "BM_PixmanRuleWipe", "BM_PixmanRuleWipeOnePass", 4),
        ("`BlendGlyph`", "BM_BlendGlyph/2", "BM_BlendGlyph/1", "BM_PixmanGlyph", None, 2.25),
    ]
    memcpy = f.median("BM_Memcpy") if f.has("BM_Memcpy") else None
    for label, avx, sse, pix, one, pages in blits:
        if not f.has(avx) or not f.has(pix):
            continue
        r_avx, s_avx = f.ratio(avx, pix)
        cells = [label, f"{us(f.median(avx))} ±{f.spread(avx):.0f}%",
                 f"{us(f.median(sse))} ±{f.spread(sse):.0f}%" if sse and f.has(sse) else "(memmove)",
                 f"{us(f.median(pix))}", f"{r_avx:.2f} ({s_avx:.0f}%)"]
        cells.append(f"{f.ratio(sse, pix)[0]:.2f}" if sse and f.has(sse) else "")
        if one and f.has(one):
            cells += [us(f.median(one)), f"{f.ratio(avx, one)[0]:.2f}",
                      f"{f.ratio(sse, one)[0]:.2f}" if sse and f.has(sse) else ""]
        else:
            cells += ["", "", ""]
        cells.append(f"{f.median(avx) / (memcpy * pages / 2):.2f}" if memcpy else "")
        rows.append(cells)
    return table(["blit", "AVX2", "SSE2", "pixman, two-pass where mixing", "AVX2 / pixman (spread)", "SSE2 / pixman",
                  "pixman one pass", "AVX2 / one pass", "SSE2 / one pass", "AVX2 / memcpy of its bytes"], rows) + (
        f"\n\n`memcpy` of one page: {us(memcpy)} ±{f.spread('BM_Memcpy'):.0f}%." if memcpy else "")


def pictures(f):
    rows = []
    if f.has("BM_LoadTig") and f.has("BM_LibpngAlone"):
        r, s = f.ratio("BM_LoadTig", "BM_LibpngAlone")
        rows.append(["`G_Image::LoadTig`, 800 x 600 RGBA", us(f.median("BM_LoadTig")),
                     f"libpng alone: {us(f.median('BM_LibpngAlone'))}", f"{r:.2f} ({s:.0f}%)", "1.15"])
    if f.has("BM_Descramble") and f.has("BM_MemcpySameBytes"):
        r, s = f.ratio("BM_Descramble", "BM_MemcpySameBytes")
        rows.append(["`DescrambleBuffer`, 1.92 MB (key stream made)", us(f.median("BM_Descramble")),
                     f"`memcpy`: {us(f.median('BM_MemcpySameBytes'))}", f"{r:.2f} ({s:.0f}%)", "1.5"])
    return table(["", "time", "beside", "ratio (spread)", "goal"], rows)


def sound(f):
    rows = []
    if f.has("BM_DecodeVoiToWave") and f.has("BM_OvReadAlone"):
        r, s = f.ratio("BM_DecodeVoiToWave", "BM_OvReadAlone")
        rows.append(["`DecodeVoiToWave`, 3 s stereo", us(f.median("BM_DecodeVoiToWave")),
                     f"`ov_read` alone: {us(f.median('BM_OvReadAlone'))}", f"{r:.2f} ({s:.0f}%)"])
    if f.has("BM_MixTickAllChannels"):
        rows.append(["mixer tick, every channel playing", us(f.median("BM_MixTickAllChannels")),
                     "the 10 ms tick", f"{f.median('BM_MixTickAllChannels') / 100:.2f} %"])
    return table(["", "time", "beside", "ratio (spread)"], rows)


def scene(f):
    out = []
    rows = []
    for name, label in [("BM_WorstTick", "worst tick (all three)"), ("BM_TenCharactersFading", "ten characters fading"),
                        ("BM_RuleWipeFrame", "rule wipe frame"), ("BM_MessageTick", "message tick")]:
        for level, lname in [(2, "AVX2"), (1, "SSE2")]:
            cells = [label, lname]
            for cold in (0, 1):
                new = f"{name}/level:{level}/batch:1/cold:{cold}"
                old = f"{name}/level:{level}/batch:0/cold:{cold}"
                if not f.has(new):
                    cells += ["", "", ""]
                    continue
                cells.append(f"{us(f.median(new))} ±{f.spread(new):.0f}%")
                cells.append(f"{f.median(new) / 100:.0f} %")
                cells.append(f"{us(f.median(old))} ({f.ratio(new, old)[0]:.2f})" if f.has(old) else "")
            rows.append(cells)
    out.append(table(["", "level", "warm", "share of 10 ms", "plain path (new / plain)", "cold caches",
                      "share of 10 ms", "plain path (new / plain)"], rows))
    ks = sorted({int(n.split("pictures:")[1].split("/")[0]) for n in f.runs if "KPictures" in n})
    if ks:
        rows = []
        for k in ks:
            cells = [str(k)]
            for level in (2, 1):
                for batch in (1, 0):
                    n = f"BM_TenCharactersFromKPictures/pictures:{k}/level:{level}/batch:{batch}"
                    cells.append(f"{us(f.median(n))} ±{f.spread(n):.0f}%" if f.has(n) else "")
            rows.append(cells)
        out.append("Ten characters drawn from K separate pictures (the background and 10 bodies with their "
                   "cells at alpha 128, warm caches):\n\n" +
                   table(["K", "AVX2, rows together", "AVX2, plain", "SSE2, rows together", "SSE2, plain"], rows))
    return "\n\n".join(out)


def present(f):
    rows = []
    for name, label in [("BM_PresentChangedPage", "a whole page, all changed"),
                        ("BM_PresentUnchangedPage", "a whole page, nothing changed, compared (no generation given)"),
                        ("BM_PresentGlyphCell/partial:1", "one 24 x 24 glyph cell, partial present"),
                        ("BM_PresentGlyphCell/partial:0", "one 24 x 24 glyph cell, whole-page present"),
                        ("BM_FullUploadAndRender", "full upload and render (every present before this change)")]:
        if f.has(name):
            rows.append([label, f"{us(f.median(name))} ±{f.spread(name):.0f}%"])
    return table(["present", "CPU time"], rows)


def first_use(path):
    if not os.path.exists(path):
        return ""
    runs = [json.loads(line) for line in open(path) if line.strip()]
    if not runs:
        return ""
    def cell(key):
        v = [r[key] for r in runs]
        m = statistics.median(v)
        return f"{us(m)} ±{100 * (max(v) - min(v)) / m:.0f}%"
    rows = [
        ["descrambler key stream, first 1.92 MB of a run", cell("key_stream_first"), cell("key_stream_again")],
        ["`.tig` load, 800 x 600 (first in the process)", cell("tig_load_first"), cell("tig_load_again")],
        ["font load and the first glyph (`drawString` of one character, size 26)", cell("font_load_and_first_glyph"),
         cell("glyph_again")],
        ["a new glyph of the loaded font", cell("first_glyph_of_loaded_font"), cell("glyph_again")],
    ]
    return table(["first use", "first time", "again"], rows) + f"\n\n({len(runs)} fresh processes.)"


def saves(f):
    rows = []
    for name, label in [("BM_SaveGameWrite", "writing one save (`SaveGame`, 74620 bytes)"),
                        ("BM_SaveScreenOpen100Used", "opening the save screen, all 100 slots used (a page of ten drawn)")]:
        if f.has(name):
            rows.append([label, f"{us(f.median(name))} ±{f.spread(name):.0f}%"])
    return table(["through the harness", "CPU time"], rows)


def harness_memory(path):
    if not os.path.exists(path):
        return ""
    m = json.load(open(path))
    return table(["steps", "peak resident memory"],
                 [[str(t), f"{kb / 1024:.1f} MB"] for t, kb in zip(m["ticks"], m["peak_rss_kb"])]) + (
        f"\n\nGrowth {m['growth_kb'] / 1024:.1f} MB.")


def game(path):
    if not os.path.exists(path):
        return ""
    g = json.load(open(path))
    rows = []
    st = g.get("startup_ms", {})
    if "game" in st and "empty" in st:
        r = g["startup_ratio"]
        rows.append(["start-up to the first frame with content", f"{st['game']['median']:.0f} ms ±{st['game']['spread_pct']:.0f}%",
                     f"empty SDL window: {st['empty']['median']:.0f} ms ±{st['empty']['spread_pct']:.0f}%",
                     f"{g['startup_ratio_of_medians']:.2f} (paired: {r['median']:.2f} ±{r['spread_pct']:.0f}%)", "1.3"])
    rows.append([f"title screen idle, {g['idle_seconds']:.0f} s", f"{100 * g['idle_core_share']:.1f} % of a core", "",
                 "", "3 %"])
    m = g["peak_rss_kb"]
    rows.append(["peak resident memory", f"{m['game'] / 1024:.1f} MB",
                 f"empty SDL window: {m['empty'] / 1024:.1f} MB", f"difference {m['difference'] / 1024:.1f} MB", "32 MB"])
    return table(["", "game", "beside", "ratio", "goal"], rows)


def long_session(path):
    if not os.path.exists(path):
        return ""
    s = json.load(open(path))
    mb = lambda kb: "-" if kb is None else f"{kb / 1024:.1f} MB"
    titles = ", ".join(mb(kb) for _, _, kb in s["rss_kb_at_title"])
    return (f"A session of {s['minutes']:.0f} minutes started {s['date']} (load average {s['load_at_start']:.1f} at "
            f"its start, {s['load_at_end']:.1f} at its end): both routes and the extras "
            f"{'once' if s['rounds'] == 1 else str(s['rounds']) + ' times'}, then on until the time was up; "
            f"{s['trips']} trips.\n\n" + table(
                ["", "resident memory"],
                [["at 2 minutes", mb(s["rss_kb_at_2_minutes"])],
                 ["highest after 2 minutes", mb(s["rss_kb_max_after_2_minutes"])],
                 ["at the end", mb(s["rss_kb_at_end"])],
                 ["peak (VmHWM)", mb(s["peak_rss_kb"])]]) +
            f"\n\nGrowth after the first 2 minutes {mb(s['growth_kb_after_2_minutes'])} (goal: at most 10 MB). "
            f"On the title before each phase: {titles}; growth there after the first 2 minutes "
            f"{mb(s['title_growth_kb_after_2_minutes'])}.")


def main():
    results, readme = sys.argv[1], sys.argv[2]
    machine = json.load(open(os.path.join(results, "machine.json")))
    f = Figures({})
    for name in ["image_blit_bench", "picture_load_bench", "scene_tick_bench", "sound_decode_bench",
                 "sound_mixer_bench", "present_sdl_bench", "save_screen_bench"]:
        f.runs.update(load_gbench(os.path.join(results, name + ".json")))
    reps = max((len(v) for v in f.runs.values()), default=0)
    text = [
        BEGIN,
        f"Measured {machine['date']} by `bench/run` in one run on one machine: {machine['cpu']}, "
        f"{machine['cores']} cores ({'AVX2' if machine['avx2'] else 'no AVX2'}), Linux {machine['kernel']}, "
        f"{machine['compiler']}; benchmarks pinned to core {machine['pinned_core']}, {reps} repetitions in random "
        f"interleaving. Load average {machine['load_at_start']:.1f} at the start and "
        f"{machine.get('load_at_end', float('nan')):.1f} at the end (other work on the machine makes the "
        "memory-bound figures slower and wider).",
        "", "### Images", "", images(f),
        "", "### Pictures", "", pictures(f),
        "", "### Sound", "", sound(f),
        "", "### Scene", "", scene(f),
        "", "### Present (SDL software renderer, under Xvfb)", "", present(f),
        "", "### First use", "", first_use(os.path.join(results, "first_use.jsonl")),
        "", "### Saves and screens (headless harness)", "", saves(f),
        "", "### The harness over a long run", "", harness_memory(os.path.join(results, "harness_memory.json")),
        "", "### The game under Xvfb", "", game(os.path.join(results, "game.json")),
        "", "### A long session in the real window", "", long_session(os.path.join(results, "long_session.json")),
        END,
    ]
    body = open(readme).read()
    if BEGIN in body and END in body:
        body = body[:body.index(BEGIN)] + "\n".join(text) + body[body.index(END) + len(END):]
    else:
        body = body.rstrip("\n") + "\n\n## Figures\n\n" + "\n".join(text) + "\n"
    open(readme, "w").write(body)


if __name__ == "__main__":
    main()
