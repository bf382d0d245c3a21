#!/bin/bash
# Builds libjpeg-turbo (jpeg-6 API, static, with SIMD) for MinGW i686 from
# Debian's source package into <build-dir>/deps/libjpeg.
# The source package is kept in <build-dir>/deps/src and fetched only once.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 <build-dir>" >&2
  exit 2
fi

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
DEPS=$(realpath -m "$1")/deps
PREFIX=$DEPS/libjpeg
SRC_CACHE=$DEPS/src
TOOLS=(dpkg-dev nasm cmake gcc-mingw-w64-i686-posix)
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo

installed() {
  local f
  for f in lib/libjpeg.a include/jpeglib.h include/jconfig.h include/jmorecfg.h include/jerror.h; do
    [ -f "$PREFIX/$f" ] || return 1
  done
}

ensure_tools() {
  local pkg missing=()
  for pkg in "${TOOLS[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" = "install ok installed" ] || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "libjpeg: installing ${missing[*]}"
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
    install -y -qq --no-install-recommends "${missing[@]}"
}

# The configured Debian repositories (deb822 and one-line files) as one-line deb-src entries.
debian_src_entries() {
  local f files=()
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  awk '
    function flush(  u, s, n, m, i, j, us, ss) {
      if (types ~ /(^|[ \t])deb([ \t]|$)/) {
        n = split(uris, us, /[ \t]+/); m = split(suites, ss, /[ \t]+/)
        for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
          emit(us[i], ss[j], comps, keys)
      }
      types = uris = suites = comps = keys = ""
    }
    function emit(u, s, c, k) {
      if (u !~ /\/debian(-security)?(\/|$)/) return
      if (k !~ /^\//) k = ""
      print "deb-src" (k != "" ? " [signed-by=" k "]" : "") " " u " " s " " c
    }
    function value() { sub(/^[^:]*:[ \t]*/, ""); return $0 }
    FNR == 1 { flush() }
    /^[ \t]*#/ { next }
    FILENAME ~ /\.sources$/ {
      if ($0 ~ /^[ \t]*$/) { flush(); next }
      if (tolower($1) == "types:") types = value()
      else if (tolower($1) == "uris:") uris = value()
      else if (tolower($1) == "suites:") suites = value()
      else if (tolower($1) == "components:") comps = value()
      else if (tolower($1) == "signed-by:") keys = value()
      next
    }
    $1 == "deb" {
      k = ""; i = 2
      if ($2 ~ /^\[/) {
        for (; i <= NF; i++) {
          if ($i ~ /^\[?signed-by=/) { k = $i; sub(/^\[?signed-by=/, "", k); sub(/\]$/, "", k) }
          if ($i ~ /\]$/) break
        }
        i++
      }
      c = ""
      for (j = i + 2; j <= NF; j++) c = c " " $j
      emit($i, $(i + 1), substr(c, 2), k)
    }
    END { flush() }
  ' "${files[@]}"
}

# Fetches the source package through a temporary apt setup of its own
# (own sources list, lists and cache), leaving the system's apt state as it was.
fetch_source() {
  apt=$(mktemp -d)
  trap 'rm -rf "$apt"' EXIT
  debian_src_entries >"$apt/sources.list"
  if [ ! -s "$apt/sources.list" ]; then
    echo "libjpeg: no Debian repository found in /etc/apt" >&2
    return 1
  fi
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  local opts=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o Dir::Etc::sourceparts=-
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -qq
  rm -rf "$SRC_CACHE.tmp" && mkdir -p "$SRC_CACHE.tmp"
  (cd "$SRC_CACHE.tmp" && apt-get "${opts[@]}" source -qq libjpeg-turbo)
  rm -rf "$SRC_CACHE" && mv "$SRC_CACHE.tmp" "$SRC_CACHE"
}

source_dir() {
  local d
  for d in "$SRC_CACHE"/libjpeg-turbo-*/; do
    [ -f "$d/CMakeLists.txt" ] && { echo "${d%/}"; return 0; }
  done
  return 1
}

build() {
  local src=$1 work=$DEPS/libjpeg-build
  rm -rf "$work" "$PREFIX.stage"
  cmake -S "$src" -B "$work" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
    -DWITH_SIMD=ON -DREQUIRE_SIMD=ON \
    -DCMAKE_ASM_NASM_COMPILER="$(command -v nasm)" -DCMAKE_ASM_NASM_OBJECT_FORMAT=win32
  cmake --build "$work" -j"$(nproc)"
  DESTDIR="$PREFIX.stage" cmake --install "$work"
  rm -rf "$PREFIX" && mv "$PREFIX.stage$PREFIX" "$PREFIX"
  rm -rf "$PREFIX.stage" "$work"
}

installed && exit 0
start=$SECONDS
ensure_tools
src=$(source_dir) || { fetch_source; src=$(source_dir); }
build "$src"
installed || { echo "libjpeg: install in $PREFIX is incomplete" >&2; exit 1; }
echo "libjpeg: $(basename "$src") installed in $PREFIX ($((SECONDS - start)) s)"
