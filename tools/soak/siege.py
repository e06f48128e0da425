"""Slow clients, large accounts and replays against devserver, on loopback.

Slow clients: hundreds of connections, far more than the server's threads, send their requests a byte every 2 s, or
their bodies so, while a player signs in and backs up again and again; each of the player's requests must be answered
within 5 s, and every slow connection must be closed within 15 s. Large accounts: an account is filled to its bound of
keys with large values, a request at a time of 1,000 values; each must be answered within 30 s, what is over a bound
must be refused value by value, and another player must be able to sign in between them. Replays and forgeries: a
request sent again, signed long ago or far ahead, or a sign-in with a token that the server did not give to that user,
must be refused, and the player's backup must stay as the last accepted request left it.
"""

import base64
import hashlib
import hmac
import http.client
import json
import os
import re
import socket
import subprocess
import threading
import time
import urllib.parse
from functools import partial
from pathlib import Path

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

from harness import SHOWN_CHARACTERS, Broken, check

PROGRAM = "devserver"
SETTINGS = Path(__file__).resolve().parents[2] / "assets/settings/services.json"
TEST_USER = "100000000000001"
ANSWER_SECONDS = 5
CLOSED_SECONDS = 15
# A request of 1,000 values of 64 KiB parses for seconds under the sanitizers.
STORE_SECONDS = 30
# As the server bounds them.
MOST_KEYS = 5000
LONGEST_VALUE = 64 << 10
MOST_PER_REQUEST = 1000


def add_flags(flags):
    flags.add_argument("--slow", type=int, default=300, help="slow connections at once")
    flags.add_argument("--seconds", type=int, default=30, help="how long the slow clients and each flood go on")
    flags.add_argument("--times", type=Path, help="runs the floods alone, and writes the player's times under each to this "
                                                  "file, as JSON")


# The lines in which devserver says what it refused; anything else that it writes to standard error is a complaint.
REFUSAL = "[warning] devserver: "
# Past a few lines a second, the refusals of each kind are counted in one line.
COUNTED = re.compile(r"and (\d+) more in the last second: (.*)")
# Under the sanitizers the allocator keeps what was freed for a while, to catch its use: a little of it, here.
SANITIZED_MEMORY = "quarantine_size_mb=16:thread_local_quarantine_size_kb=256"


class Server:
    """devserver on a loopback port, in a folder of its own, for as long as the `with` lasts."""

    def __init__(self, program, folder):
        self.complaints = folder / "devserver.err"
        self.data = folder / "server"
        environment = dict(os.environ)
        environment["ASAN_OPTIONS"] = ":".join(filter(None, [environment.get("ASAN_OPTIONS"), SANITIZED_MEMORY]))
        with open(self.complaints, "w") as complaints:
            self.process = subprocess.Popen([program, "--data", self.data], stdout=subprocess.PIPE,
                                            stderr=complaints, text=True, env=environment)
        url = urllib.parse.urlsplit(self.process.stdout.readline().strip())
        check(url.hostname == "127.0.0.1", f"devserver listens on {url.hostname}, not on loopback")
        self.port = url.port

    def __enter__(self):
        return self

    def refusals(self):
        """The lines in which it said what it refused, so far."""
        return [line[len(REFUSAL):] for line in self.complaints.read_text(errors="replace").split("\n")
                if line.startswith(REFUSAL)]

    def refused(self, part):
        """How many refusals it told of that hold `part`: each in a line of its own, or counted in a line a second."""
        count = 0
        for line in self.refusals():
            counted = COUNTED.match(line)
            if counted and part in counted.group(2):
                count += int(counted.group(1))
            elif not counted and part in line:
                count += 1
        return count

    def peak_mib(self):
        """The most memory that the process has held."""
        for line in Path(f"/proc/{self.process.pid}/status").read_text().split("\n"):
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
        return 0

    def __exit__(self, failure, *_):
        """Stops the server, which must then end well and complain of nothing but its refusals, unless the case has
        failed already."""
        self.process.terminate()
        try:
            status = self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Broken("devserver did not stop within 30 s of SIGTERM") from None
        complaints = "\n".join(line for line in self.complaints.read_text(errors="replace").split("\n")
                               if line and not line.startswith(REFUSAL))
        check(failure or status == 0 and not complaints, f"devserver ended with {status}: {complaints[:SHOWN_CHARACTERS]}")


class Player:
    """Signs requests and encrypts bodies as the game does. Each request waits at most `timeout` for its answer."""

    _last_ms = 0
    _lock = threading.Lock()

    def __init__(self, port, timeout=ANSWER_SECONDS):
        self.port, self.timeout = port, timeout
        self.keys = json.loads(SETTINGS.read_text())
        self.session = ""

    @classmethod
    def now_ms(cls):
        with cls._lock:
            cls._last_ms = max(int(time.time() * 1000), cls._last_ms + 1)
            return cls._last_ms

    def signature(self, plain, ms=None):
        ms = self.now_ms() if ms is None else ms
        message = f"{self.keys['backend.app_id']}{ms}{plain}".encode()
        mac = hmac.new(self.keys["backend.signing_secret"].encode(), message, hashlib.sha256).hexdigest()
        return f"{mac},{ms},{self.keys['backend.key_id']}"

    def cipher(self):
        return Cipher(algorithms.AES(self.keys["backend.body_key"].encode()), modes.ECB())

    def encrypt(self, plain):
        padder = padding.PKCS7(128).padder()
        encryptor = self.cipher().encryptor()
        padded = padder.update(plain.encode()) + padder.finalize()
        return base64.b64encode(encryptor.update(padded) + encryptor.finalize()).decode()

    def decrypt(self, text):
        decryptor = self.cipher().decryptor()
        unpadder = padding.PKCS7(128).unpadder()
        padded = decryptor.update(base64.b64decode(text)) + decryptor.finalize()
        return (unpadder.update(padded) + unpadder.finalize()).decode()

    def send(self, method, path, body=None, headers=None):
        """The status and body of the answer; Broken when none comes in time."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=self.timeout)
        started = time.monotonic()
        try:
            connection.request(method, path, body=body, headers=headers or {})
            answer = connection.getresponse()
            return answer.status, answer.read().decode(errors="replace")
        except (OSError, http.client.HTTPException) as failure:
            raise Broken(f"{method} {path} had no answer after {time.monotonic() - started:.1f} s: {failure}") from None
        finally:
            connection.close()

    def signed(self, method, path, plain="", signature=None):
        """A backend request as the game sends it: the headers, and the body if any, to send again as they are."""
        headers = {"Accept": "application/json", "X-Quorvane-Sign": signature or self.signature(plain)}
        if self.session:
            headers["X-Quorvane-Session-Token"] = self.session
        return method, path, self.encrypt(plain) if method in ("POST", "PUT") else None, headers

    def backend(self, request):
        """The status, and the plain body of a 200 answer."""
        status, body = self.send(*request)
        return status, self.decrypt(body) if status == 200 else body

    def access_token(self, user=TEST_USER):
        status, body = self.send("POST", "/facebook/test_login", urllib.parse.urlencode({"user_id": user}),
                                 {"Content-Type": "application/x-www-form-urlencoded"})
        check(status == 200, f"the test sign-in failed with {status}: {body}")
        return json.loads(body)["access_token"]

    @staticmethod
    def login_body(token, user=TEST_USER):
        return json.dumps({"facebook": {"access_token": token, "id": user, "expiration_date": 1900000000},
                           "cuid": "soak"})

    def sign_in(self):
        status, body = self.backend(self.signed("POST", "/qn/user/login", self.login_body(self.access_token())))
        check(status == 200, f"the backend login failed with {status}: {body}")
        self.session = json.loads(body)["user"]["session"]["session_token"]

    def store(self, values):
        plain = json.dumps([{"content_key": key, "content_value": value} for key, value in values.items()])
        status, body = self.backend(self.signed("PUT", "/qn/user/me/text_storage/bulk", plain))
        check(status == 200, f"storing {len(values)} values failed with {status}: {body[:200]}")
        return json.loads(body)

    def stored(self):
        status, body = self.backend(self.signed("GET", "/qn/user/me/storage?page=1&per_page=1000"))
        check(status == 200, f"listing failed with {status}: {body[:200]}")
        return {entry["content_key"]: entry["content_value"] for entry in json.loads(body)["storages"]}


def slow_connection(port, body):
    """A connection with a request whose head, or with `body` whose body, has yet to come but for a first byte."""
    connection = socket.create_connection(("127.0.0.1", port))
    if body:
        connection.sendall(b"PUT /qn/user/me/text_storage/bulk HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\nx")
    else:
        connection.sendall(b"G")
    return connection


def slow_clients(harness, flags, folder):
    with Server(harness.programs / PROGRAM, folder) as server:
        connections = [slow_connection(server.port, number % 2 == 1) for number in range(flags.slow)]
        opened = {id(connection): time.monotonic() for connection in connections}
        closed_in = {}
        stop = threading.Event()

        def trickle():
            while not stop.wait(2):
                for connection in connections:
                    if id(connection) not in closed_in:
                        try:
                            connection.send(b"E")
                        except OSError:
                            closed_in[id(connection)] = time.monotonic() - opened[id(connection)]

        trickler = threading.Thread(target=trickle)
        trickler.start()
        sign_ins = 0
        try:
            ends = time.monotonic() + flags.seconds
            while time.monotonic() < ends:
                player = Player(server.port)
                player.sign_in()
                player.store({f"key{sign_ins}": str(sign_ins)})
                check(player.stored().get(f"key{sign_ins}") == str(sign_ins), "a value stored was not listed")
                sign_ins += 1
                time.sleep(0.5)
        finally:
            stop.set()
            trickler.join()
        for connection in connections:
            if id(connection) not in closed_in:
                connection.settimeout(max(CLOSED_SECONDS - (time.monotonic() - opened[id(connection)]), 0.1))
                try:
                    while connection.recv(4096):
                        pass
                    closed_in[id(connection)] = time.monotonic() - opened[id(connection)]
                except TimeoutError:
                    pass
                except OSError:
                    closed_in[id(connection)] = time.monotonic() - opened[id(connection)]
            connection.close()
        check(len(closed_in) == len(connections),
              f"{len(connections) - len(closed_in)} of {len(connections)} slow connections were open after "
              f"{CLOSED_SECONDS} s")
        return (f"{sign_ins} sign-ins and backups answered in time past {len(connections)} slow connections, which "
                f"were closed after {max(closed_in.values()):.1f} s at most")


def large_accounts(harness, flags, folder):
    with Server(harness.programs / PROGRAM, folder) as server:
        player = Player(server.port, timeout=STORE_SECONDS)
        player.sign_in()
        longest = 0
        large = "v" * LONGEST_VALUE
        values = {}
        # Large values until the account's bytes are full, then small ones until its keys are, and more.
        for first in range(0, MOST_KEYS + MOST_PER_REQUEST, MOST_PER_REQUEST):
            chunk = {f"key{number:05}": large if number % MOST_PER_REQUEST < 100 and number < 2000 else "1"
                     for number in range(first, first + MOST_PER_REQUEST)}
            started = time.monotonic()
            answer = player.store(chunk)
            longest = max(longest, time.monotonic() - started)
            values.update({entry["content_key"]: chunk[entry["content_key"]] for entry in answer["data"] if entry["ok"]})
            check(answer["meta"]["failure"] == sum(not entry["ok"] for entry in answer["data"]),
                  "the failures counted are not those listed")
            other = Player(server.port)
            other.sign_in()
        check(len(values) == MOST_KEYS, f"the account holds {len(values)} keys, not {MOST_KEYS}")
        answer = player.store({"key00300": "2", "too long": "v" * (LONGEST_VALUE + 1), "k" * 300: "1"})
        check([entry["ok"] for entry in answer["data"]] == [True, False, False], f"over the bounds: {answer}")
        status, _ = player.backend(player.signed("PUT", "/qn/user/me/text_storage/bulk",
                                                 json.dumps([{"content_key": "a", "content_value": "1"}] * 1001)))
        check(status == 413, f"a request of 1001 values was answered {status}")
        check(len(player.stored()) == MOST_PER_REQUEST, "a list is not of the first 1000")
        return f"{MOST_KEYS} keys stored, {MOST_PER_REQUEST} a request, the slowest in {longest:.2f} s"


def replays(harness, flags, folder):
    with Server(harness.programs / PROGRAM, folder) as server:
        player = Player(server.port)
        login = player.signed("POST", "/qn/user/login", player.login_body(player.access_token()))
        status, body = player.backend(login)
        check(status == 200, f"the backend login failed with {status}")
        player.session = json.loads(body)["user"]["session"]["session_token"]
        check(player.backend(login)[0] == 401, "a login sent again was let in")

        first = player.signed("PUT", "/qn/user/me/text_storage/bulk",
                              json.dumps([{"content_key": "BagAsset-1", "content_value": "100"}]))
        check(player.backend(first)[0] == 200, "a backup was refused")
        player.store({"BagAsset-1": "5000"})
        check(player.backend(first)[0] == 401, "a backup sent again was let in")

        now = int(time.time() * 1000)
        for name, ms in [("in 1970", 0), ("ten years ahead", now + 10 * 365 * 86_400_000),
                         ("11 minutes ago", now - 11 * 60_000), ("in 11 minutes", now + 11 * 60_000)]:
            request = player.signed("DELETE", "/qn/user/me/text_storage/bulk?content_keys=BagAsset-1",
                                    signature=player.signature("", ms))
            check(player.backend(request)[0] == 401, f"a request signed {name} was let in")

        token = player.access_token()
        forged = token[:-1] + ("0" if token[-1] != "0" else "1")
        for name, body in [("another user's id", Player.login_body(token, "100000000000002")),
                           ("a changed token", Player.login_body(forged)),
                           ("a made-up token", Player.login_body("test-0123456789abcdef")),
                           ("Apple", json.dumps({"login_type": "apple",
                                                 "login_info": {"identity_token": "t", "id": "1", "code": "c"}}))]:
            stranger = Player(server.port)
            check(stranger.backend(stranger.signed("POST", "/qn/user/login", body))[0] == 401,
                  f"a login with {name} was let in")
        status, _ = player.send("POST", "/facebook/test_login", "user_id=100000000000002",
                                {"Content-Type": "application/x-www-form-urlencoded"})
        check(status == 404, f"the test sign-in gave a token to a user it does not have ({status})")
        check(player.stored() == {"BagAsset-1": "5000"}, f"the backup is {player.stored()}")
        return "every replay and forgery was refused, and the backup is as the player left it"


ATTACKS = {"slow clients": slow_clients, "large accounts": large_accounts, "replays": replays}


def run(harness, flags):
    import floods

    attacks = {name: partial(attack, harness, flags) for name, attack in ATTACKS.items()}
    attacks.update({name: partial(floods.run_flood, harness, flags, name) for name in floods.FLOODS})
    if flags.times:
        attacks = {name: attack for name, attack in attacks.items() if name in floods.FLOODS}
    harness.run_cases(attacks)
    if flags.times:
        flags.times.write_text(json.dumps(floods.TIMES))
