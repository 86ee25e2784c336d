#!/usr/bin/env bash
# Fetches Debian's source packages of the third-party libraries and builds what the
# Windows build links: libjpeg-turbo and expat (static, mingw), the SQLite amalgamation
# (compiled later by CMake), and leaves zlib's contrib/minizip for CMake to compile.
# Everything lands under build/deps (or $BN_DEPS_DIR); a finished step is never redone.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps=${BN_DEPS_DIR:-$root/build/deps}
src=$deps/src
prefix=$deps/mingw
jobs=$(nproc)
mkdir -p "$src" "$prefix"

log() { echo "[deps] $*"; }

# fetch <source package> <folder name>: unpack the Debian source package as $src/<folder>.
fetch() {
  local pkg=$1 dir=$2
  [ -d "$src/$dir" ] && return 0
  log "fetching Debian source package $pkg"
  local work=$src/.fetch-$pkg
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source -qq "$pkg" >/dev/null 2>"$work.log") || { cat "$work.log" >&2; exit 1; }
  local unpacked
  unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  mv "$unpacked" "$src/$dir"
  rm -rf "$work" "$work.log"
}

fetch zlib zlib
fetch sqlite3 sqlite3
fetch libjpeg-turbo libjpeg-turbo
fetch expat expat

toolchain=$root/cmake/toolchain-mingw.cmake

# SQLite: a native configure generates the amalgamation, which the mingw compiler builds.
if [ ! -f "$src/sqlite3-amalgamation/sqlite3.c" ]; then
  log "generating the SQLite amalgamation"
  b=$deps/build-sqlite3 && rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$src/sqlite3/configure" --disable-tcl --disable-readline >/dev/null && make -s sqlite3.c >/dev/null)
  mkdir -p "$src/sqlite3-amalgamation.tmp"
  cp "$b/sqlite3.c" "$b/sqlite3.h" "$src/sqlite3-amalgamation.tmp/"
  [ -f "$b/sqlite3ext.h" ] && cp "$b/sqlite3ext.h" "$src/sqlite3-amalgamation.tmp/" || cp "$src/sqlite3/src/sqlite3ext.h" "$src/sqlite3-amalgamation.tmp/"
  mv "$src/sqlite3-amalgamation.tmp" "$src/sqlite3-amalgamation"
  rm -rf "$b"
fi

# libjpeg-turbo (IJG API), static, no SIMD.
if [ ! -f "$prefix/lib/libjpeg.a" ]; then
  log "building libjpeg-turbo for mingw"
  b=$deps/build-jpeg && rm -rf "$b"
  cmake -S "$src/libjpeg-turbo" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_CROSSCOMPILING_EMULATOR= -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF >"$deps/jpeg.log" 2>&1
  cmake --build "$b" --target jpeg-static -j "$jobs" >>"$deps/jpeg.log" 2>&1
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$b/libjpeg.a" "$prefix/lib/libjpeg.a.tmp"
  cp "$b/jconfig.h" "$src/libjpeg-turbo/jpeglib.h" "$src/libjpeg-turbo/jmorecfg.h" "$src/libjpeg-turbo/jerror.h" "$prefix/include/"
  mv "$prefix/lib/libjpeg.a.tmp" "$prefix/lib/libjpeg.a"
  rm -rf "$b"
fi

# expat, static.
if [ ! -f "$prefix/lib/libexpat.a" ]; then
  log "building expat for mingw"
  b=$deps/build-expat && rm -rf "$b"
  esrc=$src/expat; [ -d "$esrc/expat" ] && esrc=$esrc/expat
  cmake -S "$esrc" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_CROSSCOMPILING_EMULATOR= -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF >"$deps/expat.log" 2>&1
  # Debian's patched sources test "#if XML_DTD == 1"; the CMake config defines it empty.
  sed -i 's/^#define XML_DTD *$/#define XML_DTD 1/; s/^#define XML_GE *$/#define XML_GE 1/' "$b/expat_config.h"
  cmake --build "$b" -j "$jobs" >>"$deps/expat.log" 2>&1
  cmake --install "$b" >>"$deps/expat.log" 2>&1
  # the static library may carry a suffix (libexpatMD.a and the like): give it one name
  lib=$(find "$prefix/lib" -maxdepth 1 -name 'libexpat*.a' | head -n 1)
  [ "$lib" = "$prefix/lib/libexpat.a" ] || cp "$lib" "$prefix/lib/libexpat.a"
  rm -rf "$b"
fi
log "ready under $deps"
