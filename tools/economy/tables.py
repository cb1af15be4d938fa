"""The game's data tables as the designer's tools read and write them: the TSV sources in
assets/tables, copies of them with some numbers changed, and a compiled folder that
`stovanel-sim --tables` plays instead of the game's own.

Only numbers are ever changed; names, texts and the order of rows and fields stay as the
sources have them.
"""
import hashlib
import math
import shutil
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCES = ROOT / "assets" / "tables"
WORLD_TABLES = ("block_world.tsv", "block_worldglobal.tsv", "block_world_amazon.tsv")
GOLD = "0"  # the world price kind paid in gold


class Table:
    """One TSV source: its header and its rows, each a dict of the header's fields."""

    def __init__(self, path):
        self.path = Path(path)
        lines = self.path.read_text(encoding="utf-8").splitlines()
        self.header = lines[0].split("\t")
        self.rows = [dict(zip(self.header, line.split("\t"))) for line in lines[1:] if line]

    def save(self, path=None):
        lines = ["\t".join(self.header)] + ["\t".join(row[f] for f in self.header) for row in self.rows]
        Path(path or self.path).write_text("\n".join(lines) + "\n", encoding="utf-8")


def digest(folder=SOURCES):
    """A digest of every table source in the folder: names and bytes, in name order."""
    h = hashlib.sha256()
    for path in sorted(Path(folder).glob("*.tsv")):
        h.update(path.name.encode() + b"\0" + path.read_bytes() + b"\0")
    return h.hexdigest()[:16]


def two_digits(value):
    """Rounded to two significant digits, as the tables' prices are."""
    if value <= 0:
        return 0
    scale = 10 ** max(0, int(math.floor(math.log10(value))) - 1)
    return int(round(value / scale) * scale)


def number(value):
    """A table's number: whole numbers without a point, others as short as they go."""
    return str(int(value)) if float(value).is_integer() else f"{value:.4g}"


def copy_sources(dest, source=SOURCES):
    dest = Path(dest)
    dest.mkdir(parents=True, exist_ok=True)
    for path in Path(source).glob("*.tsv"):
        shutil.copyfile(path, dest / path.name)
    return dest


def scale_prices(folder, factor):
    """Every gold price in the tables of `folder` times `factor`: weapon levels, upgrade
    levels and the worlds bought with gold. The top rows (price -1) stay."""
    folder = Path(folder)
    for name in ("block_weapon.tsv", "block_upgrade.tsv"):
        table = Table(folder / name)
        for row in table.rows:
            if int(row["msv_Price"]) > 0:
                row["msv_Price"] = str(two_digits(int(row["msv_Price"]) * factor))
        table.save()
    for name in WORLD_TABLES:
        table = Table(folder / name)
        for row in table.rows:
            for kind, price in (("mn_PriceType", "mstr_PriceString"), ("mn_PriceTypeIOS", "mstr_PriceStringIOS")):
                if row[kind] == GOLD and int(row[price]) > 0:
                    row[price] = str(two_digits(int(row[price]) * factor))
        table.save()


def compile_tables(folder, tablec, out):
    """Compiles the sources in `folder` into `out`/Resources/Datas, the layout the game
    reads; returns `out`, to be given to stovanel-sim --tables."""
    out = Path(out)
    datas = out / "Resources" / "Datas"
    datas.mkdir(parents=True, exist_ok=True)
    sources = sorted(str(p) for p in Path(folder).glob("*.tsv"))
    subprocess.run([str(tablec), "--out", str(datas)] + sources, check=True)
    return out
