#!/usr/bin/env python3
"""Serves the browser build of the game.

Usage: serve.py FOLDER [--port N] [--lan]

Binds 127.0.0.1 (this machine only) unless --lan is given, which binds every
interface so a tablet on the same network can open the printed address.
Prints the addresses, then serves until interrupted. Port 0 picks a free one.
"""
import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # A rebuilt game is picked up on the next load.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        if self.path in ("/", "/index.html"):
            self.send_response(302)
            self.send_header("Location", "/wildmere.html")
            self.end_headers()
            return
        super().do_GET()

    def log_message(self, format, *args):
        pass


def lan_addresses():
    """This machine's addresses on its networks (best effort)."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("192.0.2.1", 9))  # nothing is sent: this only picks the outgoing interface
        return [probe.getsockname()[0]]
    except OSError:
        return []
    finally:
        probe.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="serve on the local network, not only this machine")
    options = parser.parse_args()
    host = "0.0.0.0" if options.lan else "127.0.0.1"
    handler = functools.partial(Handler, directory=options.folder)
    server = http.server.ThreadingHTTPServer((host, options.port), handler)
    port = server.server_address[1]
    print(f"Wildmere is served at http://127.0.0.1:{port}/", flush=True)
    if options.lan:
        for address in lan_addresses():
            print(f"  on the local network: http://{address}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
