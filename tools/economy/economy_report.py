#!/usr/bin/env python3
"""The economy report: whole games of stovanel-sim's player bot for each player profile on
many seeds, judged against tools/economy/targets.tsv, written as report.md with charts.

    economy_report.py --sim build/release/tools/sim/stovanel-sim --runs 10 --until hours:3 \\
        --sensitivity --out build/economy

plays the games (or, with --games, reads an earlier run's games-<profile>.json) and writes
report.md, the charts and each profile's games-<profile>.json into --out. When any game
stalls the report judges nothing, says so at its top, and the script exits 1.
"""
import argparse
import os
import shlex
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
import time
from pathlib import Path

import charts
import report_markdown
import runs as simruns
import tables
import targets as targetlist
from units import clock

TABLEC = tables.ROOT / "build" / "release" / "tools" / "tablec" / "tablec"
PRICE_FACTORS = (0.8, 1.2)


def arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", type=Path, help="the stovanel-sim program")
    parser.add_argument("--games", type=Path, nargs="+",
                        help="an earlier report's folder, or simulator outputs, to read instead of playing")
    parser.add_argument("--profiles", nargs="+", default=list(simruns.PROFILES), choices=simruns.PROFILES)
    parser.add_argument("--runs", type=int, default=10, help="games per profile, on consecutive seeds")
    parser.add_argument("--threads", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--until", default="hours:3")
    parser.add_argument("--seed", type=int, default=1, help="the first game's seed")
    parser.add_argument("--tables", type=Path, help="a candidate's compiled tables for the simulator to play")
    parser.add_argument("--sensitivity", action="store_true",
                        help="also re-play the steady profile with every gold price ×0.8 and ×1.2 (--games "
                             "reads these runs from the folder when it keeps them)")
    parser.add_argument("--tablec", type=Path, default=TABLEC, help="the table compiler, for --sensitivity")
    parser.add_argument("--baseline", type=Path, help="an earlier report's folder to compare with")
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args(argv)
    if (args.sim is None) == (args.games is None):
        parser.error("give either --sim or --games")
    if args.sensitivity and (args.sim is None or args.tables is not None):
        parser.error("--sensitivity re-plays assets/tables with scaled prices: it needs --sim and no --tables")
    return args


def play_all(args, pool, threads):
    """Profile → a future of its simulator output, kept in --out as it comes."""
    def one(profile):
        result = simruns.play(args.sim, profile, args.runs, threads, args.until, args.seed, args.tables)
        simruns.save(args.out, profile, result)
        return result
    return {profile: pool.submit(one, profile) for profile in args.profiles}


def play_scaled(args, pool, threads):
    """Price factor → a future of the steady profile's output on assets/tables with every
    gold price scaled."""
    def one(factor):
        with tempfile.TemporaryDirectory() as folder:
            sources = tables.copy_sources(Path(folder) / "sources")
            tables.scale_prices(sources, factor)
            compiled = tables.compile_tables(sources, args.tablec, Path(folder) / "compiled")
            result = simruns.play(args.sim, "steady", args.runs, threads, args.until, args.seed, compiled)
        simruns.save(args.out, "steady", result, factor)
        return result
    return {factor: pool.submit(one, factor) for factor in PRICE_FACTORS}


def play_everything(args):
    """Every profile's games and, with --sensitivity, the price runs, side by side: each
    run gets its share of the threads, since one run's games rarely fill them all."""
    runs = len(args.profiles) + (len(PRICE_FACTORS) if args.sensitivity else 0)
    threads = max(1, args.threads // runs)
    with ThreadPoolExecutor(runs) as pool:
        results = play_all(args, pool, threads)
        scaled = play_scaled(args, pool, threads) if args.sensitivity else {}
        results = {p: f.result() for p, f in results.items()}
        scaled = {f: r.result() for f, r in scaled.items()}
    # A stalled base run refuses the report, and its price runs with it.
    return results, ({} if simruns.stalls(results.items()) else scaled)


def description(args, argv, results, wall_seconds, played_from):
    """What the header states: the tables and tree (`played_from`, taken before playing, or
    None for games read back), the command, the games and the speed."""
    outputs = list(results)
    games = [g for r in outputs for g in r["games"]]
    seeds = sorted({g["seed"] for g in games})
    if played_from is not None:
        made = played_from
        games_from = "played for this report"
    else:
        made = simruns.read_provenance(args.games) or {"tables": "not known (read from earlier games)",
                                                        "commit": "not known"}
        games_from = "read from " + ", ".join(str(p) for p in args.games)
        wall_seconds = sum(r["wall_seconds"] for r in outputs)
    return dict(made, command="python3 tools/economy/economy_report.py " + shlex.join(argv),
                games_from=games_from, profiles=sorted({r["profile"] for r in outputs}, key=simruns.PROFILES.index),
                seeds=f"{seeds[0]}–{seeds[-1]}" if seeds else "none",
                hours=play_span(games),
                wall_seconds=wall_seconds, sim_seconds=sum(r["sim_seconds"] for r in outputs))


def play_span(games):
    """The games' play time, as a range when they differ (a game that stopped early)."""
    shortest, longest = (clock(f(g["sim_seconds"] for g in games)) for f in (min, max))
    return shortest if shortest == longest else f"{shortest}–{longest}"


def baseline(args, targets):
    """(verdicts on the baseline's games, their provenance), or None without --baseline."""
    if args.baseline is None:
        return None
    before = {p: r["games"] for p, r in simruns.read([args.baseline]).items()}
    return targetlist.judge_all(before, targets), simruns.read_provenance([args.baseline])


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    args = arguments(argv)
    args.out.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    played_from = None if args.games is not None else simruns.provenance(args.tables)
    if args.games is not None:
        results = {p: r for p, r in simruns.read(args.games).items() if p in args.profiles}
        if not results:
            sys.exit(f"economy report: no games of {', '.join(args.profiles)} in {args.games}")
        scaled = simruns.read_scaled(args.games, PRICE_FACTORS) if "steady" in results else {}
    else:
        results, scaled = play_everything(args)
    made = description(args, argv, list(results.values()) + list(scaled.values()), time.monotonic() - started,
                       played_from)
    if played_from is not None:
        simruns.save_provenance(args.out, played_from)
    report_path = args.out / "report.md"
    bad = simruns.stalls(list(results.items()) + [(f"steady, prices ×{f:g}", r) for f, r in scaled.items()])
    if bad:
        report_path.write_text(report_markdown.refused(made, bad), encoding="utf-8")
        print(f"economy report: {len(bad)} stalled or failed, no verdicts: {report_path}", file=sys.stderr)
        return 1
    targets = targetlist.read_targets()
    runs = {p: r["games"] for p, r in results.items()}
    verdicts = targetlist.judge_all(runs, targets)
    images = charts.charts(runs, targets, args.out)
    sensitivity = {f: r["games"] for f, r in scaled.items()} if scaled else None
    before = baseline(args, targets)
    text = report_markdown.report(made, runs, targets, verdicts, images, sensitivity,
                                  None if before is None else (before[0], verdicts, before[1]))
    report_path.write_text(text, encoding="utf-8")
    print(f"economy report: {sum(v.met for v in verdicts)} of {len(verdicts)} targets met: {report_path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
