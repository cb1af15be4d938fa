"""The report's Markdown: the header saying what it was made from, the stalled games (when
any), the targets' verdicts, and the tables a designer reads beside the charts."""
import math
import re
import statistics
from collections import Counter

import measures
from targets import THIRTY_MINUTES, TWELVE_HOURS
from units import clock, gold, hours

# The header's machine-readable line with the digest of assets/tables the games were played on.
DIGEST_LINE = re.compile(r"^- Tables: ([0-9a-f]{16})\b", re.M)
EXTRA_MILESTONES = ("weapon 25", "weapon 30")
TOP_STRETCHES = 5


def written_digest(text):
    """The tables' digest a report states in its header, None if it states none."""
    found = DIGEST_LINE.search(text)
    return found.group(1) if found else None


def table(head, rows):
    return ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)] + \
           ["| " + " | ".join(str(c) for c in row) + " |" for row in rows] + [""]


def header(made):
    """`made`: tables, commit, command, profiles, seeds, hours, wall_seconds, sim_seconds, games_from."""
    speed = made["sim_seconds"] / made["wall_seconds"] if made["wall_seconds"] else 0
    return ["# Economy report", "",
            f"- Tables: {made['tables']}",
            f"- Commit: {made['commit']}",
            f"- Command: `{made['command']}`",
            f"- Games: {made['games_from']}",
            f"- Profiles: {', '.join(made['profiles'])}; seeds {made['seeds']}; {made['hours']} of play per game",
            f"- Simulator: {made['wall_seconds']:.0f} s of wall time for {made['sim_seconds'] / 3600:.0f} h of play, "
            f"{speed:.0f} simulated seconds per wall second", ""]


def shown(value):
    """A field of the stalled game's screen as plain words."""
    if isinstance(value, bool):
        return "yes" if value else "no"
    if isinstance(value, list):
        return ", ".join(map(str, value)) or "none"
    return "none" if value in (None, "") else str(value)


def stall_statement(bad):
    """The plain statement at the top of a report on a run in which games did not play through."""
    lines = [f"**{len(bad)} game{'s' if len(bad) != 1 else ''} stalled or could not be played, so this report "
             "judges no target and gives no figures: a stalled game stops progressing, and its figures "
             "would measure nothing.**", ""]
    for profile, game in bad:
        if game is None:
            lines.append(f"- {profile}: the simulator reported a failure without naming a game")
            continue
        stall = game.get("stall") or {}
        state = stall.get("state") or {}
        screen = "; ".join(f"{k.replace('_', ' ')}: {shown(v)}" for k, v in state.items()) or "not given"
        lines.append(f"- seed {game['seed']}, {profile}: "
                     f"{stall.get('reason', 'could not be played')} (at {clock(stall.get('seconds'))} of play); "
                     f"screen: {screen}")
    return lines + [""]


def targets_section(verdicts):
    met = sum(v.met for v in verdicts)
    unjudged = sum(not v.judged for v in verdicts)
    rows = [(t.stage, f"{t.name}: {t.what}", t.profile, window(t), v.measured, f"**{v.verdict}**" if v.met
             else v.verdict) for v, t in ((v, v.target) for v in verdicts)]
    lines = ["## Targets", "", f"**{met} of {len(verdicts)} targets met**"
             + (f" ({unjudged} not judged in this run)." if unjudged else "."), ""]
    lines += table(("Stage", "Target", "Profile", "Window", "Measured", "Verdict"), rows)
    for v in verdicts:
        if v.detail:
            lines += [f"{v.target.name}, per milestone:", ""] + table(("Milestone", "Ratio"), v.detail)
    return lines


def window(t):
    if t.kind == "milestone":
        return f"{clock(t.low)}–{clock(t.high)}"
    if t.kind == "gold_earned":
        return f"{gold(t.low)}–{gold(t.high)} by 30 min"
    if t.kind == "longest_stretch":
        return f"p90 ≤ {clock(t.high)}"
    if t.kind == "advert_pace":
        return f"{t.low:g}–{t.high:g}×"
    if t.kind == "time_attack_first_win":
        return f"{t.low:.0%}–{t.high:.0%}"
    return f"not before {clock(t.low)}" + (f", by {clock(t.high)}" if t.high > 0 else "")


def median_cell(games, name):
    """A milestone's median play time over the games, with how many reached it if not all."""
    times = measures.milestone_times(games, name)
    reached = sum(not math.isinf(t) for t in times)
    cell = clock(measures.percentile(times, 0.5))
    return cell if reached == len(games) else f"{cell} ({reached}/{len(games)})"


def world_number(name):
    return int(name.split()[1])


def useful_milestones(runs, targets):
    """The targets' milestones, weapon 25 and 30, and each world opened or completed in any
    game, in the order of the first profile's medians (then the next profile's)."""
    names = {t.name for t in targets if t.kind in ("milestone", "end_game")} | set(EXTRA_MILESTONES)
    names |= {m["milestone"] for games in runs.values() for g in games for m in g["timeline"]
              if m["milestone"].startswith("world ")}

    def medians(name):
        return tuple(measures.percentile(measures.milestone_times(games, name), 0.5) for games in runs.values())
    return sorted(names, key=lambda n: (medians(n), n))


def profiles_section(runs, targets):
    rows = [[name] + [median_cell(games, name) for games in runs.values()] for name in useful_milestones(runs, targets)]
    return (["## The profiles side by side", "",
             "Median play time to each milestone; (k/N) when only k of the N games got there, a dash when fewer "
             "than half did. Casual play time leaves out the breaks.", ""]
            + table(["Milestone"] + list(runs), rows))


def median(values):
    return statistics.median(values) if values else None


def world_rows(games):
    worlds = sorted({int(w) for g in games for w in g["open_worlds"]}
                    | {world_number(m["milestone"]) for g in games for m in g["timeline"]
                       if m["milestone"].startswith("world ")})
    rows = []
    for w in worlds:
        purchases = [p for g in games for p in g["world_purchases"] if p["world"] == w]
        bought = [p for p in purchases if p["currency"] == "gold"]
        opened = (median_cell(games, f"world {w} opened") if purchases or any(
            m["milestone"] == f"world {w} opened" for g in games for m in g["timeline"]) else "from the start")
        currency = Counter(p["currency"] for p in purchases).most_common(1)
        price = median([p["price"] for p in purchases])
        price_text = "—" if price is None else (gold(price) if currency[0][0] == "gold" else f"{price:g} {currency[0][0]}")
        minutes = median([p["price"] / p["income_per_minute"] for p in bought if p["income_per_minute"] > 0])
        played = [g["world_play_seconds"][str(w)] for g in games if str(w) in g["world_play_seconds"]]
        rows.append((w, opened, price_text, "—" if minutes is None else f"{minutes:.1f}",
                     f"{clock(median(played))} ({len(played)}/{len(games)})" if played else "—",
                     median_cell(games, f"world {w} completed")))
    return rows


def worlds_section(runs):
    lines = ["## Worlds", "",
             "Per profile: when each world opened (median play time), its price, the gold price in minutes of the "
             "income the player had when buying it, the play time spent in it (median over the games that played "
             "it) and when it was completed.", ""]
    for profile, games in runs.items():
        lines += [f"### {profile}", ""] + table(
            ("World", "Opened", "Price", "Price in minutes of income", "Play time in it", "Completed"),
            world_rows(games))
    return lines


def mean(games, read):
    return statistics.fmean(read(g) for g in games)


def gold_section(runs):
    profiles = list(runs)
    earned = {p: mean(runs[p], lambda g: g["gold_total"]) for p in profiles}
    rows = []
    for source in measures.SOURCES:
        cells = []
        for p in profiles:
            part = mean(runs[p], lambda g: g["gold_by_source"][source])
            cells.append(f"{gold(part)} ({part / earned[p]:.0%})" if earned[p] else gold(part))
        rows.append([source.replace("_", " ")] + cells)
    rows.append(["**gold earned**"] + [f"**{gold(earned[p])}**" for p in profiles])
    rows.append(["refund of failed level-ups (not earned)"]
                + [gold(mean(runs[p], lambda g: g["gold_by_source"]["gold_recovery"])) for p in profiles])
    rows.append(["spent on weapon and upgrades"]
                + [gold(mean(runs[p], lambda g: g["gold_spent"] - g["gold_spent_on_worlds"])) for p in profiles])
    rows.append(["spent on worlds"] + [gold(mean(runs[p], lambda g: g["gold_spent_on_worlds"])) for p in profiles])
    kinds = sorted({k for games in runs.values() for g in games for k in g["adverts"]})
    adverts = [[f"adverts: {k.replace('_', ' ')}"] + [f"{mean(runs[p], lambda g: g['adverts'].get(k, 0)):.1f}"
                                                      for p in profiles] for k in kinds]
    adverts.append(["gold-up modes"] + [f"{mean(runs[p], lambda g: g['gold_up_modes']):.1f}" for p in profiles])
    challenges = []
    for label, key in (("first challenges won", "first_challenges_won"), ("first challenges played", "first_challenges"),
                       ("challenges won", "challenges_won"), ("challenges lost", "challenges_lost")):
        challenges.append([f"time attack: {label}"] + [sum(g["time_attack"][key] for g in runs[p]) for p in profiles])
    return (["## Gold, adverts and time attack", "", "Gold by source: mean per game and share of the gold earned.", ""]
            + table(["Gold"] + profiles, rows)
            + ["Adverts and gold-up modes: mean per game. Time attack: totals over all the games.", ""]
            + table(["Count"] + profiles, adverts + challenges))


def stretch_rows(runs, until):
    rows = []
    for profile, games in runs.items():
        found = [(s, g["seed"]) for g in games for s in measures.stretches(g, until)]
        for s, seed in sorted(found, key=lambda f: -f[0]["seconds"])[:TOP_STRETCHES]:
            rows.append((profile, seed, clock(s["start"]), clock(s["seconds"]), s["after"] or "the start",
                         s["ended_by"] or "the game's end"))
    return rows


def stretches_section(runs):
    end = max(measures.run_end(games) for games in runs.values())
    head = ("Profile", "Seed", "Starts at", "Lasts", "After", "Ended by")
    lines = ["## Idle stretches", "",
             f"The {TOP_STRETCHES} longest stretches of play per profile with no new object, weapon level, upgrade "
             "level or world, counting the stretch from the last one to the game's end.", ""]
    if end <= TWELVE_HOURS:
        return lines + [f"In the first 12 h (the whole run, {hours(end)}):", ""] + table(head, stretch_rows(runs, end))
    return (lines + ["In the first 12 h:", ""] + table(head, stretch_rows(runs, TWELVE_HOURS))
            + ["Over the whole run:", ""] + table(head, stretch_rows(runs, math.inf)))


def gold_by_thirty_minutes(games):
    values = [measures.gold_at(g, THIRTY_MINUTES) for g in games]
    return gold(median(values)) if None not in values else "—"


def sensitivity_section(base, scaled, targets):
    """`scaled`: price factor → the steady games played with every gold price times it."""
    names = {t.name for t in targets if t.kind == "milestone" and t.profile == "steady"} | set(EXTRA_MILESTONES)
    names = sorted(names, key=lambda n: (measures.percentile(measures.milestone_times(base, n), 0.5), n))
    columns = {"base": base} | {f"prices ×{f:g}": games for f, games in scaled.items()}
    rows = [[n] + [median_cell(games, n) for games in columns.values()] for n in names]
    rows.append(["gold earned by 30 min"] + [gold_by_thirty_minutes(games) for games in columns.values()])
    return (["## Sensitivity to prices", "",
             "The steady profile re-played with every gold price (weapon levels, upgrades, gold worlds) scaled; "
             "median play time to each milestone.", ""]
            + table(["Milestone"] + list(columns), rows))


def baseline_section(before, now, before_made):
    made = (f"tables {before_made['tables']}, commit {before_made['commit']}" if before_made
            else "its tables are not known")
    rows = [(b.target.name, b.target.profile, b.measured, b.verdict, n.measured, n.verdict,
             "" if b.verdict == n.verdict else "changed") for b, n in zip(before, now)]
    return (["## Against the baseline", "", f"The baseline's games ({made}) judged by the same targets.", ""]
            + table(("Target", "Profile", "Baseline", "Baseline verdict", "Now", "Now verdict", "Verdict"), rows))


def charts_section(images):
    lines = ["## Charts", ""]
    for title, name in images:
        lines += [f"![{title}]({name})", ""]
    return lines


def refused(made, bad):
    return "\n".join(stall_statement(bad) + header(made)) + "\n"


def report(made, runs, targets, verdicts, images, sensitivity=None, baseline=None):
    """The whole report on a run whose games all played through."""
    lines = header(made) + targets_section(verdicts) + charts_section(images) + profiles_section(runs, targets)
    lines += worlds_section(runs) + gold_section(runs) + stretches_section(runs)
    if sensitivity is not None:
        lines += sensitivity_section(runs["steady"], sensitivity, targets)
    if baseline is not None:
        lines += baseline_section(*baseline)
    return "\n".join(lines) + "\n"
