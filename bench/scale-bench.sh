#!/usr/bin/env bash
# The frame and popup-menu paint benches at 100% and at 200% display scale in one run:
# each prints its skinned/native ratio at its scale, and the last lines compare the ratio
# at 200% with the one at 100% (the goal: no worse at 200%).
#   bench/scale-bench.sh [BUILD_DIR]    (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
declare -A ratio
for bench in frame popup; do
  for prefix in default dpi192; do
    # A screen large enough for the 1600 x 1200 window of the frame bench at 200%.
    line=$(KIVORA_PREFIX=$prefix xvfb-run -a -s "-screen 0 2560x1600x24" \
             "$here/scripts/wine-run" --build "$build" "$build/bin/kivora-$bench-bench.exe" 2>/dev/null |
           tr -d '\r' | grep ratio | tail -1)
    echo "$line"
    ratio[$bench-$prefix]=${line##*ratio }
  done
done
for bench in frame popup; do
  awk -v b="$bench" -v a="${ratio[$bench-default]}" -v d="${ratio[$bench-dpi192]}" \
    'BEGIN { printf "%s: skinned/native %.2f at 100%%, %.2f at 200%% (200%% against 100%%: %.2f)\n", b, a, d, d / a }'
done
