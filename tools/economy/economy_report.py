#!/usr/bin/env python3
"""The economy report: whole games of stovanel-sim's player bot on many seeds, turned into
a Markdown report with charts, each stage of assets/tables/ECONOMY.md set beside the
simulated time it takes.

    economy_report.py --sim build/release/tools/sim/stovanel-sim --runs 15 --until hours:3 \
        --out build/economy

plays the games (or, with --games FILE, reads the simulator's output of an earlier run)
and writes report.md, games.json and the charts into --out.
"""
import argparse
import csv
import json
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402

HERE = Path(__file__).resolve().parent
STAGES = HERE / "stages.tsv"


def play(sim, runs, threads, until, taps, seed, adverts):
    """Runs the simulator and returns its JSON output."""
    command = [str(sim), "--bot", "player", "--runs", str(runs), "--threads", str(threads),
               "--until", until, "--taps-per-second", str(taps), "--seed", str(seed)]
    if not adverts:
        command.append("--no-adverts")
    # The games' saves are thrown away: memory when the system has it, else a temporary folder.
    shm = Path("/dev/shm")
    with tempfile.TemporaryDirectory(dir=shm if shm.is_dir() else None) as root:
        command += ["--data-root", root]
        done = subprocess.run(command, stdout=subprocess.PIPE, check=True, text=True)
    return json.loads(done.stdout)


def percentile(values, fraction):
    """Linear between ranks, as the simulator's own summary computes it."""
    ordered = sorted(values)
    if not ordered:
        return None
    rank = fraction * (len(ordered) - 1)
    low = int(rank)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (rank - low)


def clock(seconds):
    """Play time as the stages state it: seconds, minutes or hours."""
    if seconds is None:
        return "—"
    if seconds < 120:
        return f"{seconds:.0f} s"
    if seconds < 7200:
        return f"{seconds / 60:.1f} min"
    return f"{seconds / 3600:.2f} h"


def read_stages(path=STAGES):
    with open(path, newline="", encoding="utf-8") as f:
        return [dict(row, target_min_s=float(row["target_min_s"]), target_max_s=float(row["target_max_s"]))
                for row in csv.DictReader(f, delimiter="\t")]


def milestone_times(games):
    """Each milestone's play times over the games that reached it."""
    times = {}
    for game in games:
        for m in game["timeline"]:
            times.setdefault(m["milestone"], []).append(m["seconds"])
    return times


def judge(stage, times, runs, played_seconds):
    """One row of the stage table: the simulated spread and whether it meets the target."""
    reached = times.get(stage["milestone"], [])
    median = percentile(reached, 0.5)
    if len(reached) * 2 <= runs:
        # Fewer than half the games got there: the median lies past what was played.
        beyond = played_seconds < stage["target_max_s"]
        verdict = "not reached in the run" if beyond else "off (later)"
        return {"reached": len(reached), "median": None, "p10": None, "p90": None, "verdict": verdict}
    if median < stage["target_min_s"]:
        verdict = "off (sooner)"
    elif median > stage["target_max_s"]:
        verdict = "off (later)"
    else:
        verdict = "within"
    return {"reached": len(reached), "median": median, "p10": percentile(reached, 0.1),
            "p90": percentile(reached, 0.9), "verdict": verdict}


def stage_rows(result, stages):
    games = result["games"]
    times = milestone_times(games)
    played = min((g["sim_seconds"] for g in games), default=0.0)
    return [dict(stage, **judge(stage, times, len(games), played)) for stage in stages]


def series(games, key):
    """Per game, the sample times in minutes and the values of `key`."""
    return [([s["seconds"] / 60 for s in g["samples"]], [s[key] for s in g["samples"]]) for g in games]


def gold_per_minute(game, window=5):
    """Gold earned per minute, each point over the `window` minutes before it."""
    samples = game["samples"]
    pairs = [(a, b) for a, b in zip(samples, samples[window:]) if b["seconds"] > a["seconds"]]
    return ([b["seconds"] / 60 for _, b in pairs],
            [(b["gold_total"] - a["gold_total"]) / ((b["seconds"] - a["seconds"]) / 60) for a, b in pairs])


def band(per_game):
    """The median and the 10th-90th percentile band over the games, sample by sample."""
    length = min((len(values) for _, values in per_game), default=0)
    if length == 0:
        return [], [], [], []
    xs = per_game[0][0][:length]
    columns = [[values[i] for _, values in per_game] for i in range(length)]
    return (xs, [statistics.median(c) for c in columns], [percentile(c, 0.1) for c in columns],
            [percentile(c, 0.9) for c in columns])


def chart_lines(per_game, title, ylabel, path, log=False):
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for xs, ys in per_game:
        ax.plot(xs, ys, color="tab:blue", alpha=0.25, linewidth=0.8)
    xs, median, low, high = band(per_game)
    if xs:
        ax.fill_between(xs, low, high, color="tab:orange", alpha=0.25, label="10th–90th percentile")
        ax.plot(xs, median, color="tab:orange", linewidth=2, label="median")
    if log:
        ax.set_yscale("log")
    ax.set_title(title)
    ax.set_xlabel("play time (min)")
    ax.set_ylabel(ylabel)
    ax.grid(alpha=0.3)
    ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def chart_spread(result, path):
    """Each weapon level and world milestone: median and the 10th-90th percentile between seeds."""
    rows = [m for m in result["milestones"]
            if not m["milestone"].startswith("upgrade") and m["reached"] * 2 > len(result["games"])]
    fig, ax = plt.subplots(figsize=(8, max(3, 0.22 * len(rows) + 1)))
    for i, m in enumerate(rows):
        ax.plot([m["p10"] / 60, m["p90"] / 60], [i, i], color="tab:blue", linewidth=3, alpha=0.5)
        ax.plot(m["median"] / 60, i, "o", color="tab:orange")
    ax.set_yticks(range(len(rows)))
    ax.set_yticklabels([m["milestone"] for m in rows], fontsize=7)
    ax.invert_yaxis()
    ax.set_xscale("log")
    ax.set_xlabel("play time (min, log scale)")
    ax.set_title("Spread between seeds: median (dot) and 10th–90th percentile (bar)")
    ax.grid(alpha=0.3, axis="x")
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def charts(result, out):
    games = result["games"]
    made = {
        "weapon": "weapon_level.png",
        "open": "worlds_open.png",
        "worlds": "worlds_completed.png",
        "gold": "gold_per_minute.png",
        "spread": "spread.png",
    }
    chart_lines(series(games, "weapon_level"), "Weapon level over play time", "weapon level", out / made["weapon"])
    chart_lines(series(games, "worlds_open"), "Worlds open over play time", "worlds open", out / made["open"])
    chart_lines(series(games, "worlds_completed"), "Worlds completed over play time", "worlds completed",
                out / made["worlds"])
    chart_lines([gold_per_minute(g) for g in games], "Gold per minute over play time (each over the 5 minutes before)", "gold per minute",
                out / made["gold"], log=True)
    chart_spread(result, out / made["spread"])
    return made


def markdown(result, rows, images):
    games = result["games"]
    seeds = [g["seed"] for g in games]
    hours = min((g["sim_seconds"] for g in games), default=0.0) / 3600
    lines = [
        "# Economy report",
        "",
        f"{len(games)} games of `stovanel-sim --bot player` (seeds {min(seeds)}–{max(seeds)}, "
        f"{result['taps_per_second']:g} taps a second, adverts {'watched' if result['adverts'] else 'declined'}), "
        f"each {hours:.2f} h of play; {result['sim_seconds_per_wall_second']:.0f} simulated seconds per wall "
        f"second over {result['threads']} threads.",
        "",
        "## Stages of `ECONOMY.md` beside the simulated time",
        "",
        "| Stage | Milestone | Target | Simulated median (p10–p90) | Games | Verdict |",
        "|---|---|---|---|---|---|",
    ]
    for r in rows:
        target = f"{clock(r['target_min_s'])}–{clock(r['target_max_s'])}"
        simulated = (f"{clock(r['median'])} ({clock(r['p10'])}–{clock(r['p90'])})"
                     if r["median"] is not None else "—")
        lines.append(f"| {r['stage']} | {r['milestone']} ({r['what']}) | {target} | {simulated} | "
                     f"{r['reached']}/{len(games)} | {r['verdict']} |")
    lines += ["", "## Charts", ""]
    for title, key in (("Weapon level", "weapon"), ("Worlds open", "open"), ("Worlds completed", "worlds"),
                       ("Gold per minute", "gold"), ("Spread between seeds", "spread")):
        lines.append(f"![{title}]({images[key]})")
        lines.append("")
    lines += [
        "## Every milestone",
        "",
        "| Milestone | Games | Median | p10 | p90 |",
        "|---|---|---|---|---|",
    ]
    for m in result["milestones"]:
        lines.append(f"| {m['milestone']} | {m['reached']}/{len(games)} | {clock(m['median'])} | "
                     f"{clock(m['p10'])} | {clock(m['p90'])} |")
    lines += [
        "",
        "## Where each game ended",
        "",
        "| Seed | Gold | Gold earned | Weapon | Worlds open | Adverts watched | Gold recovered |",
        "|---|---|---|---|---|---|---|",
    ]
    for g in games:
        lines.append(f"| {g['seed']} | {g['gold']:,} | {g['gold_total']:,} | {g['weapon_level']} | "
                     f"{', '.join(sorted(g['open_worlds'], key=int))} | {sum(g['adverts'].values())} | "
                     f"{g['gold_by_source']['gold_recovery']:,} |")
    lines.append("")
    return "\n".join(lines)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", type=Path, help="the stovanel-sim program")
    parser.add_argument("--games", type=Path, help="the simulator's output of an earlier run, instead of --sim")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--threads", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--until", default="hours:3")
    parser.add_argument("--taps-per-second", type=float, default=5.0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--no-adverts", action="store_true")
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args(argv)
    if (args.sim is None) == (args.games is None):
        parser.error("give either --sim or --games")
    args.out.mkdir(parents=True, exist_ok=True)
    if args.games is not None:
        result = json.loads(args.games.read_text(encoding="utf-8"))
    else:
        result = play(args.sim, args.runs, min(args.threads, args.runs), args.until, args.taps_per_second,
                      args.seed, not args.no_adverts)
        (args.out / "games.json").write_text(json.dumps(result), encoding="utf-8")
    rows = stage_rows(result, read_stages())
    images = charts(result, args.out)
    (args.out / "report.md").write_text(markdown(result, rows, images), encoding="utf-8")
    print(f"economy report: {args.out / 'report.md'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
