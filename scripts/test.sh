#!/usr/bin/env bash
# Command two: installs what is missing, builds both builds (native, native with
# sanitizers, windows) and runs every test, the Windows ones under Wine on Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-packages.sh
bash scripts/build-deps.sh

jobs=${BN_JOBS:-$(nproc)}
status=0
summary=()

run_preset() {
  local preset=$1
  shift  # the rest: extra ctest arguments
  echo "=== $preset: configure and build"
  cmake --preset "$preset" >"build/$preset-configure.log" 2>&1 || { cat "build/$preset-configure.log"; summary+=("[$preset] configure failed"); return 1; }
  # errexit does not hold inside a function called from an || list: check each step.
  cmake --build --preset "$preset" -j "$jobs" || { echo "=== $preset: build failed"; summary+=("[$preset] build failed"); return 1; }
  echo "=== $preset: tests"
  local out=build/$preset-ctest.log
  set +e
  ctest --preset "$preset" "$@" 2>&1 | tee "$out"
  local rc=${PIPESTATUS[0]}
  set -e
  summary+=("[$preset] $(grep -E 'tests passed|tests failed' "$out" | tail -n 1)")
  return $rc
}

mkdir -p build
# The native tests are independent programs on scratch folders of their own: run side by side.
run_preset native -j "$jobs" || status=1
run_preset native-san -j "$jobs" || status=1

# Windows tests need a display and a Wine prefix with the Chinese code page and fonts.
# The tests are spread over BN_WINE_SESSIONS sessions (2 by default), each with its own
# prefix, display and wineserver; ctest gives every test one session.
sessions=${BN_WINE_SESSIONS:-2}
source scripts/wine-env.sh
trap wine_session_stop EXIT
wine_sessions_start "$sessions"
spec=build/wine-sessions.json
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine": ['
  for ((i = 0; i < sessions; ++i)); do printf '%s{"id": "%d", "slots": 1}' "$([ $i -gt 0 ] && echo ', ')" "$i"; done
  printf ']}]}\n'
} >"$spec"
run_preset windows -j "$sessions" --resource-spec-file "$root/$spec" || status=1

echo
echo "=== summary"
printf '%s\n' "${summary[@]}"
exit $status
