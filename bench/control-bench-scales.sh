#!/usr/bin/env bash
# The control paint benchmark (kivora-control-bench) at 100% and at 200% display scale in one
# run: the default and the dpi192 prefix in turns, so that a busy machine weighs on both
# alike; each turn prints its resolution, the two medians and the ratio skinned/native.
#   bench/control-bench-scales.sh [build dir] [rounds]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:-$here/../build}
rounds=${2:-3}
for ((round = 1; round <= rounds; round++)); do
  for kind in default dpi192; do
    KIVORA_PREFIX=$kind xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$here/../scripts/wine-run" --build "$build" "$build/bin/kivora-control-bench.exe" 2>/dev/null | grep 'dpi'
  done
done
