#!/usr/bin/env bash
# Runs the skinned-window scenarios under WINEDEBUG=trace+win and counts Wine's native
# frame paints ("nc_paint <window>" trace lines) of the windows they skin: there must be
# none. The scenarios write the step they are at ("paint step <name>") and the windows
# whose frame the skin does not draw for a while ("unskinned frame <window> on|off": an MDI
# child maximized or minimized has the platform's frame; a hidden window shows nothing)
# between the trace lines; the paints are counted per step, and those of a window while the
# skin does not draw it are shown apart and not counted.
# Usage: count-native-frame-paints.sh <wine-run> <build dir> <SkinTests.exe>
set -euo pipefail
wine_run=$1 build=$2 exe=$3
log=$(mktemp) out=$(mktemp)
trap 'rm -f "$log" "$out"' EXIT
"$wine_run" --build "$build" --env WINEDEBUG=trace+win "$exe" --gtest_filter='NativeFramePaints.*' >"$out" 2>"$log"
grep -q '\[  PASSED  \] 2 tests' "$out" || { cat "$out"; exit 1; }
[ "$(grep -c '^skinned window ' "$out")" -ge 5 ] || { echo "no windows announced"; exit 1; }
echo "nc_paint lines in the whole log: $(grep -c 'nc_paint' "$log" || true)"
# The program writes its lines with CR LF.
tr -d '\r' <"$out" | grep '^skinned window ' | awk '
  FNR == NR { name[$4] = $3; next }
  /paint step / { step = substr($0, index($0, "paint step ") + 11); if (!(step in seen)) { seen[step] = 1; steps[++n] = step }; next }
  /unskinned frame / { platform[$(NF - 1)] = ($NF == "on"); next }
  match($0, /nc_paint 0x[0-9a-f]+/) {
    h = substr($0, RSTART + 9, RLENGTH - 9)
    if (!(h in name)) next
    if (step == "") { step = "(start)"; seen[step] = 1; steps[++n] = step }
    if (platform[h]) { apart[step]++; next }
    count[step]++; per[name[h] " " h]++; total++
  }
  END {
    for (i = 1; i <= n; i++)
      if (count[steps[i]] || apart[steps[i]])
        printf "step %s: %d native frame paints (%d more while the skin did not draw the frame)\n", steps[i], count[steps[i]], apart[steps[i]]
    for (w in per) printf "%s: %d native frame paints\n", w, per[w]
    printf "total: %d\n", total
    exit total > 0
  }' - <(tr -d '\r' <"$log")
