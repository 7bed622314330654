# The installed layout (GNUInstallDirs, relative to the prefix):
#   bin/etiquetas, bin/etiquetas-host      the command line and the host
#   lib/etiquetas/libetiquetas.so          the module: a plug-in, so in a
#                                          folder of its own, not on the
#                                          loader's path
#   include/etiquetas/etiquetas.h          the entry points, for hosts
#   share/etiquetas/                       samples: the settings file and
#                                          the widgets' translation file
# The host loads the module beside itself (the build tree), else by name
# through its run path, $ORIGIN/../lib/etiquetas: the prefix can move.
set(ETQ_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/etiquetas)
set(ETQ_INSTALL_SAMPLEDIR ${CMAKE_INSTALL_DATADIR}/etiquetas)
file(RELATIVE_PATH module_from_host ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/etiquetas)
set_target_properties(etiquetas-host PROPERTIES INSTALL_RPATH "$ORIGIN/${module_from_host}")

install(TARGETS etiquetas etiquetas-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS etiquetas_module LIBRARY DESTINATION ${ETQ_INSTALL_MODULEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/etiquetas/etiquetas.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/etiquetas)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/etiquetas.conf.sample
              ${PROJECT_SOURCE_DIR}/demo/traducaodevexpress.ini
        DESTINATION ${ETQ_INSTALL_SAMPLEDIR})
