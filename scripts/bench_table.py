#!/usr/bin/env python3
"""Prints one table of the benchmark figures beside their goals.

Reads the Google Benchmark JSON files that scripts/bench wrote, one per program. A figure is
the median of the repetitions where there are several.
"""
import json
import pathlib
import sys

# (program, benchmark name prefix, what, unit, read, goal as (<= or >=, number))
# read: "time" for the measured time in `unit`, else a counter name.
ROWS = [
    ("bench_fight_step", "BM_FightStep/60/", "fight step, 60 v 60 (median)", "us",
     "median_step_us", ("<=", 250)),
    ("bench_fight_step", "BM_FightStep/60/", "  over bare Box2D on the fight's own bodies", "x",
     "step_over_box2d", ("<=", 1.5)),
    ("bench_fight_step", "BM_FightStep/240/", "fight step, 240 v 240 (median)", "us",
     "median_step_us", None),
    ("bench_fight_step", "BM_FightStep/240/", "  over bare Box2D on the fight's own bodies", "x",
     "step_over_box2d", ("<=", 1.5)),
    ("bench_level_run", "BM_LevelRun/20/", "whole level 20, speed over real time", "x",
     "x_real_time", (">=", 1000)),
    ("bench_level_run", "BM_LevelRun/20/", "  fraction of it inside Box2D's step", "",
     "box2d_share", None),
    ("bench_level_run", "BM_LevelRun/270/", "whole level 270 from a save, speed over real time",
     "x", "x_real_time", (">=", 1000)),
    ("bench_level_run", "BM_LevelRun/270/", "  fraction of it inside Box2D's step", "",
     "box2d_share", None),
    ("bench_level_generation", "BM_GenerateLevel50", "level generation, level 50", "ms", "time",
     ("<=", 2)),
    ("bench_level_generation", "BM_GetNearestDistance", "nearest path distance", "us", "time",
     ("<=", 20)),
    ("bench_scene_reload", "BM_SceneReload", "scene reload, continue to menu (median)", "ms",
     "median_ms", ("<=", 10)),
    ("bench_autoplay_memory", "BM_AutoplayPeakMemory", "peak memory, 10 autoplay attempts", "MB",
     "peak_rss_MB", ("<=", 100)),
    # Drawn frames: bench_frame_pinned is bench_frame with the X server and the program on
    # two cores. "auto" is the world scale the game picks, "full" the world at full size.
    ("bench_frame_pinned", "BM_FrameLargestFight/auto",
     "frame time, largest fight, 2 cores (median)", "ms", "median_ms", ("<=", 16)),
    ("bench_frame_pinned", "BM_FrameLargestFight/auto", "  99th percentile", "ms", "p99_ms",
     ("<=", 33)),
    ("bench_frame_pinned", "BM_FrameLargestFight/auto", "  world scale it settled on", "%",
     "world_scale_percent", None),
    ("bench_frame_pinned", "BM_FrameLargestFight/auto", "  CPU time per frame", "ms",
     "cpu_ms_per_frame", None),
    ("bench_frame_pinned", "BM_FrameLargestFight/full", "  at full scale (median)", "ms",
     "median_ms", None),
    ("bench_frame_pinned", "BM_FrameLargestFight/full", "  at full scale, CPU time per frame",
     "ms", "cpu_ms_per_frame", None),
    ("bench_frame", "BM_FrameLargestFight/auto", "frame time, largest fight, all cores (median)",
     "ms", "median_ms", None),
    ("bench_frame", "BM_FrameLargestFight/auto", "  99th percentile", "ms", "p99_ms", None),
    ("bench_frame", "BM_FrameLargestFight/auto", "  world scale it settled on", "%",
     "world_scale_percent", None),
    ("bench_frame", "BM_FrameLargestFight/full", "  at full scale (median)", "ms", "median_ms",
     None),
    ("bench_frame", "BM_FrameLargestFight/auto", "draw calls for the world", "",
     "world_draw_calls", ("<=", 60)),
    ("bench_frame", "BM_FrameLargestFight/auto", "draw calls for the interface", "",
     "interface_draw_calls", ("<=", 20)),
    ("bench_frame_start", "BM_HeadlessFirstFrame", "headless start, --frames 1 (median)", "s",
     "median_s", ("<=", 0.1)),
    ("bench_frame_start", "BM_StartToFirstMainMenuFrame", "process start to first menu frame",
     "s", "first_frame_median_s", ("<=", 1)),
    ("bench_frame_start", "BM_MainMenuTappable", "frames from the first menu frame to tappable",
     "", "frames_until_tappable", ("<=", 0)),
    # The gem tutorial of a first run waits a second before it shows its panel.
    ("bench_frame_start", "BM_FirstRunTutorialTappable", "  first run, to the tutorial's panel",
     "", "frames_until_tappable", None),
]
TIME_SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(folder):
    results = {}
    for path in sorted(folder.glob("*.json")):
        try:
            results[path.stem] = json.loads(path.read_text())["benchmarks"]
        except (ValueError, KeyError):
            results[path.stem] = []
    return results


def pick(runs, prefix):
    """The median aggregate of a benchmark, or its single run."""
    mine = [r for r in runs if r["name"].startswith(prefix) and not r.get("error_occurred")]
    for run in mine:
        if run.get("aggregate_name") == "median":
            return run
    plain = [r for r in mine if r.get("run_type") != "aggregate"]
    return plain[0] if plain else None


def value(run, read, unit):
    if read == "time":
        return run["real_time"] * TIME_SCALE[run["time_unit"]] / TIME_SCALE[unit]
    return run.get(read)


def verdict(measured, goal):
    if goal is None:
        return "no goal"
    if measured is None:
        return "not measured"
    sign, limit = goal
    return "met" if (measured <= limit if sign == "<=" else measured >= limit) else "MISSED"


def main():
    results = load(pathlib.Path(sys.argv[1]))
    table = []
    for program, prefix, what, unit, read, goal in ROWS:
        run = pick(results.get(program, []), prefix)
        measured = value(run, read, unit) if run else None
        table.append((what, measured, unit, goal))
    width = max(len(row[0]) for row in table)
    print(f"{'figure':<{width}}  {'measured':>12}  {'goal':<12} verdict")
    for what, measured, unit, goal in table:
        shown = "-" if measured is None else f"{measured:.3g} {unit}".strip()
        wanted = "-" if goal is None else f"{goal[0]} {goal[1]:g} {unit}".strip()
        print(f"{what:<{width}}  {shown:>12}  {wanted:<12} {verdict(measured, goal)}")
    missed = sum(verdict(m, g) == "MISSED" for _, m, _, g in table)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
