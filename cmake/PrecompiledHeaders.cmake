# Precompiled headers: the Qt and standard headers that nearly every file
# of a layer parses, compiled once per kind of target and reused, since a
# widget file spends most of its time in them. Three kinds, by what a
# target links: Qt Core, Qt Gui, Qt Widgets. A target reuses
# the header of its kind (same options and definitions), built by a
# small target of its own. Only Qt's headers: they are what costs.
option(ETQ_PCH "Precompile the common Qt and standard headers" ON)

set(ETQ_PCH_QT <QByteArray> <QList> <QObject> <QString> <QStringList> <QVariant>)
set(ETQ_PCH_WIDGETS ${ETQ_PCH_QT} <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton>
    <QKeyEvent>)

function(etq_pch_host name libraries headers)
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(WRITE ${source} "// The precompiled headers' own translation unit.\n")
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${libraries})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

if(ETQ_PCH)
  etq_pch_host(etq_pch_core Qt6::Core "${ETQ_PCH_QT}")
  etq_pch_host(etq_pch_gui Qt6::Gui "${ETQ_PCH_QT}")
  etq_pch_host(etq_pch_widgets Qt6::Widgets "${ETQ_PCH_WIDGETS}")
endif()

# etq_use_pch(TARGET std|core|gui|widgets); plain C++ files compile fast enough
# without one (and GCC 12 warns falsely about std::string copies in some of
# them when the standard headers come precompiled).
function(etq_use_pch target kind)
  if(ETQ_PCH AND NOT kind STREQUAL "std")
    target_precompile_headers(${target} REUSE_FROM etq_pch_${kind})
  endif()
endfunction()

# Every library and program of ours (targets named etq_*, the programs
# and the tests) takes the header of its kind: widgets when Qt Widgets is
# among what it links, directly or through our libraries; Qt when Qt Core
# or Gui is; else the standard one.
function(etq_links_qt target out)
  etq_link_closure(${target} linked)
  # A header is used only with the Qt modules' definitions it was built
  # with: the kind is the widest module linked.
  set(kind std)
  foreach(item IN LISTS linked)
    if(item MATCHES "^Qt6::(Widgets|PrintSupport)$")
      set(kind widgets)
      break()
    elseif(item STREQUAL "Qt6::Gui")
      set(kind gui)
    elseif(item MATCHES "^Qt6::" AND kind STREQUAL "std")
      set(kind core)
    endif()
  endforeach()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

function(etq_apply_pch directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE" OR
       target MATCHES "^etq_pch_")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    etq_links_qt(${target} kind)
    etq_use_pch(${target} ${kind})
  endforeach()
  get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    etq_apply_pch(${child})
  endforeach()
endfunction()
