"""The economy's targets (targets.tsv) and their verdicts on a run's games.

A target states what the design intends; a verdict says whether the simulated games do
it. Every judge takes the target and the run's games by profile and returns a Verdict."""
import csv
import math
from dataclasses import dataclass, field
from pathlib import Path

import measures
from units import clock, clocks, golds, hours

TARGETS = Path(__file__).resolve().parent / "targets.tsv"
THIRTY_MINUTES = 1800.0  # gold_earned targets measure the gold of the first half hour of play
TWELVE_HOURS = 12 * 3600.0  # longest_stretch targets look at the first 12 hours of play
FIRST_DAY = 10800.0  # the first day's stage ends at 3 hours of play


@dataclass(frozen=True)
class Target:
    kind: str
    stage: str
    name: str
    profile: str
    low: float
    high: float
    what: str


@dataclass
class Verdict:
    target: Target
    verdict: str  # "met", or what is wrong, or why it was not judged
    measured: str  # the measured figures as the report prints them
    met: bool = False
    judged: bool = True
    detail: list = field(default_factory=list)  # (label, value) rows behind the figure, if any
    value: float = None  # the figure compared between runs (a median, a share, a ratio)


def read_targets(path=TARGETS):
    with open(path, newline="", encoding="utf-8") as f:
        return [Target(r["kind"], r["stage"], r["name"], r["profile"], float(r["low"]), float(r["high"]), r["what"])
                for r in csv.DictReader(f, delimiter="\t")]


def not_judged(target, why, measured="—"):
    return Verdict(target, f"not judged: {why}", measured, judged=False)


def spread(values):
    return measures.percentile(values, 0.1), measures.percentile(values, 0.5), measures.percentile(values, 0.9)


def window_verdict(target, values, end, show, words=("sooner", "later")):
    """The rule for a window [low, high]: the median inside it and the 10th-90th percentile
    within half a window of it. `values` may hold NEVER for games that had not got there
    by the run's end `end`; `show` writes a list of values, `words` name a median below and above."""
    p10, median, p90 = spread(values)
    reached = sum(not math.isinf(v) for v in values)
    if math.isinf(median):
        measured = f"{reached}/{len(values)} games got there by the run's end"
    else:
        low, mid, high = show([p10, median, p90])
        measured = f"{mid} (p10–p90 {low}–{'past the end' if math.isinf(p90) else high})" \
                   + ("" if reached == len(values) else f", {reached}/{len(values)} games")
    slack = (target.high - target.low) / 2
    if median < target.low:
        return Verdict(target, words[0], measured, value=median)
    if target.low > end:
        return not_judged(target, f"this run ends at {hours(end)}, before the window", measured)
    if math.isinf(median):
        if end < target.high:
            return not_judged(target, f"not reached by the run's end at {hours(end)}, inside the window", measured)
        return Verdict(target, "not reached", measured)
    if median > target.high:
        return Verdict(target, words[1], measured, value=median)
    if p10 < target.low - slack:
        return Verdict(target, "spread too wide", measured, value=median)
    if math.isinf(p90) and end < target.high + slack:
        return not_judged(target, f"some games had not got there by the run's end at {hours(end)}, "
                                  "before the spread's limit", measured)
    if p90 > target.high + slack:
        return Verdict(target, "spread too wide", measured, value=median)
    return Verdict(target, "met", measured, met=True, value=median)


def judge_milestone(target, runs):
    games = runs[target.profile]
    return window_verdict(target, measures.milestone_times(games, target.name), measures.run_end(games), clocks)


def judge_gold_earned(target, runs):
    games = runs[target.profile]
    end = measures.run_end(games)
    if end < THIRTY_MINUTES:
        return not_judged(target, f"this run ends at {clock(end)}, before 30 min")
    # Every game has a figure at 30 min, so no part of the rule waits on the run's end.
    return window_verdict(target, [measures.gold_at(g, THIRTY_MINUTES) for g in games], math.inf, golds,
                          ("too little gold", "too much gold"))


def judge_longest_stretch(target, runs):
    games = runs[target.profile]
    # Each game counts to its own end or 12 h; `until` is what every game covers.
    until = min(TWELVE_HOURS, measures.run_end(games))
    longest = [measures.longest_stretch(g, TWELVE_HOURS) for g in games]
    worst = max(range(len(games)), key=lambda i: longest[i])
    p90 = measures.percentile(longest, 0.9)
    measured = (f"p90 {clock(p90)} (median {clock(measures.percentile(longest, 0.5))}, worst {clock(longest[worst])} "
                f"in seed {games[worst]['seed']}) over the first {hours(until)}")
    if p90 <= target.high:
        # A run shorter than 12 h shows the stretches of its own length only.
        verdict = "met" if until >= TWELVE_HOURS else f"met up to the run's end at {hours(until)}"
        return Verdict(target, verdict, measured, met=True, value=p90)
    return Verdict(target, "too long", measured, value=p90)


def pace_ratios(runs, targets):
    """Per milestone target that both steady and steady-no-adverts games reach (median
    within the run): median time declining adverts / median time watching them."""
    ratios = []
    for t in targets:
        if t.kind != "milestone":
            continue
        steady = measures.percentile(measures.milestone_times(runs["steady"], t.name), 0.5)
        declining = measures.percentile(measures.milestone_times(runs["steady-no-adverts"], t.name), 0.5)
        if not (math.isinf(steady) or math.isinf(declining)) and steady > 0:
            ratios.append((t.name, declining / steady))
    return ratios


def judge_advert_pace(target, runs, targets):
    if "steady-no-adverts" not in runs:
        return not_judged(target, "no steady-no-adverts games in this run")
    ratios = pace_ratios(runs, targets)
    if not ratios:
        return not_judged(target, "no milestone target that both profiles reach in this run")

    def outside(ratio):
        return max(target.low - ratio, ratio - target.high, 0.0)

    name, worst = max(ratios, key=lambda r: outside(r[1]))
    low, high = min(r for _, r in ratios), max(r for _, r in ratios)
    measured = f"{low:.2f}–{high:.2f}× over {len(ratios)} milestones; worst {worst:.2f}× at {name}"
    detail = [(n, f"{r:.2f}×") for n, r in ratios]
    if outside(worst) == 0:
        return Verdict(target, "met", measured, met=True, detail=detail, value=worst)
    verdict = "adverts' head start too big" if worst > target.high else "adverts' head start too small"
    return Verdict(target, verdict, measured, detail=detail, value=worst)


def judge_time_attack_first_win(target, runs):
    games = runs[target.profile]
    if any("first_challenge_ends" not in g["time_attack"] for g in games):
        return not_judged(target, "these games do not say when each first challenge ended")
    ends = [c for g in games for c in g["time_attack"]["first_challenge_ends"] if c["seconds"] <= FIRST_DAY]
    played = len(ends)
    won = sum(1 for c in ends if c["won"])
    end = measures.run_end(games)
    scope = f"counted up to the run's end at {hours(end)}, before the stage's 3 h" if end < FIRST_DAY \
        else "counted up to 3 h"
    if played == 0:
        return not_judged(target, f"no first challenge was played ({scope})")
    share = won / played
    measured = f"{won} of {played} won ({share:.0%}), {scope}"
    if share < target.low:
        return Verdict(target, "too few won", measured, value=share)
    if share > target.high:
        return Verdict(target, "too many won", measured, value=share)
    return Verdict(target, "met", measured, met=True, value=share)


def judge_end_game(target, runs):
    games = runs[target.profile]
    times = measures.milestone_times(games, target.name)
    end = measures.run_end(games)
    earliest = min(times)
    reached = sum(not math.isinf(t) for t in times)
    measured = (f"earliest {clock(earliest)}, " if reached else "") + f"reached in {reached}/{len(games)} games"
    if earliest < target.low:
        return Verdict(target, "sooner", measured, value=earliest)
    if math.isinf(earliest) and end < target.low:
        return not_judged(target, f"the run ends at {hours(end)}", measured)
    median = measures.percentile(times, 0.5)
    if target.high > 0 and median > target.high and end >= target.high:
        return Verdict(target, "later", measured, value=median)
    return Verdict(target, "met", measured, met=True, value=earliest)


JUDGES = {
    "milestone": judge_milestone,
    "gold_earned": judge_gold_earned,
    "longest_stretch": judge_longest_stretch,
    "time_attack_first_win": judge_time_attack_first_win,
    "end_game": judge_end_game,
}


def judge(target, runs, targets):
    """The target's verdict on the run's games, `runs` being profile → games."""
    if target.kind == "advert_pace":
        if "steady" not in runs:
            return not_judged(target, "no steady games in this run")
        return judge_advert_pace(target, runs, targets)
    if target.profile not in runs:
        return not_judged(target, f"no {target.profile} games in this run")
    if target.kind not in JUDGES:
        raise ValueError(f"targets.tsv: unknown kind {target.kind!r} for {target.name!r}")
    return JUDGES[target.kind](target, runs)


def judge_all(runs, targets):
    return [judge(t, runs, targets) for t in targets]
