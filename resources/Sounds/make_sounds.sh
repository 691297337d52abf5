#!/bin/sh
# Makes the game's eight sound effects with sox: short, soft, distinct, none longer than a second,
# each normalised to a peak of -3 dBFS so none clips. Run from anywhere: resources/Sounds/make_sounds.sh
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# 44.1 kHz, 16-bit, mono.
gen() { out=$1; shift; sox -R -n -r 44100 -b 16 -c 1 "$out" "$@"; }
finish() { sox -R "$1" -r 44100 -b 16 -c 1 "$2" gain -n -3; }

# USER: the dot is pressed or released: a soft, rounded pop.
gen "$tmp/pop.wav" synth 0.07 sine 900:520 fade q 0.003 0.07 0.06
finish "$tmp/pop.wav" user.wav

# MENU_CLICK: a button is released: a short dry tick.
gen "$tmp/tick_tone.wav" synth 0.035 sine 2600 fade q 0.001 0.035 0.032
gen "$tmp/tick_noise.wav" synth 0.02 whitenoise gain -12 highpass 3000 fade q 0.001 0.02 0.018 pad 0 0.015
sox -R -m "$tmp/tick_tone.wav" "$tmp/tick_noise.wav" "$tmp/tick.wav"
finish "$tmp/tick.wav" menu_click.wav

# CRISTAL: a crystal is collected: a bright two-partial chime with a ringing tail.
gen "$tmp/chime_a.wav" synth 0.55 sine 1568 fade l 0.004 0.55 0.52
gen "$tmp/chime_b.wav" synth 0.55 sine 2349 fade l 0.004 0.4 0.38 gain -5 pad 0 0.15
gen "$tmp/chime_c.wav" synth 0.55 sine 3136 fade l 0.002 0.2 0.19 gain -10 pad 0 0.35
sox -R -m "$tmp/chime_a.wav" "$tmp/chime_b.wav" "$tmp/chime_c.wav" "$tmp/chime.wav"
finish "$tmp/chime.wav" cristal.wav

# EXPLOSION: the dot meets a wall: a low thud with a muffled rumble.
gen "$tmp/thud_tone.wav" synth 0.45 sine 140:42 fade q 0.002 0.45 0.4
gen "$tmp/thud_noise.wav" synth 0.45 brownnoise lowpass 260 fade q 0.002 0.3 0.28 gain -4 pad 0 0.15
sox -R -m "$tmp/thud_tone.wav" "$tmp/thud_noise.wav" "$tmp/thud.wav"
finish "$tmp/thud.wav" explosion.wav

# GAMEOVER: the game-over screen opens: two soft falling notes.
gen "$tmp/over_1.wav" synth 0.26 triangle 587 fade q 0.01 0.26 0.2 lowpass 2500
gen "$tmp/over_2.wav" synth 0.5 triangle 392 fade q 0.01 0.5 0.42 lowpass 2000
sox -R "$tmp/over_1.wav" "$tmp/over_2.wav" "$tmp/over.wav"
finish "$tmp/over.wav" gameover.wav

# MENU_SHOW: the play panels come back: a short airy swell upwards.
gen "$tmp/show_tone.wav" synth 0.3 sine 360:760 fade h 0.08 0.3 0.18 gain -4
gen "$tmp/show_air.wav" synth 0.3 pinknoise bandpass 1800 1.2q fade h 0.1 0.3 0.18 gain -14
sox -R -m "$tmp/show_tone.wav" "$tmp/show_air.wav" "$tmp/show.wav"
finish "$tmp/show.wav" menu_show.wav

# SKIN_SELECT: a skin is put on: two plucked notes going up.
gen "$tmp/pluck_1.wav" synth 0.16 pluck 880 fade q 0.002 0.16 0.1
gen "$tmp/pluck_2.wav" synth 0.3 pluck 1319 fade q 0.002 0.3 0.22
sox -R "$tmp/pluck_1.wav" "$tmp/pluck_2.wav" "$tmp/pluck.wav"
finish "$tmp/pluck.wav" skin_select.wav

# OPEN_BLOCK: a track block is unlocked: a rising tone with its fifth, swelling then fading.
gen "$tmp/rise_a.wav" synth 0.85 sine 330:880 fade h 0.12 0.85 0.3 tremolo 14 25
gen "$tmp/rise_b.wav" synth 0.85 sine 495:1320 fade h 0.2 0.85 0.3 gain -8
sox -R -m "$tmp/rise_a.wav" "$tmp/rise_b.wav" "$tmp/rise.wav"
finish "$tmp/rise.wav" open_block.wav

for f in user menu_click cristal explosion gameover menu_show skin_select open_block; do
  printf '%-12s %5.2f s  peak %s\n' "$f" "$(soxi -D $f.wav)" "$(sox $f.wav -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')"
done
