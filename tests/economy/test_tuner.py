"""The tuner's pieces on the real table sources and small made-up runs: a design read from
the tables writes them back, prices scale and round as the tables' own, and each rule
moves its number the right way."""
import copy
import tempfile
import unittest
from pathlib import Path

import content_rules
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
            first = tables.Table(tables.SOURCES / "block_weapon.tsv").rows[0]["msv_Price"]
            self.assertEqual(weapon[0]["msv_Price"], str(tables.two_digits(2 * int(first))))
            self.assertEqual(weapon[-1]["msv_Price"], "-1")
            worlds = {r["mn_Index"]: r for r in tables.Table(Path(folder) / "block_world.tsv").rows}
            world2 = designs.world_price(designs.from_tables(), 2)
            self.assertEqual(worlds["2"]["mstr_PriceString"], str(tables.two_digits(2 * world2)))
            adverts = designs.world_price(designs.from_tables(), 3)
            self.assertEqual(worlds["3"]["mstr_PriceString"], str(adverts), "an advert count is not a price")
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


class ContentRulesTest(unittest.TestCase):
    """Whatever a tuning round finds, the design it keeps holds the content's rules."""

    def broken(self):
        d = designs.from_tables()
        prices = d["weapon_prices"]
        prices[0], prices[1], prices[2] = 50_000, 60_000, 70_000  # the first three too dear
        prices[5] = prices[4] - 1000  # a level-up cheaper than the one before
        prices[-1] = 1000  # the last level-up far too cheap
        d["upgrade_prices"]["0"]["growth"] = 1.0
        for worlds in d["worlds"].values():
            worlds["0"]["mf_BlockSizeMin"], worlds["0"]["mf_BlockSizeMax"] = "0.5", "0.56"
            worlds["4"]["mstr_PriceString"] = "1000"  # cheaper than world 2
        return d

    def test_a_broken_design_is_moved_until_every_rule_holds(self):
        d = content_rules.keep(self.broken())
        prices = d["weapon_prices"]
        self.assertTrue(all(b > a for a, b in zip(prices, prices[1:])), prices)
        self.assertLess(sum(prices[:3]), content_rules.FIRST_THREE_LIMIT)
        last_percent = float([r for r in tables.Table(tables.SOURCES / "block_weapon.tsv").rows
                              if int(r["msv_Price"]) > 0][-1]["msv_Percent"])
        self.assertGreater(prices[-1] / (last_percent / 100), content_rules.LAST_LEVEL_UP_LIMIT)
        for name, worlds in d["worlds"].items():
            kinds = {r["mn_Index"]: r for r in tables.Table(tables.SOURCES / name).rows}
            order = sorted(worlds, key=int)
            sizes = [float(worlds[i]["mf_BlockSizeMin"]) for i in order]
            self.assertTrue(all(b > a for a, b in zip(sizes, sizes[1:])), (name, sizes))
            self.assertTrue(all(float(worlds[i]["mf_BlockSizeMax"]) > float(worlds[i]["mf_BlockSizeMin"])
                                for i in order), name)
            for kind, price in content_rules.PRICE_COLUMNS:
                gold = [int(worlds[i][price]) for i in order if kinds[i][kind] == tables.GOLD]
                self.assertTrue(all(b > a for a, b in zip(gold, gold[1:])), (name, price, gold))

    def test_the_written_upgrade_prices_rise_level_by_level(self):
        d = content_rules.keep(self.broken())
        d["upgrade_prices"]["1"]["growth"] = 1.0  # even a curve that does not rise is written rising
        with tempfile.TemporaryDirectory() as folder:
            tables.copy_sources(folder)
            designs.apply(d, folder)
            by_kind = {}
            for row in tables.Table(Path(folder) / "block_upgrade.tsv").rows:
                if int(row["msv_Price"]) > 0:
                    by_kind.setdefault(row["mn_Type"], []).append(int(row["msv_Price"]))
            for kind, prices in by_kind.items():
                self.assertTrue(all(b > a for a, b in zip(prices, prices[1:])), (kind, prices))

    def test_a_design_that_keeps_the_rules_is_not_moved(self):
        d = designs.from_tables()
        self.assertEqual(content_rules.keep(copy.deepcopy(d)), d)


if __name__ == "__main__":
    unittest.main()
