#!/usr/bin/env bash
# The layers of the program, checked on the includes and the library links of src/:
#   frame -> ui/<part> -> ui/common -> propagation -> engines -> leaguedata -> platform
# Prints every line that breaks a rule and fails when there is one.
set -u
src=${1:?usage: check_layers.sh SRC_DIR}
cd "$src" || exit 2
status=0
fail() { printf '%s\n' "$1"; shift; printf '  %s\n' "$@"; status=1; }

engines=(platform leaguedata analysis pools betting strategies search net configfile propagation)
existing=()
for e in "${engines[@]}"; do [ -d "$e" ] && existing+=("$e"); done

# Engines include no window, no frame and no Qt header (the Qt implementations of the platform
# layer live in platform/qt).
mapfile -t hits < <(grep -rnE '#include [<"](ui/|frame/|Q[A-Za-z]+[>"/])' "${existing[@]}" \
                      --include='*.h' --include='*.cpp' | grep -v '^platform/qt/')
[ ${#hits[@]} -eq 0 ] || fail "Engines include windows, the frame or Qt:" "${hits[@]}"

# Only the frame includes the frame.
mapfile -t hits < <(grep -rn '#include "frame/' . --include='*.h' --include='*.cpp' | grep -v '^\./frame/')
[ ${#hits[@]} -eq 0 ] || fail "Only src/frame includes frame/:" "${hits[@]}"

# What every window uses includes no part's windows.
if [ -d ui/common ]; then
  mapfile -t hits < <(grep -rn '#include "ui/' ui/common --include='*.h' --include='*.cpp' | grep -v '#include "ui/common/')
  [ ${#hits[@]} -eq 0 ] || fail "ui/common includes a part's windows:" "${hits[@]}"
fi

# No library outside the frame links the frame; ui/common links no part's window library.
mapfile -t hits < <(grep -rn 'pnv_frame' . --include=CMakeLists.txt | grep -v '^\./frame/')
[ ${#hits[@]} -eq 0 ] || fail "Only the program links pnv_frame:" "${hits[@]}"
if [ -f ui/common/CMakeLists.txt ]; then
  mapfile -t hits < <(grep -n 'pnv_ui_' ui/common/CMakeLists.txt | grep -v 'pnv_ui_common')
  [ ${#hits[@]} -eq 0 ] || fail "pnv_ui_common links a part's windows:" "${hits[@]}"
fi

# Engines never end the process.
mapfile -t hits < <(grep -rnE '(std::|::|^|[[:space:](])(exit|_Exit|quick_exit)\(|std::abort\(' "${existing[@]}" \
                      --include='*.h' --include='*.cpp')
[ ${#hits[@]} -eq 0 ] || fail "Engines end the process:" "${hits[@]}"

# The test doubles and test helpers stay out of the program.
mapfile -t hits < <(grep -rnE '#include "[a-z]+/testing/' . --include='*.h' --include='*.cpp' | grep -vE '^\./[a-z]+/testing/')
[ ${#hits[@]} -eq 0 ] || fail "The program includes test support:" "${hits[@]}"

exit $status
