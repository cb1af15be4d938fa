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


def games_path(folder, profile, variant=""):
    return Path(folder) / f"games-{profile}{variant}.json"


def save(folder, profile, result, variant=""):
    games_path(folder, profile, variant).write_text(json.dumps(result), encoding="utf-8")


def read(paths):
    """Earlier simulator outputs, profile → output: each path a file of one profile's output
    or a report's folder, whose games-<profile>.json are read (sensitivity runs left out)."""
    found = {}
    for path in map(Path, paths):
        files = [path] if path.is_file() else [path / f"games-{p}.json" for p in PROFILES]
        for file in files:
            if file.is_file():
                result = json.loads(file.read_text(encoding="utf-8"))
                found[result["profile"]] = result
    return found


def stalls(results):
    """Every game that did not play through, over every output: (profile, game) pairs; a
    run that failed without naming a game gives (profile, None)."""
    bad = []
    for result in results:
        games = [g for g in result["games"] if not g.get("ok", True)]
        bad += [(result["profile"], g) for g in games]
        if not result.get("ok", True) and not games:
            bad.append((result["profile"], None))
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
