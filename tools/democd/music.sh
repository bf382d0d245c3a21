#!/bin/bash
# Background music (System/Music/*.wav): three short tunes, 16-bit stereo PCM at 22,050 Hz with
# the canonical 44-byte header, synthesised note by note with sox: a plucked melody over a soft
# chord pad and a plucked bass, with a little reverb.
. "$(dirname "$0")/lib.sh"
mkdir -p "$root/System/Music"
raw=(-R -r 44100 -c 1 -b 16 -e signed-integer)

# semitones NOTE: semitones from A4 (440 Hz): C4 -> -9, F#5 -> 9
semitones() {
  local n=$1 base
  case ${n:0:1} in C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;; G) base=-2 ;; A) base=0 ;; B) base=2 ;; esac
  [ "${n:1:1}" = '#' ] && base=$((base + 1))
  echo $((base + 12 * (${n: -1} - 4)))
}
# track OUT EIGHTH VOICE NOTE:EIGHTHS...: one line of notes; a note "r" rests; "A3+C4+E4" is a chord
track() {
  local out=$1 eighth=$2 voice=$3 i=0 files=() note len dur tones n
  shift 3
  for note in "$@"; do
    len=${note##*:} note=${note%:*}
    dur=$(awk "BEGIN { print $eighth * $len }")
    i=$((i + 1))
    if [ "$note" = r ]; then
      sox -r 44100 -n "${raw[@]}" "$t/n$i.wav" trim 0 "$dur"
    else
      tones=()
      for n in ${note//+/ }; do tones+=("$voice" "%$(semitones "$n")"); done
      sox -r 44100 -c "$((${#tones[@]} / 2))" -n "${raw[@]}" "$t/n$i.wav" synth "$dur" "${tones[@]}" \
        remix - gain -10 fade q 0.01 "$dur" "$(awk "BEGIN { print $dur * 0.4 }")"
    fi
    files+=("$t/n$i.wav")
  done
  sox "${files[@]}" "$out"
  rm -f "${files[@]}"
}
# tune NAME EIGHTH "MELODY" "CHORDS" "BASS"
tune() {
  # shellcheck disable=SC2086
  track "$t/melody.wav" "$2" pluck $3
  # shellcheck disable=SC2086
  track "$t/pad.wav" "$2" sine $4
  # shellcheck disable=SC2086
  track "$t/bass.wav" "$2" pluck $5
  local length
  length=$(soxi -D "$t/melody.wav")
  sox -R -m -v 0.9 "$t/melody.wav" -v 0.22 "$t/pad.wav" -v 0.6 "$t/bass.wav" -r 22050 -c 2 -b 16 \
    -e signed-integer "$root/System/Music/$1.wav" gain -6 reverb 35 50 70 norm -3 fade q 0.05 "$length" 1.2
}

tune 01_Vantora 0.27 \
  "E5:2 G5:2 E5:1 D5:1 C5:2  D5:2 B4:2 G4:2 B4:1 D5:1  C5:2 E5:2 A5:3 G5:1  F5:2 E5:1 D5:1 C5:2 A4:2
   E5:1 F5:1 G5:2 C5:2 G5:2  F5:1 E5:1 D5:2 G4:2 D5:2  C5:2 A4:2 F5:2 E5:1 D5:1  D5:2 B4:2 C5:4" \
  "C4+E4+G4:8 B3+D4+G4:8 A3+C4+E4:8 A3+C4+F4:8 C4+E4+G4:8 B3+D4+G4:8 A3+C4+F4:8 B3+D4+G4:4 C4+E4+G4:4" \
  "C3:4 G2:4 G2:4 D3:4 A2:4 E3:4 F2:4 C3:4 C3:4 G2:4 G2:4 D3:4 F2:4 C3:4 G2:4 C3:4"
tune 02_Nocni_Praha 0.33 \
  "A4:2 C5:2 E5:2 C5:2  F4:2 A4:2 C5:3 A4:1  G4:2 C5:2 E5:2 G5:2  D5:4 B4:2 G4:2
   E5:3 D5:1 C5:2 B4:2  A4:2 C5:2 F5:4  D5:2 B4:2 G4:2 D5:2  E5:4 G#4:2 B4:2  A4:8" \
  "A3+C4+E4:8 F3+A3+C4:8 C4+E4+G4:8 G3+B3+D4:8 A3+C4+E4:8 F3+A3+C4:8 G3+B3+D4:8 E3+G#3+B3:8 A3+C4+E4:8" \
  "A2:8 F2:8 C3:8 G2:8 A2:8 F2:8 G2:8 E2:8 A2:8"
tune 03_Turbo 0.2 \
  "F#5:1 F#5:1 A5:2 F#5:1 E5:1 D5:2  E5:1 E5:1 C#5:2 A4:2 E5:2  D5:1 F#5:1 B5:2 A5:1 F#5:1 D5:2
   G5:2 F#5:1 E5:1 D5:2 B4:2  A4:1 D5:1 F#5:2 A5:2 F#5:2  E5:1 C#5:1 A4:2 E5:2 A5:2
   B5:2 A5:1 G5:1 F#5:2 E5:2  E5:2 C#5:2 D5:4" \
  "D4+F#4+A4:8 C#4+E4+A4:8 B3+D4+F#4:8 B3+D4+G4:8 D4+F#4+A4:8 C#4+E4+A4:8 B3+D4+G4:8 C#4+E4+A4:4 D4+F#4+A4:4" \
  "D3:2 D3:2 A2:2 D3:2 A2:2 A2:2 E3:2 A2:2 B2:2 B2:2 F#2:2 B2:2 G2:2 G2:2 D3:2 G2:2
   D3:2 D3:2 A2:2 D3:2 A2:2 A2:2 E3:2 A2:2 G2:2 G2:2 D3:2 G2:2 A2:2 E2:2 D3:4"
