#!/usr/bin/env bash
# Makes the seven voice files of the reduced-system dictation in data/: one spoken sign group
# each ("uno", "due", "ics", "uno ics", "ics due", "uno due", "uno ics due"), espeak-ng's
# Italian voice, trimmed of leading and trailing silence, 16-bit mono at 22050 Hz.
# The same bytes on every run (no dithering, no comments in the headers). Needs espeak-ng
# and sox.
#   tools/sounds/make_voices.sh           writes data/uno.wav ... data/unoicsdue.wav
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
say() {  # file name, spoken text
  espeak-ng -v it -s 150 -w "$tmp/raw.wav" "$2"
  sox -R -D "$tmp/raw.wav" -r 22050 -b 16 -c 1 --comment "" "$top/data/$1" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pad 0 0.05
  echo "wrote $top/data/$1"
}
say uno.wav "uno"
say due.wav "due"
say ics.wav "ics"
say unoics.wav "uno, ics"
say icsdue.wav "ics, due"
say unodue.wav "uno, due"
say unoicsdue.wav "uno, ics, due"
