"""The figures /metrics gives on the console's address, read with prometheus_client's
parser, move as the game's own requests reach the game port; the health page shows the
same figures. On SQLite, and on PostgreSQL when STOVANEL_TEST_PG_URL names a server."""

import html.parser
import http.cookiejar
import os
import subprocess
import tempfile
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request
import uuid

from prometheus_client.parser import text_string_to_metric_families

from console_server import ConsoleServer

PACKAGE = "m.fernwick.stovanel"
OPERATOR, PASSWORD = "watcher", "a long enough password"


def post_form(url, data):
    request = urllib.request.Request(url, urllib.parse.urlencode({"data": data}).encode())
    try:
        with urllib.request.urlopen(request, timeout=20) as answer:
            return answer.status
    except urllib.error.HTTPError as error:
        return error.code


class FigureReader(html.parser.HTMLParser):
    """The health page's dd[data-figure] texts by name."""

    def __init__(self):
        super().__init__()
        self.figures, self._name = {}, None

    def handle_starttag(self, tag, attrs):
        if tag == "dd":
            self._name = dict(attrs).get("data-figure")

    def handle_data(self, data):
        if self._name:
            self.figures[self._name] = data.strip()
            self._name = None


class Database:
    """A fresh database: a SQLite file, or a new database on the PostgreSQL server."""

    def __init__(self, kind):
        self.kind, self._folder, self._name = kind, None, None
        if kind == "sqlite":
            self._folder = tempfile.TemporaryDirectory()
            self.url = "sqlite:" + os.path.join(self._folder.name, "server.sqlite")
        else:
            server = os.environ["STOVANEL_TEST_PG_URL"]
            self._server = server
            self._name = "stovanel_m_" + uuid.uuid4().hex[:12]
            subprocess.run(["psql", "-q", server, "-c", f'CREATE DATABASE "{self._name}"'], check=True)
            parts = urllib.parse.urlsplit(server)
            self.url = urllib.parse.urlunsplit(parts._replace(path="/" + self._name))

    def close(self):
        if self._folder:
            self._folder.cleanup()
        if self._name:
            subprocess.run(["psql", "-q", self._server, "-c", f'DROP DATABASE IF EXISTS "{self._name}" WITH (FORCE)'],
                           check=False)


def scrape(server):
    """Every sample as {(name, sorted labels): value}, every family's type by name, and the
    answer's content type."""
    with urllib.request.urlopen(server.console_url + "/metrics", timeout=20) as answer:
        content_type = answer.headers["Content-Type"]
        text = answer.read().decode()
    samples, types = {}, {}
    for family in text_string_to_metric_families(text):
        types[family.name] = family.type
        for sample in family.samples:
            samples[(sample.name, tuple(sorted(sample.labels.items())))] = sample.value
    return samples, types, content_type


def page(name):
    return (("page", name),)


class MetricsScrape(unittest.TestCase):
    def kinds(self):
        yield "sqlite"
        if os.environ.get("STOVANEL_TEST_PG_URL"):
            yield "postgresql"

    def test_counters_move_with_game_requests(self):
        for kind in self.kinds():
            with self.subTest(database=kind):
                database = Database(kind)
                self.addCleanup(database.close)
                server = ConsoleServer(database.url)
                self.addCleanup(server.stop)
                self.check_counters(server, kind)
                self.check_health_page(server)

    def check_counters(self, server, kind):
        before, types, content_type = scrape(server)
        self.assertTrue(content_type.startswith("text/plain; version=0.0.4"))
        self.assertEqual(types["stovanel_requests"], "counter")
        self.assertEqual(types["stovanel_failed_requests"], "counter")
        self.assertEqual(types["stovanel_request_duration_seconds"], "histogram")
        self.assertEqual(types["stovanel_coupon_tries_refused"], "counter")

        # A sealed call that comes back opened was answered 200.
        for _ in range(3):
            server.game_call("/stovanel/usersave.php", {"USERID": "p-1", "SAVEDATA": "Z29sZA=="})
        for _ in range(2):
            server.game_call("/stovanel/userload.php", {"USERID": "p-1"})
        game = server.game_url
        self.assertEqual(post_form(game + "/stovanel/userload.php", "damaged|envelope"), 200)
        wrong = {"GAMENAME": PACKAGE, "USERNAME": "p-1", "CODE": "NOSUCHCODE"}
        for _ in range(6):  # five wrong codes, then one held back
            server.game_call("/coupon/v2/coupon_block.php", wrong)
        self.assertEqual(post_form(game + "/nowhere.php", "x"), 404)
        after, _, _ = scrape(server)

        def moved(name, labels=()):
            return after[(name, labels)] - before[(name, labels)]

        self.assertEqual(moved("stovanel_requests_total", page("save")), 3)
        self.assertEqual(moved("stovanel_requests_total", page("load")), 3)
        self.assertEqual(moved("stovanel_requests_total", page("coupon")), 6)
        self.assertEqual(moved("stovanel_requests_total", page("other")), 1)
        self.assertEqual(moved("stovanel_failed_requests_total", page("save")), 0)
        self.assertEqual(moved("stovanel_failed_requests_total", page("load")), 1)
        self.assertEqual(moved("stovanel_failed_requests_total", page("coupon")), 0)
        self.assertEqual(moved("stovanel_failed_requests_total", page("other")), 1)
        self.assertEqual(moved("stovanel_coupon_tries_refused_total"), 1)
        self.assertEqual(moved("stovanel_request_duration_seconds_count", page("save")), 3)
        self.assertGreater(moved("stovanel_request_duration_seconds_sum", page("save")), 0)
        self.assertEqual(after[("stovanel_request_duration_seconds_bucket", (("le", "+Inf"), ("page", "save")))],
                         after[("stovanel_request_duration_seconds_count", page("save"))])
        if kind == "sqlite":
            self.assertGreater(after[("stovanel_sqlite_wal_bytes", ())], 0)
            self.assertIn(("stovanel_sqlite_last_checkpoint_timestamp_seconds", ()), after)
            self.assertNotIn(("stovanel_postgres_connections", ()), after)
        else:
            self.assertGreaterEqual(after[("stovanel_postgres_connections", ())], 1)
            self.assertNotIn(("stovanel_sqlite_wal_bytes", ()), after)

        # Rates count whole seconds: once the saves' second has passed, they show.
        time.sleep(1.2)
        later, _, _ = scrape(server)
        self.assertGreater(later[("stovanel_saves_per_second", ())], 0)
        self.assertGreater(later[("stovanel_latency_p99_seconds", ())], 0)

    def check_health_page(self, server):
        server.admin("operator", "add", OPERATOR, password=PASSWORD)
        browser = urllib.request.build_opener(urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()))
        with browser.open(server.console_url + "/signin", timeout=20) as answer:
            form = answer.read().decode()
        csrf = form.split('name="csrf" value="')[1].split('"')[0]
        fields = urllib.parse.urlencode({"name": OPERATOR, "password": PASSWORD, "csrf": csrf}).encode()
        with browser.open(server.console_url + "/signin", fields, timeout=20) as answer:
            self.assertTrue(answer.geturl().endswith("/coupons"))
        with browser.open(server.console_url + "/health", timeout=20) as answer:
            reader = FigureReader()
            reader.feed(answer.read().decode())
        samples, _, _ = scrape(server)
        failed = sum(value for (name, _), value in samples.items() if name == "stovanel_failed_requests_total")
        self.assertEqual(int(reader.figures["failed_requests"]), failed)
        self.assertEqual(int(reader.figures["coupon_tries_refused"]),
                         samples[("stovanel_coupon_tries_refused_total", ())])
        for name in ("saves_per_second", "loads_per_second", "latency_p50_ms", "latency_p99_ms"):
            self.assertIn(name, reader.figures)


if __name__ == "__main__":
    unittest.main()
