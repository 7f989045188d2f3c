#!/usr/bin/env python3
"""Serves the browser build on this machine only: a plain static server for ./pizza web and
the browser tests. Every answer asks the browser to check again, so a new build is seen."""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".ttf": "font/ttf",
        ".json": "application/json",
    }

    def send_head(self):
        # Modification times have whole seconds: a build made within the second of the last
        # one would be answered "not modified". Every answer is the file itself.
        del self.headers["If-Modified-Since"]
        return super().send_head()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser closed or a page left while its answer was sent: nothing went wrong here.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build on 127.0.0.1.")
    parser.add_argument("directory")
    parser.add_argument("--port", type=int, default=8000, help="0 picks a free one")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.directory)
    try:
        server = Server(("127.0.0.1", args.port), handler)
    except OSError as err:
        print(f"pizza: cannot serve on 127.0.0.1:{args.port}: {err.strerror}", file=sys.stderr)
        return 2
    server.quiet = args.quiet
    print(f"pizza: serving {args.directory} on http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
