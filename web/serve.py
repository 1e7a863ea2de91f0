#!/usr/bin/python3
"""Serves the built page folder: web/serve.py FOLDER [--port N] [--lan]

Only the files of FOLDER, never a listing of it; gzip when the browser takes it (as any real host would), so
what loads here is what a phone downloads. Localhost unless --lan, which listens on every interface so a
phone on the same network can open the page.
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import socket
import sys
import threading

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    _compressed = {}
    _lock = threading.Lock()

    def list_directory(self, path):
        self.send_error(404)
        return None

    def end_headers(self):
        # A rebuilt page must never mix with a cached older one.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        body = self.gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def gzipped(self, path):
        stamp = os.stat(path).st_mtime_ns
        with self._lock:
            cached = self._compressed.get(path)
            if cached and cached[0] == stamp:
                return cached[1]
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 9, mtime=0)
        with self._lock:
            self._compressed[path] = (stamp, body)
        return body

    def log_message(self, fmt, *args):
        if os.environ.get("ZAPWELL_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def make_server(folder, host="127.0.0.1", port=0):
    """A threaded server for FOLDER; port 0 picks a free one (server.server_address[1])."""
    handler = functools.partial(PageHandler, directory=folder)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    return http.server.ThreadingHTTPServer((host, port), handler)


def lan_address():
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent; this only picks the outgoing interface
            return s.getsockname()[0]
    except OSError:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="listen on every interface, for a phone")
    options = parser.parse_args()
    host = "0.0.0.0" if options.lan else "127.0.0.1"
    server = None
    for port in range(options.port, options.port + 20):
        try:
            server = make_server(options.folder, host, port)
            break
        except OSError:
            continue
    if server is None:
        sys.exit(f"serve: no free port from {options.port} to {options.port + 19}")
    port = server.server_address[1]
    print(f"Zapwell: open http://127.0.0.1:{port}/ in a browser (Ctrl+C stops)", flush=True)
    if options.lan:
        address = lan_address()
        if address:
            print(f"Zapwell: on a phone in the same network: http://{address}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
