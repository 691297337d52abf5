#!/usr/bin/env python3
"""Serves the built page as a static host should (docs/web.md): the wasm MIME type, files with a
version in their name cached for good, the page, the worker and the manifest always revalidated.

    web-serve.py FOLDER PORT ADDRESS
"""
import functools
import http.server
import re
import sys

VERSIONED = re.compile(r'\.[0-9a-f]{12}\.(js|wasm|data)$')


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
                      '.webmanifest': 'application/manifest+json'}

    def end_headers(self):
        path = self.path.split('?', 1)[0]
        if VERSIONED.search(path):
            self.send_header('Cache-Control', 'public, max-age=31536000, immutable')
        else:
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folder, port, address = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    handler = functools.partial(PageHandler, directory=folder)
    with http.server.ThreadingHTTPServer((address, port), handler) as server:
        server.serve_forever()


if __name__ == '__main__':
    main()
