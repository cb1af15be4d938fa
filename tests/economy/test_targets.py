"""The targets' verdicts on small made-up runs: the window rule for milestones and gold,
the longest stretch without progress, the adverts' head start, the first time-attack
challenges and the end game."""
import unittest

import measures
import targets
from fixtures import game
from targets import Target

NEVER = measures.NEVER


def milestone(low, high, name="weapon 5", profile="steady", kind="milestone"):
    return Target(kind, "Stage", name, profile, low, high, "what")


def runs_reaching(times, seconds=1000.0, name="weapon 5", profile="steady"):
    """One game per time, each reaching `name` then (or never for NEVER), playing `seconds`."""
    return {profile: [game(i + 1, {} if t is NEVER else {name: t}, seconds) for i, t in enumerate(times)]}


class MilestoneWindowTest(unittest.TestCase):
    def test_the_median_and_the_spread_decide_the_verdict(self):
        # Window 100–200 s: the spread may reach 50 s below and 50 s above it.
        cases = [
            ("inside, spread within half a window", [110, 150, 150, 150, 240], 1000, "met"),
            ("median before the window", [60, 80, 90, 95, 99], 1000, "sooner"),
            ("median after the window", [150, 210, 220, 230, 240], 1000, "later"),
            ("p10 too far before", [0, 0, 150, 150, 150], 1000, "spread too wide"),
            ("p90 too far after", [150, 150, 150, 400, 400], 1000, "spread too wide"),
            ("most games never got there", [150, NEVER, NEVER], 1000, "not reached"),
            ("one game of five never got there, run long past the window", [150] * 4 + [NEVER], 1000,
             "spread too wide"),
        ]
        for label, times, seconds, verdict in cases:
            with self.subTest(label):
                result = targets.judge(milestone(100, 200), runs_reaching(times, seconds), [])
                self.assertEqual(result.verdict, verdict)
                self.assertEqual(result.met, verdict == "met")

    def test_a_run_that_ends_before_the_window_does_not_judge_it(self):
        cases = [
            ("window starts after the run's end", milestone(3600, 7200), [NEVER] * 3, 1800, "not judged"),
            ("window holds the run's end", milestone(1000, 7200), [NEVER] * 3, 1800, "not judged"),
            ("spread's limit lies past the run's end", milestone(100, 1000), [500] * 4 + [NEVER], 1200,
             "not judged"),
            # Reaching it before the run's end is sooner, whenever the window starts.
            ("reached before a window after the run's end", milestone(3600, 7200), [600] * 3, 1800, "sooner"),
        ]
        for label, target, times, seconds, verdict in cases:
            with self.subTest(label):
                result = targets.judge(target, runs_reaching(times, seconds), [])
                self.assertTrue(result.verdict.startswith(verdict), result.verdict)
                self.assertEqual(result.judged, verdict != "not judged")
                self.assertFalse(result.met)

    def test_a_profile_missing_from_the_run_is_not_judged(self):
        result = targets.judge(milestone(100, 200, profile="casual"), runs_reaching([150]), [])
        self.assertFalse(result.judged)
        self.assertIn("no casual games", result.verdict)


class GoldEarnedTest(unittest.TestCase):
    def test_gold_at_half_an_hour_is_read_between_the_minute_samples(self):
        played = game(1, {}, seconds=3600, gold_per_minute=1000)
        self.assertEqual(measures.gold_at(played, 1800), 30000)
        self.assertEqual(measures.gold_at(played, 1830), 30500)
        self.assertIsNone(measures.gold_at(played, 4000))

    def test_gold_earned_is_judged_by_the_window_rule(self):
        cases = [(1000, "met"), (500, "too little gold"), (2000, "too much gold")]
        for per_minute, verdict in cases:
            with self.subTest(per_minute=per_minute):
                run = {"steady": [game(i, {}, 3600, gold_per_minute=per_minute) for i in (1, 2, 3)]}
                result = targets.judge(milestone(27000, 33000, "gold earned by 30 min", kind="gold_earned"), run, [])
                self.assertEqual(result.verdict, verdict)

    def test_a_run_shorter_than_half_an_hour_does_not_judge_gold(self):
        run = {"steady": [game(1, {}, 1200)]}
        result = targets.judge(milestone(27000, 33000, "gold earned by 30 min", kind="gold_earned"), run, [])
        self.assertFalse(result.judged)


class LongestStretchTest(unittest.TestCase):
    def test_stretches_run_from_the_start_between_milestones_to_the_games_end(self):
        played = game(1, {"weapon 2": 100, "upgrade GOLDUP 1": 150, "objects 1": 400}, seconds=1000)
        found = measures.stretches(played)
        self.assertEqual([s["seconds"] for s in found], [600, 250, 100, 50])
        self.assertEqual(found[0], {"start": 400, "seconds": 600, "after": "objects 1", "ended_by": None})
        self.assertEqual(found[2]["after"], None)
        self.assertEqual(found[2]["ended_by"], "weapon 2")

    def test_a_stretch_is_cut_at_twelve_hours(self):
        played = game(1, {"weapon 2": 100, "weapon 3": 45000}, seconds=50000)
        self.assertEqual(measures.longest_stretch(played, targets.TWELVE_HOURS), 43200 - 100)
        self.assertEqual(measures.longest_stretch(played), 44900)

    def test_the_90th_percentile_of_the_games_longest_stretch_is_judged(self):
        target = Target("longest_stretch", "Pace", "longest stretch", "steady", 0, 300, "what")
        # Each game reaches a milestone at 100 s and plays `seconds`: its longest stretch is seconds - 100.
        cases = [([350, 350, 350, 350, 350], "met"), ([350, 350, 350, 350, 1000], "too long")]
        for seconds, verdict in cases:
            with self.subTest(seconds=seconds):
                run = {"steady": [game(i, {"weapon 2": 100}, s) for i, s in enumerate(seconds)]}
                result = targets.judge(target, run, [])
                self.assertTrue(result.verdict.startswith(verdict), result.verdict)


class AdvertPaceTest(unittest.TestCase):
    def setUp(self):
        self.pace = Target("advert_pace", "Pace", "adverts' head start", "steady", 1, 2, "what")
        self.milestones = [milestone(0, 1, "weapon 2"), milestone(0, 1, "weapon 3"), milestone(0, 1, "world 3 opened")]

    def played(self, declining):
        # "world 3 opened" is reached by the steady games only, so it has no ratio.
        steady = [game(i, {"weapon 2": 100, "weapon 3": 200, "world 3 opened": 50}) for i in (1, 2, 3)]
        no_adverts = [game(i, declining, profile="steady-no-adverts") for i in (1, 2, 3)]
        return {"steady": steady, "steady-no-adverts": no_adverts}

    def test_each_ratio_of_median_times_and_the_verdict_on_the_worst(self):
        cases = [
            ({"weapon 2": 150, "weapon 3": 300}, "met", 1.5),
            ({"weapon 2": 150, "weapon 3": 500}, "adverts' head start too big", 2.5),
            ({"weapon 2": 80, "weapon 3": 300}, "adverts' head start too small", 0.8),
        ]
        for declining, verdict, worst in cases:
            with self.subTest(verdict):
                result = targets.judge(self.pace, self.played(declining), self.milestones)
                self.assertEqual(result.verdict, verdict)
                self.assertAlmostEqual(result.value, worst)
                self.assertEqual([name for name, _ in result.detail], ["weapon 2", "weapon 3"])

    def test_no_declining_games_is_not_judged(self):
        run = self.played({"weapon 2": 150})
        del run["steady-no-adverts"]
        self.assertFalse(targets.judge(self.pace, run, self.milestones).judged)


class TimeAttackTest(unittest.TestCase):
    target = Target("time_attack_first_win", "Pace", "first time-attack challenge won", "steady", 0.333, 1, "w")

    def played(self, counts, seconds=10800, at=100.0):
        """Games with (won, played) first challenges, each ending at `at` seconds of play."""
        def ends(won, played):
            return [{"seconds": at + i, "won": i < won} for i in range(played)]
        return {"steady": [game(i, {}, seconds, time_attack={"first_challenges": played, "first_challenges_won": won,
                                                              "challenges_won": won, "challenges_lost": played - won,
                                                              "first_challenge_ends": ends(won, played)})
                           for i, (won, played) in enumerate(counts)]}

    def test_the_share_is_won_over_played_summed_over_the_games(self):
        # 1 of 2 and 0 of 4: a sixth over the games, where the mean of the games' shares is a quarter.
        result = targets.judge(self.target, self.played([(1, 2), (0, 4)]), [])
        self.assertEqual(result.verdict, "too few won")
        self.assertAlmostEqual(result.value, 1 / 6)
        result = targets.judge(self.target, self.played([(1, 2), (1, 1)]), [])
        self.assertEqual(result.verdict, "met")
        self.assertIn("2 of 3 won", result.measured)

    def test_only_challenges_up_to_the_first_days_stage_count(self):
        result = targets.judge(self.target, self.played([(1, 1)], seconds=21600, at=12000), [])
        self.assertFalse(result.judged, "the one challenge came after 3 h")
        cases = [(10800, "up to 3 h"), (21600, "up to 3 h"), (3600, "run's end at 1 h")]
        for seconds, scope in cases:
            with self.subTest(seconds=seconds):
                self.assertIn(scope, targets.judge(self.target, self.played([(1, 2)], seconds), []).measured)

    def test_no_challenge_played_is_not_judged(self):
        self.assertFalse(targets.judge(self.target, self.played([(0, 0)]), []).judged)


class EndGameTest(unittest.TestCase):
    def test_the_top_level_must_stay_out_of_reach_until_low(self):
        target = milestone(5000, 0, "weapon 40", kind="end_game")
        cases = [
            ("one game got there early", [4000, NEVER, NEVER], 6000, "sooner"),
            ("none got there, the run went past low", [NEVER] * 3, 6000, "met"),
            ("reached after low", [5500, 5600, NEVER], 6000, "met"),
            ("none got there, the run ends before low", [NEVER] * 3, 3000, "not judged"),
        ]
        for label, times, seconds, verdict in cases:
            with self.subTest(label):
                result = targets.judge(target, runs_reaching(times, seconds, "weapon 40"), [])
                self.assertTrue(result.verdict.startswith(verdict), result.verdict)


class TargetTableTest(unittest.TestCase):
    def test_every_target_in_the_table_has_a_judge_and_a_sound_window(self):
        for t in targets.read_targets():
            with self.subTest(t.name):
                self.assertIn(t.kind, set(targets.JUDGES) | {"advert_pace"})
                if t.kind in ("milestone", "gold_earned"):
                    self.assertLessEqual(t.low, t.high)


if __name__ == "__main__":
    unittest.main()
