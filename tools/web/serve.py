"""A static file server on 127.0.0.1 at a free port, in a thread of the calling process.

Besides the served folder, `extra` maps URL paths to bytes held in memory (the scripts a journey
hands to the page), so nothing is written into the build folder. Every file goes out with
no-store, so a reload fetches what is on disk now.
"""

import http.server
import os
import threading
import urllib.parse

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".json": "application/json",
         ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8", ".wav": "audio/wav"}


class StaticServer:
    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.extra = {}
        self.requests = []  # paths asked for, in order
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=server.root, **kwargs)

            def do_GET(self):
                path = urllib.parse.urlsplit(self.path).path
                server.requests.append(path)
                if path in server.extra:
                    body = server.extra[path]
                    self.send_response(200)
                    self.send_header("Content-Type", "text/plain; charset=utf-8")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                    return
                super().do_GET()

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path.lstrip("/"))

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()
