#!/usr/bin/env bash
# Installs what is missing, builds the web page and serves it on this machine, printing the address.
#   scripts/web.sh [PORT]        (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
scripts/install-deps.sh
scripts/web-build.sh
echo "Driftline in the browser: http://localhost:$port/  (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/page
