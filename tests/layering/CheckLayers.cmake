# Fails when a widget-free folder of SOURCE_DIR/src includes a widget header
# (Qt Widgets or Qt Print Support, which needs widgets) or a header of a
# widget folder, or when a folder under src/ is in neither list of
# Layers.cmake. Lists every offence, one a line.
#   cmake -DSOURCE_DIR=<tree> -DWIDGET_HEADER_DIRS=<dir;dir> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

if(NOT IS_DIRECTORY "${SOURCE_DIR}/src")
  message(FATAL_ERROR "no src folder in '${SOURCE_DIR}'")
endif()

# Every header name the widget modules install: <QLineEdit>, <qlineedit.h>...
set(widget_headers "")
foreach(dir IN LISTS WIDGET_HEADER_DIRS)
  if(NOT IS_DIRECTORY "${dir}")
    message(FATAL_ERROR "widget header folder '${dir}' not found")
  endif()
  get_filename_component(module "${dir}" NAME)
  file(GLOB names RELATIVE "${dir}" "${dir}/*")
  list(APPEND widget_headers ${module} ${names})
endforeach()
if(NOT widget_headers)
  message(FATAL_ERROR "no widget header folder given")
endif()
# Qt Widgets keeps forwarding headers for classes that moved to Qt Gui
# (qaction.h); those stay allowed.
foreach(dir IN LISTS WIDGET_HEADER_DIRS)
  get_filename_component(qt_root "${dir}" DIRECTORY)
  file(GLOB allowed RELATIVE "${qt_root}/QtGui" "${qt_root}/QtGui/*")
  file(GLOB allowed_core RELATIVE "${qt_root}/QtCore" "${qt_root}/QtCore/*")
  list(APPEND allowed ${allowed_core})
  if(allowed)
    list(REMOVE_ITEM widget_headers ${allowed})
  endif()
endforeach()
list(TRANSFORM widget_headers TOLOWER)

set(offences "")

file(GLOB top_entries RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*")
foreach(entry IN LISTS top_entries)
  if(IS_DIRECTORY "${SOURCE_DIR}/src/${entry}"
     AND NOT entry IN_LIST ETQ_WIDGET_FREE_FOLDERS AND NOT entry IN_LIST ETQ_WIDGET_FOLDERS)
    list(APPEND offences "src/${entry}: folder in neither list of Layers.cmake")
  endif()
endforeach()

# Whether `path` starts, after the regex `prefix`, with a widget folder.
function(starts_with_widget_folder path prefix out)
  foreach(folder IN LISTS ETQ_WIDGET_FOLDERS)
    if(path MATCHES "^${prefix}${folder}/")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(is_widget_header path out)
  string(TOLOWER "${path}" lower)
  string(REGEX REPLACE "/.*" "" module "${lower}")
  get_filename_component(name "${lower}" NAME)
  if(module IN_LIST widget_headers OR name IN_LIST widget_headers
     OR path MATCHES "^Q[A-Za-z]*(Widget|Dialog)[A-Za-z]*$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

foreach(folder IN LISTS ETQ_WIDGET_FREE_FOLDERS)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/src/${folder}")
    continue()  # not every layer exists in every tree
  endif()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.hpp"
       "${SOURCE_DIR}/src/${folder}/*.cpp" "${SOURCE_DIR}/src/${folder}/*.inl")
  list(SORT files)
  foreach(file IN LISTS files)
    starts_with_widget_folder("${file}" "src/" exempt)
    if(exempt)
      continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(included "${CMAKE_MATCH_1}")
      is_widget_header("${included}" widget)
      # A widget folder's name as the start of an include path.
      starts_with_widget_folder("${included}" "(\\.\\./)*" widget_folder)
      if(widget OR widget_folder)
        list(APPEND offences "${file}: includes ${included}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences)
  list(JOIN offences "\n" listing)
  message(FATAL_ERROR "widget-free layers reach widgets:\n${listing}")
endif()
message(STATUS "no widget-free layer reaches widgets")
