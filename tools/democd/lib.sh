# Helpers of the demo CD's area scripts: . "$(dirname "$0")/lib.sh" at the top of NAME.sh.
# After sourcing: $root is the folder that stands for the data root (the script's argument),
# $img its System/Image folder; the shell stops at the first failing command.
set -euo pipefail
root=${1:?usage: NAME.sh <folder standing for the data root>}
# Numbers and texts the same in every environment (the tests run in a Czech locale).
export LC_ALL=C.UTF-8
img=$root/System/Image
tools=${DEMOCD_TOOLS:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
work=${DEMOCD_WORK:-$root/..}

# $t: a scratch folder of the script's own, removed when it ends.
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT

# ImageMagick from Debian (never a wrapper earlier on PATH); one thread, so results never
# depend on how work was split.
IM=/usr/bin/convert
[ -x "$IM" ] || IM=convert
export MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1
im() { "$IM" "$@"; }

# The DejaVu faces the pictures' labels use.
dejavu=/usr/share/fonts/truetype/dejavu
SANS=$dejavu/DejaVuSans.ttf
SANS_BOLD=$dejavu/DejaVuSans-Bold.ttf
SANS_COND_BOLD=$dejavu/DejaVuSansCondensed-Bold.ttf
SANS_OBLIQUE=$dejavu/DejaVuSans-Oblique.ttf
SANS_BOLD_OBLIQUE=$dejavu/DejaVuSans-BoldOblique.ttf
SERIF_BOLD=$dejavu/DejaVuSerif-Bold.ttf

# The magazine's colours.
NAVY_DEEP='#0a1733'
NAVY='#1d3f78'
STRIP_TOP='#15305c'
STRIP_BOTTOM='#0b1b38'
ACCENT='#f39a1e'
ACCENT_LIGHT='#ffc45a'
ACCENT_DARK='#c8650a'
PAPER='#f7f9fc'
INK='#1b2b48'
MUTED='#5a6b85'

# Writers of the picture kinds the menu loads (TGA rows are written top-down and marked so:
# ImageMagick's bottom-up TGA files hold their rows in the wrong order); each takes ImageMagick arguments that make one
# picture and the image name (below System/Image, no extension) or, with '@', a path below the
# data root: tga24 ARGS... NAME, tga32 ARGS... NAME, jpeg ARGS... NAME.
pic_path() {
  local name=${1//\\//}
  case $name in
    @*) echo "$root/${name#@}" ;;
    *) echo "$img/$name" ;;
  esac
}
# Opaque 24-bit true-colour TGA.
tga24() {
  local name=${!#} path
  path=$(pic_path "$name").tga
  mkdir -p "$(dirname "$path")"
  im "${@:1:$#-1}" -alpha off -depth 8 -type TrueColor -compress None -orient TopLeft "tga:$path"
}
# 32-bit TGA with straight (not premultiplied) alpha.
tga32() {
  local name=${!#} path
  path=$(pic_path "$name").tga
  mkdir -p "$(dirname "$path")"
  im "${@:1:$#-1}" -alpha on -depth 8 -type TrueColorAlpha -compress None -orient TopLeft "tga:$path"
}
# Baseline 24-bit JPEG without metadata.
jpeg() {
  local name=${!#} path
  path=$(pic_path "$name").jpg
  mkdir -p "$(dirname "$path")"
  im "${@:1:$#-1}" -alpha off -strip -depth 8 -type TrueColor -interlace None \
    -sampling-factor 2x2 -quality "${JPEG_QUALITY:-88}" "jpeg:$path"
}

# spawn CMD ARGS...: runs a command (or a function) in the background; await waits for every
# spawned one and fails when any failed.
spawned=()
spawn() {
  "$@" &
  spawned+=($!)
}
await() {
  local pid status=0
  for pid in "${spawned[@]}"; do wait "$pid" || status=1; done
  spawned=()
  return $status
}

# Text files of the CD are Windows-1250: cp1250 FILE < UTF-8 text
cp1250() {
  mkdir -p "$(dirname "$1")"
  iconv -f UTF-8 -t CP1250 >"$1"
}

# The CD's stand-in programs: softprog OUT.exe builds softprog.c (a program that leaves a marker
# file in the temporary folder when run) for Windows.
softprog() {
  mkdir -p "$(dirname "$1")"
  i686-w64-mingw32-gcc -std=c99 -Os -s -mwindows -Wall -Wl,--no-insert-timestamp -o "$1" "$tools/democd/softprog.c"
}
