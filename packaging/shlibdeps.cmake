# CPack runs this once the package's files are staged: the Depends field
# becomes the libraries that the staged programs and module link, as
# dpkg-shlibdeps finds them. (CPack's CPACK_DEBIAN_PACKAGE_SHLIBDEPS would
# add ldconfig maintainer scripts too, see cmake/Package.cmake.)
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

find_program(ETQ_DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)

file(GLOB_RECURSE etq_staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(etq_elf_files)
foreach(f IN LISTS etq_staged)
  if(NOT IS_SYMLINK "${f}")
    file(READ "${f}" etq_magic LIMIT 4 HEX)
    if(etq_magic STREQUAL "7f454c46")
      list(APPEND etq_elf_files "${f}")
    endif()
  endif()
endforeach()
if(NOT etq_elf_files)
  message(FATAL_ERROR "shlibdeps: no program or library in ${CPACK_TEMPORARY_DIRECTORY}")
endif()

# dpkg-shlibdeps reads debian/control of the folder it runs in; it is
# given an empty one outside the staged tree, which is packaged as it is.
set(etq_work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${etq_work}")
file(WRITE "${etq_work}/debian/control" "")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${ETQ_DPKG_SHLIBDEPS} -O ${etq_elf_files}
                WORKING_DIRECTORY "${etq_work}"
                OUTPUT_VARIABLE etq_shlibdeps_out
                ERROR_VARIABLE etq_shlibdeps_err
                RESULT_VARIABLE etq_shlibdeps_status)
file(REMOVE_RECURSE "${etq_work}")
if(NOT etq_shlibdeps_status EQUAL 0 OR NOT etq_shlibdeps_out MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed (${etq_shlibdeps_status}) on ${etq_elf_files}:\n"
                      "${etq_shlibdeps_err}${etq_shlibdeps_out}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
