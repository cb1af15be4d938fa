"""Whole games of the optimised simulator's player, for hours of play in every profile:
each keeps progressing (gold rises in every ten minutes of play, and no game stalls)."""
import json
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

SIM = Path(os.environ.get("STOVANEL_RELEASE_SIM", "build/release/tools/sim/stovanel-sim"))
HOURS = 3
WINDOW = 600


class GamesKeepProgressingTest(unittest.TestCase):
    def play(self, profile, seed):
        self.assertTrue(SIM.is_file(), f"{SIM} is missing: cmake --preset release && "
                                       "cmake --build --preset release --target stovanel-sim")
        with tempfile.TemporaryDirectory() as root:
            done = subprocess.run([str(SIM), "--bot", "player", "--profile", profile, "--runs", "2", "--threads", "2",
                                   "--seed", str(seed), "--until", f"hours:{HOURS}", "--data-root", root],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=900)
        self.assertEqual(done.returncode, 0, done.stderr)
        return json.loads(done.stdout)

    def test_every_profile_keeps_earning_for_hours(self):
        for profile, seed in (("steady", 71), ("steady-no-adverts", 73), ("casual", 75)):
            with self.subTest(profile=profile):
                result = self.play(profile, seed)
                self.assertTrue(result["ok"])
                for game in result["games"]:
                    self.assertIsNone(game["stall"])
                    self.assertGreaterEqual(game["sim_seconds"], HOURS * 3600 - 1)
                    samples = game["samples"]
                    for earlier, later in zip(samples, samples[WINDOW // 60:]):
                        self.assertGreater(later["gold_total"], earlier["gold_total"],
                                           f"seed {game['seed']}: no gold from {earlier['seconds']:.0f} s "
                                           f"to {later['seconds']:.0f} s of play")
                    self.assertGreater(game["weapon_level"], 10)


if __name__ == "__main__":
    unittest.main()
