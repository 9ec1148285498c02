#!/usr/bin/env bash
# Builds what the web build links, once per machine: SDL2, Bullet and SQLite from Debian's
# source packages, compiled with Emscripten into a cache folder outside the tree. A second run
# finds the stamp of each piece and does nothing. Prints the prefix the libraries went into.
#
#   tools/web/toolchain.sh            # cache in $PARKING_WEB_CACHE, or ~/.cache/parking-web
set -euo pipefail
cache="${PARKING_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parking-web}"
prefix="$cache/prefix"
src="$cache/src"
mkdir -p "$prefix/lib" "$prefix/include" "$src"
jobs="$(nproc)"
# Debian's emcc looks for its node modules next to Debian's node; the machine's node may be another.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
log() { echo "toolchain: $*" >&2; }

fetch_sources() {
  # A deb-src list of our own, from the machine's own mirror, so the system's apt set-up stays as it is.
  local apt="$cache/apt" mirror
  mirror="$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
  mirror="${mirror:-http://deb.debian.org/debian}"
  mkdir -p "$apt/parts" "$apt/lists/partial"
  cat >"$apt/parts/web-src.sources" <<SOURCES
Types: deb-src
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts" -o "Dir::State::Lists=$apt/lists")
  apt-get "${opts[@]}" -qq update >&2
  (cd "$src" && apt-get "${opts[@]}" -qq source "$@") >&2
}

need_sources() {
  local missing=()
  [[ -d "$(ls -d "$src"/libsdl2-2* 2>/dev/null | head -1)" ]] || missing+=(libsdl2)
  [[ -d "$(ls -d "$src"/bullet-3* 2>/dev/null | head -1)" ]] || missing+=(bullet)
  [[ -d "$(ls -d "$src"/sqlite3-3* 2>/dev/null | head -1)" ]] || missing+=(sqlite3)
  if ((${#missing[@]})); then
    log "fetching the sources of ${missing[*]}"
    fetch_sources "${missing[@]}"
  fi
}

# Each build_NAME runs inside once(), its output in $cache/NAME.log.
build_sdl2() {
  local dir="$1"
  emcmake cmake -S "$dir" -B "$cache/build-sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cmake --build "$cache/build-sdl2" --parallel "$jobs"
  cmake --install "$cache/build-sdl2"
}

build_bullet() {
  local dir="$1"
  emcmake cmake -S "$dir" -B "$cache/build-bullet" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON
  cmake --build "$cache/build-bullet" --parallel "$jobs" --target BulletDynamics BulletCollision LinearMath
  local b="$cache/build-bullet/src"
  cp "$b/BulletDynamics/libBulletDynamics.a" "$b/BulletCollision/libBulletCollision.a" \
    "$b/LinearMath/libLinearMath.a" "$prefix/lib/"
  mkdir -p "$prefix/include/bullet"
  (cd "$dir/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)
}

build_sqlite() {
  local dir="$1"
  mkdir -p "$cache/build-sqlite"
  # The amalgamation needs tclsh to make; configure with the host compiler, only to generate it.
  (cd "$cache/build-sqlite" && "$dir/configure" --disable-tcl && make sqlite3.c)
  emcc -O2 -c "$cache/build-sqlite/sqlite3.c" -o "$cache/build-sqlite/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build-sqlite/sqlite3.o"
  cp "$cache/build-sqlite/sqlite3.h" "$prefix/include/"
}

# once NAME SOURCE-GLOB [NOTE]: runs build_NAME on the unpacked source unless its stamp is there;
# a failure shows the end of its log and stops the script.
once() {
  local name="$1" dir note="${3:-}" logfile="$cache/$1.log"
  [[ -f "$prefix/.$name" ]] && return
  dir="$(ls -d "$src"/$2 | head -1)"
  log "building $name from $(basename "$dir")${note:+ ($note)}"
  set +e
  (set -e; "build_$name" "$dir") >"$logfile" 2>&1
  local status=$?
  set -e
  if ((status)); then
    log "building $name failed; the end of $logfile:"
    tail -n 25 "$logfile" >&2
    exit "$status"
  fi
  touch "$prefix/.$name"
}

need_sources
once sdl2 'libsdl2-2*' "configuring takes minutes: every check runs emcc"
once bullet 'bullet-3*'
once sqlite 'sqlite3-3*'
echo "$prefix"
