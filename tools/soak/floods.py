"""Floods against devserver, each while a player signs in and backs up again and again, on loopback.

Each flood runs for --seconds beside the player: every sign-in and backup of the player must succeed (none refused,
none dropped, each answered within the game's 30 s), also once the flood is over; the server must refuse what the
flood sends, say so in its log, and hold under 300 MiB. The player's times are reported, not judged.

- ledger flood: GETs signed with the shipped secret, dated 9 min 55 s ahead, with made-up sessions, and as many with
  a session of the flood's own as its share of the ledger takes, and more, of which it lets in only its share of
  those dated ahead;
- logins ahead: logins of the player's own account, dated 9 min ahead, past their share of the ledger;
- respellings: the player's signatures sent again, their times spelt with "+", blanks and leading zeros, the MAC in
  capitals, or under another session;
- amplification: reads by keys that name the flood's own large values thousands of times;
- slow and chunked bodies: bodies that trickle in chunks, bodies of 16 MiB that do not decrypt, chunks past the
  largest request;
- many slow bodies: 800 chunked bodies at once, each trickling a chunk a second;
- connection churn: thousands of connections a second that send nothing, or half a head;
- churn past the door: more connections than the door holds, opened and dropped as fast as they come: most send a
  whole head and never its body, the rest are reset, closed in their head or body, dropped with their request unread
  or left idle after their answer; none sends nothing;
- log growth: large values stored again and again, which the log must neither keep nor let grow without bound.
"""

import json
import random
import resource
import socket
import struct
import statistics
import threading
import time
import urllib.parse

from harness import Broken, check
from siege import PROGRAM, Player, Server

GAME_SECONDS = 30
MOST_MIB = 300
LEDGER_SHARE = 2000
# Of a sender's share, what it may have dated ahead of the server's time.
LEDGER_AHEAD_SHARE = LEDGER_SHARE // 4
AHEAD_MS = 595_000
LARGEST_REQUEST = 16 << 20
LARGEST_LOG = 8 << 20
SESSION_HEADER = "X-Quorvane-Session-Token"
BULK = "/qn/user/me/text_storage/bulk"
# As the server sizes its door: the files it may open, less those it keeps for the rest, up to a bound.
DOOR_OTHER_FILES = 256
DOOR_MOST_WAITING = 8192

# The player's request times under each flood, for bench.
TIMES = {}
_times_lock = threading.Lock()


def raw_request(port, head, body=b"", timeout=GAME_SECONDS):
    """The status of the answer to a request sent as bytes, and its body; status 0 when none came."""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout) as connection:
            connection.sendall(head + body)
            parts = []
            while chunk := connection.recv(1 << 16):
                parts.append(chunk)
    except OSError:
        return 0, b""
    answer = b"".join(parts)
    head_end = answer.find(b"\r\n\r\n")
    try:
        return int(answer.split(b" ", 2)[1]), answer[head_end + 4:]
    except (IndexError, ValueError):
        return 0, b""


def head_of(method, path, headers, length=None):
    lines = [f"{method} {path} HTTP/1.1", "Host: 127.0.0.1", *(f"{name}: {value}" for name, value in headers.items())]
    if length is not None:
        lines.append(f"Content-Length: {length}")
    return ("\r\n".join(lines) + "\r\n\r\n").encode()


class Flood:
    """Threads that send the attack until told to stop, counting what the server answered."""

    def __init__(self, threads, send):
        self.stop = threading.Event()
        self.answers = {}
        self.lock = threading.Lock()
        self.failure = None
        self.threads = [threading.Thread(target=self._run, args=(send, number)) for number in range(threads)]

    def _run(self, send, number):
        count = 0
        try:
            while not self.stop.is_set():
                outcome = send(number, count)
                count += 1
                with self.lock:
                    self.answers[outcome] = self.answers.get(outcome, 0) + 1
        except Broken as failure:
            self.failure = failure
            self.stop.set()

    def __enter__(self):
        for thread in self.threads:
            thread.start()
        return self

    def __exit__(self, *_):
        self.stop.set()
        for thread in self.threads:
            thread.join()
        if self.failure:
            raise self.failure

    def count(self, outcome):
        with self.lock:
            return self.answers.get(outcome, 0)


def signed_in(port):
    player = Player(port, timeout=GAME_SECONDS)
    player.sign_in()
    return player


def as_signed_in(player, request):
    """The status and plain body of a request of the flood's own player, who signs in again when the player's many
    sign-ins on the same account have ended its session."""
    status, body = player.backend(request())
    if status == 401 and "unknown session" in body:
        player.sign_in()
        status, body = player.backend(request())
    return status, body


def ledger_flood(server, player):
    own = signed_in(server.port)

    def send(number, count):
        ms = int(time.time() * 1000) + AHEAD_MS + number * 10_000_000 + count
        mine = number == 0 and count < LEDGER_SHARE + 500
        session = own.session if mine else f"made-up-{number}-{count}"
        headers = {"Accept": "application/json", "X-Quorvane-Sign": own.signature("", ms), SESSION_HEADER: session}
        status, body = raw_request(server.port, head_of("GET", "/qn/user/me", headers))
        if mine:
            return f"own {status}" if status != 401 else f"own 401 {body.decode(errors='replace')}"
        check(status in (401, 0), f"a request of a made-up session was answered {status}")
        return status

    def verdict(flood):
        check(flood.count(401) > 0, "the flood was never refused")
        # The refusals counted in the flood's last second are told once it is over.
        time.sleep(1.5)
        logged = server.refused("user refused GET /qn/user/me")
        check(logged >= flood.count(401), f"{flood.count(401)} requests were refused, and {logged} logged")
        check(flood.count("own 200") <= LEDGER_AHEAD_SHARE,
              f"the flood's own session was let in {flood.count('own 200')} times dated ahead, past its share")
        return f"{flood.count(401)} signatures of made-up sessions and {flood.count('own 200')} of the flood's own"

    return Flood(4, send), verdict


def logins_ahead(server, player):
    flood = Player(server.port, timeout=GAME_SECONDS)
    plain = flood.login_body(flood.access_token())

    def login(number, count):
        # The shared test account's logins, each of its own time, 9 min 10 s ahead and more.
        ms = int(time.time() * 1000) + 550_000 + number * 10_000 + count % 10_000
        flood.session = ""
        return flood.backend(flood.signed("POST", "/qn/user/login", plain, flood.signature(plain, ms)))

    # Its share first, before the player's rounds, for each login let in ends the account's oldest session.
    admitted = sum(login(4, count)[0] == 200 for count in range(LEDGER_AHEAD_SHARE + 1))
    check(admitted == LEDGER_AHEAD_SHARE, f"{admitted} logins dated ahead were let in, where the share is "
                                          f"{LEDGER_AHEAD_SHARE}")

    def send(number, count):
        status, body = login(number, count)
        check(status == 401, f"a login dated ahead past its share was answered {status}")
        return status

    def verdict(flood):
        return f"{admitted} logins dated ahead let in and {flood.count(401) + 1} refused"

    return Flood(4, send), verdict


def many_slow_bodies(server, player):
    headers = {"Accept": "application/json", "X-Quorvane-Sign": player.signature("[]"), SESSION_HEADER: "made-up",
               "Transfer-Encoding": "chunked"}
    chunk = b"%x\r\n%s\r\n" % (100, player.encrypt("[" + " " * 100 + "]").encode()[:100])
    opened = {number: [] for number in range(4)}

    def send(number, count):
        # Each thread keeps 200 bodies coming at once, a chunk each a second, and opens new ones as the door closes
        # them.
        held = opened[number]
        while len(held) < 200:
            try:
                connection = socket.create_connection(("127.0.0.1", server.port), timeout=GAME_SECONDS)
                connection.sendall(head_of("PUT", BULK, headers) + chunk)
                held.append(connection)
            except OSError:
                break
        time.sleep(1)
        for connection in list(held):
            try:
                connection.sendall(chunk)
            except OSError:
                held.remove(connection)
                connection.close()
        return "trickled"

    def verdict(flood):
        for connection in sum(opened.values(), []):
            connection.close()
        return f"{flood.count('trickled') * 200} chunks of 800 slow bodies at once"

    return Flood(4, send), verdict


def respellings(server, player):
    logins = []
    for _ in range(4):
        victim = Player(server.port)
        plain = victim.login_body(victim.access_token())
        signature = victim.signature(plain)
        status, body = victim.backend(victim.signed("POST", "/qn/user/login", plain, signature))
        check(status == 200, f"a login was refused with {status}: {body}")
        logins.append((victim, plain, signature, json.loads(body)["user"]["session"]["session_token"]))

    def send(number, count):
        victim, plain, signature, session = random.choice(logins)
        mac, ms, key = signature.split(",")
        spellings = [f"{mac},+{ms},{key}", f"{mac}, {ms},{key}", f"{mac},0{ms},{key}", f"{mac},{ms} ,{key}",
                     f"{mac.upper()},{ms},{key}", f"{mac},{ms},{key}"]
        for spelling in spellings:
            victim.session = random.choice(["", session, "another"])
            status, _ = victim.backend(victim.signed("POST", "/qn/user/login", plain, spelling))
            check(status == 401, f"a login respelt as {spelling!r} under another session was answered {status}")
        return "respelt"

    def verdict(flood):
        return f"{flood.count('respelt') * 6} respellings of logins refused"

    return Flood(2, send), verdict


def amplification(server, player):
    own = signed_in(server.port)
    keys = [f"large{number}" for number in range(16)]
    own.store({key: "v" * (64 << 10) for key in keys})
    query = ",".join(keys * 32)
    largest = 0

    def send(number, count):
        nonlocal largest
        path = f"{BULK}?content_keys={urllib.parse.quote(query, safe=',')}"
        status, body = as_signed_in(own, lambda: own.signed("GET", path))
        check(status == 200, f"a read by keys was answered {status}")
        storages = json.loads(body)["storages"]
        check(len(storages) == len(keys), f"a read of {len(keys)} keys named over and over gave {len(storages)}")
        largest = max(largest, len(body))
        return status

    def verdict(flood):
        return f"{flood.count(200)} reads of {len(query)} bytes of keys, each reply at most {largest >> 10} KiB"

    return Flood(8, send), verdict


def slow_and_chunked_bodies(server, player):
    headers = {"Accept": "application/json", "X-Quorvane-Sign": player.signature("[]"),
               SESSION_HEADER: "made-up"}
    noise = random.Random(1).randbytes(1 << 20)

    def send(number, count):
        kind = number % 3
        if kind == 0:
            # A chunked body that trickles, a chunk a second, of a body that does decrypt.
            chunked = dict(headers, **{"Transfer-Encoding": "chunked"})
            body = player.encrypt("[" + " " * 4000 + "]").encode()
            try:
                with socket.create_connection(("127.0.0.1", server.port), timeout=GAME_SECONDS) as connection:
                    connection.sendall(head_of("PUT", BULK, chunked))
                    for start in range(0, len(body), 100):
                        connection.sendall(b"%x\r\n%s\r\n" % (100, body[start:start + 100].ljust(100, b"=")))
                        time.sleep(1)
                    answer = connection.recv(4096)
            except OSError:
                return "slow closed"
            return "slow " + answer.split(b" ", 2)[1].decode() if answer else "slow closed"
        if kind == 1:
            # 16 MiB of noise said in Base64's alphabet but not its content; refused at its first bytes.
            body = (base64_noise(noise) * 12)[:LARGEST_REQUEST]
            status, _ = raw_request(server.port, head_of("PUT", BULK, headers, len(body)), body)
            check(status in (400, 0), f"a body that does not decrypt was answered {status}")
            return f"noise {status}"
        # Chunks past the largest request.
        chunked = dict(headers, **{"Transfer-Encoding": "chunked"})
        status, _ = raw_request(server.port, head_of("PUT", BULK, chunked), b"%x\r\n" % (LARGEST_REQUEST + 1))
        check(status in (413, 0), f"chunks past the largest request were answered {status}")
        return f"chunks {status}"

    def verdict(flood):
        refused = [line for line in server.refusals() if "at the door" in line]
        check(any("400 the body does not decrypt" in line for line in refused),
              "no body that does not decrypt was refused")
        check(flood.count("chunks 413") > 0, "no chunks past the largest request were refused")
        return (f"{sum('does not decrypt' in line for line in refused)} bodies of noise and {flood.count('chunks 413')} of chunks too large "
                f"refused, {sum(count for outcome, count in flood.answers.items() if outcome.startswith('slow'))} "
                "slow chunked bodies")

    return Flood(9, send), verdict


def base64_noise(noise):
    import base64

    # Valid Base64 of bytes that decrypt to nothing readable.
    return base64.b64encode(noise)


def connection_churn(server, player):
    held = [[] for _ in range(6)]

    def send(number, count):
        # Each thread keeps its newest connections open, sending nothing or half a head, and drops the rest.
        try:
            connection = socket.create_connection(("127.0.0.1", server.port), timeout=GAME_SECONDS)
            if count % 4 == 0:
                connection.sendall(b"GET /time HTTP/1.1\r\nHo")
            held[number].append(connection)
            if len(held[number]) > 200:
                held[number].pop(0).close()
        except OSError:
            return "refused"
        return "churned"

    def verdict(flood):
        for connection in sum(held, []):
            connection.close()
        check(any("the door closed" in line for line in server.refusals()), "the door said nothing of what it closed")
        return f"{flood.count('churned')} connections opened and dropped"

    return Flood(6, send), verdict


def churn_past_the_door(server, player):
    # As many as the door holds and more, where this process may open them beside the other cases'.
    _, most = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (most, most))
    door = min(max(most - DOOR_OTHER_FILES, 64), DOOR_MOST_WAITING)
    threads = 8
    held = [[] for _ in range(threads)]
    each = min(door + 500, most // 2) // threads
    # None that sends nothing, which would make room before a player's connection that has yet to send its request.
    kinds = ["body never comes"] * 5 + ["reset", "reset in its head", "closed in its head", "reset in its body",
                                        "dropped unread", "idle after its answer"]
    whole_head = head_of("PUT", BULK, {"Accept": "application/json"}, 1000)

    # The door full before the player's first round, of requests on their way.
    for number in range(threads):
        while len(held[number]) < each:
            try:
                connection = socket.create_connection(("127.0.0.1", server.port), timeout=GAME_SECONDS)
                connection.sendall(whole_head)
            except OSError:
                break
            held[number].append(connection)
    # Until they have had the time that a request takes to come, a new connection may be turned away.
    time.sleep(1.5)

    def reset(connection):
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        connection.close()

    def send(number, count):
        kind = kinds[(number + count) % len(kinds)]
        try:
            connection = socket.create_connection(("127.0.0.1", server.port), timeout=GAME_SECONDS)
            if kind == "reset":
                reset(connection)
            elif kind == "reset in its head":
                connection.sendall(b"GET /time HTTP/1.1\r\nHo")
                reset(connection)
            elif kind == "closed in its head":
                connection.sendall(b"GET /time HTTP/1.1\r\nHo")
                connection.close()
            elif kind == "reset in its body":
                connection.sendall(whole_head + b"abc")
                reset(connection)
            elif kind == "dropped unread":
                connection.sendall(b"GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
                reset(connection)
            else:
                if kind == "body never comes":
                    connection.sendall(whole_head)
                elif kind == "idle after its answer":
                    connection.sendall(b"GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n")
                held[number].append(connection)
                if len(held[number]) > each:
                    held[number].pop(0).close()
        except OSError:
            return "refused"
        return kind

    def verdict(flood):
        for connection in sum(held, []):
            connection.close()
        full = each * threads > door * 3 // 4
        check(not full or any("made room" in line for line in server.refusals()), "the door was never full")
        opened = sum(count for outcome, count in flood.answers.items() if outcome != "refused")
        return (f"{opened} connections opened and dropped, {each * threads} held at once"
                + ("" if full else f", which did not fill the door of {door}"))

    return Flood(threads, send), verdict


def log_growth(server, player):
    own = signed_in(server.port)
    value = "w" * (16 << 10)

    def send(number, count):
        plain = json.dumps([{"content_key": f"grow{number}-{key}", "content_value": value} for key in range(100)])
        status, body = as_signed_in(own, lambda: own.signed("PUT", BULK, plain))
        check(status == 200, f"storing 100 values failed with {status}: {body[:200]}")
        return "stored"

    def verdict(flood):
        logs = sorted(server.data.glob("user*.jsonl"))
        sizes = [path.stat().st_size for path in logs]
        check(all(size <= LARGEST_LOG for size in sizes), f"the user logs are {sizes} bytes")
        for path in logs:
            check(value[:1000] not in path.read_text(errors="replace"), f"{path.name} holds the values stored")
        return f"{flood.count('stored')} stores of 1.6 MiB logged in {sum(sizes) >> 10} KiB over {len(logs)} files"

    return Flood(3, send), verdict


def no_attack(server, player):
    return Flood(0, None), lambda flood: "no flood"


FLOODS = {"no attack": no_attack, "ledger flood": ledger_flood, "logins ahead": logins_ahead,
          "respellings": respellings, "amplification": amplification,
          "slow and chunked bodies": slow_and_chunked_bodies, "many slow bodies": many_slow_bodies,
          "connection churn": connection_churn, "churn past the door": churn_past_the_door,
          "log growth": log_growth}


def honest_round(server, number, times):
    """A sign-in and a backup of a player, as the game makes them, timing each request."""
    player = Player(server.port, timeout=GAME_SECONDS)
    timed = player.send

    def send(*request, **named):
        started = time.monotonic()
        try:
            return timed(*request, **named)
        finally:
            times.append(time.monotonic() - started)

    player.send = send
    player.sign_in()
    # The same keys each round, so that they stay on the list's first page.
    player.store({"LevelProgressNormal-LevelProgressMain": str(number), "check_code": "soak"})
    check(player.stored().get("LevelProgressNormal-LevelProgressMain") == str(number), "a value stored was not listed")


def run_flood(harness, flags, name, folder):
    with Server(harness.programs / PROGRAM, folder) as server:
        player = signed_in(server.port)
        flood, verdict = FLOODS[name](server, player)
        times, rounds = [], 0
        highest = 0
        with flood:
            ends = time.monotonic() + flags.seconds
            while time.monotonic() < ends and not flood.stop.is_set():
                honest_round(server, rounds, times)
                rounds += 1
                highest = max(highest, server.peak_mib())
        check(rounds > 0, "the player made no round while the flood ran")
        # What the flood left behind must not keep the player out either.
        honest_round(server, rounds, times)
        remark = verdict(flood)
        highest = max(highest, server.peak_mib())
        check(highest < MOST_MIB, f"devserver held {highest:.0f} MiB")
        with _times_lock:
            TIMES[name] = {"times": times, "peak_mib": highest}
        return (f"{rounds + 1} sign-ins and backups past {remark}; {highest:.0f} MiB at most; the player's requests "
                f"took {statistics.median(times):.3f} s, at worst {max(times):.2f} s")
