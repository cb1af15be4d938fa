"""The committed economy report must have been made from the tables beside it."""
import unittest

import report_markdown
import tables

REPORT = tables.SOURCES / "economy-report" / "report.md"


class CommittedReportTest(unittest.TestCase):
    def test_the_committed_report_was_made_from_the_tables(self):
        written = report_markdown.written_digest(REPORT.read_text(encoding="utf-8"))
        self.assertEqual(
            written, tables.digest(),
            f"{REPORT} states tables {written or '(no digest line)'}, but assets/tables now digest to {tables.digest()}: "
            "make the report again with\n"
            "  cmake --preset release && cmake --build --preset release --target stovanel-sim tablec\n"
            "  python3 tools/economy/economy_report.py --sim build/release/tools/sim/stovanel-sim "
            "--runs 10 --until hours:3 --sensitivity --out assets/tables/economy-report\n"
            "and commit it with the tables.")


if __name__ == "__main__":
    unittest.main()
