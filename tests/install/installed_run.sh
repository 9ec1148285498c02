#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the installed binary headless from another
# working directory, with nothing pointing it at the source tree: it must find its assets in
# the prefix. Then it takes one asset away there, to show those are the files it reads.
#   installed_run.sh <build folder>
set -euo pipefail
build="$(realpath "$1")"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/parking-install-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" > "$scratch/install.log"
for f in bin/parking share/parking/assets/build_settings.json share/applications/parking.desktop \
         share/icons/hicolor/scalable/apps/parking.svg; do
  [[ -e "$prefix/$f" ]] || { echo "not installed: $f" >&2; cat "$scratch/install.log" >&2; exit 1; }
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/parking.desktop"
fi

printf 'wait 1\nexpect scene 0\nexpect-screens SplashScreen\nquit\n' > "$scratch/run.script"
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
run() { env -u PARKING_ASSETS "$prefix/bin/parking" --headless --data-dir "$scratch/data" --script "$scratch/run.script"; }
if ! run > "$scratch/out.txt" 2> "$scratch/err.txt"; then
  echo "the installed binary did not run:" >&2
  cat "$scratch/out.txt" "$scratch/err.txt" >&2
  exit 1
fi

rm "$prefix/share/parking/assets/build_settings.json"
status=0
run > "$scratch/out.txt" 2> "$scratch/err.txt" || status=$?
if [[ $status -eq 0 ]] || ! grep -q "$prefix/share/parking/assets" "$scratch/err.txt"; then
  echo "without its installed build settings the binary should stop, naming the installed file (status $status):" >&2
  cat "$scratch/err.txt" >&2
  exit 1
fi
echo "installed run: ok"
