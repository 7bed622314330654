# ETQ_SANITIZE: every target of the project, tests and benchmarks included,
# built with AddressSanitizer (leaks too) and UndefinedBehaviorSanitizer.
# The first fault stops the program, so a test cannot pass over one.
option(ETQ_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ETQ_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ETQ_SANITIZE needs GCC or Clang")
  endif()
  # A double too large for the integer it becomes is undefined too, and
  # the codes of this system travel as doubles.
  set(ETQ_SANITIZERS address,undefined,float-cast-overflow)
  add_compile_options(-fsanitize=${ETQ_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  # The instrumentation makes GCC see values "maybe used uninitialized"
  # where the normal build sees none (inside std::variant, for one), as
  # its manual warns; the normal build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  add_link_options(-fsanitize=${ETQ_SANITIZERS})
endif()
