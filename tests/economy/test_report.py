"""The report made from small made-up games: what its header states, a stalled game
refusing every verdict, the charts, and the comparison with a baseline."""
import contextlib
import io
import json
import stat
import sys
import tempfile
import unittest
from pathlib import Path

import matplotlib.pyplot as plt
import numpy as np

import charts
import economy_report
import report_markdown
import targets
import runs as simruns
from fixtures import game, output, stalled, write

MILESTONES = {"weapon 2": 30, "weapon 3": 200, "objects 1": 300, "world 0 completed": 400}


def runs():
    return {"steady": [game(i, MILESTONES, 3600) for i in (1, 2, 3)],
            "casual": [game(i, {"weapon 2": 60}, 3600, profile="casual") for i in (1, 2, 3)]}


def make(folder, *extra):
    """The report's main on the games in `folder`: its exit status and its report.md."""
    out = Path(folder) / "out"
    with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
        status = economy_report.main(["--games", str(folder), "--out", str(out)] + list(extra))
    return status, (out / "report.md").read_text(encoding="utf-8")


class HeaderTest(unittest.TestCase):
    def made(self, tables):
        return {"tables": tables, "commit": "abc1234", "command": "c", "games_from": "g", "profiles": ["steady"],
                "seeds": "1–3", "hours": "1 h", "wall_seconds": 2.0, "sim_seconds": 7200.0}

    def test_the_digest_line_is_read_back_from_the_header(self):
        text = "\n".join(report_markdown.header(self.made("3cbf3d5c481c53ac")))
        self.assertIn("\n- Tables: 3cbf3d5c481c53ac\n", text)
        self.assertEqual(report_markdown.written_digest(text), "3cbf3d5c481c53ac")

    def test_a_candidates_tables_give_no_digest(self):
        text = "\n".join(report_markdown.header(self.made("candidate /tmp/x")))
        self.assertIsNone(report_markdown.written_digest(text))


class StalledGameTest(unittest.TestCase):
    def test_a_stalled_game_refuses_every_verdict_and_says_so_at_the_top(self):
        with tempfile.TemporaryDirectory() as folder:
            write(folder, [output("steady", [game(1, MILESTONES, 3600), stalled(2)])])
            status, text = make(folder)
        self.assertEqual(status, 1)
        first = text.splitlines()[0]
        self.assertIn("1 game stalled", first)
        self.assertIn("judges no target", first)
        self.assertIn("seed 2, steady: no gold earned and no milestone reached for 120 s of play (at 7.0 min of play)",
                      text)
        self.assertIn("popup: BonusGold; panels: none; advert on screen: no", text)
        self.assertNotIn("## Targets", text)
        self.assertNotIn("targets met", text)
        self.assertNotIn("**met**", text)

    def test_a_failed_run_without_a_stalled_game_also_refuses(self):
        with tempfile.TemporaryDirectory() as folder:
            result = output("steady", [game(1, MILESTONES, 3600)])
            result["ok"] = False
            write(folder, [result])
            status, text = make(folder)
        self.assertEqual(status, 1)
        self.assertIn("without naming a game", text)


def fake_simulator(folder, outputs, status):
    """A stand-in for stovanel-sim printing `outputs[profile]` for the --profile it is given
    and exiting with `status`."""
    data = Path(folder) / "outputs.json"
    data.write_text(json.dumps(outputs), encoding="utf-8")
    program = Path(folder) / "sim"
    program.write_text(f"""#!{sys.executable}
import json, sys
profile = sys.argv[sys.argv.index("--profile") + 1]
print(json.dumps(json.load(open({str(data)!r}))[profile]) if profile in json.load(open({str(data)!r})) else "")
sys.exit({status})
""", encoding="utf-8")
    program.chmod(program.stat().st_mode | stat.S_IEXEC)
    return program


class PlayTest(unittest.TestCase):
    def test_the_simulators_summary_and_exit_status_both_count(self):
        played = output("steady", [game(1, MILESTONES, 3600)])
        cases = [
            ("played through", played, 0, 0),
            ("exit status says it failed, summary does not", played, 1, 1),
            ("summary names a stalled game", output("steady", [stalled(1)]), 1, 1),
        ]
        for label, result, status, expected in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as folder:
                sim = fake_simulator(folder, {"steady": result}, status)
                with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
                    made = economy_report.main(["--sim", str(sim), "--profiles", "steady", "--runs", "1",
                                                "--out", str(Path(folder) / "out")])
                self.assertEqual(made, expected)
                kept = json.loads((Path(folder) / "out" / "games-steady.json").read_text(encoding="utf-8"))
                self.assertEqual(kept["games"][0]["seed"], 1)

    def test_a_simulator_that_prints_no_summary_fails_the_report(self):
        with tempfile.TemporaryDirectory() as folder:
            sim = fake_simulator(folder, {}, 2)
            with self.assertRaises(simruns.SimulatorFailed):
                simruns.play(sim, "steady", 1, 1, "hours:1", 1)


class ReportTest(unittest.TestCase):
    def test_the_report_counts_the_targets_met_and_holds_each_part(self):
        with tempfile.TemporaryDirectory() as folder:
            write(folder, [output(p, games) for p, games in runs().items()])
            status, text = make(folder, "--profiles", "steady", "casual")
            pictures = sorted(p.name for p in (Path(folder) / "out").glob("*.png"))
        self.assertEqual(status, 0)
        self.assertRegex(text, r"\*\*\d+ of \d+ targets met\*\*")
        for part in ("## Targets", "## The profiles side by side", "## Worlds", "## Gold, adverts and time attack",
                     "## Idle stretches"):
            self.assertIn(part, text)
        self.assertIn("| weapon 2 | 30 s | 60 s |", text)
        self.assertTrue(pictures)
        for name in pictures:
            self.assertIn(f"]({name})", text)

    def test_a_baseline_is_judged_beside_the_new_games(self):
        with tempfile.TemporaryDirectory() as folder:
            before = Path(folder) / "before"
            write(before, [output("steady", [game(i, {"weapon 2": 200}, 3600) for i in (1, 2, 3)])])
            now = Path(folder) / "now"
            write(now, [output("steady", [game(i, {"weapon 2": 30}, 3600) for i in (1, 2, 3)])])
            status, text = make(now, "--baseline", str(before))
        self.assertEqual(status, 0)
        section = text[text.index("## Against the baseline"):]
        self.assertRegex(section, r"\| weapon 2 \| steady \| 3.3 min.*\| later \| 30 s.*\| met \| changed \|")


class SensitivityTest(unittest.TestCase):
    def write_runs(self, folder, cheaper):
        write(folder, [output("steady", [game(i, {"weapon 2": 40}, 3600) for i in (1, 2)])])
        for factor, games in ((0.8, cheaper), (1.2, [game(i, {"weapon 2": 50}, 3600) for i in (1, 2)])):
            simruns.save(folder, "steady", output("steady", games), factor)

    def test_the_price_runs_kept_in_a_folder_are_set_beside_the_base_run(self):
        with tempfile.TemporaryDirectory() as folder:
            self.write_runs(folder, [game(i, {"weapon 2": 30}, 3600) for i in (1, 2)])
            status, text = make(folder)
        self.assertEqual(status, 0)
        section = text[text.index("## Sensitivity to prices"):]
        self.assertIn("| Milestone | base | prices ×0.8 | prices ×1.2 |", section)
        self.assertIn("| weapon 2 | 40 s | 30 s | 50 s |", section)

    def test_a_stalled_game_in_a_price_run_refuses_and_names_the_run(self):
        with tempfile.TemporaryDirectory() as folder:
            self.write_runs(folder, [stalled(1)])
            status, text = make(folder)
        self.assertEqual(status, 1)
        self.assertIn("seed 1, steady, prices ×0.8:", text)


class ChartTest(unittest.TestCase):
    def test_every_chart_is_written_as_a_png(self):
        with tempfile.TemporaryDirectory() as folder:
            made = charts.charts(runs(), targets.read_targets(), Path(folder))
            for _, name in made:
                with self.subTest(name):
                    self.assertTrue((Path(folder) / name).read_bytes().startswith(b"\x89PNG"))

    def test_the_weapon_level_has_whole_ticks_only(self):
        # Levels 1 to 3 over a short run: a default axis would tick at halves.
        fig, ax, _, _ = charts.weapon_figure({"steady": [game(1, {"weapon 2": 60, "weapon 3": 120}, 300)]}, [])
        fig.canvas.draw()
        ticks = [t for t in ax.get_yticks() if ax.get_ylim()[0] <= t <= ax.get_ylim()[1]]
        plt.close(fig)
        self.assertGreater(len(ticks), 1)
        self.assertTrue(all(float(t).is_integer() for t in ticks), ticks)

    def test_a_stretch_earning_nothing_shows_as_zero_on_a_linear_axis(self):
        earning = game(1, {}, 1800)
        for sample in earning["samples"][10:]:
            sample["gold_total"] = earning["samples"][10]["gold_total"]  # nothing earned after 10 min
        times = np.array([300.0, 1500.0])
        np.testing.assert_allclose(charts.earned_per_minute(earning, times), [1000.0, 0.0])
        fig, ax, _, _ = charts.income_figure({"steady": [earning]})
        self.assertEqual(ax.get_yscale(), "linear")
        self.assertEqual(ax.get_ylim()[0], 0)
        plt.close(fig)

    def test_the_time_axis_is_minutes_up_to_an_hour_and_hours_beyond(self):
        self.assertEqual(charts.time_unit(3600)[1], "play time (min)")
        self.assertEqual(charts.time_unit(3601)[1], "play time (h)")


if __name__ == "__main__":
    unittest.main()
