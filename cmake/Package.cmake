# The Debian package: cmake --build build --target package (or cd build &&
# cpack -G DEB) gives etiquetas_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME etiquetas)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shipped-label export module of a meat-processing ERP")
set(CPACK_PACKAGE_DESCRIPTION
  "The module libetiquetas.so exports the shipped boxes of a load manifest or an
outbound invoice to the fixed-width files that SisAtak imports. The package
also holds etiquetas-host, a host program that opens the export window, and
the command line etiquetas, which creates embedded or PostgreSQL databases,
exports and checks export files.")
set(ETQ_PACKAGE_MAINTAINER "Etiquetas maintainers <etiquetas@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${ETQ_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Depends: the libraries the programs and the module link, as dpkg-shlibdeps
# finds them (Qt, SQLite, libpq, libcrypt, the C++ run time).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Recommends: what the programs run without, only worse: Qt's own texts in
# Portuguese and Spanish, the C library's (the causes of a failed file; they
# need the pt_BR and es_ES locales generated), the toolbar pictures, and the
# fonts that stand in for the reports' Windows fonts with the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-translations-l10n, libc-l10n, locales, adwaita-icon-theme, fonts-liberation2, fonts-dejavu-core")

include(CPack)
