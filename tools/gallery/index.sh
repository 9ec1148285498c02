#!/usr/bin/env bash
# Puts the screenshot gallery together: the pictures tests/e2e/gallery.script took (in its run's
# artifacts, under gallery/<group>/) are copied to OUT with an index.html that shows each group
# as a row of pictures side by side, captioned with their file names.
#   index.sh <artifacts of the gallery run> <OUT>       (./test.sh: test-artifacts/gallery)
# Fails when that run did not pass or took no pictures.
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: index.sh <artifacts of the gallery run> <out dir>" >&2
  exit 2
fi
run="$1"
out="$2"
if [[ "$(cat "$run/status" 2>/dev/null)" != 0 ]]; then
  echo "gallery: the gallery script did not pass (see $run/stderr.txt)" >&2
  exit 1
fi
shopt -s nullglob
pictures=("$run"/gallery/*/*.png)
if ((${#pictures[@]} == 0)); then
  echo "gallery: no pictures under $run/gallery" >&2
  exit 1
fi

rm -rf "$out"
mkdir -p "$out"
cp -R "$run/gallery/." "$out/"

# "level-30-intermediate" -> "Level 30 · Intermediate"; "garage-drag" -> "Garage drag";
# "02-main-menu" -> "main menu".
title() {
  local words="${1//-/ }"
  words="$(sed -E 's/^level ([0-9]+) (.)/Level \1 · \u\2/; s/^(.)/\u\1/' <<< "$words")"
  echo "$words"
}
caption() { sed -E 's/^[0-9]+-//; s/-/ /g' <<< "$(basename "$1" .png)"; }

{
  cat <<'HTML'
<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Parking: screenshot gallery</title>
<style>
  body { font: 15px/1.4 "DejaVu Sans", sans-serif; margin: 24px; background: #1d1f24; color: #e8e8e8; }
  h1 { font-size: 22px; margin: 0 0 4px; }
  h2 { font-size: 17px; margin: 28px 0 10px; border-bottom: 1px solid #444; padding-bottom: 4px; }
  .row { display: flex; flex-wrap: wrap; gap: 14px; }
  figure { margin: 0; width: 420px; }
  figure img { width: 100%; display: block; border: 1px solid #555; background: #000; }
  figcaption { margin-top: 4px; color: #bbb; }
  a { color: inherit; }
</style>
</head>
<body>
<h1>Screenshot gallery</h1>
<p>Taken in a 1280 x 720 window by tests/e2e/gallery.script. Click a picture for its full size.</p>
HTML
  # The screens first, then the levels in their order.
  groups=()
  [[ -d "$out/screens" ]] && groups+=("$out/screens/")
  for group in "$out"/*/; do [[ "$group" != "$out/screens/" ]] && groups+=("$group"); done
  for group in "${groups[@]}"; do
    name="$(basename "$group")"
    echo "<h2>$(title "$name")</h2>"
    echo '<div class="row">'
    for picture in "$group"*.png; do
      file="$name/$(basename "$picture")"
      echo "<figure><a href=\"$file\"><img src=\"$file\" alt=\"$(caption "$picture")\"></a><figcaption>$(caption "$picture")</figcaption></figure>"
    done
    echo '</div>'
  done
  echo '</body>'
  echo '</html>'
} > "$out/index.html"
echo "gallery: ${#pictures[@]} pictures in $out/index.html"
