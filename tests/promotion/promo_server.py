"""The promotion tests' own web host on 127.0.0.1.

Prints its port on the first line, then serves until stdin closes. Every
first path segment picks a fixture or a fault; see FIXTURES and FAULTS.
GET /_asked lists the paths asked so far, one a line.
"""
import json
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote


def png(width, height, rgb):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    row = b"\x00" + bytes(rgb) * width
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


def icon(side, rgb):
    """A rounded square of the game's colour with a cream dot: an icon a child can tell apart."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    r, c = side * 0.2, side / 2.0
    rows = []
    for y in range(side):
        row = bytearray(b"\x00")
        for x in range(side):
            dx = max(r - x, 0, x - (side - 1 - r))
            dy = max(r - y, 0, y - (side - 1 - r))
            inside = dx * dx + dy * dy <= r * r
            edge = dx * dx + dy * dy > (r - 4) ** 2 or min(x, y, side - 1 - x, side - 1 - y) < 4
            dot = (x - c) ** 2 + (y - c) ** 2 <= (side * 0.22) ** 2
            if not inside:
                row += bytes((0, 0, 0, 0))
            elif edge:
                row += bytes((91, 58, 41, 255))
            elif dot:
                row += bytes((255, 246, 229, 255))
            else:
                row += bytes(rgb) + b"\xff"
        rows.append(bytes(row))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def entries(n):
    names = ["Pasta Party", "Taco Truck", "Sushi Roll", "Cake Castle", "Soup Shack"]
    return [{"appVersion": "1.%d" % i, "appName": names[i], "appLink": "https://games.example/%d" % i,
             "extra": "ignored"} for i in range(n)]


COLOURS = {"Pasta Party": (228, 71, 59), "Taco Truck": (76, 175, 80), "Sushi Roll": (127, 211, 247),
           "Cake Castle": (247, 201, 72), "Soup Shack": (233, 165, 91)}

# fixture -> links document
FIXTURES = {
    "five": json.dumps({"gamesData": entries(5)}),
    "one": json.dumps({"gamesData": entries(1)}),
    "empty": json.dumps({"gamesData": []}),
    "nolist": json.dumps({"somethingElse": 1}),
    "notjson": "<html>not json</html>",
    "wrongtype": json.dumps({"gamesData": "five games"}),
    "wrongentry": json.dumps({"gamesData": [{"appName": 7}]}),
    "odd": json.dumps({"gamesData": [{"appName": "../../secret?x=1 y", "appLink": "https://games.example/odd"}]}),
    "notpic": json.dumps({"gamesData": entries(2)}),
    "big": json.dumps({"gamesData": entries(5), "padding": "x" * 5000}),
    "bigicon": json.dumps({"gamesData": entries(1)}),
    "hugeicon": json.dumps({"gamesData": entries(1)}),
    "cuticon": json.dumps({"gamesData": entries(2)}),
}

asked = []
lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, kind="application/json", length=None):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def do_GET(self):
        if self.path == "/_asked":
            with lock:
                self.send(200, "\n".join(asked).encode(), "text/plain")
            return
        with lock:
            asked.append(self.path)
        parts = self.path.split("/", 2)
        fixture = parts[1] if len(parts) > 1 else ""
        rest = parts[2] if len(parts) > 2 else ""
        if fixture == "e404":
            return self.send(404, b"not here", "text/plain")
        if fixture == "e500":
            return self.send(500, b"broken", "text/plain")
        if fixture == "elsewhere":
            # A redirect to another host (127.0.0.2 answers on the same port).
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.2:%d/five/%s" % (self.server.server_address[1], rest))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if fixture == "nolocation":
            return self.send(302, FIXTURES["five"].encode())
        if fixture == "e299":
            return self.send(299, FIXTURES["five"].encode())
        if fixture == "stall":
            time.sleep(30)
            return
        if fixture == "cut":
            self.send(200, b'{"gamesData": [', length=800)
            self.close_connection = True
            return
        if fixture not in FIXTURES:
            return self.send(404, b"no such fixture", "text/plain")
        if rest == "Links/LinksForBrecklow.json":
            return self.send(200, FIXTURES[fixture].encode())
        if rest.startswith("Icons/") and rest.endswith(".png"):
            name = unquote(rest[len("Icons/"):-len(".png")])
            if fixture == "notpic":
                return self.send(200, b"<html>a page, not a picture</html>", "text/html")
            if fixture == "hugeicon":
                # Few bytes, many pixels: 4096x4096 of one colour.
                return self.send(200, png(4096, 4096, (1, 2, 3)), "image/png")
            if fixture == "bigicon":
                return self.send(200, png(64, 64, (1, 2, 3)) + b"\0" * 9000, "image/png")
            if fixture == "cuticon" and name == "Taco Truck":
                self.send(200, png(64, 64, (1, 2, 3))[:40], "image/png", length=3000)
                self.close_connection = True
                return
            return self.send(200, icon(96, COLOURS.get(name, (91, 58, 41))), "image/png")
        return self.send(404, b"no such file", "text/plain")


def main():
    server = ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1]) if len(sys.argv) > 1 else 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()  # the test closes it, or dies
    server.shutdown()


if __name__ == "__main__":
    main()
