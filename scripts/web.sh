#!/usr/bin/env bash
# Installs what is missing, builds the web page and serves it on this machine, printing the address.
#   scripts/web.sh [PORT]        (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "web.sh: the port must be a number from 1 to 65535, not \"$port\"" >&2
  exit 2
fi
scripts/install-deps.sh
scripts/web-build.sh
echo "Driftline in the browser: http://localhost:$port/  (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/page
