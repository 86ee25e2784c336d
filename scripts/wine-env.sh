# Sourced by the scripts that run Windows programs: the project's Wine prefix with
# code page 936 and the Chinese font replacements, and an Xvfb display when needed.
bn_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${BN_WINEPREFIX:-$bn_root/build/wineprefix}
export WINEARCH=win64
export LC_ALL=zh_CN.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export PATH=/usr/lib/wine:$PATH
BN_WINE=/usr/lib/wine/wine64

# Creates the prefix once: wineboot, then the font replacements and the X11 settings
# (unmanaged windows: there is no window manager under Xvfb) from a UTF-16LE .reg
# (Chinese value names survive only in that form).
wine_prefix_ready() {
  [ -f "$WINEPREFIX/.bn-ready" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    [ -f "$WINEPREFIX/.bn-ready" ] && exit 0
    local log=$WINEPREFIX.log
    "$BN_WINE" wineboot -i >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
    local reg=$WINEPREFIX/prefix.reg
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$bn_root/scripts/wine-prefix.reg"; } >"$reg"
    "$BN_WINE" regedit /S "$(winepath_of "$reg")" >>"$log" 2>&1 || { cat "$log" >&2; exit 1; }
    wineserver -w
    touch "$WINEPREFIX/.bn-ready"
  ) 9>"$WINEPREFIX.lock"
}

winepath_of() { echo "Z:${1//\//\\}"; }

# Starts an Xvfb display unless one is given.
xvfb_start() {
  if [ -z "${DISPLAY:-}" ] || [ -n "${BN_FORCE_XVFB:-}" ]; then
    local n
    for n in $(seq 91 130); do
      [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && continue
      Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >"$bn_root/build/xvfb.log" 2>&1 &
      BN_XVFB_PID=$!
      local i
      for i in $(seq 1 100); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
      export DISPLAY=:$n
      return 0
    done
    # Every display number is taken (Xvfb servers left running by earlier sessions).
    echo "no free X display between :91 and :130 for Xvfb" >&2
    return 1
  fi
}

xvfb_stop() {
  if [ -n "${BN_XVFB_PID:-}" ]; then kill "$BN_XVFB_PID" 2>/dev/null || true; wait "$BN_XVFB_PID" 2>/dev/null || true; fi
  BN_XVFB_PID=
}

# A test session: the prefix, a display and a persistent wineserver, all stopped together.
wine_session_start() {
  wine_prefix_ready
  xvfb_start || return 1
  wineserver -p >/dev/null 2>&1 </dev/null || true  # one may already be running for this prefix
}

wine_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  xvfb_stop
}
