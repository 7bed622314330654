# etq_warnings: the compiler warnings of every target of ours (the top
# directory links it to all of them). ETQ_WERROR makes them errors.
option(ETQ_WERROR "Treat compiler warnings as errors" OFF)

add_library(etq_warnings INTERFACE)
target_compile_options(etq_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wpedantic
  $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual>
  $<$<BOOL:${ETQ_WERROR}>:-Werror>)
