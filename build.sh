#!/usr/bin/env bash
# Pronova 2004 build driver.
#   ./build.sh run    install what is missing, build, start the program on the shipped data
#   ./build.sh test   install what is missing, build with sanitizers, run the whole test suite
#   ./build.sh bench  install what is missing, build optimised, run the benchmarks
#   ./build.sh fuzz   install what is missing, build the fuzz targets with clang and libFuzzer,
#                     run each for FUZZ_SECONDS (default 60) over a copy of its corpus
#   ./build.sh package  install what is missing, build optimised, make the Debian package
#                     build/release/package/pronova_<version>_<arch>.deb (CPack) and check it
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libssl-dev openssl
  clang libclang-rt-dev
  poppler-utils espeak-ng sox locales
  dpkg-dev desktop-file-utils
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 4)

configure_and_build() {  # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# The fuzz targets, built with clang and libFuzzer into build/fuzz. Each runs over a scratch
# copy of its corpus (new inputs land there, never in the repo) with the given libFuzzer
# options; a crash keeps its input in build/fuzz/findings.
build_fuzzers() {
  CC=clang CXX=clang++ cmake -S "$top" -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPRONOVA_FUZZ=ON -DPRONOVA_TESTS=OFF >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzz_targets
}
run_fuzzers() {  # libFuzzer options...
  local status=0
  mkdir -p build/fuzz/findings
  for f in build/fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    local name=${f##*/fuzz_}
    local work=build/fuzz/corpus/$name
    rm -rf "$work"; mkdir -p "$work"
    echo "fuzz $name $*"
    "$f" "$@" -artifact_prefix=build/fuzz/findings/"$name"- "$work" "$top/fuzz/corpus/$name" \
      2>build/fuzz/"$name".log || { status=1; tail -30 build/fuzz/"$name".log; }
    grep -E '^Done|^#[0-9]+.*DONE' build/fuzz/"$name".log | tail -1 || true
  done
  return $status
}

# The Debian package from the release build, installing into /usr what `cmake --install`
# installs into any prefix; then the check that the desktop entry finds the program, its
# icons and its data in the package.
build_package() {
  configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DPRONOVA_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
  rm -rf build/release/package
  (cd build/release && cpack -B package >/dev/null)
  local deb
  deb=$(ls build/release/package/*.deb)
  echo "package: $deb"
  cmake/check-package.sh "$deb"
}

cmd=${1:-run}
case "$cmd" in
  run)
    install_missing
    configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DPRONOVA_TESTS=OFF
    # The program works in its per-user folder, seeded on first start from the shipped data
    # as the build stages them (data/, the help page and the built reduced-system tables).
    export PRONOVA_SHIPPED_DATA="${PRONOVA_SHIPPED_DATA:-$top/build/release/share/pronova}"
    exec build/release/src/frame/pronova "${@:2}"
    ;;
  test)
    install_missing
    configure_and_build build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRONOVA_SANITIZE=ON -DPRONOVA_TESTS=ON
    export QT_QPA_PLATFORM=offscreen
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir build/asan --output-on-failure -j "$jobs" "${@:2}" | tee build/asan/ctest-summary.log
    build_package
    # A short, repeatable libFuzzer run of every fuzz target over its corpus.
    build_fuzzers
    run_fuzzers -runs=20000 -seed=1
    # The suite's figures once more as the last line, after the fuzzers' output.
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' build/asan/ctest-summary.log | tail -n 1)
    if [ -n "$summary" ]; then
      failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
      total=$(sed -E 's/.* tests failed out of ([0-9]+).*/\1/' <<<"$summary")
      echo "tests: $((total - failed)) passed, $failed failed"
    fi
    ;;
  fuzz)
    install_missing
    build_fuzzers
    run_fuzzers -max_total_time="${FUZZ_SECONDS:-60}"
    ;;
  package)
    install_missing
    build_package
    ;;
  bench)
    install_missing
    configure_and_build build/bench -DCMAKE_BUILD_TYPE=Release -DPRONOVA_TESTS=OFF -DPRONOVA_BENCH=ON
    export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
    for b in build/bench/bench/*/bench_*; do
      [ -x "$b" ] && "$b" "${@:2}"
    done
    ;;
  *)
    echo "usage: $0 run|test|bench|fuzz|package" >&2
    exit 2
    ;;
esac
