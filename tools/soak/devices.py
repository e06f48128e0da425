"""A player's two devices on one account: every coin, diamond, crown and album piece accounted for.

Each seed signs two installs in to one account of one devserver and plays rounds on them, interleaved: random gains
and spends, launches, offline spells (some of them a week long) and spells in which the backend stores each write and
loses its reply. Then both come online and launch again. It fails unless the backup then holds, of each count, what it
held when both had signed in plus everything that each device gained minus what it spent, and both devices hold that.
"""

import random
import time
from functools import partial

from harness import check
from installs import SIGN_IN, Install, Server

PROGRAM = "playtest"
# Coins, diamonds, crowns and two album pieces, with the most that one step gains of each.
COUNTS = {1: 300, 4: 5, 5: 4, 50101: 2, 50104: 2}
# A write whose reply the backend loses logs that it could not read it.
LOST = "allow The backend's reply to qn/user/me/text_storage/bulk is refused"
KEYS = {1: "BagAsset-1", 4: "diamond", 5: "BagAsset-5", 50101: "BagProgress-50101", 50104: "BagProgress-50104"}


def add_flags(flags):
    flags.add_argument("--seeds", type=int, default=40, help="players, each with two devices of their own")
    flags.add_argument("--rounds", type=int, default=8, help="rounds of play on the two devices")


def run(harness, flags):
    harness.run_cases({f"seed {seed}": partial(play, harness.programs, seed, flags.rounds)
                       for seed in range(flags.seed, flags.seed + flags.seeds)})


def counts(state):
    return {item: state["items"].get(str(item), 0) for item in COUNTS}


def play(programs, seed, rounds, folder):
    chance = random.Random(seed)
    server = Server(programs, folder)
    devices = []
    try:
        for name in ("a", "b"):
            devices.append(Install(programs, folder / name, server, seed=seed * 2 + len(devices)))
            devices[-1].do(LOST, "begin", *SIGN_IN[:3], "tap claim", SIGN_IN[3], "wait 2s")
        # Both hold the backup once the first has merged again: from here on every change is counted.
        time.sleep(1.1)  # the backend takes one signature of a login once; the stepped clocks may meet
        devices[0].do("restart", LOST, "expect event fb_connected", "wait 2s")
        held = [counts(device.do()) for device in devices]
        check(held[0] == held[1], f"the devices begin apart: {held}")
        truth = dict(held[0])
        offline = [False, False]
        for _ in range(rounds):
            if chance.random() < 0.25:
                server.fail("user", "lose-stored")
            else:
                server.mend("user")
            for index, device in enumerate(devices):
                action = chance.random()
                if action < 0.2:
                    offline[index] = chance.random() < 0.5
                    time.sleep(1.1)
                    steps = ["restart", LOST] + (["network off"] if offline[index] else [])
                    steps += ["background", "skip 7d", "foreground"] if offline[index] and chance.random() < 0.5 else []
                    held[index] = counts(device.do(*steps, "wait 2s"))
                    continue
                # Gains and spends alone, in one go, so that nothing else moves the counts in between.
                steps = []
                for item, most in COUNTS.items():
                    if chance.random() < 0.5:
                        steps.append(f"give {item} {chance.randint(1, most)}")
                    # Spent within what the two devices together surely hold, so that no count falls below nothing.
                    if chance.random() < 0.4 and truth[item] >= 8:
                        steps.append(f"give {item} -{chance.randint(1, truth[item] // 4)}")
                before = counts(device.do())
                after = counts(device.do(*steps))
                for item in COUNTS:
                    truth[item] += after[item] - before[item]
                device.do(f"wait {chance.choice(['1s', '3s'])}")
        server.mend("user")
        # Both online again, each launched after the other's last change.
        for device in (*devices, devices[0]):
            time.sleep(1.1)
            device.do("restart", LOST, "expect event fb_connected", "wait 2s")
        stored = server.stored()
        for item, key in KEYS.items():
            check(stored.get(key) == str(truth[item]),
                  f"the backup holds {stored.get(key)} of {key}, where the devices gained and spent {truth[item]}")
        for device in devices:
            held = counts(device.do())
            check(held == truth, f"{device.name} holds {held}, not {truth}")
        for device in devices:
            device.close()
    finally:
        for device in devices:
            device.kill()
        server.stop()
    return None
