#!/bin/sh
# Builds and runs the benchmarks (ratios against baselines of the same run),
# on the embedded engine and on a throwaway PostgreSQL cluster.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh benches
. ./scripts/pg-test-cluster.sh
trap stop_test_cluster EXIT INT TERM
ETQ_PG_PORT=54339 start_test_cluster
./build/bench/export_bench --pg "$ETQ_TEST_PG" "$@"
echo
./build/bench/boxlist_bench --pg "$ETQ_TEST_PG"
./build/bench/demo_bench
echo
QT_QPA_PLATFORM=offscreen ./build/bench/search_bench
echo
QT_QPA_PLATFORM=offscreen ./build/bench/report_bench
QT_QPA_PLATFORM=offscreen ./build/bench/report_bench --pg "$ETQ_TEST_PG"
echo
QT_QPA_PLATFORM=offscreen ./build/bench/contracts_bench
