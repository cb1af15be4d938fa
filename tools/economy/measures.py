"""Figures taken from the simulator's games: milestone times, gold at a moment of play and
the stretches of play without progress. Times are seconds of play (breaks left out)."""
import math

# Milestone kinds that count as progress: a weapon level, an upgrade level, a completed
# object, a world opened or completed.
PROGRESS = ("weapon ", "upgrade ", "objects ", "world ")
# Where gold earned (gold_total) comes from; the refund of failed level-ups (gold_recovery)
# is given back, not earned, and is left out of it.
SOURCES = ("blocks", "fever", "gold_up", "time_attack", "bonus_gold", "world_income", "coupons")
NEVER = math.inf  # the time of a milestone a game did not reach before its end


def percentile(values, fraction):
    """Linear between ranks, as the simulator's own summary computes it; a value of NEVER
    pulls every percentile whose ranks reach it to NEVER."""
    ordered = sorted(values)
    if not ordered:
        return None
    rank = fraction * (len(ordered) - 1)
    low = int(rank)
    high = min(low + 1, len(ordered) - 1)
    share = rank - low
    if share == 0 or ordered[low] == ordered[high]:
        return ordered[low]
    if math.isinf(ordered[high]):
        return NEVER
    return ordered[low] + (ordered[high] - ordered[low]) * share


def milestone_time(game, name):
    """Seconds of play at which the game reached the milestone, NEVER if it did not."""
    return next((m["seconds"] for m in game["timeline"] if m["milestone"] == name), NEVER)


def milestone_times(games, name):
    return [milestone_time(g, name) for g in games]


def run_end(games):
    """Where every game of the run had still been playing: the shortest game's play time."""
    return min((g["sim_seconds"] for g in games), default=0.0)


def gold_at(game, seconds):
    """Gold earned (gold_total) by that second of play, read between the minute samples;
    None when the game ended before it."""
    samples = game["samples"]
    if not samples or samples[-1]["seconds"] < seconds:
        return None
    for before, after in zip(samples, samples[1:]):
        if before["seconds"] <= seconds <= after["seconds"]:
            if after["seconds"] == before["seconds"]:
                return before["gold_total"]
            share = (seconds - before["seconds"]) / (after["seconds"] - before["seconds"])
            return before["gold_total"] + (after["gold_total"] - before["gold_total"]) * share
    return samples[0]["gold_total"]


def stretches(game, until=NEVER):
    """Every stretch of play between two progress milestones, from the start of play to
    the game's end (or `until`), longest first: dicts of start, seconds, after (the
    milestone it followed, None at the start) and ended_by (None at the game's end)."""
    end = min(game["sim_seconds"], until)
    marks = [(0.0, None)] + [(m["seconds"], m["milestone"]) for m in game["timeline"]
                             if m["milestone"].startswith(PROGRESS) and m["seconds"] < end]
    marks.append((end, None))
    found = [{"start": a, "seconds": b - a, "after": name, "ended_by": next_name if i < len(marks) - 2 else None}
             for i, ((a, name), (b, next_name)) in enumerate(zip(marks, marks[1:]))]
    return sorted(found, key=lambda s: -s["seconds"])


def longest_stretch(game, until=NEVER):
    return stretches(game, until)[0]["seconds"]
