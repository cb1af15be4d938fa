"""Playing the simulator's player bot per profile, keeping its output as games-<profile>.json
and reading it back, and telling which tables and tree a run was made from."""
import json
import subprocess
import tempfile
from pathlib import Path

import tables

PROFILES = ("steady", "steady-no-adverts", "casual")
MADE = "made.json"  # beside the games files: the tables and tree they were played from


class SimulatorFailed(Exception):
    """The simulator gave no output to report on."""


def play(sim, profile, runs, threads, until, seed, tables_dir=None):
    """One profile's games: the simulator's JSON, which says itself whether every game
    played through ("ok"); the exit status alone is not trusted."""
    command = [str(sim), "--bot", "player", "--profile", profile, "--runs", str(runs),
               "--threads", str(min(threads, runs)), "--until", until, "--seed", str(seed)]
    if tables_dir is not None:
        command += ["--tables", str(tables_dir)]
    # The games' saves are thrown away: memory when the system has it, else a temporary folder.
    shm = Path("/dev/shm")
    with tempfile.TemporaryDirectory(dir=shm if shm.is_dir() else None) as root:
        done = subprocess.run(command + ["--data-root", root], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              text=True)
    try:
        result = json.loads(done.stdout)
    except json.JSONDecodeError:
        raise SimulatorFailed(f"{' '.join(command)} exited {done.returncode} without a summary:\n{done.stderr}")
    if done.returncode != 0 and result.get("ok", True):
        result["ok"] = False  # a failure the summary does not own up to still fails the run
        result["exit_status"] = done.returncode
    return result


def games_path(folder, profile, factor=None):
    """games-<profile>.json, or games-steady-prices-<factor>.json for a run with scaled prices."""
    return Path(folder) / (f"games-{profile}.json" if factor is None else f"games-{profile}-prices-{factor:g}.json")


def save(folder, profile, result, factor=None):
    games_path(folder, profile, factor).write_text(json.dumps(result), encoding="utf-8")


def load(file):
    return json.loads(Path(file).read_text(encoding="utf-8"))


def read(paths):
    """Earlier simulator outputs, profile → output: each path a file of one profile's output
    or a report's folder, whose games-<profile>.json are read."""
    found = {}
    for path in map(Path, paths):
        files = [path] if path.is_file() else [games_path(path, p) for p in PROFILES]
        for result in (load(f) for f in files if f.is_file()):
            found[result["profile"]] = result
    return found


def read_scaled(paths, factors):
    """Price factor → the steady output a report's folder keeps for it, from the first
    folder that keeps every factor's; empty if none does."""
    for folder in (p for p in map(Path, paths) if p.is_dir()):
        files = {f: games_path(folder, "steady", f) for f in factors}
        if all(file.is_file() for file in files.values()):
            return {f: load(file) for f, file in files.items()}
    return {}


def stalls(results):
    """Every game that did not play through: (label, game) pairs over the labelled outputs;
    a run that failed without naming a game gives (label, None)."""
    bad = []
    for label, result in results:
        games = [g for g in result["games"] if not g.get("ok", True)]
        bad += [(label, g) for g in games]
        if not result.get("ok", True) and not games:
            bad.append((label, None))
    return bad


def commit():
    """The tree's commit, with "+ changes" when the tables, the tools, the simulator or the
    game's source differ from it."""
    def git(*args):
        return subprocess.run(["git", "-C", str(tables.ROOT)] + list(args), stdout=subprocess.PIPE,
                              text=True, check=True).stdout.strip()
    head = git("rev-parse", "--short", "HEAD")
    changed = git("status", "--porcelain", "assets/tables", "tools/economy", "tools/sim", "src")
    return head + (" + changes" if changed else "")


def provenance(tables_dir=None):
    """What the games are played from: the digest of assets/tables, or the candidate's
    compiled folder that --tables gives instead."""
    if tables_dir is not None:
        return {"tables": f"candidate {Path(tables_dir).resolve()}", "commit": commit()}
    return {"tables": tables.digest(), "commit": commit()}


def save_provenance(folder, made):
    (Path(folder) / MADE).write_text(json.dumps(made), encoding="utf-8")


def read_provenance(paths):
    """The provenance kept beside earlier games, if one folder gives it."""
    for path in map(Path, paths):
        file = (path if path.is_dir() else path.parent) / MADE
        if file.is_file():
            return json.loads(file.read_text(encoding="utf-8"))
    return None
