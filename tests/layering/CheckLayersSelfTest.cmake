# Runs CheckLayers.cmake on a small tree that keeps every rule, which must
# pass; then on the same tree with each rule broken next to the keepers, which
# must fail naming exactly the offences, each once with its reason. Without
# links to read it fails rather than pass on includes alone.
#   cmake -DWORK_DIR=<empty dir> -DCHECK=<CheckLayers.cmake>
#         -DWIDGET_HEADER_DIRS=<dir;dir> -P CheckLayersSelfTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
set(links_file "${WORK_DIR}/links.txt")

# "file|include": includes that keep the floors.
set(keeping_includes
  "src/export/Exporter.cpp|\"engine/Database.h\""          # a floor down
  "src/export/Exporter.cpp|<QString>"
  "src/export/Exporter.cpp|\"layoutdoc/Doc.h\""            # its own part, next to it
  "src/engine/CoreOnly.cpp|<qaction.h>"                    # a Gui class Widgets forwards
  "src/engine/CoreOnly.cpp|\"base/Errors.h\""
  "src/engine/Drivers.cpp|\"engine/sqlite/SqliteConnection.h\""  # the engine picks a driver
  "src/engine/Drivers.cpp|\"engine/oracle/Decimal.h\""     # its own part, listed apart
  "src/engine/sqlite/SqliteConnection.cpp|\"engine/sqlite/SqliteHandles.h\""
  "src/report/Report.cpp|\"report/pdf/PdfWriter.h\""       # a part not listed
  "src/report/pdf/PdfWriter.cpp|\"report/Report.h\""       # ...is its folder's
  "src/report/pdf/PdfWriter.cpp|\"../Band.h\""
  "src/services/compiler/Main.cpp|\"../../soap/Registry.h\""
  "src/export_window/Window.cpp|<QWidget>"
  "src/export_window/Window.cpp|\"forms/NumEdit.h\""
  "src/report_viewer/Viewer.cpp|<QDialog>"
  "src/forms/Form.cpp|<QtWidgets>"
  "apps/etiquetas/main.cpp|\"Arguments.h\""                # no folder: not placed by path
  "apps/etiquetas/main.cpp|<sys/types.h>"
  "apps/etiquetas/main.cpp|\"etiquetas/etiquetas.h\""      # the public header, not in src/
  "apps/etiquetas/main.cpp|\"export/Exporter.h\""
  "apps/etiquetas-host/main.cpp|<QApplication>"
  "apps/etiquetas-host/main.cpp|\"host/Module.h\""
)
# "file|include|why": includes that break them, and the reason to be named.
set(offending_includes
  "src/text/FormsHeader.h|\"forms/NumEdit.h\"|src/forms on floor 6 widgets is above src/text on floor 3 cores"
  "src/data/AppHeader.cpp|\"app/Messages.h\"|src/app on floor 5 app is above src/data on floor 4 composed"
  "src/base/WindowFolder.hpp|\"export_window/ExportWindow.h\"|is above src/base"
  "src/export/Angle.cpp|<search/SearchDialog.h>|src/search on floor 7 search is above"
  "src/base/Config.h.in|\"engine/Query.h\"|src/engine on floor 2 engine is above src/base on floor 1 base"
  "src/text/Sideways.cpp|\"export/Exporter.h\"|src/export on floor 3 cores is beside src/text on floor 3 cores"
  "src/engine/oracle/Back.cpp|\"engine/Value.h\"|src/engine on floor 2 engine is beside src/engine/oracle on floor 2 engine"
  "src/soap/Beside.inl|\"engine/Query.h\"|is beside src/soap"
  "src/soap/Relative.cpp|\"../search/LookupDialog.h\"|src/search on floor 7 search is above src/soap"
  "src/report/pdf/Deep.cpp|\"../../xlsx/Sheet.h\"|src/xlsx on floor 3 cores is beside src/report on floor 3 cores"
  "src/data/Driver.cpp|\"engine/sqlite/SqliteConnection.h\"|src/engine/sqlite is private to src/engine"
  "apps/etiquetas/Schema.cpp|\"engine/postgres/PgSchema.h\"|src/engine/postgres is private to src/engine"
  "src/engine/ClassHeader.cpp|<QWidget>|a widget header in widget-free src/engine"
  "src/export/ModulePath.cpp|<QtWidgets/QLineEdit>|a widget header in widget-free src/export"
  "src/xlsx/LowerCase.cpp|<qmessagebox.h>|a widget header in widget-free src/xlsx"
  "src/services/contracts/PrintSupport.cpp|<QPrinter>|a widget header in widget-free src/services"
  "apps/common/Output.cpp|<QApplication>|a widget header in widget-free apps/common"
  "apps/etiquetas/Print.cpp|\"print/PrintForm.h\"|widget folder src/print in widget-free apps/etiquetas"
)
# "target's folder|target|linked folder|linked item".
set(keeping_links
  "src/export_window|etq_export_window|src/print|etq_print"
  "src/engine|etq_engine|src/engine/oracle|etq_oracle"
  "src/services/compiler|contracts_compiler|src/services|etq_contract_data"
  "src/host|etiquetas_module|src/host|etq_host"
  "src/export|etq_export|-|Qt6::Core"
  "src/forms|etq_forms|-|Qt6::PrintSupport"
  "apps/etiquetas|etiquetas|src/layoutdoc|etq_layoutdoc"
  "apps/etiquetas-host|etiquetas-host|-|Qt6::Widgets"
)
# The same, and the reason to be named.
set(offending_links
  "src/export|etq_export|src/search|etq_search|src/search on floor 7 search is above src/export on floor 3 cores"
  "src/text|etq_text|src/export|etq_export|src/export on floor 3 cores is beside src/text on floor 3 cores"
  "src/engine/oracle|etq_oracle|src/engine|etq_engine|src/engine on floor 2 engine is beside src/engine/oracle"
  "src/data|etq_data|src/engine/sqlite|etq_sqlite|src/engine/sqlite is private to src/engine"
  "apps/etiquetas|etiquetas|-|Qt6::Widgets|Qt's widgets in widget-free apps/etiquetas"
  "apps/common|etq_cli|-|Qt6::PrintSupport|Qt's widgets in widget-free apps/common"
  "src/data|etq_data|-|Qt6::OpenGLWidgets|Qt's widgets in widget-free src/data"
  "apps/etiquetas|etiquetas|src/print|etq_print|widget folder src/print in widget-free apps/etiquetas"
  "src/unplaced|etq_unplaced|src/base|etq_base|src/unplaced is on no floor"
  "src/host|etq_host|tools/gen|etq_gen|tools/gen is on no floor"
)

# Lines the check is to name: each starts with a prefix and holds a reason.
set(expected_prefixes "")
set(expected_reasons "")
macro(expect prefix reason)
  list(APPEND expected_prefixes "${prefix}")
  list(APPEND expected_reasons "${reason}")
endmacro()

function(write_includes table)
  foreach(entry IN LISTS ${table})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 path)
    list(GET fields 1 included)
    file(APPEND "${WORK_DIR}/${path}" "#include <string>\n  #  include ${included}\n")
  endforeach()
endfunction()

function(write_links table)
  foreach(entry IN LISTS ${table})
    string(REGEX MATCH "^[^|]*\\|[^|]*\\|[^|]*\\|[^|]*" link "${entry}")
    file(APPEND "${links_file}" "${link}\n")
  endforeach()
endfunction()

# The offence lines the check printed (before its closing error), and whether
# it passed.
function(run_check out_passed out_lines)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} "-DWIDGET_HEADER_DIRS=${WIDGET_HEADER_DIRS}"
            -DLINKS_FILE=${links_file} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "CMake Error.*" "" listing "${output}")
  string(REGEX REPLACE "(^|\n)-- [^\n]*" "" listing "${listing}")
  string(STRIP "${listing}" listing)
  string(REPLACE "\n" ";" lines "${listing}")
  set(${out_lines} "${lines}" PARENT_SCOPE)
  if(result EQUAL 0)
    set(${out_passed} TRUE PARENT_SCOPE)
  else()
    set(${out_passed} FALSE PARENT_SCOPE)
  endif()
  set(check_output "${output}" PARENT_SCOPE)
endfunction()

set(failures "")

# A tree that keeps every rule passes.
write_includes(keeping_includes)
file(WRITE "${WORK_DIR}/src/export/layoutdoc/Doc.h" "")
write_links(keeping_links)
run_check(passed lines)
if(NOT passed OR lines)
  list(APPEND failures "the check failed a tree that keeps the floors:\n${check_output}")
endif()

# Without links to read, the check fails instead of passing on includes alone.
file(WRITE "${links_file}" "")
run_check(passed lines)
if(passed)
  list(APPEND failures "the check passed with an empty links file")
endif()
file(REMOVE "${links_file}")
run_check(passed lines)
if(passed)
  list(APPEND failures "the check passed without a links file")
endif()
write_links(keeping_links)

# Each broken rule is named once, with its reason, and nothing else is.
write_includes(offending_includes)
write_links(offending_links)
file(APPEND "${links_file}" "src/export|etq_export\n")
file(WRITE "${WORK_DIR}/src/unplaced/Anything.cpp" "#include <QWidget>\n")
file(MAKE_DIRECTORY "${WORK_DIR}/apps/tools")
foreach(entry IN LISTS offending_includes)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 path)
  list(GET fields 1 included)
  list(GET fields 2 reason)
  expect("${path}: includes ${included} (" "${reason}")
endforeach()
foreach(entry IN LISTS offending_links)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 folder)
  list(GET fields 1 target)
  list(GET fields 3 item)
  list(GET fields 4 reason)
  expect("${folder}: ${target} links ${item} (" "${reason}")
endforeach()
expect("${links_file}:" "'src/export|etq_export' is not folder|target|folder|item")
expect("src/unplaced: " "folder on no floor")
expect("apps/tools: " "folder on no floor")

run_check(passed lines)
if(passed)
  list(APPEND failures "the check passed a tree with offences")
endif()
set(named_lines "")
list(LENGTH expected_prefixes count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET expected_prefixes ${index} prefix)
  list(GET expected_reasons ${index} reason)
  set(matches 0)
  foreach(line IN LISTS lines)
    string(FIND "${line}" "${prefix}" at)
    string(FIND "${line}" "${reason}" reason_at)
    if(at EQUAL 0 AND NOT reason_at EQUAL -1)
      math(EXPR matches "${matches} + 1")
      list(APPEND named_lines "${line}")
    endif()
  endforeach()
  if(NOT matches EQUAL 1)
    list(APPEND failures "named ${matches} times instead of once: ${prefix}...${reason}")
  endif()
endforeach()
foreach(line IN LISTS lines)
  if(NOT line IN_LIST named_lines)
    list(APPEND failures "named though not expected: ${line}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" listing)
  message(FATAL_ERROR "${listing}\n--- the check said last:\n${check_output}")
endif()
