"""Two and three installs signed in to one account of one devserver, interleaved as a player's devices are.

Each case says what the backup and every device must hold once they have agreed again: every gain and spend counted
once, whichever order the launches come in, whatever replies are lost, offline spells, refusals and old backups.
Takes the folder of devserver and playtest.
"""

import faulthandler
import json
import signal
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools/soak"))

from installs import SIGN_IN, Install, Server  # noqa: E402

PROGRAMS = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else Path("build/bin").resolve()
COIN, DIAMOND, CROWN, MAGNIFIER, PIECE = 1, 4, 5, 30101, 50101
ACCOUNT = "facebook:100000000000001"


class Installs(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="installs-"))
        self.server = None
        self.devices = []

    def tearDown(self):
        for device in self.devices:
            device.kill()
        if self.server:
            self.server.stop()
        self.server, self.devices = None, []

    def start(self, backup=None):
        if backup is not None:
            # An account as an older version of the game left it, before any install of this one signed in.
            (self.folder / "server").mkdir(parents=True)
            (self.folder / "server/user_accounts.json").write_text(
                json.dumps({ACCOUNT: {key: {"value": value} for key, value in backup.items()}}))
        self.server = Server(PROGRAMS, self.folder)

    def install(self, name, first=True):
        """A new install that signs in; the first sign-in of an install pays its reward, which is claimed."""
        device = Install(PROGRAMS, self.folder / name, self.server, seed=len(self.devices) + 1)
        self.devices.append(device)
        device.do("begin", *SIGN_IN[:3], "tap claim", SIGN_IN[3])
        return device

    def relaunch(self, device, *before):
        """Quits and starts again, the sign-in kept, and waits for the merge."""
        time.sleep(1.1)
        return device.items("restart", *before, "expect event fb_connected", "wait 2s")

    def uploaded(self, device, items):
        """Waits until the backup holds the device's counts of `items`."""
        held = device.items()
        keys = {COIN: "BagAsset-1", DIAMOND: "diamond", CROWN: "BagAsset-5", MAGNIFIER: "BagAsset-30101",
                PIECE: "BagProgress-50101"}
        device.do(*(f"expect stored {keys[item]} {held.get(item, 0)}" for item in items))
        return held

    def assertAgree(self, expected, *devices):
        stored = self.server.stored()
        for device in devices:
            held = device.items()
            for item, count in expected.items():
                self.assertEqual(held.get(item, 0), count, f"item {item} on {device.name}")
        keys = {COIN: "BagAsset-1", DIAMOND: "diamond", CROWN: "BagAsset-5", MAGNIFIER: "BagAsset-30101",
                PIECE: "BagProgress-50101"}
        for item, count in expected.items():
            self.assertEqual(stored.get(keys[item]), str(count), f"the backup's {keys[item]}")

    def test_the_launch_order_keeps_a_purchase_a_spend_and_album_pieces(self):
        self.start()
        a = self.install("a")
        b = self.install("b")
        start = b.items()
        # A buys a pack, spends on a hint and gets album pieces while it plays on; B and then A launch again.
        a.do("give 1 800", "give 1 -100", "give 30101 1", "give 50101 2")
        self.uploaded(a, [COIN, MAGNIFIER, PIECE])
        self.relaunch(b)
        self.relaunch(a)
        expected = {COIN: start[COIN] + 700, MAGNIFIER: start.get(MAGNIFIER, 0) + 1, PIECE: 2}
        self.assertAgree(expected, a, b)
        # And once more the other way round, with B spending.
        b.do("give 1 -50", "give 50101 1")
        self.uploaded(b, [COIN, PIECE])
        self.relaunch(a)
        self.relaunch(b)
        self.assertAgree({COIN: expected[COIN] - 50, PIECE: 3}, a, b)

    def test_a_write_whose_reply_is_lost_counts_once(self):
        self.start()
        a = self.install("a")
        b = self.install("b")
        for lost in (1, 3):
            start = a.items("allow The backend's reply to qn/user/me/text_storage/bulk is refused")
            self.server.fail("user", "lose-stored")
            for _ in range(lost):
                # Each gain's upload is stored, and its reply lost.
                a.do("give 1 100", "give 5 3", "give 1 -20", "wait 3s")
            self.server.mend("user")
            a.do("give 4 1")
            self.uploaded(a, [COIN, CROWN, DIAMOND])
            self.relaunch(b)
            self.assertAgree({COIN: start[COIN] + 80 * lost, CROWN: start.get(CROWN, 0) + 3 * lost,
                              DIAMOND: start.get(DIAMOND, 0) + 1}, a, b)

    def test_an_offline_week_on_one_device_adds_to_the_other_devices_play(self):
        self.start()
        a = self.install("a")
        b = self.install("b")
        start = a.items()
        # A plays offline, quits, plays offline again a week on; B plays online meanwhile.
        a.do("restart", "network off", "give 1 500", "give 5 4", "give 1 -40")
        a.do("restart", "network off", "background", "skip 7d", "foreground", "give 1 300", "give 50101 1")
        b.do("give 1 250", "give 5 2", "give 1 -10")
        self.uploaded(b, [COIN, CROWN])
        self.relaunch(a)
        self.relaunch(b)
        self.assertAgree({COIN: start[COIN] + 760 + 240, CROWN: start.get(CROWN, 0) + 6, PIECE: 1}, a, b)

    def test_a_backend_whose_reads_cannot_be_used_stops_the_backup_and_loses_nothing(self):
        for mode in ("read-404", "read-as-write"):
            # Each mode on a server and installs of its own.
            self.tearDown()
            self.setUp()
            with self.subTest(mode):
                self.start()
                a = self.install("a")
                b = self.install("b")
                start = a.items()
                self.server.fail("user", mode)
                a.do("give 1 120", "give 5 2", "wait 3s", "tap settings", "expect control backup_stopped",
                     "tap close")
                self.server.mend("user")
                self.relaunch(a)
                a.do("tap settings", "expect no control backup_stopped", "tap close")
                self.relaunch(b)
                self.assertAgree({COIN: start[COIN] + 120, CROWN: start.get(CROWN, 0) + 2}, a, b)

    def test_an_old_backup_without_a_check_code_is_taken_by_a_new_install(self):
        self.start({"BagAsset-1": "5000", "BagAsset-5": "30", "diamond": "40", "BagProgress-50101": "3",
                    "main_level": "2", "level_Index": "3", "LevelProgressNormal-LevelProgressMain": "23"})
        a = self.install("a")
        state = a.do("expect item 1 5000")
        self.assertGreater(state["top_level"], 1)
        a.do("give 1 5")
        self.uploaded(a, [COIN])
        b = self.install("b")
        self.assertAgree({COIN: 5005, CROWN: 30, DIAMOND: 40, PIECE: 3}, a, b)

    def test_three_installs_uploading_at_once_lose_no_gain(self):
        self.start()
        devices = [self.install(name) for name in ("a", "b", "c")]
        start = devices[0].items()
        for _ in range(3):
            # All three send their gains together, and read what the others sent.
            for device in devices:
                device.process.stdin.write("give 1 100\ngive 5 1\n")
                device.process.stdin.flush()
            for device in devices:
                device.do("wait 2s")
        # Before anyone reads again, the backup holds every gain in the installs' parts beside the total.
        stored = self.server.stored()
        for key, gained in (("BagAsset-1", 900), ("BagAsset-5", 9)):
            parts = [int(value) for name, value in stored.items() if name.startswith(key + "-") and len(name) == len(key) + 33]
            self.assertEqual(len(parts), 3)
            self.assertEqual(int(stored[key + "-base"]) + sum(parts), start.get(int(key.split("-")[1]), 0) + gained, key)
        for device in devices:
            self.relaunch(device)
        self.assertAgree({COIN: start[COIN] + 900, CROWN: start.get(CROWN, 0) + 9}, *devices)


if __name__ == "__main__":
    faulthandler.register(signal.SIGUSR1)
    unittest.main()
