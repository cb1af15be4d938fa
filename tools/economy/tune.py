#!/usr/bin/env python3
"""The economy tuner: plays the steady player on the
tables a design makes, compares what happens with the targets, and moves the design's
numbers towards them, on all cores, a round at a time.

    tune.py --sim build/release/tools/sim/stovanel-sim --tablec build/release/tools/tablec/tablec \
        --rounds 3:3,3:3,15:2 --runs 8

A round `H:K` plays H simulated hours K times over. Each round writes down what it tried
and what it measured in tools/economy/tuning-record.jsonl; the best design found is kept
in tools/economy/design.json and, with --write, written into assets/tables. The tuner
plays seeds from --seed (1001 unless told), never the report's.

What it moves, and by what rule (every step damped, each a ratio of gold or income):
- each weapon level-up price, by the cumulative gold at the level's target time over the
  gold at the time it was reached (the target times run through the stages' windows);
- each gold world's price, by the cumulative gold at its target opening time over the
  gold when it opened;
- the advert worlds' counts, from the gold-up modes a steady player watches by their
  target times; the install worlds' gold prices (iOS, Amazon) and advert counts (global)
  from their neighbours;
- each upgrade kind's growth per level, by the gold ratios of its levels against times
  spread log-evenly from its first level to a top level in the first week;
- the time-attack upgrade's seconds, by halving between too few and too many, so that
  about a third of first challenges are won without a series that never ends.

Block sizes stay as the sources have them: each world's blocks are larger than the world
before, so larger blocks for a quicker world 0 would be larger blocks everywhere, and
objects broken within the time attack's shortest challenge (2.5 s and the upgrade's
seconds) make a series that never ends.

Whatever a round finds, the design it keeps holds the content's rules (content_rules.py).
"""
import argparse
import datetime
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

import content_rules
import design as designs
import tables

HERE = Path(__file__).resolve().parent
RECORD = HERE / "tuning-record.jsonl"
DAMPING = 0.7

# When the steady player should reach each weapon level (play seconds), through the
# middles of the stages' windows; levels between are log-interpolated.
WEAPON_TIMES = [(2, 37), (4, 110), (10, 360), (15, 1800), (20, 9000), (28, 45000), (40, 300000)]
# When each gold world should open; world 4's comes from its completion window.
WORLD_TIMES = {2: 360, 10: 45000, 14: 162000}
WORLD4_COMPLETED = 9000
ADVERT_WORLD_TIMES = {3: 1800, 7: 18000, 11: 43200}
GLOBAL_ADVERT_WORLD_TIMES = {5: 5400, 9: 27000, 13: 100000}
# The upgrades keep the player buying through the first day and week: each kind's levels
# are meant log-evenly from its first level's time to a top level between these play
# times, the kinds whose tops are cheaper first.
UPGRADE_TOPS = (8 * 3600, 14 * 3600)
UPGRADE_NAMES = ("GOLDUP", "DOUBLE", "FEVERTIME", "AUTOATTACK", "TIMEATTACK", "GOLDEFFECTTIME", "FEVERUP",
                 "TIMEATTACKREWARD", "CRITICALPERCENT", "CRITICALPOWER", "TIMEATTACKPERCENT", "SUBATTACK_0",
                 "SUBATTACK_1")
FIRST_CHALLENGE_WINS = 0.4
FIRST_DAY = 10800
# A time-attack series that never ends pays every coin up to 17 times: past this share of
# the gold the mode carries the economy, and its seconds come down.
TIME_ATTACK_SHARE = 0.2


def play(sim, tables_dir, profile, runs, seed, hours, threads):
    with tempfile.TemporaryDirectory(dir="/dev/shm" if os.path.isdir("/dev/shm") else None) as root:
        command = [str(sim), "--bot", "player", "--profile", profile, "--runs", str(runs), "--threads", str(threads),
                   "--seed", str(seed), "--until", f"hours:{hours}", "--tables", str(tables_dir), "--data-root", root]
        done = subprocess.run(command, stdout=subprocess.PIPE, text=True)
    result = json.loads(done.stdout)
    if done.returncode != 0 or not result["ok"]:
        stalls = [g["stall"] for g in result["games"] if not g["ok"]]
        raise SystemExit(f"the {profile} games did not all play through: {stalls}")
    return result


def median_time(games, milestone):
    times = [m["seconds"] for g in games for m in g["timeline"] if m["milestone"] == milestone]
    return statistics.median(times) if len(times) * 2 > len(games) else None


def median_curve(games, field):
    """The median over games of a per-minute sample field, by minute of play."""
    by_minute = {}
    for g in games:
        for s in g["samples"]:
            by_minute.setdefault(round(s["seconds"] / 60), []).append(s[field])
    return sorted((minute * 60.0, statistics.median(v)) for minute, v in by_minute.items())


def at(curve, seconds):
    """The curve's value at a time, linear between samples; none past its end."""
    if not curve or seconds > curve[-1][0]:
        return None
    previous = (0.0, 0.0)
    for point in curve:
        if seconds <= point[0]:
            t0, v0 = previous
            t1, v1 = point
            return v0 + (v1 - v0) * (seconds - t0) / max(t1 - t0, 1e-9)
        previous = point
    return curve[-1][1]


def ratio(curve, want, got):
    a, b = at(curve, want), at(curve, got)
    if a is None or b is None or a <= 0 or b <= 0:
        return None
    return a / b


def measure(steady):
    games = steady["games"]
    m = {"weapon": {}, "worlds_opened": {}, "worlds_completed": {}}
    for level in range(2, 41):
        m["weapon"][level] = median_time(games, f"weapon {level}")
    for world in range(15):
        m["worlds_opened"][world] = median_time(games, f"world {world} opened")
        m["worlds_completed"][world] = median_time(games, f"world {world} completed")
    # First challenges up to the first day's stage, when the share is judged.
    firsts = [c["won"] for g in games for c in g["time_attack"]["first_challenge_ends"] if c["seconds"] <= FIRST_DAY]
    m["first_challenge_share"] = sum(firsts) / len(firsts) if firsts else None
    earned = {}
    for g in games:
        for source, gold in g["gold_by_source"].items():
            earned[source] = earned.get(source, 0) + gold
    total = sum(v for k, v in earned.items() if k != "gold_recovery")
    m["gold_shares"] = {k: round(v / total, 3) for k, v in earned.items()} if total else {}
    m["upgrades"] = {kind: {level: median_time(games, f"upgrade {name} {level}") for level in range(1, 31)}
                     for kind, name in enumerate(UPGRADE_NAMES)}
    m["gold_up_per_second"] = statistics.median(g["gold_up_modes"] / g["sim_seconds"] for g in games)
    m["gold_30min"] = at(median_curve(games, "gold_total"), 1800)
    return m


def weapon_target(level):
    return designs.log_interpolate(WEAPON_TIMES, level)


def world_targets(m):
    targets = dict(WORLD_TIMES)
    took = None
    if m["worlds_opened"][4] and m["worlds_completed"][4]:
        took = m["worlds_completed"][4] - m["worlds_opened"][4]
    targets[4] = WORLD4_COMPLETED - (took if took else 1200)
    points = sorted(targets.items())
    for world in (6, 8, 12):
        targets[world] = designs.log_interpolate(points, world)
    return targets


def upgrade_tops(curves):
    """Each upgrade kind's top level's target time, the kinds in the order of their top prices."""
    tops = {kind: curve["first"] * curve["growth"] ** (levels - 1) for kind, (curve, levels) in curves.items()}
    order = sorted(tops, key=tops.get)
    low, high = UPGRADE_TOPS
    return {kind: low + (high - low) * i / max(1, len(order) - 1) for i, kind in enumerate(order)}


def upgrade_curves(design):
    counts = {}
    for row in tables.Table(tables.SOURCES / "block_upgrade.tsv").rows:
        if int(row["msv_Price"]) > 0:
            counts[row["mn_Type"]] = counts.get(row["mn_Type"], 0) + 1
    return {kind: (curve, counts[kind]) for kind, curve in design["upgrade_prices"].items()}


def step_upgrades(design, m, gold):
    """Each kind's growth per level moved by how far, in gold, its levels came from their
    target times: the log of each level's gold ratio fitted as a slope over the levels."""
    curves = upgrade_curves(design)
    tops = upgrade_tops(curves)
    for kind, (curve, levels) in curves.items():
        reached = m["upgrades"][int(kind)]
        first = reached.get(1)
        if not first or levels < 2:
            continue
        slope_top, slope_bottom = 0.0, 0.0
        for level in range(2, levels + 1):
            got = reached.get(level)
            want = designs.log_interpolate([(1, first), (levels, tops[kind])], level)
            r = ratio(gold, want, got) if got else None
            if r is None and not got and want < gold[-1][0]:
                # Not reached though it was meant within the run: cheaper.
                r = ratio(gold, want, gold[-1][0])
            if r is None:
                continue
            slope_top += (level - 1) * math.log(r)
            slope_bottom += (level - 1) ** 2
        if slope_bottom:
            curve["growth"] = round(min(3.0, max(1.1, curve["growth"] * math.exp(DAMPING * slope_top / slope_bottom))), 4)


def smooth(factors):
    """Each level's factor averaged in log with its neighbours', so one noisy level does
    not make a step in the curve."""
    logs = [math.log(f) for f in factors]
    out = []
    for i in range(len(logs)):
        window = logs[max(0, i - 1):i + 2]
        out.append(math.exp(sum(window) / len(window)))
    return out


def carried_by_time_attack(m):
    return m["gold_shares"].get("time_attack", 0.0) > TIME_ATTACK_SHARE


def next_time_attack(history):
    """The time-attack seconds to try next, from every round so far as (seconds, share of
    first challenges won, share of the gold the mode paid): halfway between the most
    seconds that were too few and the fewest that were too many, once both are known. Too
    many is a mode that carries the gold (a series that never ends) or wins too often."""
    too_few = [s for s, won, gold in history if won is not None and won < FIRST_CHALLENGE_WINS - 0.07
               and gold <= TIME_ATTACK_SHARE]
    too_many = [s for s, won, gold in history if gold > TIME_ATTACK_SHARE
                or (won is not None and won > FIRST_CHALLENGE_WINS + 0.15)]
    seconds = history[-1][0]
    low = max(too_few) if too_few else None
    high = min(too_many) if too_many else None
    if low is not None and high is not None:
        return low if high - low <= 1 else round((low + high) / 2)
    if low is not None and seconds == low:
        return low + 8
    if high is not None and seconds == high:
        return round(high * 0.8)
    return seconds


def step(design, m, steady):
    """The design moved towards the targets by what the run measured. A run that the time
    attack carried says nothing about the prices: only its seconds move then."""
    if carried_by_time_attack(m):
        return design
    games = steady["games"]
    gold = median_curve(games, "gold_total")
    prices = design["weapon_prices"]
    factors = []
    for i in range(len(prices)):
        level = i + 2  # prices[i] buys level i + 2
        got = m["weapon"].get(level)
        r = ratio(gold, weapon_target(level), got) if got else None
        factors.append(r ** DAMPING if r else None)
    # Levels the run did not reach move with the last level it did.
    last = 1.0
    for i, f in enumerate(factors):
        if f is None:
            factors[i] = last
        last = factors[i]
    factors = [min(2.0, max(0.5, f)) for f in smooth(factors)]
    design["weapon_prices"] = [tables.two_digits(p * f) for p, f in zip(prices, factors)]

    targets = world_targets(m)
    world_factors = {}
    for world in sorted(targets):
        got = m["worlds_opened"][world]
        # A world the run did not reach keeps its price until a longer run reaches it.
        r = ratio(gold, targets[world], got) if got else None
        if r is not None:
            world_factors[world] = min(2.0, max(0.5, r ** DAMPING))
            designs.set_world_price(design, world, tables.two_digits(designs.world_price(design, world) * world_factors[world]))
    for name in ("block_worldglobal.tsv", "block_world_amazon.tsv"):
        for world in sorted(targets):
            designs.set_world_price(design, world, designs.world_price(design, world), table=name)
    # Install worlds sold for gold (iOS, Amazon): between their neighbours.
    for world in (5, 9, 13):
        between = tables.two_digits(math.sqrt(designs.world_price(design, world - 1) * designs.world_price(design, world + 1)))
        design["worlds"]["block_world.tsv"][str(world)]["mstr_PriceStringIOS"] = str(between)
        designs.set_world_price(design, world, between, table="block_world_amazon.tsv")
        design["worlds"]["block_worldglobal.tsv"][str(world)]["mstr_PriceStringIOS"] = str(between)
    # Gold-up modes watched a second of play, over the whole run.
    rate = m["gold_up_per_second"]
    for world, seconds in ADVERT_WORLD_TIMES.items():
        count = str(max(1, round(rate * seconds)))
        for name in tables.WORLD_TABLES:
            designs.set_world_price(design, world, count, table=name)
    for world, seconds in GLOBAL_ADVERT_WORLD_TIMES.items():
        designs.set_world_price(design, world, str(max(1, round(rate * seconds))), table="block_worldglobal.tsv",
                                both=False)

    step_upgrades(design, m, gold)
    return content_rules.keep(design)


def judge(m, steady):
    """The targets this tuner aims at, each with its verdict."""
    verdicts = {}
    for level, window in ((2, (15, 60)), (4, (45, 180)), (10, (300, 420)), (15, (1500, 2100)), (20, (7200, 10800)),
                          (28, (36000, 54000))):
        verdicts[f"weapon {level}"] = (m["weapon"][level], window)
    for world, window in ((2, (300, 420)), (10, (36000, 54000)), (14, (108000, 216000))):
        verdicts[f"world {world} opened"] = (m["worlds_opened"][world], window)
    for world, window in ((0, (300, 420)), (4, (7200, 10800))):
        verdicts[f"world {world} completed"] = (m["worlds_completed"][world], window)
    verdicts["gold earned by 30 min"] = (m["gold_30min"], (21e6, 23e6))
    hours = steady["games"][0]["sim_seconds"]
    met, judged, loss = 0, 0, 0.0
    rows = {}
    for name, (value, (low, high)) in verdicts.items():
        if value is None and low > hours:
            rows[name] = {"value": None, "window": [low, high], "verdict": "past the run"}
            continue
        judged += 1
        ok = value is not None and low <= value <= high
        met += ok
        centre = math.sqrt(low * high)
        loss += math.log((value or hours * 2) / centre) ** 2
        rows[name] = {"value": value, "window": [low, high], "verdict": "met" if ok else "off"}
    return {"met": met, "judged": judged, "loss": loss, "targets": rows,
            "first_challenge_share": m["first_challenge_share"]}


def candidate(design, sim, tablec, work, runs, seed, hours, threads):
    """The steady player's games on the tables `design` makes: the stages are judged on
    that player, so it is the only one a round plays."""
    folder = tables.copy_sources(Path(work) / "sources")
    designs.apply(design, folder)
    compiled = tables.compile_tables(folder, tablec, Path(work) / "compiled")
    return play(sim, compiled, "steady", runs, seed, hours, threads)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", type=Path, required=True)
    parser.add_argument("--tablec", type=Path, required=True)
    parser.add_argument("--rounds", default="3:3,15:3", help="H:K,...: K rounds of H simulated hours each")
    parser.add_argument("--runs", type=int, default=8, help="games a candidate is played on, per profile")
    parser.add_argument("--seed", type=int, default=1001)
    parser.add_argument("--threads", type=int, default=os.cpu_count())
    parser.add_argument("--write", action="store_true", help="write the best design into assets/tables")
    parser.add_argument("--time-attack-seconds", type=float,
                        help="hold the time-attack upgrade's seconds at this base instead of searching them")
    args = parser.parse_args(argv)
    design = content_rules.keep(designs.load())
    if args.time_attack_seconds is not None:
        design["time_attack_seconds"]["base"] = args.time_attack_seconds
    best = None
    # What earlier tunings found of the time attack, kept by the hours they played: a
    # series that runs on shows only in long runs, so a round learns from rounds as long.
    tried = []
    if RECORD.exists():
        for line in RECORD.read_text(encoding="utf-8").splitlines():
            e = json.loads(line)
            tried.append((e["hours"], (e["design"]["time_attack_seconds"]["base"], e["first_challenge_share"],
                                       e.get("gold_shares", {}).get("time_attack", 0.0))))
    plan = [float(h) for part in args.rounds.split(",") for h, k in [part.split(":")] for _ in range(int(k))]
    for number, hours in enumerate(plan, 1):
        with tempfile.TemporaryDirectory() as work:
            steady = candidate(design, args.sim, args.tablec, work, args.runs, args.seed, hours, args.threads)
        m = measure(steady)
        verdict = judge(m, steady)
        entry = {"when": datetime.datetime.now(datetime.timezone.utc).isoformat(timespec="seconds"),
                 "round": number, "hours": hours, "runs": args.runs, "seed": args.seed,
                 "met": verdict["met"], "judged": verdict["judged"], "loss": round(verdict["loss"], 4),
                 "targets": verdict["targets"], "first_challenge_share": verdict["first_challenge_share"],
                 "gold_shares": m["gold_shares"],
                 "design": design}
        with open(RECORD, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry, sort_keys=True) + "\n")
        print(f"round {number} ({hours:g} h): {verdict['met']}/{verdict['judged']} targets met, loss {verdict['loss']:.3f}; "
              + ", ".join(f"{k} {v['value'] and round(v['value'])} {v['verdict']}" for k, v in verdict["targets"].items()),
              flush=True)
        # The best is the one nearest the targets over all of them (a target met by a
        # hair and another missed by hours weigh less than all a little off).
        if hours == plan[-1] and (best is None or (verdict["loss"], -verdict["met"]) < (best[1], -best[0])):
            best = (verdict["met"], verdict["loss"], json.loads(json.dumps(design)))
        tried.append((hours, (design["time_attack_seconds"]["base"], m["first_challenge_share"],
                              m["gold_shares"].get("time_attack", 0.0))))
        if args.time_attack_seconds is not None and carried_by_time_attack(m):
            raise SystemExit(f"the time attack paid {m['gold_shares']['time_attack']:.0%} of the gold with its "
                             f"seconds held at {args.time_attack_seconds:g}: the prices cannot be judged")
        design = step(design, m, steady)
        if args.time_attack_seconds is not None:
            design["time_attack_seconds"]["base"] = args.time_attack_seconds
        elif number < len(plan):
            following = plan[number]
            design["time_attack_seconds"]["base"] = next_time_attack([t for h, t in tried if h >= following]
                                                                     or [tried[-1][1]])
    chosen = best[2] if best else design
    designs.save(chosen)
    if args.write:
        designs.apply(chosen, tables.SOURCES)
    return 0


if __name__ == "__main__":
    sys.exit(main())
