"""The tuner's pieces on the real table sources and small made-up runs: a design read from
the tables writes them back, prices scale and round as the tables' own, and each rule
moves its number the right way."""
import copy
import tempfile
import unittest
from pathlib import Path

import design as designs
import tables
import tune


def game(timeline, gold_per_minute, minutes=60, first_challenges=()):
    samples = [{"seconds": 60.0 * i, "gold_total": gold_per_minute * i, "income_per_minute": gold_per_minute}
               for i in range(minutes + 1)]
    return {"sim_seconds": 60.0 * minutes, "samples": samples, "gold_up_modes": minutes // 2,
            "timeline": [{"milestone": name, "seconds": s} for name, s in timeline.items()],
            "time_attack": {"first_challenge_ends": [{"seconds": s, "won": w} for s, w in first_challenges]},
            "gold_by_source": {"blocks": gold_per_minute * minutes, "time_attack": 0, "gold_recovery": 0}}


class TablesTest(unittest.TestCase):
    def test_a_design_read_from_the_sources_writes_the_same_weapons_and_worlds(self):
        with tempfile.TemporaryDirectory() as folder:
            tables.copy_sources(folder)
            designs.apply(designs.from_tables(), folder)
            for name in ("block_weapon.tsv",) + tables.WORLD_TABLES:
                self.assertEqual((Path(folder) / name).read_bytes(), (tables.SOURCES / name).read_bytes(), name)

    def test_prices_round_to_two_significant_digits(self):
        for value, rounded in ((0, 0), (7, 7), (1234, 1200), (1250, 1200), (1251, 1300), (99_500, 100_000)):
            self.assertEqual(tables.two_digits(value), rounded, value)

    def test_scaling_prices_leaves_the_top_rows_and_other_currencies(self):
        with tempfile.TemporaryDirectory() as folder:
            tables.copy_sources(folder)
            tables.scale_prices(folder, 2.0)
            weapon = tables.Table(Path(folder) / "block_weapon.tsv").rows
            self.assertEqual(weapon[0]["msv_Price"], "40000")
            self.assertEqual(weapon[-1]["msv_Price"], "-1")
            worlds = {r["mn_Index"]: r for r in tables.Table(Path(folder) / "block_world.tsv").rows}
            self.assertEqual(worlds["2"]["mstr_PriceString"], "600000")
            self.assertEqual(worlds["3"]["mstr_PriceString"], "3", "an advert count is not a price")
            self.assertNotEqual(tables.digest(folder), tables.digest())

    def test_interpolation_is_straight_in_log_and_flat_past_the_ends(self):
        points = [(2, 10.0), (4, 1000.0)]
        self.assertAlmostEqual(designs.log_interpolate(points, 3), 100.0)
        self.assertEqual(designs.log_interpolate(points, 1), 10.0)
        self.assertEqual(designs.log_interpolate(points, 9), 1000.0)


class RulesTest(unittest.TestCase):
    def setUp(self):
        self.design = designs.from_tables()

    def stepped(self, games):
        steady = {"games": games}
        m = tune.measure(steady)
        return m, tune.step(copy.deepcopy(self.design), m, steady)

    def test_a_level_reached_too_soon_costs_more_and_one_too_late_less(self):
        # Weapon 10 is meant at 360 s; world 2 at 360 s.
        soon = [game({"weapon 10": 120, "world 2 opened": 100}, 1000)] * 3
        late = [game({"weapon 10": 1800, "world 2 opened": 2000}, 1000)] * 3
        _, dear = self.stepped(soon)
        _, cheap = self.stepped(late)
        price = self.design["weapon_prices"][8]
        self.assertGreater(dear["weapon_prices"][8], price)
        self.assertLess(cheap["weapon_prices"][8], price)
        world2 = designs.world_price(self.design, 2)
        self.assertGreaterEqual(designs.world_price(dear, 2), world2)
        self.assertLess(designs.world_price(cheap, 2), world2)

    def test_time_attack_seconds_are_halved_between_too_few_and_too_many(self):
        # (seconds, share of first challenges won, share of the gold the mode paid)
        cases = [
            ("never won: more", [(25, 0.0, 0.0)], 33),
            ("a mode that carries the gold: fewer", [(40, 0.7, 0.9)], 32),
            ("between the two", [(25, 0.05, 0.0), (40, 0.7, 0.9), (32, 0.1, 0.01)], 36),
            ("won about as often as wanted: kept", [(25, 0.05, 0.0), (34, 0.38, 0.05)], 34),
            ("no first challenge yet: kept", [(20, None, 0.0)], 20),
            ("a second apart: the safe side", [(33, 0.2, 0.0), (34, 0.8, 0.5), (33, 0.2, 0.0)], 33),
        ]
        for what, history, seconds in cases:
            self.assertEqual(tune.next_time_attack(history), seconds, what)

    def test_a_run_the_time_attack_carried_moves_no_price(self):
        carried = game({"weapon 10": 120, "world 2 opened": 100}, 1000)
        carried["gold_by_source"]["time_attack"] = 10 ** 9
        _, after = self.stepped([carried] * 3)
        self.assertEqual(after["weapon_prices"], self.design["weapon_prices"])

    def test_first_challenges_after_the_first_day_do_not_count(self):
        g = game({}, 1000, first_challenges=[(100, False), (20000, True), (30000, True)])
        m, _ = self.stepped([g])
        self.assertEqual(m["first_challenge_share"], 0.0)


if __name__ == "__main__":
    unittest.main()
