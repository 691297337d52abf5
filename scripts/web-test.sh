#!/usr/bin/env bash
# Builds the web page and plays it in headless Chromium (tests/web/browser_test.mjs) on phone
# screens, which also prints the page's sizes, its first-frame time and its frame times. Given a
# folder, it writes its screenshots there (scripts/web-test.sh docs/web refreshes the README's).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh >/dev/null
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node tests/web/browser_test.mjs build/web/page ${1:+"$1"}
