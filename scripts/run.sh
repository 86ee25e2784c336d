#!/usr/bin/env bash
# Command one: installs what is missing, builds the Windows program and starts it
# under Wine. With a display ($DISPLAY) the program runs there until it is closed;
# without one it runs on a private Xvfb display, a screenshot of its main window is
# saved, and the program is ended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-packages.sh
bash scripts/build-deps.sh
mkdir -p build
cmake --preset windows >build/windows-configure.log 2>&1 || { cat build/windows-configure.log; exit 1; }
cmake --build --preset windows --target babyname -j "$(nproc)"

exe=$root/build/windows/bin/babyname.exe
echo "program: $exe"
source scripts/wine-env.sh
wine_prefix_ready

if [ -n "${DISPLAY:-}" ] && [ -z "${BN_HEADLESS:-}" ]; then
  cd "$(dirname "$exe")"
  exec "$BN_WINE" "$exe"
fi

wine_session_start
trap wine_session_stop EXIT
shot=$root/build/screenshot.png
rm -f "$shot"
(cd "$(dirname "$exe")" && "$BN_WINE" "$exe" >"$root/build/run.log" 2>&1 &)

# Wait for the main window (874 x 726) to be mapped, then let it paint.
geometry=
for _ in $(seq 1 120); do
  geometry=$(xwininfo -root -tree 2>/dev/null | grep -E ' 874x726\+' | head -n 1 | grep -oE '874x726\+[0-9]+\+[0-9]+' || true)
  [ -n "$geometry" ] && break
  sleep 0.5
done
if [ -z "$geometry" ]; then
  echo "the main window did not appear; see build/run.log" >&2
  exit 1
fi
sleep 2
import -display "$DISPLAY" -window root -crop "$geometry" +repage "$shot"
echo "screenshot of the main window: $shot"
