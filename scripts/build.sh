#!/bin/sh
# Installs what is missing, then configures and builds everything in build/.
# ETQ_WERROR=ON in the environment makes every compiler warning an error.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DETQ_WERROR="${ETQ_WERROR:-OFF}" >/dev/null
cmake --build build -j "$(nproc)"
