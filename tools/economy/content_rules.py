"""The rules the game's content keeps whatever numbers the tuner finds, the same rules the
content tests hold the committed tables to: every weapon level-up dearer than the one
before, the first three cheaper than 150 of the first blocks and the last over a billion
gold a success; every upgrade level dearer than the one before; the worlds bought with gold
dearer world by world on every platform; each world's blocks larger than the world before.

`keep` moves a design the least it takes to keep them: a price that would not rise is set
just above the one before, the first three level-ups are scaled down together, and a
world's blocks are raised with the world before.
"""
import math

import tables

FIRST_THREE_LIMIT = 150 * 800  # 150 blocks at the 800 gold a first block pays
LAST_LEVEL_UP_LIMIT = 1e9  # gold a successful last level-up costs, at least
BLOCK_SIZE_STEP = 0.01
PRICE_COLUMNS = (("mn_PriceType", "mstr_PriceString"), ("mn_PriceTypeIOS", "mstr_PriceStringIOS"))


def above(price):
    """The least price of two significant digits that is dearer than `price`."""
    if price < 10:
        return price + 1
    scale = 10 ** (int(math.floor(math.log10(price))) - 1)
    return (price // scale + 1) * scale


def rising(prices):
    out = []
    for p in prices:
        out.append(p if not out or p > out[-1] else above(out[-1]))
    return out


def keep_weapon(prices, last_percent):
    prices = rising([tables.two_digits(p) for p in prices])
    first = sum(prices[:3])
    if first >= FIRST_THREE_LIMIT:
        scale = 0.95 * FIRST_THREE_LIMIT / first
        prices[:3] = rising([tables.two_digits(p * scale) for p in prices[:3]])
    if prices[-1] / (last_percent / 100.0) <= LAST_LEVEL_UP_LIMIT:
        prices[-1] = above(int(LAST_LEVEL_UP_LIMIT * last_percent / 100.0))
    return rising(prices)


def keep_world_prices(worlds, kinds):
    """`worlds` as the design holds one table's, `kinds` the table's price kind columns by
    world index."""
    order = sorted(worlds, key=int)
    for kind_field, price_field in PRICE_COLUMNS:
        last = 0
        for index in order:
            if kinds[index][kind_field] != tables.GOLD:
                continue
            price = int(worlds[index][price_field])
            if price <= last:
                price = above(last)
                worlds[index][price_field] = str(price)
            last = price


def keep_block_sizes(worlds):
    order = sorted(worlds, key=int)
    for before, index in zip(order, order[1:]):
        row, prev = worlds[index], worlds[before]
        low, high = float(row["mf_BlockSizeMin"]), float(row["mf_BlockSizeMax"])
        least = float(prev["mf_BlockSizeMin"]) + BLOCK_SIZE_STEP
        if low < least - 1e-9:
            lift = least - low
            row["mf_BlockSizeMin"] = tables.number(low + lift)
            row["mf_BlockSizeMax"] = tables.number(high + lift)


def keep(design, sources=tables.SOURCES):
    """The design with the content's rules kept; `sources` gives what the design does not
    hold (the last level-up's chance, the worlds' price kinds)."""
    weapon_rows = [r for r in tables.Table(sources / "block_weapon.tsv").rows if int(r["msv_Price"]) > 0]
    design["weapon_prices"] = keep_weapon(design["weapon_prices"], float(weapon_rows[-1]["msv_Percent"]))
    for curve in design["upgrade_prices"].values():
        curve["growth"] = max(curve["growth"], 1.1)
    for name, worlds in design["worlds"].items():
        kinds = {r["mn_Index"]: r for r in tables.Table(sources / name).rows}
        keep_world_prices(worlds, kinds)
        keep_block_sizes(worlds)
    return design
