"""Several installs of the game signed in to one account of one devserver, each a playtest fed a step at a time.

A `Server` is a devserver that takes `fail` and `mend` while it runs; an `Install` is a data folder with a playtest
that stays up between steps, so that installs interleave as two devices in a player's hands do.
"""

import json
import os
import subprocess
import threading
from pathlib import Path

from harness import Broken, check

SIGN_IN = ["tap facebook_entry", "tap connect", "tap facebook_continue", "expect event fb_connected"]
# What each install's backup holds of a count: the total, and beside it the base, the mark and each install's part.
COUNTED = {"1": "BagAsset-1", "4": "diamond", "5": "BagAsset-5"}


class Server:
    def __init__(self, programs, folder, date="2027-01-04T10:00"):
        self.folder = Path(folder) / "server"
        self.folder.mkdir(parents=True, exist_ok=True)
        self.log = Path(folder) / "devserver.log"
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(
                [programs / "devserver", "--data", self.folder, "--date", date, "--commands"],
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True)
        self.url = self.process.stdout.readline().strip()
        check(self.url.startswith("http"), f"devserver did not start: {self.log.read_text()[:2000]}")

    def command(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        check(answer == "ok", f"devserver refused {line!r}: {answer}")

    def fail(self, service, mode):
        self.command(f"fail {service} {mode}")

    def mend(self, service):
        self.command(f"mend {service}")

    def stored(self):
        """What the account holds: the server keeps one account for the test sign-in."""
        import sqlite3
        with sqlite3.connect(self.folder / "user_accounts.db") as accounts:
            return dict(accounts.execute("SELECT key, value FROM stored"))

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)


class Install:
    """One device: a data folder and the playtest that plays it. Each `do` waits for its steps and gives the state."""

    def __init__(self, programs, folder, server, seed=1, flags=()):
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        # playtest reads what the server stored from the folder "server" of its data folder.
        if not (self.folder / "server").exists():
            os.symlink(server.folder, self.folder / "server")
        self.name = self.folder.name
        self.steps = []
        self.process = subprocess.Popen(
            [programs / "playtest", "--data", self.folder, "--server", server.url, "--seed", str(seed), *flags],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.errors = []
        threading.Thread(target=lambda: self.errors.extend(self.process.stderr), daemon=True).start()

    def do(self, *steps):
        """Plays the steps, and gives the state after them."""
        self.steps += [*steps, "state"]
        try:
            self.process.stdin.write("".join(f"{step}\n" for step in [*steps, "state"]))
            self.process.stdin.flush()
        except BrokenPipeError:
            pass
        for line in self.process.stdout:
            if line.startswith("{"):
                return json.loads(line)
        self.process.wait()
        raise Broken(f"{self.name} stopped at its steps {steps}: {''.join(self.errors)[-3000:]}")

    def items(self, *steps):
        return {int(item): count for item, count in self.do(*steps)["items"].items()}

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(timeout=120)
        check(self.process.returncode == 0, f"{self.name} failed: {''.join(self.errors)[-3000:]}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def count(items, item):
    return items.get(item, 0)
