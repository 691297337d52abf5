#!/usr/bin/env bash
# Installs what is missing, builds the web page and serves it, printing the address to open.
#   scripts/web.sh [PORT]          this machine only (default port 8080)
#   scripts/web.sh --lan [PORT]    also the local network, to try the game on a phone
set -euo pipefail
cd "$(dirname "$0")/.."
address=127.0.0.1
if [ "${1:-}" = "--lan" ]; then
  address=0.0.0.0
  shift
fi
port="${1:-8080}"
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "web.sh: the port must be a number from 1 to 65535, not \"$port\"" >&2
  exit 2
fi
scripts/install-deps.sh
scripts/web-build.sh
echo "Driftline in the browser: http://localhost:$port/  (Ctrl+C stops the server)"
if [ "$address" = 0.0.0.0 ]; then
  for ip in $(hostname -I 2>/dev/null); do
    [[ "$ip" == *:* ]] || echo "  on the local network: http://$ip:$port/"
  done
  echo "  A phone plays it there, but installing it, its offline copy and the one-tab check need HTTPS"
  echo "  (or localhost): put build/web/page on an HTTPS host for those (docs/web.md)."
fi
exec python3 scripts/web-serve.py build/web/page "$port" "$address"
