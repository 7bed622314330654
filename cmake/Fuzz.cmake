# The fuzz build: every library compiled with libFuzzer's coverage and the
# address and undefined-behaviour sanitizers, so a fault anywhere under a
# target stops it with the input that caused it. The targets themselves
# link libFuzzer's main (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ETQ_FUZZ needs clang (libFuzzer): configure with "
                      "-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()

# Enough optimisation to run fast, line tables for the stack traces, and
# compiles that do not hold up CI.
set(CMAKE_C_FLAGS_FUZZ "-O1 -gline-tables-only")
set(CMAKE_CXX_FLAGS_FUZZ "-O1 -gline-tables-only")

set(ETQ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
add_compile_options(${ETQ_SANITIZERS} -fsanitize=fuzzer-no-link -fno-omit-frame-pointer)
add_link_options(${ETQ_SANITIZERS})
