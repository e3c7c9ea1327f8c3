"""A client of the Glamfold server that shares nothing with the game's but the wire format: JSON,
zipped, then enciphered with the request's id and the shared key as AES-256-CBC in the salted form
of the openssl tool, and sent as Base64."""

import base64
import gzip
import hashlib
import http.client
import json
import os
import time
import uuid
from pathlib import Path

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes


def settings(build):
    """The keys that the game and the server share, from a build folder."""
    config = json.loads((Path(build) / "config/glamfold.json").read_text())
    return config["encryptionKey"], config["deviceIdKey"]


def _key_and_iv(password, salt):
    derived, block = b"", b""
    while len(derived) < 48:
        block = hashlib.md5(block + password + salt).digest()
        derived += block
    return derived[:32], derived[32:48]


def encode(text, password):
    salt = os.urandom(8)
    key, iv = _key_and_iv(password, salt)
    padder = padding.PKCS7(128).padder()
    plain = padder.update(gzip.compress(text.encode(), compresslevel=1)) + padder.finalize()
    encryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    return base64.b64encode(b"Salted__" + salt + encryptor.update(plain) + encryptor.finalize())


def decode_text(body, password):
    raw = base64.b64decode(body)
    key, iv = _key_and_iv(password, raw[8:16])
    decryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).decryptor()
    padded = decryptor.update(raw[16:]) + decryptor.finalize()
    unpadder = padding.PKCS7(128).unpadder()
    return gzip.decompress(unpadder.update(padded) + unpadder.finalize())


def decode(body, password):
    return json.loads(decode_text(body, password))


def parcel(action_type, data):
    return {"actionType": action_type, "time": 0, "id": str(uuid.uuid4()), "data": data}


# What the coins on a board pay at each level, as content/server/board_items.json has it.
COIN_ITEMS = [1, 3, 8, 20, 50]


def add_coins(level):
    """The coins of one coin item, of that level, tapped on the board."""
    return parcel("economics.coins.add-coins", {"coins": COIN_ITEMS[level], "source":
                  "MergePickFromBoard", "sourceId": f"coins-item:{level}"})


class ServerError(Exception):
    """The server answered, but not with success, or did not answer at all."""


class Player:
    """One device's player, logged in through any of the servers' addresses in turn: nothing holds
    a player to one server. Keeps one connection to each, as a client behind a balancer would."""

    def __init__(self, addresses, keys, device, timeout=10):
        self.addresses = list(addresses)
        self.encryption_key, device_key = keys
        self.device = device
        self.proof = base64.b64encode(hashlib.sha1((device + device_key).encode()).digest()).decode()
        self.timeout = timeout
        self.connections = {}
        self.turn = 0
        self.token = ""

    def post(self, path, data):
        """The reply's "data"; raises ServerError for anything but a successful reply."""
        reply = self.post_text(path, json.dumps({"data": data}))
        return json.loads(reply)["data"]

    def post_text(self, path, envelope):
        """The reply's text, which has been seen to start with success."""
        address = self.addresses[self.turn % len(self.addresses)]
        self.turn += 1
        request_id = str(uuid.uuid4())
        password = (request_id + self.encryption_key).encode()
        body = encode(envelope, password)
        headers = {"RequestId": request_id, "Authorization": "Bearer " + self.token,
                   "Content-Type": "text/json"}
        try:
            connection = self.connections.get(address)
            if connection is None:
                connection = http.client.HTTPConnection(*address, timeout=self.timeout)
                self.connections[address] = connection
            connection.request("POST", path, body, headers)
            response = connection.getresponse()
            text = response.read()
        except (OSError, http.client.HTTPException) as failure:
            self.connections.pop(address, None)
            raise ServerError(f"{address}: {failure}") from failure
        if response.status != 200:
            raise ServerError(f"{address}: HTTP {response.status}")
        reply = decode_text(text, password)
        if not reply.startswith(b'{"success":true'):
            raise ServerError(f"{address}: {reply[:200]}")
        return reply

    def log_in(self, parcels=()):
        information = {"providers": [{"id": "device", "user": self.device, "token": self.proof}],
                       "platform": "Linux", "version": "1.00.001"}
        data = self.post("/api/authenticate/", {"authenticationInformation": information,
                                                "pendingActions": list(parcels)})
        self.token = data["accessToken"]
        return data["player"]

    def update(self, parcels=()):
        return self.post("/api/update-me/", {"pendingActions": list(parcels)})["player"]

    def close(self):
        for connection in self.connections.values():
            connection.close()
        self.connections.clear()


def coins_of(player):
    return player.get("coreData", {}).get("coins", 0)


def wait_for_port(host, port, still_starting=lambda: True, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and still_starting():
        try:
            http.client.HTTPConnection(host, port, timeout=1).connect()
            return
        except OSError:
            time.sleep(0.05)
    raise ServerError(f"nothing listens on {host}:{port}")
