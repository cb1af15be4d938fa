"""The numbers of the economy that the tuner may change, kept in tools/economy/design.json,
and how they are written into the table sources.

The design holds, explicitly, every number it owns: the weapon's level-up prices, each
upgrade kind's first price and growth per level, the time-attack upgrade's seconds, the
worlds' prices in gold, adverts and installs, their clear rewards and block sizes. The
game's formulas and everything else in the tables (names, texts, attacks, chances, the
upgrades' other values, object counts, which follow the worlds' models) stay as the
sources have them.
"""
import json
import math
from pathlib import Path

import content_rules
import tables

DESIGN = Path(__file__).resolve().parent / "design.json"
TIME_ATTACK_KIND = "4"
GOLD, TOC, AD = "0", "2", "3"


def load(path=DESIGN):
    return json.loads(Path(path).read_text(encoding="utf-8"))


def save(design, path=DESIGN):
    Path(path).write_text(json.dumps(design, indent=1, sort_keys=True) + "\n", encoding="utf-8")


def from_tables(folder=tables.SOURCES):
    """The design as the table sources in `folder` hold it."""
    folder = Path(folder)
    weapon = tables.Table(folder / "block_weapon.tsv")
    upgrades = {}
    time_attack = []
    for row in tables.Table(folder / "block_upgrade.tsv").rows:
        kind = row["mn_Type"]
        price = int(row["msv_Price"])
        if price > 0:
            upgrades.setdefault(kind, []).append(price)
        if kind == TIME_ATTACK_KIND:
            time_attack.append(float(row["msv_Value"]))
    worlds = {}
    for name in tables.WORLD_TABLES:
        worlds[name] = {row["mn_Index"]: {f: row[f] for f in ("mstr_PriceString", "mstr_PriceStringIOS",
                                                                 "mn_ClearReward", "mf_BlockSizeMin",
                                                                 "mf_BlockSizeMax")}
                        for row in tables.Table(folder / name).rows}
    return {
        "weapon_prices": [int(r["msv_Price"]) for r in weapon.rows if int(r["msv_Price"]) > 0],
        "upgrade_prices": {k: {"first": p[0], "growth": round((p[-1] / p[0]) ** (1 / max(1, len(p) - 1)), 4)}
                           for k, p in upgrades.items()},
        "time_attack_seconds": {"base": time_attack[0], "step": time_attack[1] - time_attack[0]},
        "worlds": worlds,
    }


def apply(design, folder):
    """Writes the design's numbers into the table sources in `folder`."""
    folder = Path(folder)
    weapon = tables.Table(folder / "block_weapon.tsv")
    priced = [r for r in weapon.rows if int(r["msv_Price"]) > 0]
    for row, price in zip(priced, design["weapon_prices"]):
        row["msv_Price"] = str(tables.two_digits(price))
    weapon.save()
    upgrade = tables.Table(folder / "block_upgrade.tsv")
    level = {}
    last = {}
    ta = design["time_attack_seconds"]
    for row in upgrade.rows:
        kind = row["mn_Type"]
        n = level.get(kind, 0)
        level[kind] = n + 1
        if int(row["msv_Price"]) > 0:
            curve = design["upgrade_prices"][kind]
            price = tables.two_digits(curve["first"] * curve["growth"] ** n)
            if n > 0 and price <= last[kind]:
                price = content_rules.above(last[kind])
            last[kind] = price
            row["msv_Price"] = str(price)
        if kind == TIME_ATTACK_KIND:
            row["msv_Value"] = tables.number(ta["base"] + ta["step"] * n)
    upgrade.save()
    for name, worlds in design["worlds"].items():
        table = tables.Table(folder / name)
        for row in table.rows:
            row.update(worlds[row["mn_Index"]])
        table.save()


def world_price(design, world, table="block_world.tsv", ios=False):
    return int(design["worlds"][table][str(world)]["mstr_PriceStringIOS" if ios else "mstr_PriceString"])


def set_world_price(design, world, price, table="block_world.tsv", both=True):
    row = design["worlds"][table][str(world)]
    row["mstr_PriceString"] = str(price)
    if both:
        row["mstr_PriceStringIOS"] = str(price)


def log_interpolate(points, x):
    """Piecewise-linear in log(y) through the (x, y) points, flat beyond the ends."""
    points = sorted(points)
    if x <= points[0][0]:
        return points[0][1]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            t = (x - x0) / (x1 - x0)
            return math.exp(math.log(y0) + t * (math.log(y1) - math.log(y0)))
    return points[-1][1]
