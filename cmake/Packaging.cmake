# Installable packages of what `cmake --install` puts in place, made with cpack. Each platform's
# package has a block of its own.
set(CPACK_PACKAGE_NAME RTF2Qastor11)
set(CPACK_PACKAGE_VENDOR ${RTF_COMPANY_NAME})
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
  # (Kept apart too for the tests: include(CPack) leaves CPACK_PACKAGE_FILE_NAME changed.)
  set(RTF_ZIP_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  set(CPACK_PACKAGE_FILE_NAME ${RTF_ZIP_NAME})
  set(win_dir ${PROJECT_BINARY_DIR}/packaging/win64)
  include(${PROJECT_SOURCE_DIR}/packaging/windows/WindowsTexts.cmake)
  rtf_windows_texts(${PROJECT_SOURCE_DIR} ${PROJECT_VERSION} ${win_dir})
  install(FILES ${win_dir}/README.txt ${win_dir}/LICENSE.txt DESTINATION .)
  # The examples without their README, which shows the Linux build; README.txt covers them.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples
          PATTERN .gitattributes EXCLUDE PATTERN README.md EXCLUDE)
  # The same files as a Windows Installer package, for IT departments.
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingMsi.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingDeb.cmake)
endif()

include(CPack)
