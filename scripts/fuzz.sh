#!/bin/sh
# Builds the fuzz targets (build-fuzz/: clang, libFuzzer, ASan and UBSan)
# and runs each for SECONDS (default 60) from a copy of its seed corpus,
# fuzz/corpus/TARGET/, so the repository's seeds stay as they are.
#
#   scripts/fuzz.sh [SECONDS]
#   ETQ_FUZZ_TARGETS="sql redaction" scripts/fuzz.sh 30    # some targets only
#
# Fails when a target finds a fault: the input that shows it is kept in
# build-fuzz/findings/TARGET/ and the script prints the command that
# replays it. Each target's log and grown corpus are in build-fuzz/runs/.
# ETQ_WERROR=ON in the environment makes compiler warnings errors, as in
# scripts/build.sh.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
case "$seconds" in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac

./scripts/setup.sh --fuzz
cc=$(command -v clang-14 || command -v clang)
cxx=$(command -v clang++-14 || command -v clang++)
launcher=""
if command -v ccache >/dev/null; then
  launcher="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
# A folder configured with another compiler would lose these settings.
if [ -f build-fuzz/CMakeCache.txt ] &&
  ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$cxx" build-fuzz/CMakeCache.txt; then
  rm -f build-fuzz/CMakeCache.txt
fi
. ./scripts/generator.sh
# shellcheck disable=SC2086
cmake -S . -B build-fuzz -DETQ_FUZZ=ON -DCMAKE_BUILD_TYPE=Fuzz -DETQ_WERROR="${ETQ_WERROR:-OFF}" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" $launcher >/dev/null
nice cmake --build build-fuzz -j "$(nproc)" --target fuzz

targets=${ETQ_FUZZ_TARGETS:-$(ls fuzz/corpus)}
failed=""
for t in $targets; do
  binary=build-fuzz/fuzz/fuzz_$t
  if [ ! -x "$binary" ]; then
    echo "fuzz: no target $t" >&2
    exit 2
  fi
  run=build-fuzz/runs/$t
  findings=build-fuzz/findings/$t
  rm -rf "$run"
  mkdir -p "$run/corpus" "$findings"
  cp fuzz/corpus/"$t"/* "$run/corpus/"
  if nice "$binary" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$run/corpus" >"$run/log" 2>&1; then
    outcome="no finding"
  else
    outcome="FOUND A FAULT"
    failed="$failed $t"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log")
  last=$(grep -E '^#[0-9]+' "$run/log" | tail -n 1)
  cov=$(echo "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
  echo "fuzz_$t: ${runs:-0} runs in ${seconds}s, cov ${cov:-?}, ft ${ft:-?}, corpus $(ls "$run/corpus" | wc -l): $outcome"
  if [ "$outcome" != "no finding" ]; then
    grep -E 'fuzz finding|ERROR: |runtime error|SUMMARY' "$run/log" | head -n 5 | sed 's/^/    /'
    for input in $(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$run/log"); do
      echo "    input: $input"
      echo "    replay: $binary $input"
    done
    echo "    log: $run/log"
  fi
done

if [ -n "$failed" ]; then
  echo "fuzz: faults found by:$failed (a fixed fault becomes a test of the regular suite)" >&2
  exit 1
fi
