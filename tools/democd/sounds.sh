#!/bin/bash
# The click sounds (System/Sound/Click.wav on a click, Text.wav on hovering): short 16-bit
# stereo PCM tones at 44,100 Hz with the canonical 44-byte header, made by sox.
. "$(dirname "$0")/lib.sh"
mkdir -p "$root/System/Sound"
wav=(-R -n -r 44100 -c 2 -b 16 -e signed-integer)
# A soft wooden tick: a falling tone under a quick fade.
sox "${wav[@]}" "$root/System/Sound/Click.wav" synth 0.045 sine 2100:900 sine 3100:1500 \
  fade q 0.001 0.045 0.04 gain -9
# A light two-note chime for hovering.
sox "${wav[@]}" "$root/System/Sound/Text.wav" synth 0.11 sine 1318.5 sine 1975.5 \
  fade h 0.004 0.11 0.09 gain -16
