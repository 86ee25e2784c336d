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

# Starts an Xvfb display on the first free number and exports DISPLAY; appends its pid to
# BN_XVFB_PIDS. A number another user takes in the same moment is skipped: our server must
# be the one still running once the socket shows.
xvfb_launch() {
  local n
  for n in $(seq 91 130); do
    [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && continue
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >"$bn_root/build/xvfb-$n.log" 2>&1 &
    local pid=$! i
    for i in $(seq 1 100); do
      [ -e /tmp/.X11-unix/X$n ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null; continue; fi
    BN_XVFB_PIDS+=("$pid")
    export DISPLAY=:$n
    return 0
  done
  # Every display number is taken (Xvfb servers left running by earlier sessions).
  echo "no free X display between :91 and :130 for Xvfb" >&2
  return 1
}
BN_XVFB_PIDS=()

# Starts an Xvfb display unless one is given.
xvfb_start() {
  if [ -z "${DISPLAY:-}" ] || [ -n "${BN_FORCE_XVFB:-}" ]; then
    xvfb_launch
  fi
}

xvfb_stop() {
  local pid
  for pid in "${BN_XVFB_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  BN_XVFB_PIDS=()
}

# A test session: the prefix, a display and a persistent wineserver, all stopped together.
wine_session_start() {
  wine_prefix_ready
  xvfb_start || return 1
  wineserver -p >/dev/null 2>&1 </dev/null || true  # one may already be running for this prefix
}

# count sessions at once, for ctest runs that spread the Windows tests over them
# (scripts/test.sh): session 0 is the one wine_session_start makes; every further session N
# has its own prefix (<prefix>-N, a copy of the first once that is ready), display and
# wineserver, so the tests of one never see the windows, focus or files of another. ctest's
# resource allocation names a test's session (scripts/wine-run.sh); BN_WINEPREFIX_N and
# BN_WINE_DISPLAY_N say where session N is.
wine_sessions_start() {
  local count=$1 i
  wine_prefix_ready || return 1
  for ((i = 1; i < count; ++i)); do
    local prefix=$WINEPREFIX-$i
    [ -f "$prefix/.bn-ready" ] && continue
    (
      flock 9
      [ -f "$prefix/.bn-ready" ] && exit 0
      rm -rf "$prefix" "$prefix.tmp" && mkdir -p "$prefix.tmp" || exit 1
      # Wine's own libraries under system32 (most of a prefix's size) are only ever read:
      # hard links; everything else (registry, users' folders) a copy of its own.
      local system=drive_c/windows/system32
      tar -C "$WINEPREFIX" --exclude="./$system" -cf - . | tar -C "$prefix.tmp" -xf - || exit 1
      cp -al "$WINEPREFIX/$system" "$prefix.tmp/$system" && mv "$prefix.tmp" "$prefix"
    ) 9>"$prefix.lock" || return 1
  done
  wine_session_start || return 1
  export BN_WINEPREFIX_0=$WINEPREFIX BN_WINE_DISPLAY_0=$DISPLAY
  for ((i = 1; i < count; ++i)); do
    local first=$DISPLAY
    xvfb_launch || return 1
    export "BN_WINEPREFIX_$i=$WINEPREFIX-$i" "BN_WINE_DISPLAY_$i=$DISPLAY"
    export DISPLAY=$first
    WINEPREFIX=$WINEPREFIX-$i wineserver -p >/dev/null 2>&1 </dev/null || true
    BN_EXTRA_PREFIXES+=("$WINEPREFIX-$i")
  done
}

wine_session_stop() {
  local prefix
  for prefix in "${BN_EXTRA_PREFIXES[@]}"; do WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true; done
  BN_EXTRA_PREFIXES=()
  wineserver -k >/dev/null 2>&1 || true
  xvfb_stop
}
BN_EXTRA_PREFIXES=()
