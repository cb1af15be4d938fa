#!/usr/bin/env python3
"""Runs every GoogleTest program of a build whole, once, with its tests in a shuffled order.

CTest runs each test in a process of its own, which hides a test that passes only after
another has left the right state behind (or fails only after one left the wrong state).
Here each program runs all its tests in one process, in an order drawn from one seed that
is printed, so a failure can be run again in the same order:

    python3 scripts/shuffled_tests.py --build build/debug --seed 1234 [--only tests_network]

The programs, their working folders and their environments are the ones CTest knows, with
the environment of the test preset of the same name as the build folder.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shlex
import subprocess
import sys
from pathlib import Path


def programs(build: Path):
    """Each GoogleTest program CTest runs: (path, working folder, extra environment)."""
    listed = subprocess.run(["ctest", "--test-dir", str(build), "--show-only=json-v1"],
                            check=True, capture_output=True, text=True)
    found = {}
    for test in json.loads(listed.stdout)["tests"]:
        command = test.get("command") or []
        if not any(arg.startswith("--gtest_filter=") for arg in command):
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        environment = dict(item.split("=", 1) for item in properties.get("ENVIRONMENT", []))
        found.setdefault(command[0], (properties.get("WORKING_DIRECTORY", str(build)), environment))
    return [(path, folder, environment) for path, (folder, environment) in sorted(found.items())]


def preset_environment(root: Path, build: Path):
    presets = json.loads((root / "CMakePresets.json").read_text())
    for preset in presets.get("testPresets", []):
        if preset["name"] == build.name:
            return preset.get("environment", {})
    return {}


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=root / "build" / "debug")
    parser.add_argument("--seed", type=int, help="the order's seed (1 to 99999); drawn and printed when not given")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--only", action="append", default=[], help="a program's name; all when not given")
    args = parser.parse_args()
    build = args.build.resolve()
    # GoogleTest takes seeds from 1 to 99999; 0 would mean the time.
    seed = args.seed if args.seed is not None else random.randint(1, 99999)
    base = {**os.environ, **preset_environment(root, build)}
    chosen = [p for p in programs(build) if not args.only or Path(p[0]).name in args.only]

    def run(program):
        path, folder, environment = program
        command = [path, "--gtest_shuffle", f"--gtest_random_seed={seed}"]
        done = subprocess.run(command, cwd=folder, env={**base, **environment},
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return program, command, done

    print(f"Every test program whole, shuffled with seed {seed}: {len(chosen)} programs", flush=True)
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for (path, folder, environment), command, done in pool.map(run, chosen):
            name = Path(path).name
            if done.returncode == 0:
                print(f"  passed  {name}", flush=True)
                continue
            failed.append(name)
            print(done.stdout, end="")
            again = " ".join([f"{k}={shlex.quote(v)}" for k, v in environment.items()] + [shlex.quote(c) for c in command])
            print(f"  FAILED  {name} (exit {done.returncode}); again, from {folder}:\n    {again}", flush=True)
    if failed:
        print(f"Failed in a shuffled whole run (seed {seed}): {', '.join(failed)}")
        return 1
    print(f"Every test program passed whole, shuffled with seed {seed}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
