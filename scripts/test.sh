#!/bin/sh
# Sets up, builds and runs every test, on the embedded engine and on a
# throwaway PostgreSQL cluster. Exits non-zero when anything fails.
#
#   scripts/test.sh [--quick] [CTEST ARGUMENTS]
#
# --quick runs what needs no server and no package build (the labels
# "postgres" and "install" left out), without starting a cluster.
set -eu
cd "$(dirname "$0")/.."
quick=false
if [ "${1:-}" = "--quick" ]; then
  quick=true
  shift
fi
./scripts/build.sh
./scripts/check-format.sh
if $quick; then
  cd build
  env -u ETQ_TEST_PG -u ETQ_REQUIRE_PG ctest --output-on-failure -j "$(nproc)" \
    -LE 'postgres|install' "$@"
  exit
fi
. ./scripts/pg-test-cluster.sh
trap stop_test_cluster EXIT INT TERM
start_test_cluster
export ETQ_REQUIRE_PG=1
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
