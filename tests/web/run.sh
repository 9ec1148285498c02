#!/usr/bin/env bash
# The browser test: builds the page (./web.sh --build), serves build-web/ on a free port of
# 127.0.0.1 with the test scripts beside it, and runs tests/web/browser_test.mjs in headless
# Chromium. Pictures go to test-artifacts/web/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
./web.sh --build
tools/install-packages.sh chromium
(cd tests/web && { [[ -d node_modules/puppeteer-core ]] || npm ci --no-audit --no-fund --silent; })
cp tests/web/*.script build-web/
# What the page weighs, raw and gzipped (as a host serving it compressed sends it); the whole
# page must stay under 10 MB gzipped for a phone's first visit.
total=0
for f in index.html index.js index.wasm index.data; do
  raw="$(stat -c %s "build-web/$f")"
  gz="$(gzip -9 -c "build-web/$f" | wc -c)"
  total=$((total + gz))
  awk -v f="$f" -v r="$raw" -v g="$gz" 'BEGIN { printf "page weight: %-10s %7.0f kB raw, %6.0f kB gzipped\n", f, r / 1e3, g / 1e3 }'
done
awk -v t="$total" 'BEGIN { printf "page weight: total                     %6.0f kB gzipped (at most 10000)\n", t / 1e3 }'
if ((total > 10000000)); then echo "FAIL the page weighs more than 10 MB gzipped" >&2; exit 1; fi
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$port/index.html" && break; sleep 0.1; done
node tests/web/browser_test.mjs "http://127.0.0.1:$port" test-artifacts/web
