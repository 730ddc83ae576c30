# The Debian package: cpack -G DEB on a build configured with the prefix /usr (the package
# preset). It holds what `cmake --install` puts in place, plus the two files every Debian
# package carries in its documentation folder: the copyright file, made from LICENSE, and the
# changelog.
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_NAME ${RTF_PACKAGE_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(RTF_PACKAGE_MAINTAINER "The RTF2Qastor11 developers <maintainers@rtf2qastor11.org>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RTF_PACKAGE_MAINTAINER})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The long description; cpack indents it and marks the empty lines as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION [=[
RTF2Qastor11 reads the RTF inspection reports that measuring software prints
and turns every measured dimension of every part into the records of one
import file, QASTOR11.TMP, which a statistics database then reads.

The package holds the dialog program RTF2Qastor11, in which the database
folder, the reports and the naming of the variables are chosen, and the
command-line converter rtf2qastor11-batch, which does the same from a terminal
or a script. Whatever cannot be converted is reported by name.]=])

set(deb_dir ${PROJECT_BINARY_DIR}/packaging/deb)

# The copyright file in the machine-readable format, with the licence text of LICENSE.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(FILTER license_lines EXCLUDE REGEX "^(MIT License|Copyright .*)$")
set(license_body "")
set(at_start ON)
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    if(NOT at_start)
      string(APPEND license_body " .\n")
    endif()
  else()
    string(APPEND license_body " ${line}\n")
    set(at_start OFF)
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" license_body "${license_body}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${deb_dir}/copyright @ONLY)

# The changelog names this version with the date of its release.
execute_process(COMMAND date -u -R -d "${RTF_RELEASE_DATE} 00:00:00"
                OUTPUT_VARIABLE RTF_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${deb_dir}/changelog @ONLY)
include(${CMAKE_CURRENT_LIST_DIR}/GzipFile.cmake)
rtf_gzip_file(${deb_dir}/changelog ${deb_dir}/changelog.gz "Compressing the package changelog")
add_custom_target(deb_changelog ALL DEPENDS ${deb_dir}/changelog.gz)

install(FILES ${deb_dir}/copyright ${deb_dir}/changelog.gz DESTINATION ${RTF_DOC_DIR})
