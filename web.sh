#!/usr/bin/env bash
# The game in a web browser.
#
#   ./web.sh              builds the page into build-web/ and serves it on 127.0.0.1
#   ./web.sh --dist DIR   writes the files a web host needs into DIR, and nothing else
#   ./web.sh --build      builds only
#
# What it needs is installed on first use: Debian's Emscripten (and tcl, to make SQLite's single
# source file), and SDL2, Bullet and SQLite built from Debian's source packages into a cache
# outside the tree (tools/web/toolchain.sh; $PARKING_WEB_CACHE, else ~/.cache/parking-web).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"

mode=serve
dist=""
port="${PARKING_WEB_PORT:-8080}"
while (($#)); do
  case "$1" in
    --dist) mode=dist; dist="${2:?--dist needs a folder}"; shift 2 ;;
    --build) mode=build; shift ;;
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see ./web.sh --help)" >&2; exit 2 ;;
  esac
done

tools/install-packages.sh emscripten tcl fonts-dejavu-core fonts-font-awesome libglm-dev nlohmann-json3-dev libstb-dev

# Debian's emcc finds its node modules next to Debian's node, whichever node is first on PATH.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
prefix="$(tools/web/toolchain.sh)"
if [[ ! -f build-web/build.ninja ]]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARKING_WEB_PREFIX="$prefix" >/dev/null
fi
cmake --build build-web --parallel "$(nproc)"

page=(index.html index.js index.wasm index.data)
case "$mode" in
  build) ;;
  dist)
    mkdir -p "$dist"
    for f in "${page[@]}"; do cp "build-web/$f" "$dist/"; done
    echo "web.sh: the page is in $dist (${page[*]})"
    ;;
  serve)
    echo "web.sh: serving the game at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
    ;;
esac
