# Runs CheckLayers.cmake on a tree that breaks each rule once next to files
# that keep them, and expects exactly the offending files to be named.
#   cmake -DWORK_DIR=<empty dir> -DCHECK=<CheckLayers.cmake>
#         -DWIDGET_HEADER_DIRS=<dir;dir> -P CheckLayersSelfTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")

function(source path text)
  file(WRITE "${WORK_DIR}/${path}" "${text}\n")
endfunction()

set(offending
  "src/engine/ClassHeader.cpp:<QWidget>"
  "src/text/FormsHeader.h:\"forms/NumEdit.h\""
  "src/export/ModulePath.cpp:<QtWidgets/QLineEdit>"
  "src/report/xlsx/LowerCase.cpp:<qmessagebox.h>"
  "src/soap/Relative.cpp:\"../search/LookupDialog.h\""
  "src/services/PrintSupport.cpp:<QPrinter>"
  "src/data/AppHeader.cpp:\"app/Messages.h\""
  "src/base/WindowFolder.h:\"export/window/ExpotarEtiquetasSisAtak.h\""
)
foreach(entry IN LISTS offending)
  string(REGEX MATCH "^[^:]+" path "${entry}")
  string(REGEX REPLACE "^[^:]+:" "" included "${entry}")
  source("${path}" "#include <string>\n  #  include ${included}")
endforeach()

set(keeping
  src/engine/CoreOnly.cpp
  src/export/window/Window.cpp
  src/report/viewer/Viewer.cpp
  src/forms/Form.cpp
)
source(src/engine/CoreOnly.cpp
       "#include <QString>\n#include <qaction.h>\n#include \"text/FormatFloat.h\"")
source(src/export/window/Window.cpp "#include <QWidget>\n#include \"forms/NumEdit.h\"")
source(src/report/viewer/Viewer.cpp "#include <QDialog>")
source(src/forms/Form.cpp "#include <QtWidgets>")
file(MAKE_DIRECTORY "${WORK_DIR}/src/unplaced")

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} "-DWIDGET_HEADER_DIRS=${WIDGET_HEADER_DIRS}"
          -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(failures "")
if(result EQUAL 0)
  list(APPEND failures "the check passed a tree with offences")
endif()
foreach(entry IN LISTS offending)
  string(REGEX MATCH "^[^:]+" path "${entry}")
  string(FIND "${output}" "${path}: includes" at)
  if(at EQUAL -1)
    list(APPEND failures "not named: ${path}")
  endif()
endforeach()
string(FIND "${output}" "src/unplaced: folder in neither list" at)
if(at EQUAL -1)
  list(APPEND failures "not named: the unplaced folder")
endif()
foreach(path IN LISTS keeping)
  string(FIND "${output}" "${path}" at)
  if(NOT at EQUAL -1)
    list(APPEND failures "named though it keeps the rules: ${path}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" listing)
  message(FATAL_ERROR "${listing}\n--- the check said:\n${output}")
endif()
