#!/usr/bin/env bash
# Checks a Debian package of the program: its desktop entry is valid, and the program, the
# icons it names and the shipped data the program reads are where the entry and the program
# look for them.
#   cmake/check-package.sh build/release/package/pronova_*.deb
set -euo pipefail
deb=$1
list=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
entry=/usr/share/applications/pronova.desktop
status=0
need() {  # path, what it is
  if ! grep -qxF "$1" <<<"$list"; then
    echo "missing in $deb: $1 ($2)" >&2
    status=1
  fi
}

need "$entry" "desktop entry"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
desktop=$work$entry
if [ -f "$desktop" ]; then
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || status=1
  fi
  exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)
  program=${exec_line%% *}
  case "$program" in
    /*) need "$program" "Exec of the desktop entry" ;;
    *) need "/usr/bin/$program" "Exec of the desktop entry, found on the PATH" ;;
  esac
  icon=$(sed -n 's/^Icon=//p' "$desktop" | head -n 1)
  for size in 16 32 48 64 128 256; do
    need "/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" "Icon of the desktop entry"
  done
fi

# The program reads its shipped data in share/pronova beside its bin/ folder.
data=/usr/share/pronova
for f in giornata.PNV squadrea.PNV Cfg.PNV Strategie.PNV suono.wav help/index.html; do
  need "$data/$f" "shipped data"
done
if ! grep -qE "^$data/tables/[^/]+\.PNV$" <<<"$list"; then
  echo "missing in $deb: $data/tables/*.PNV (reduced-system tables)" >&2
  status=1
fi
if grep -qE '\.stamp$|README' <<<"$list"; then
  echo "build stamps or notes in $deb" >&2
  status=1
fi
[ $status -eq 0 ] && echo "package $deb: desktop entry, program, icons and data in place"
exit $status
