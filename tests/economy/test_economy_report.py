"""The economy report on a small made-up simulator output: the stage verdicts, the
charts and the Markdown."""
import tempfile
import unittest
from pathlib import Path

import economy_report as report


def game(seed, timeline, minutes=10):
    samples = [{"seconds": 60.0 * i, "gold": 100 * i, "gold_total": 1000 * i * i, "weapon_level": 1 + i // 2,
                "worlds_open": 2, "worlds_completed": i // 5} for i in range(minutes + 1)]
    return {"seed": seed, "sim_seconds": 60.0 * minutes, "gold": 5, "gold_total": 1000 * minutes * minutes,
            "weapon_level": 1 + minutes // 2, "open_worlds": {"0": [0], "1": []},
            "adverts": {"gold_up": 1, "bonus_gold": 0, "gold_recovery": 0, "interstitials": 0},
            "gold_by_source": {"gold_recovery": 20000},
            "timeline": [{"milestone": name, "seconds": s, "gold": 0} for name, s in timeline.items()],
            "samples": samples}


def result(games):
    milestones = []
    for name, times in report.milestone_times(games).items():
        milestones.append({"milestone": name, "reached": len(times), "p10": report.percentile(times, 0.1),
                           "median": report.percentile(times, 0.5), "p90": report.percentile(times, 0.9)})
    return {"runs": len(games), "threads": 2, "taps_per_second": 5.0, "adverts": True,
            "sim_seconds_per_wall_second": 700.0, "milestones": milestones, "games": games}


def stage(milestone, low, high):
    return {"stage": "S", "milestone": milestone, "target_min_s": low, "target_max_s": high, "what": "w"}


class EconomyReportTest(unittest.TestCase):
    def setUp(self):
        self.games = [
            game(1, {"weapon 2": 20, "world 0 completed": 300, "weapon 9": 500}),
            game(2, {"weapon 2": 30, "world 0 completed": 400}),
            game(3, {"weapon 2": 40, "world 0 completed": 500}),
        ]

    def test_each_stage_is_within_or_off_its_target_by_the_median_of_the_games(self):
        cases = [
            (stage("weapon 2", 15, 60), "within", 30.0),
            (stage("weapon 2", 35, 60), "off (sooner)", 30.0),
            (stage("world 0 completed", 60, 300), "off (later)", 400.0),
            # One game of three got there, and the run went on past the target.
            (stage("weapon 9", 60, 300), "off (later)", None),
            # None got there, and the run ended before the target's end.
            (stage("world 4 completed", 3600, 7200), "not reached in the run", None),
        ]
        for s, verdict, median in cases:
            row = report.judge(s, report.milestone_times(self.games), len(self.games), 600.0)
            self.assertEqual(row["verdict"], verdict, s["milestone"])
            self.assertEqual(row["median"], median, s["milestone"])

    def test_percentiles_lie_between_ranks_as_the_simulators_own(self):
        self.assertEqual(report.percentile([0.0, 10.0], 0.1), 1.0)
        self.assertEqual(report.percentile([3.0, 1.0, 2.0], 0.5), 2.0)
        self.assertIsNone(report.percentile([], 0.5))

    def test_gold_per_minute_is_taken_over_the_window_before_each_point(self):
        minutes, rates = report.gold_per_minute(self.games[0], window=5)
        self.assertEqual(minutes[0], 5.0)
        self.assertEqual(rates[0], (25000 - 0) / 5)
        self.assertEqual(len(rates), 6)

    def test_the_report_holds_every_stage_and_its_charts(self):
        data = result(self.games)
        rows = report.stage_rows(data, [stage("weapon 2", 15, 60), stage("world 0 completed", 60, 300)])
        with tempfile.TemporaryDirectory() as folder:
            out = Path(folder)
            images = report.charts(data, out)
            for name in images.values():
                self.assertTrue((out / name).read_bytes().startswith(b"\x89PNG"), name)
            text = report.markdown(data, rows, images)
        self.assertIn("| S | weapon 2 (w) | 15 s–60 s | 30 s (22 s–38 s) | 3/3 | within |", text)
        self.assertIn("| S | world 0 completed (w) | 60 s–5.0 min | 6.7 min (5.3 min–8.0 min) | 3/3 | off (later) |",
                      text)
        self.assertIn("![Gold per minute](gold_per_minute.png)", text)
        self.assertIn("| 1 | 5 | 100,000 | 6 | 0, 1 | 1 | 20,000 |", text)

    def test_the_stage_table_reads(self):
        stages = report.read_stages()
        self.assertTrue(stages)
        for s in stages:
            self.assertLessEqual(s["target_min_s"], s["target_max_s"], s["milestone"])


if __name__ == "__main__":
    unittest.main()
