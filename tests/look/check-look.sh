#!/usr/bin/env bash
# The look test: pictures of Kivora's main window, its settings dialog and the skin gallery
# are taken as a user sees them (scripts/window-shots) and compared with the references in
# references/ beside this script. A pixel counts as changed when its colour moved by more
# than FUZZ; a scene fails when more than 1/LIMIT of its pixels changed or its size did.
# Fonts and Wine come from the Debian packages the setup installs, so unchanged code gives
# the same pixels run after run.
#
#   check-look.sh <window-shots script> <build dir> <output dir>
#
# The new pictures are kept in the output dir only for failing scenes, each with a
# difference image (<scene>-difference.png: changed pixels red). To take a changed look
# on purpose: scripts/update-look-references.
set -euo pipefail
shots=$1 build=$2 out=$3
refs=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/references
scenes=(main settings gallery)
FUZZ=8%
LIMIT=10000

rm -rf "$out"
mkdir -p "$out"
# The scenes show a first start: nothing another test stored in the shared prefix (a save
# folder of its own, a chosen format) may show in them.
KIVORA_PREFIX=devices "$(dirname "$shots")/wine-run" --build "$build" reg delete 'HKCU\Software\Kivora' /f >/dev/null 2>&1 || true
"$shots" --build "$build" "$out" "${scenes[@]}"
status=0
for scene in "${scenes[@]}"; do
  ref="$refs/$scene.png" new="$out/$scene.png"
  if [ ! -f "$ref" ]; then
    echo "look: $scene: no reference $ref (scripts/update-look-references makes it)"
    status=1
    continue
  fi
  ref_size=$(identify -format %wx%h "$ref") new_size=$(identify -format %wx%h "$new")
  if [ "$ref_size" != "$new_size" ]; then
    echo "look: $scene: $new_size instead of $ref_size; the new picture: $new"
    status=1
    continue
  fi
  # compare prints the number of changed pixels on stderr (and exits 1 when there are any).
  changed=$(compare -metric AE -fuzz "$FUZZ" "$ref" "$new" "$out/$scene-difference.png" 2>&1 >/dev/null || true)
  changed=$(printf '%.0f' "$changed")
  pixels=$(( ${ref_size%x*} * ${ref_size#*x} ))
  if [ "$changed" -gt $(( pixels / LIMIT )) ]; then
    echo "look: $scene: $changed of $pixels pixels changed (at most $(( pixels / LIMIT ))); the new picture: $new, the changes: $out/$scene-difference.png"
    status=1
  else
    echo "look: $scene: as the reference ($changed pixels changed)"
    rm -f "$new" "$out/$scene-difference.png"
  fi
done
exit $status
