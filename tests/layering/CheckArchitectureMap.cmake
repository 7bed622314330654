# Holds the floor table of the code map (docs/ARCHITECTURE.md) to
# Layers.cmake: every listed folder in a row "| N | `folder` | ..." with its
# floor's number, and no row for a folder that is on no floor or elsewhere.
#   cmake -DMAP=<ARCHITECTURE.md> -P CheckArchitectureMap.cmake
# With -DSELF_TEST=<dir>, also checks that a map with a wrong row fails.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# The rows the floors call for, "N|folder", in floor order.
function(expected_rows out)
  etq_numbered_folders(folders numbers)
  set(rows "")
  foreach(folder number IN ZIP_LISTS folders numbers)
    list(APPEND rows "${number}|${folder}")
  endforeach()
  set(${out} ${rows} PARENT_SCOPE)
endfunction()

function(map_rows map out)
  file(STRINGS "${map}" lines REGEX "^\\| *[0-9]+ *\\| *`[^`]+`")
  set(rows "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^\\| *([0-9]+) *\\| *`([^`]+)`" _ "${line}")
    list(APPEND rows "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
  endforeach()
  set(${out} ${rows} PARENT_SCOPE)
endfunction()

# Sets `out` to the differences between the map and the floors, one a line.
function(map_differences map out)
  expected_rows(expected)
  map_rows("${map}" found)
  set(differences "")
  foreach(row IN LISTS expected)
    if(NOT row IN_LIST found)
      string(REPLACE "|" " on floor " text "${row}")
      string(REGEX REPLACE "^([0-9]+) on floor (.*)$" "\\2 on floor \\1" text "${text}")
      list(APPEND differences "no row for ${text}")
    endif()
  endforeach()
  foreach(row IN LISTS found)
    if(NOT row IN_LIST expected)
      string(REGEX REPLACE "^([0-9]+)\\|(.*)$" "\\2 on floor \\1" text "${row}")
      list(APPEND differences "a row for ${text}, which Layers.cmake does not have")
    endif()
  endforeach()
  set(${out} "${differences}" PARENT_SCOPE)
endfunction()

if(DEFINED SELF_TEST)
  # A map that moves one folder a floor up and forgets another.
  file(READ "${MAP}" text)
  string(REPLACE "| 3 | `src/export` |" "| 4 | `src/export` |" text "${text}")
  string(REGEX REPLACE "\\| 2 \\| `src/soap` \\|[^\n]*\n" "" text "${text}")
  file(WRITE "${SELF_TEST}/ARCHITECTURE.md" "${text}")
  map_differences("${SELF_TEST}/ARCHITECTURE.md" wrong)
  foreach(expected IN ITEMS "no row for src/export on floor 3" "no row for src/soap on floor 2"
                            "a row for src/export on floor 4")
    string(FIND "${wrong}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "a wrong map passes: '${expected}' not found in:\n${wrong}")
    endif()
  endforeach()
endif()

map_differences("${MAP}" differences)
if(differences)
  list(JOIN differences "\n" listing)
  message(FATAL_ERROR "${MAP} and Layers.cmake differ:\n${listing}")
endif()
message(STATUS "the code map's floors are those of Layers.cmake")
