# The Debian package: cmake --build build --target package (or cd build &&
# cpack -G DEB) gives etiquetas_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME etiquetas)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# The changelog of this native package. Its latest entry carries the
# project's version (project() stays the one place it is set) and is signed
# by the package's maintainer.
set(etq_changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${etq_changelog})
file(READ ${etq_changelog} etq_changelog_text)
if(NOT etq_changelog_text MATCHES "^${CPACK_PACKAGE_NAME} \\(([^)]+)\\) [^;\n]+; urgency=[a-z]+\n")
  message(FATAL_ERROR "${etq_changelog}: the first line is not a Debian changelog entry's "
                      "\"${CPACK_PACKAGE_NAME} (VERSION) unstable; urgency=medium\"")
endif()
set(etq_changelog_version ${CMAKE_MATCH_1})
if(NOT etq_changelog_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${etq_changelog}: the latest entry is for version ${etq_changelog_version}, "
                      "but the project's version (project() in CMakeLists.txt) is "
                      "${PROJECT_VERSION}. Add an entry for ${PROJECT_VERSION} at the top of the "
                      "changelog, or make the two agree.")
endif()
if(NOT etq_changelog_text MATCHES "\n -- ([^\n]+ <[^>\n]+>)  [^\n]+")
  message(FATAL_ERROR "${etq_changelog}: the latest entry has no \" -- NAME <ADDRESS>  DATE\" line")
endif()
set(etq_changelog_maintainer ${CMAKE_MATCH_1})

# Build folders configured before the package had a real address keep the
# old placeholder in their cache, which lintian rejects: drop it.
if(ETQ_PACKAGE_MAINTAINER STREQUAL "Etiquetas maintainers <etiquetas@localhost>")
  unset(ETQ_PACKAGE_MAINTAINER CACHE)
endif()
set(ETQ_PACKAGE_MAINTAINER "${etq_changelog_maintainer}"
    CACHE STRING "The Maintainer field of the Debian package (default: who signed the changelog)")
if(NOT ETQ_PACKAGE_MAINTAINER STREQUAL etq_changelog_maintainer)
  message(WARNING "The package's maintainer, ${ETQ_PACKAGE_MAINTAINER} (ETQ_PACKAGE_MAINTAINER), "
                  "did not sign the changelog's latest entry (${etq_changelog_maintainer}): "
                  "add an entry signed by the maintainer to ${etq_changelog}.")
endif()
set(CPACK_PACKAGE_CONTACT ${ETQ_PACKAGE_MAINTAINER})

# /usr/share/doc/etiquetas: the copyright file and the changelog, compressed
# without a name or a time stamp so that the package is reproducible.
find_program(ETQ_GZIP gzip REQUIRED)
set(etq_changelog_gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
execute_process(COMMAND ${ETQ_GZIP} -9n -c ${etq_changelog} OUTPUT_FILE ${etq_changelog_gz}
                RESULT_VARIABLE etq_gzip_status)
if(NOT etq_gzip_status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${etq_changelog}: ${etq_gzip_status}")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${etq_changelog_gz}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The description, for the administrator who installs the package. Lines
# that start with a space are kept as they are (the lists); CPack indents
# every line and turns the empty ones into " .".
set(etq_module_path ${CPACK_PACKAGING_INSTALL_PREFIX}/${ETQ_INSTALL_MODULEDIR}/libetiquetas.so)
set(etq_sample_dir ${CPACK_PACKAGING_INSTALL_PREFIX}/${ETQ_INSTALL_SAMPLEDIR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shipped-label export module of a meat-processing ERP")
set(CPACK_PACKAGE_DESCRIPTION "\
The export module writes the shipped boxes of a load manifest or an
outbound invoice to the fixed-width files that SisAtak imports, in one of
three record layouts. The package installs:
 * the module, ${etq_module_path}:
   the ERP's host program loads it by its path and nothing links it, so
   it sits in a folder of its own, off the loader's path.
 * etiquetas-host: a host that opens an embedded (SQLite) or a PostgreSQL
   database, loads the module and shows its export window.
 * etiquetas: the command line. It creates an empty or a demonstration
   database, exports a document's boxes, writes its box list as a workbook
   or a PDF, checks an export file field by field and prints a layout's
   description.
 * /usr/include/etiquetas/etiquetas.h: the module's entry points, for hosts.

The module reads its settings from /etc/etiquetas/etiquetas.conf, which
the package does not create: without it the defaults apply. Copy the
commented sample ${etq_sample_dir}/etiquetas.conf.sample there
and let only the module's users read it, for it may hold a database
password. ${etq_sample_dir}/traducaodevexpress.ini is a sample
translation of the widgets' own texts, for the folder of the host program.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Depends: the libraries the programs and the module link, as dpkg-shlibdeps
# finds them (Qt, SQLite, libpq, libcrypt, the C++ run time). A script of
# ours asks it, not CPack's CPACK_DEBIAN_PACKAGE_SHLIBDEPS: that one also
# adds maintainer scripts that run ldconfig whenever a shared object lies
# under /usr/lib, the module's private folder included, and nothing links
# the module.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/shlibdeps.cmake)
# Recommends: what the programs run without, only worse: Qt's own texts in
# Portuguese and Spanish, the C library's (the causes of a failed file; they
# need the pt_BR and es_ES locales generated), the toolbar pictures, and the
# fonts that stand in for the reports' Windows fonts with the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-translations-l10n, libc-l10n, locales, adwaita-icon-theme, fonts-liberation2, fonts-dejavu-core")

include(CPack)
