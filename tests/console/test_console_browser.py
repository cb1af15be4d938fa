"""The operators' console in headless Chromium against a real stovanel-server: an
operator signs in, hands out a coupon that players redeem through the game's own page,
edits the recommended games, restores a player's older save that the game then loads,
and reads the health and audit pages. Every page is kept as a screenshot."""

import base64
import functools
import http.server
import json
import os
import shutil
import tempfile
import threading
import unittest
import urllib.parse

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.select import Select
from selenium.webdriver.support.ui import WebDriverWait

from console_server import ConsoleServer

ARTEFACTS = os.environ["STOVANEL_CONSOLE_ARTEFACTS"]
ICON = os.environ["STOVANEL_ICON"]
OPERATOR = "ada"
PASSWORD = "a long operator password"


def game_save(gold, weapon, upgrades, worlds, touches):
    """A save text as the game writes it: its document as JSON, in Base64. worlds holds
    (open, completed stages) per world."""
    world_text = ["4", str(len(worlds))]
    for index, (opened, completes) in enumerate(worlds):
        world_text += [str(index), "1" if opened else "0", "0", str(len(completes))]
        world_text += [str(stage) for stage in completes]
    document = {
        "GOLD": str(gold), "BGM": "1", "EFFECT": "1", "HIGHQUALITY": "1", "ADCOUNT": 0,
        "TOUCHCOUNT": touches, "ARTEFACTCOUNT": len(worlds), "BLOCKCOUNT": touches * 3,
        "GOLDTOTAL": gold * 2, "PLAYTIME": touches * 1.5,
        "UPGRADE": "|".join(["1", str(len(upgrades))] + [str(level) for level in upgrades]),
        "WORLD": "|".join(world_text),
        "WEAPON": "1|%d" % weapon,
        "TUTORIAL": "1|2|1|1",
        "SOCIALLOGIN": "0", "EVALTIME": 3600.0, "EVAL": "0", "WORLDZOOM": "0",
        "LASTRUNTIME": 1766500000, "BATTERY": "0", "LANGUAGESORRY": "0", "PUSHSERVICE": "1",
        "GOLDUPPERCENT": 0.0, "GOLDUPREMAINTIME": 0.0, "SUCCESSUPPERCENT": 0.0,
        "SUCCESSUPREMAINTIME": 0.0,
    }
    return base64.b64encode(json.dumps(document, separators=(",", ":")).encode()).decode()


class QuietFiles(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


class ConsoleInABrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="stovanel-console-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, True)
        if os.path.isdir(ARTEFACTS):
            shutil.rmtree(ARTEFACTS)
        os.makedirs(ARTEFACTS)
        cls.server = ConsoleServer("sqlite:" + os.path.join(cls.folder, "data", "server.sqlite"))
        cls.addClassCleanup(cls.server.stop)
        cls.server.admin("operator", "add", OPERATOR, password=PASSWORD)
        # The recommended games' icons come from a web server of their own.
        icons = os.path.dirname(ICON)
        cls.icons = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietFiles, directory=icons))
        threading.Thread(target=cls.icons.serve_forever, daemon=True).start()
        cls.addClassCleanup(cls.icons.shutdown)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                         "--window-size=1280,1000", "--user-data-dir=" + os.path.join(cls.folder, "profile")):
            options.add_argument(argument)
        cls.browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.browser.implicitly_wait(2)
        cls.addClassCleanup(cls.browser.quit)
        cls.sign_in()

    @classmethod
    def tearDownClass(cls):
        print("\nconsole screenshots in " + ARTEFACTS)

    @classmethod
    def sign_in(cls):
        browser = cls.browser
        browser.get(cls.server.console_url + "/coupons")
        assert browser.current_url.endswith("/signin"), browser.current_url
        cls.fill(browser, "name", OPERATOR)
        cls.fill(browser, "password", "not " + PASSWORD)
        cls.follow(browser, browser.find_element(By.ID, "signin-button"))
        refusal = browser.find_element(By.ID, "signin-error").text
        assert refusal, "a wrong password is refused with a message"
        cls.shoot("signin")
        cls.fill(browser, "name", OPERATOR)
        cls.fill(browser, "password", PASSWORD)
        cls.follow(browser, browser.find_element(By.ID, "signin-button"))
        assert browser.current_url.endswith("/coupons"), browser.current_url

    @staticmethod
    def fill(browser, element_id, text):
        field = browser.find_element(By.ID, element_id)
        field.clear()
        field.send_keys(text)

    @classmethod
    def shoot(cls, name):
        cls.browser.save_screenshot(os.path.join(ARTEFACTS, name + ".png"))

    def open(self, path):
        self.browser.get(self.server.console_url + path)

    def click(self, element):
        self.follow(self.browser, element)

    @staticmethod
    def follow(browser, element):
        """Clicks a link or a form's button and waits for the page it leads to."""
        page = browser.find_element(By.TAG_NAME, "html")
        element.click()
        WebDriverWait(browser, 20).until(lambda _: ConsoleInABrowser.gone(page))

    @staticmethod
    def gone(page):
        """Whether the page an element was found on has been left. While Chromium swaps
        documents it may answer "does not belong to the document" instead of a stale
        element, so any refusal to read the old page counts as having left it."""
        try:
            page.is_enabled()
            return False
        except WebDriverException:
            return True

    def notice(self):
        return self.browser.find_element(By.ID, "notice").text

    def row(self, table, attribute, value):
        return self.browser.find_element(By.CSS_SELECTOR, 'table#%s tr[%s="%s"]' % (table, attribute, value))

    def cell(self, row, name):
        return row.find_element(By.CSS_SELECTOR, "td." + name).text.strip()

    def create_coupon(self, code, kind, amount, seconds="", uses="", expires=""):
        self.open("/coupons")
        self.fill(self.browser, "code", code)
        Select(self.browser.find_element(By.ID, "kind")).select_by_value(kind)
        # Only timed rewards ask for seconds.
        self.assertEqual(self.browser.find_element(By.ID, "seconds").is_displayed(), kind in ("GOLDUP", "SUCCESSUP"))
        self.fill(self.browser, "amount", amount)
        for field, text in (("seconds", seconds), ("uses", uses)):
            if text:
                self.fill(self.browser, field, text)
        if expires:
            # A date field's typing order follows the browser's locale; its value does not.
            self.browser.execute_script("arguments[0].value = arguments[1]",
                                        self.browser.find_element(By.ID, "expires"), expires)
        self.click(self.browser.find_element(By.ID, "coupon-create-button"))
        self.assertTrue(self.notice())

    def redeem(self, user, code):
        return self.server.game_call("/coupon/v2/coupon_block.php",
                                     {"GAMENAME": "m.fernwick.stovanel", "USERNAME": user, "CODE": code})

    def test_a_coupons_uses_drop_as_players_redeem_it(self):
        self.create_coupon("WINTER", "GOLD", "5000", uses="3", expires="2999-12-31")
        winter = self.row("coupons", "data-code", "WINTER")
        self.assertEqual(self.cell(winter, "used"), "0")
        self.assertEqual(self.cell(winter, "uses-left"), "3")
        self.assertEqual(self.cell(winter, "expires"), "through 2999-12-31")
        self.create_coupon("LUCKY", "SUCCESSUP", "20", seconds="300")
        self.assertEqual(self.cell(self.row("coupons", "data-code", "LUCKY"), "uses-left"), "unlimited")
        self.assertEqual(self.redeem("p-1", "LUCKY")["REWARD"], "SUCCESSUP|20|300")

        for player in ("p-1", "p-2"):
            answer = self.redeem(player, "WINTER")
            self.assertEqual(answer["RESULT"], 0, answer)
            self.assertEqual(answer["REWARD"], "GOLD|5000")
        self.open("/coupons")
        winter = self.row("coupons", "data-code", "WINTER")
        self.assertEqual(self.cell(winter, "used"), "2")
        self.assertEqual(self.cell(winter, "uses-left"), "1")
        self.shoot("coupons")

        self.click(winter.find_element(By.CSS_SELECTOR, "a.uses"))
        users = [cell.text for cell in self.browser.find_elements(By.CSS_SELECTOR, "table#coupon-uses td.user")]
        self.assertEqual(sorted(users), ["p-1", "p-2"])
        self.assertTrue(all(cell.text for cell in
                            self.browser.find_elements(By.CSS_SELECTOR, "table#coupon-uses td.used-at")))
        self.shoot("coupon-uses")

        # Ended early, the last use left is no longer to be had.
        self.open("/coupons")
        self.click(self.row("coupons", "data-code", "WINTER").find_element(By.CSS_SELECTOR, "form.end-coupon button"))
        self.assertTrue(self.notice())
        self.assertNotEqual(self.redeem("p-3", "WINTER")["RESULT"], 0)

    def test_b_games_show_their_icon_and_names_as_typed(self):
        icon = "http://127.0.0.1:%d/%s" % (self.icons.server_address[1], os.path.basename(ICON))
        games = [("com.fernwick.knives", "Knife Hit", True),
                 ("com.fernwick.odd", "<img src=x onerror=alert(1)>", False)]
        for package, name, featured in games:
            self.open("/games")
            self.fill(self.browser, "package", package)
            self.fill(self.browser, "game-name", name)
            self.fill(self.browser, "icon-url", icon)
            if self.browser.find_element(By.ID, "featured").is_selected() != featured:
                self.browser.find_element(By.ID, "featured").click()
            self.click(self.browser.find_element(By.ID, "game-save-button"))
            self.assertTrue(self.notice())
        # A name that looks like markup is shown as the text it is and runs nothing.
        with self.assertRaises(NoAlertPresentException):
            self.browser.switch_to.alert.text
        odd = self.row("games", "data-package", "com.fernwick.odd")
        self.assertEqual(self.cell(odd, "name"), "<img src=x onerror=alert(1)>")
        self.assertEqual(self.cell(odd, "featured"), "no")
        knives = self.row("games", "data-package", "com.fernwick.knives")
        self.assertEqual(self.cell(knives, "featured"), "yes")
        shown = WebDriverWait(self.browser, 10).until(
            lambda browser: browser.execute_script(
                "const icon = arguments[0]; return icon.complete && icon.naturalWidth > 0;",
                knives.find_element(By.CSS_SELECTOR, "img.icon")))
        self.assertTrue(shown, "the icon is drawn")
        self.shoot("games")

    def test_c_a_restored_version_is_what_the_game_loads(self):
        saves = [game_save(1200, 1, [1, 0, 0], [(True, [0])], 800),
                 game_save(45000, 3, [4, 2, 1], [(True, [0, 1, 2]), (True, [])], 9100),
                 game_save(98000, 4, [6, 3, 2], [(True, [0, 1, 2]), (True, [0, 1])], 15400)]
        for text in saves:
            answer = self.server.game_call("/stovanel/usersave.php", {"USERID": "g-7", "SAVEDATA": text})
            self.assertEqual(answer["RESULT"], 0, answer)

        self.open("/players")
        self.fill(self.browser, "user", "g-7")
        self.click(self.browser.find_element(By.ID, "player-lookup-button"))
        versions = self.browser.find_elements(By.CSS_SELECTOR, "table#versions tr[data-version]")
        self.assertEqual(len(versions), 3)
        numbers = sorted(int(row.get_attribute("data-version")) for row in versions)
        for row in versions:
            self.assertTrue(self.cell(row, "saved-at"))
            self.assertTrue(self.cell(row, "size"))
        self.shoot("players")

        oldest = str(numbers[0])
        self.click(self.row("versions", "data-version", oldest).find_element(By.CSS_SELECTOR, "a.show"))
        gold = self.row("save-compare", "data-field", "gold")
        self.assertEqual(self.cell(gold, "this"), "1200")
        self.assertEqual(self.cell(gold, "newest"), "98000")
        self.assertIn("differs", gold.get_attribute("class").split())
        self.assertIn("differs", self.row("save-compare", "data-field", "weapon").get_attribute("class").split())
        self.shoot("version")

        self.open("/players?user=g-7")
        self.click(self.row("versions", "data-version", oldest).find_element(By.CSS_SELECTOR, "form.restore button"))
        confirm = self.browser.find_element(By.ID, "restore-confirm")
        self.assertEqual(confirm.find_element(By.CSS_SELECTOR, "input[name=version]").get_attribute("value"), oldest)
        self.shoot("restore-confirm")
        # Until it is confirmed, nothing is restored.
        self.assertEqual(self.server.game_call("/stovanel/userload.php", {"USERID": "g-7"})["SAVEDATA"], saves[2])
        self.click(self.browser.find_element(By.ID, "restore-confirm-button"))
        self.assertTrue(self.notice())
        landed = urllib.parse.urlsplit(self.browser.current_url)
        self.assertEqual(landed.path, "/players")
        self.assertEqual(urllib.parse.parse_qs(landed.query)["user"], ["g-7"])
        self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "table#versions tr[data-version]")), 4)

        loaded = self.server.game_call("/stovanel/userload.php", {"USERID": "g-7"})
        self.assertEqual(loaded["RESULT"], 0, loaded)
        self.assertEqual(loaded["SAVEDATA"], saves[0])

    def test_d_health_shows_the_servers_figures(self):
        self.server.game_call("/stovanel/userload.php", {"USERID": "g-8"})
        self.click(self.browser.find_element(By.ID, "nav-health"))
        for figure in ("saves_per_second", "loads_per_second", "latency_p50_ms", "latency_p99_ms",
                       "failed_requests", "coupon_tries_refused", "sqlite_log_bytes", "sqlite_last_checkpoint"):
            shown = self.browser.find_element(By.CSS_SELECTOR, 'dl#health dd[data-figure="%s"]' % figure)
            self.assertTrue(shown.text.strip(), figure)
        self.shoot("health")

    def test_e_audit_says_who_changed_what(self):
        self.create_coupon("AUDITED", "WORLD", "2")
        self.click(self.browser.find_element(By.ID, "nav-audit"))
        rows = self.browser.find_elements(By.CSS_SELECTOR, "table#audit tr")
        mine = [row for row in rows if row.find_elements(By.CSS_SELECTOR, "td.detail")
                and "AUDITED" in self.cell(row, "detail")]
        self.assertEqual(len(mine), 1)
        self.assertEqual(self.cell(mine[0], "operator"), OPERATOR)
        self.assertTrue(self.cell(mine[0], "at"))
        self.assertTrue(self.cell(mine[0], "action"))
        self.shoot("audit")


if __name__ == "__main__":
    unittest.main()
