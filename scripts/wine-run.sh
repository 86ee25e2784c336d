#!/usr/bin/env bash
# Runs one Windows program under the project's Wine prefix (ctest's emulator for the
# windows build). Output goes through a file: Wine's service processes inherit the
# standard handles and would keep a pipe open after the program ends.
set -uo pipefail
# Under ctest's resource allocation (scripts/test.sh spreads the tests over several Wine
# sessions) the test runs in the session it was given: that session's prefix and display.
if [[ ${CTEST_RESOURCE_GROUP_0_WINE:-} =~ ^id:([0-9]+), ]]; then
  session=${BASH_REMATCH[1]}
  prefix_var=BN_WINEPREFIX_$session display_var=BN_WINE_DISPLAY_$session
  if [ -z "${!prefix_var:-}" ] || [ -z "${!display_var:-}" ]; then
    echo "wine-run: no Wine session $session (scripts/wine-env.sh wine_sessions_start)" >&2
    exit 1
  fi
  export BN_WINEPREFIX=${!prefix_var} DISPLAY=${!display_var}
fi
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wine_prefix_ready || exit 1
own_session=
if [ -z "${DISPLAY:-}" ]; then xvfb_start || exit 1; own_session=1; fi
out=$(mktemp)
"$BN_WINE" "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"; rm -f "$out"
[ -n "$own_session" ] && xvfb_stop
exit $rc
