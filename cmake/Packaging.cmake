# Installable packages of what `cmake --install` puts in place, made with cpack. Each platform's
# package has a block of its own.
set(CPACK_PACKAGE_NAME RTF2Qastor11)
set(CPACK_PACKAGE_VENDOR "The RTF2Qastor11 developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # The Windows zip, RTF2Qastor11-<version>-win64.zip: the programs at its top (see
  # CMAKE_INSTALL_BINDIR), a README for Windows users, the licence and the examples; the text
  # files with CR LF line ends, as Windows editors expect them.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  set(win_dir ${PROJECT_BINARY_DIR}/packaging/win64)
  configure_file(${PROJECT_SOURCE_DIR}/docs/README-Windows.txt ${win_dir}/README.lf @ONLY)
  foreach(pair IN ITEMS "${win_dir}/README.lf|README.txt" "${PROJECT_SOURCE_DIR}/LICENSE|LICENSE.txt")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    file(READ ${source} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${win_dir}/${target} "${text}")
    install(FILES ${win_dir}/${target} DESTINATION .)
  endforeach()
  # The examples without their README, which shows the Linux build; README.txt covers them.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples
          PATTERN .gitattributes EXCLUDE PATTERN README.md EXCLUDE)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingDeb.cmake)
endif()

include(CPack)
