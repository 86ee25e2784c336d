#!/usr/bin/env bash
# Installs the Debian packages both builds and the test harness need, and adds
# a deb-src entry (derived from the machine's own apt sources) so the mingw
# dependencies can be built from Debian's source packages. Idempotent.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libjpeg-dev libsqlite3-dev libexpat1-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
  binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  wine64 xvfb xauth x11-utils imagemagick
  fonts-arphic-uming fonts-wqy-zenhei locales
  dpkg-dev tcl python3 python3-xlrd
)

need_root() { if [ "$(id -u)" -ne 0 ]; then echo "run as root" >&2; exit 1; fi; }

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# deb-src entry: copy the Debian stanzas of the machine's sources with Types: deb-src.
SRC_FILE=/etc/apt/sources.list.d/zz-project-deb-src.sources
if [ ! -f "$SRC_FILE" ]; then
  need_root
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN{RS=""; ORS="\n\n"}
         /Types:[^\n]*deb/ && /Suites:[^\n]*bookworm/ && !/deb-src/ && !/security/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >> "$tmp"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E "^deb [^#]*bookworm" "$f" | grep -v security | sed 's/^deb /deb-src /' | \
      awk '{print "Types: deb-src\nURIs: " $2 "\nSuites: " $3 "\nComponents:" substr($0, index($0,$4)-1) "\n"}' >> "$tmp" || true
  done
  if [ -s "$tmp" ]; then install -m 0644 "$tmp" "$SRC_FILE"; fi
  rm -f "$tmp"
  apt_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ "${apt_update:-0}" = 1 ]; then
  need_root
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi

# Chinese locale, so Wine's ANSI code page is 936 (GBK).
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  need_root
  sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen 2>/dev/null || true
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'zh_CN.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen zh_CN.UTF-8 >/dev/null 2>&1 || localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
