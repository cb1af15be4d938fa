"""A real stovanel-server with its console on, on 127.0.0.1 and the database it is given,
and the players' side of it: the game's sealed calls through stovanel-game-call, and
stovanel-admin on the same database."""

import json
import os
import re
import select
import subprocess
import time

SERVER = os.environ["STOVANEL_SERVER_BIN"]
ADMIN = os.environ["STOVANEL_ADMIN_BIN"]
GAME_CALL = os.environ["STOVANEL_GAME_CALL_BIN"]


class ConsoleServer:
    def __init__(self, database_url, *options):
        self.database = database_url
        self.process = subprocess.Popen(
            [SERVER, "--listen", "127.0.0.1:0", "--db", self.database,
             "--admin-listen", "127.0.0.1:0", *options],
            stdout=subprocess.PIPE)
        lines = self._read_lines(2, deadline=time.monotonic() + 30)
        self.game_port = self._port_after(lines, "listening on")
        self.console_port = self._port_after(lines, "console on")
        if not self.game_port or not self.console_port:
            self.stop()
            raise RuntimeError("stovanel-server did not start: " + "\n".join(lines))
        self.game_url = "http://127.0.0.1:%d" % self.game_port
        self.console_url = "http://127.0.0.1:%d" % self.console_port

    def _read_lines(self, count, deadline):
        # Raw reads: a buffered reader could hold the second line where select cannot see it.
        output = b""
        descriptor = self.process.stdout.fileno()
        while output.count(b"\n") < count and time.monotonic() < deadline:
            ready, _, _ = select.select([descriptor], [], [], 0.2)
            if ready:
                got = os.read(descriptor, 4096)
                if not got:
                    break
                output += got
        return output.decode().splitlines()

    @staticmethod
    def _port_after(lines, marker):
        for line in lines:
            if marker in line:
                found = re.search(r":(\d+)\s*$", line)
                return int(found.group(1)) if found else None
        return None

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)
        self.process.stdout.close()

    def admin(self, *arguments, password=None):
        """stovanel-admin on the server's database; a password goes in on standard input."""
        run = subprocess.run([ADMIN, "--db", self.database, *arguments],
                             input=None if password is None else password + "\n",
                             capture_output=True, text=True, timeout=60)
        if run.returncode != 0:
            raise RuntimeError("stovanel-admin %s: %s%s" % (" ".join(arguments), run.stdout, run.stderr))
        return run.stdout

    def game_call(self, page, body):
        """One sealed call to the game's pages, as the game makes it; the opened answer."""
        run = subprocess.run([GAME_CALL, str(self.game_port), page, json.dumps(body)],
                             capture_output=True, text=True, timeout=60)
        if run.returncode != 0:
            raise RuntimeError("stovanel-game-call %s: %s" % (page, run.stderr))
        return json.loads(run.stdout)
