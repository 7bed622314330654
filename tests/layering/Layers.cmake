# The floors of the source tree, from the ground up. A folder may use
# (include, link) what is on a lower floor, and itself and its own
# sub-folders; nothing beside it on its floor and nothing above, so that each
# floor builds and tests without the ones over it. A folder not listed belongs
# to its nearest listed ancestor (src/report/pdf is src/report's). Every
# folder directly under src/ or apps/ is listed, so each is placed on purpose.
set(ETQ_FLOORS base engine cores composed app widgets search print windows host common programs)

set(ETQ_FLOOR_base src/base)
# The engine with the server's own text, number and date functions (a target
# of their own: the cores use them without a database), and the SOAP run time.
set(ETQ_FLOOR_engine src/engine src/engine/oracle src/soap)
# Each core stands on the engine alone; report/pdf is the report's, and
# services/compiler and services/contracts are the services'.
set(ETQ_FLOOR_cores src/text src/export src/report src/xlsx src/services src/demo)
# What puts cores together: the data module (its installation settings hold
# the export's), the box list, the layout documents.
set(ETQ_FLOOR_composed src/data src/boxlist src/layoutdoc)
# Widgets from here up: the application object first, then what it shows.
set(ETQ_FLOOR_app src/app)
set(ETQ_FLOOR_widgets src/forms src/report_viewer)
set(ETQ_FLOOR_search src/search)
set(ETQ_FLOOR_print src/print)
set(ETQ_FLOOR_windows src/errors src/export_window)
set(ETQ_FLOOR_host src/host)
set(ETQ_FLOOR_common apps/common)
set(ETQ_FLOOR_programs apps/etiquetas apps/etiquetas-host)

# The database drivers: only the engine picks one, everything else goes
# through its Database, so a driver changes without its users noticing.
# Each is private to the folder that holds it.
set(ETQ_PRIVATE_FOLDERS src/engine/sqlite src/engine/postgres)

# No widget header, no widget folder, no widget module here: the command line
# (apps/etiquetas) runs where there is no display, and links all of these.
set(ETQ_WIDGET_FREE_FOLDERS
  ${ETQ_FLOOR_base} ${ETQ_FLOOR_engine} ${ETQ_FLOOR_cores} ${ETQ_FLOOR_composed}
  apps/common apps/etiquetas)

# Every listed folder and the number of its floor (1 is the ground), as two
# lists in the same order.
function(etq_numbered_folders out_folders out_numbers)
  set(folders "")
  set(numbers "")
  set(number 0)
  foreach(floor IN LISTS ETQ_FLOORS)
    math(EXPR number "${number} + 1")
    foreach(folder IN LISTS ETQ_FLOOR_${floor})
      list(APPEND folders ${folder})
      list(APPEND numbers ${number})
    endforeach()
  endforeach()
  set(${out_folders} ${folders} PARENT_SCOPE)
  set(${out_numbers} ${numbers} PARENT_SCOPE)
endfunction()
