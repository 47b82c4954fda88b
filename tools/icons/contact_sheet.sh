#!/usr/bin/env bash
# Contact sheet of the rendered artwork: every PNG on grey and on white, labelled.
#   tools/icons/contact_sheet.sh <dir with image/<group>/*.png> <out.png> [group...]
set -euo pipefail
src=$1; out=$2; shift 2
groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(client varnel_image menu filemgr icon paint record)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
tiles=()
for g in "${groups[@]}"; do
  for f in "$src"/image/"$g"/*.png; do
    [ -e "$f" ] || continue
    n=$(basename "$f" .png)
    t="$work/$g.$n.png"
    convert \( "$f" -resize '110x110>' -background '#8c939a' -gravity center -extent 116x116 \) \
            \( "$f" -resize '110x110>' -background white -gravity center -extent 116x116 \) +append "$t"
    tiles+=(-label "$g/$n" "$t")
  done
done
montage "${tiles[@]}" -tile 8x -geometry +6+6 -font DejaVu-Sans -pointsize 11 -background '#d8dcdf' "$out"
echo "$out"
