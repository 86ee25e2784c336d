#!/usr/bin/env bash
# Runs one Windows program under the project's Wine prefix (ctest's emulator for the
# windows build). Output goes through a file: Wine's service processes inherit the
# standard handles and would keep a pipe open after the program ends.
set -uo pipefail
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
