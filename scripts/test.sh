#!/bin/sh
# Sets up, builds and runs every test, on the embedded engine and on a
# throwaway PostgreSQL cluster. Exits non-zero when anything fails.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
./scripts/check-format.sh
. ./scripts/pg-test-cluster.sh
trap stop_test_cluster EXIT INT TERM
start_test_cluster
export ETQ_REQUIRE_PG=1
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
