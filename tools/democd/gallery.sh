#!/bin/bash
# The picture gallery's set 1: System/Image/Viewer/Set_01/Large/001-010.jpg (24-bit JPEG pictures
# from 320 x 240 to 1600 x 1200, landscapes and skies grown from seeded fractals) and their
# thumbnails Thumb/001-010.jpg (at most 120 x 120, a light border), all made in parallel.
. "$(dirname "$0")/lib.sh"
set_dir='Viewer\Set_01'

# ridge W H LEVEL ROUGHNESS SEED OUT: a mask, white below a fractal skyline at LEVEL % height.
ridge() {
  local w=$1 h=$2
  im -seed "$5" -size "$((w / $4))x$((h / $4 / 6 + 2))" plasma:fractal -colorspace gray -blur 0x0.7 \
    -resize "${w}x${h}!" "$6.p.miff"
  im -size "${w}x${h}" gradient:white-black "$6.p.miff" -compose Mathematics \
    -define compose:args=0,0.5,1,-0.25 -composite -threshold "$3%" -negate -blur 0x0.6 "$6"
}
# hills W H SEED MASK TOP BOTTOM OUT: a layer in a vertical gradient with a fractal texture.
hills() {
  im -size "${1}x${2}" gradient:"$5-$6" \
    \( -seed "$3" -size "$(($1 / 4))x$(($2 / 4))" plasma:fractal -colorspace gray -resize "${1}x${2}!" \
       -level 20%,80% -evaluate multiply 0.5 -evaluate add 25% \) -compose overlay -composite \
    "$4" -alpha off -compose copy_opacity -composite "$7"
}
# landscape OUT W H SEED SKY-TOP SKY-HORIZON SUN-X SUN-Y SUN FAR MID NEAR DARK WATER CLOUDS
landscape() {
  local out=$1 w=$2 h=$3 s=$4 p=$t/$4 r
  r=$((w * 2 / 3))
  im -size "${w}x$((h * 7 / 10))" gradient:"$5-$6" -background "$6" -gravity north -extent "${w}x${h}" \
    \( -size "${r}x${r}" radial-gradient:"$9-none" \) -gravity northwest -geometry "+$(($7 - r / 2))+$(($8 - r / 2))" \
    -compose screen -composite \
    \( -size "$((h / 9))x$((h / 9))" radial-gradient:'#fffbe8-#fffbe800' \) \
    -geometry "+$(($7 - h / 18))+$(($8 - h / 18))" -compose over -composite "$p.sky.miff"
  im -seed "$((s + 7))" -size "$((w / 8))x$((h / 16))" plasma:fractal -colorspace gray -resize "${w}x${h}!" \
    -blur 0x3 -level 55%,90% -evaluate multiply "${15}" "$p.c.miff"
  im -size "${w}x${h}" xc:white "$p.c.miff" -alpha off -compose copy_opacity -composite \
    \( -size "${w}x${h}" gradient:white-black -level 40%,100% \) -compose dst_in -composite "$p.clouds.miff"
  ridge "$w" "$h" 62 8 "$((s + 1))" "$p.m1.miff"
  hills "$w" "$h" "$((s + 4))" "$p.m1.miff" "${10}" "${10}" "$p.l1.miff"
  ridge "$w" "$h" 50 5 "$((s + 2))" "$p.m2.miff"
  hills "$w" "$h" "$((s + 5))" "$p.m2.miff" "${11}" "${12}" "$p.l2.miff"
  ridge "$w" "$h" 36 3 "$((s + 3))" "$p.m3.miff"
  hills "$w" "$h" "$((s + 6))" "$p.m3.miff" "${12}" "${13}" "$p.l3.miff"
  im "$p.sky.miff" "$p.clouds.miff" -compose over -composite "$p.l1.miff" -composite "$p.l2.miff" -composite \
    "$p.l3.miff" -composite "$p.land.miff"
  if [ "${14}" = water ]; then
    local line=$((h * 68 / 100))
    im "$p.land.miff" -crop "${w}x${line}+0+0" +repage "$p.top.miff"
    im "$p.top.miff" -flip -crop "${w}x$((h - line))+0+0" +repage -resize 20%x100% -resize "${w}x$((h - line))!" \
      -fill '#1a4a6a' -colorize 35% \( -size "${w}x$((h - line))" gradient:'#ffffff30-#00000070' \) \
      -compose over -composite \
      \( -size "${w}x$((h - line))" xc:none -fill '#ffffff18' \
         -draw "line 0,3 $w,3" -draw "line 0,9 $w,9" -draw "line 0,19 $w,19" -draw "line 0,34 $w,34" \) \
      -composite "$p.water.miff"
    im "$p.top.miff" "$p.water.miff" -append "$p.land.miff"
  fi
  im "$p.land.miff" -seed "$((s + 9))" -attenuate 0.2 +noise Gaussian "$out"
}
# stars W H SEED OUT: a black sky with scattered stars of a few sizes.
stars() {
  im -size "${1}x${2}" xc:black -seed "$3" +noise Random -colorspace gray -threshold 99.6% \
    \( +clone -morphology dilate disk:1 -blur 0x0.8 -auto-level -evaluate multiply 0.7 \) -compose lighten -composite "$4"
}
# aurora OUT W H SEED: a night sky with stars and green curtains of light over a dark ridge.
aurora() {
  local out=$1 w=$2 h=$3 s=$4 p=$t/$4
  stars "$w" "$h" "$s" "$p.stars.miff"
  im -seed "$((s + 1))" -size "$((w / 12))x3" plasma:fractal -colorspace gray -auto-level -resize "${w}x$((h * 3 / 4))!" \
    -blur 0x1.5 -level 30%,85% \
    \( -size "${w}x$((h * 3 / 4))" gradient:black-white -level 0%,40% \
       \( -size "${w}x$((h / 4))" gradient:white-black \) -gravity south -compose multiply -composite \) \
    -compose multiply -composite -compose over -background black -gravity north -extent "${w}x${h}" "$p.a.miff"
  ridge "$w" "$h" 26 4 "$((s + 2))" "$p.m.miff"
  im -size "${w}x${h}" gradient:'#02040c-#0d2436' "$p.stars.miff" -compose screen -composite \
    \( -size "${w}x${h}" gradient:'#b0ffd0-#20c070' "$p.a.miff" -alpha off -compose copy_opacity -composite \) \
    -compose over -composite \
    \( -size "${w}x${h}" xc:'#03060a' "$p.m.miff" -alpha off -compose copy_opacity -composite \) -compose over -composite \
    -seed "$((s + 3))" -attenuate 0.15 +noise Gaussian "$out"
}
# planet OUT W H SEED: a banded planet lit from the upper left, with a ring, among the stars.
planet() {
  local out=$1 w=$2 h=$3 s=$4 p=$t/$4 d l cx cy
  d=$((h * 55 / 100)) l=$((d * 16 / 10)) cx=$((w / 2 + 30)) cy=$((h / 2))
  stars "$w" "$h" "$s" "$p.stars.miff"
  im -seed "$((s + 1))" -size "4x$((d / 5))" plasma:fractal -resize "${d}x${d}!" -blur 0x1.5 \
    -modulate 100,55 -fill '#d09050' -colorize 40% \
    \( -size "${l}x${l}" radial-gradient:white-black -crop "${d}x${d}+$((l / 2 - d * 3 / 10))+$((l / 2 - d * 3 / 10))" \
       +repage -level 0%,75% \) -compose multiply -composite \
    \( -size "${d}x${d}" xc:black -fill white -draw "circle $((d / 2)),$((d / 2)) $((d / 2)),1" \) \
    -alpha off -compose copy_opacity -composite "$p.ball.miff"
  local ring=(-fill none -stroke '#e8d2a8a0' -strokewidth 4)
  im "$p.stars.miff" "${ring[@]}" -draw "ellipse $cx,$cy $((d * 85 / 100)),$((d / 8)) 180,360" \
    "$p.ball.miff" -geometry "+$((cx - d / 2))+$((cy - d / 2))" -compose over -composite \
    "${ring[@]}" -draw "ellipse $cx,$cy $((d * 85 / 100)),$((d / 8)) 0,180" \
    -seed "$((s + 2))" -attenuate 0.15 +noise Gaussian "$out"
}
# swirl OUT W H SEED: an abstract picture of twisted fractal colour.
swirl() {
  im -seed "$4" -size "$(($2 / 4))x$(($3 / 4))" plasma:'#ff6a00-#2040ff' -resize "${2}x${3}!" -blur 0x2 \
    -swirl 300 -modulate 110,140 -seed "$(($4 + 1))" -attenuate 0.1 +noise Gaussian "$1"
}
# wizard OUT: ImageMagick's own picture of a wizard (480 x 640).
wizard() { im wizard: "$1"; }

# The set: number, maker and its arguments (output first).
pictures=(
  "001 landscape 1024 768 11 #3d6fb4 #f6c88a 700 420 #ffd27a #8f9fc2 #4d6b5c #243d2a #0c1a0c water 0.55"
  "002 landscape 800 600 21 #5b8fd0 #dfe9f2 200 260 #fff6d8 #a9b8d6 #6f8f7f #3b5e3a #14240f none 0.7"
  "003 wizard"
  "004 aurora 1280 800 31"
  "005 landscape 1600 1200 41 #3b2a5c #ff9a4a 820 700 #ffb36a #7a5a8a #4a3a5a #2a1f35 #0d0a14 water 0.35"
  "006 landscape 640 480 51 #9fb4b0 #e4ece6 480 200 #ffffff #c2d0c8 #8fa89a #5d7a66 #2b3f30 none 0.3"
  "007 planet 900 900 61"
  "008 landscape 1024 640 71 #6f9ad6 #f2e0b8 260 300 #ffe9b0 #b8a890 #c0762a #8a3f16 #3a1a08 none 0.6"
  "009 swirl 400 300 81"
  "010 landscape 320 240 91 #050a1e #1c2a50 240 60 #c8d4ff #2a3558 #1a2440 #0e1528 #05080f water 0.25"
)
# picture NUMBER MAKER ARGS...: the picture and its thumbnail.
picture() {
  local n=$1 maker=$2
  shift 2
  "$maker" "$t/$n.miff" "$@"
  jpeg "$t/$n.miff" "$set_dir\\Large\\$n"
  # The thumbnail: the picture at most 116 x 116 inside a 2-pixel light border.
  jpeg "$t/$n.miff" -resize 116x116 -bordercolor '#f4f1ea' -border 2 "$set_dir\\Thumb\\$n"
}
mkdir -p "$img/Viewer/Set_01/Large" "$img/Viewer/Set_01/Thumb"
for p in "${pictures[@]}"; do
  # shellcheck disable=SC2086
  spawn picture $p
done
await
