#!/bin/sh
# Sets up, builds everything with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer in build-sanitize/, and runs every test on the
# embedded engine and on a throwaway PostgreSQL cluster, as scripts/test.sh
# does. The first fault a sanitizer sees ends its program, so the test
# fails with the sanitizer's report in its output. Arguments go to ctest
# (-R PATTERN runs some tests only). Exits non-zero when anything fails.
#
# It builds at low priority (nice), so other work on the machine keeps
# moving; the normal build in build/ is not touched.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
. ./scripts/generator.sh
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DETQ_SANITIZE=ON \
  -DETQ_WERROR="${ETQ_WERROR:-OFF}" >/dev/null
nice cmake --build build-sanitize -j "$(nproc)"

# Every program the tests start inherits these. A use of a stack frame
# after its function returned is found only when asked for.
ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS UBSAN_OPTIONS

. ./scripts/pg-test-cluster.sh
trap stop_test_cluster EXIT INT TERM
start_test_cluster
export ETQ_REQUIRE_PG=1
cd build-sanitize
ctest --output-on-failure -j "$(nproc)" "$@"
