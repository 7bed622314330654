#!/bin/sh
# Installs what is missing, then configures and builds in build/: every
# target, or only the TARGETs given.
# ETQ_WERROR=ON in the environment makes every compiler warning an error.
#
#   scripts/build.sh [TARGET...]
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
. ./scripts/generator.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DETQ_WERROR="${ETQ_WERROR:-OFF}" >/dev/null
if [ $# -gt 0 ]; then
  for target in "$@"; do set -- "$@" --target "$target"; shift; done
fi
cmake --build build -j "$(nproc)" "$@"
