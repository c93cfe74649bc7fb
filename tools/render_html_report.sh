#!/bin/sh
# Renders an HTML report of the program (strategy statistics, strategy search) into a PNG with
# headless Chromium (Debian package chromium), to look at how a browser shows it.
#   tools/render_html_report.sh report.htm [out.png] [width] [height]
set -eu
in=$1
out=${2:-${in%.*}.png}
width=${3:-1200}
height=${4:-1400}
case $in in /*) ;; *) in=$(pwd)/$in ;; esac
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
  --window-size="$width,$height" --screenshot="$out" "file://$in" >/dev/null 2>&1
echo "$out"
