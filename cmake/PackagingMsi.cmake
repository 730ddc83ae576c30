# The Windows Installer package RTF2Qastor11-<version>-x64.msi, built with every build from
# packaging/windows/RTF2Qastor11.wxs.in by Debian's wixl (CPack's own WIX generator needs the
# WiX tools, which run only on Windows). It holds what `cmake --install` puts into the zip.
find_program(RTF_WIXL wixl)
find_program(RTF_MSIINFO msiinfo)
find_program(RTF_MSIBUILD msibuild)
if(NOT RTF_WIXL OR NOT RTF_MSIINFO OR NOT RTF_MSIBUILD)
  message(WARNING "wixl, msiinfo or msibuild not found (Debian packages wixl and msitools): "
                  "the Windows Installer package and its tests are left out")
  return()
endif()

set(RTF_MSI_FILE ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-x64.msi)
# rtf_msi_command(<version> <output> <stage folder> <list variable>): the command that builds the
# package of <version> from this build's programs.
function(rtf_msi_command version output stage out_var)
  set(${out_var}
      ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DSTAGE_DIR=${stage} -DVERSION=${version} -DOUTPUT=${output} -DWIXL=${RTF_WIXL}
      -DMSIINFO=${RTF_MSIINFO} -DMSIBUILD=${RTF_MSIBUILD}
      -DNAME=${PROJECT_NAME} -DMANUFACTURER=${RTF_COMPANY_NAME} -DDESCRIPTION=${PROJECT_DESCRIPTION}
      -DABOUT_URL=${PROJECT_HOMEPAGE_URL} -DHELP_URL=${RTF_HELP_URL}
      -P ${PROJECT_SOURCE_DIR}/packaging/windows/BuildMsi.cmake
      PARENT_SCOPE)
endfunction()

# Everything the package is made of: the programs, the texts, the examples, the source.
file(GLOB_RECURSE rtf_msi_examples CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*)
set(RTF_MSI_DEPENDS
    RTF2Qastor11 rtf2qastor11-batch
    ${PROJECT_SOURCE_DIR}/docs/README-Windows.txt ${PROJECT_SOURCE_DIR}/LICENSE
    ${PROJECT_SOURCE_DIR}/res/rtf2qastor11.ico ${rtf_msi_examples}
    ${PROJECT_SOURCE_DIR}/packaging/windows/RTF2Qastor11.wxs.in
    ${PROJECT_SOURCE_DIR}/packaging/windows/BuildMsi.cmake
    ${PROJECT_SOURCE_DIR}/packaging/windows/WindowsTexts.cmake)

rtf_msi_command(${PROJECT_VERSION} ${RTF_MSI_FILE} ${PROJECT_BINARY_DIR}/packaging/msi/stage msi_command)
add_custom_command(OUTPUT ${RTF_MSI_FILE} COMMAND ${msi_command} DEPENDS ${RTF_MSI_DEPENDS}
                   COMMENT "Building the Windows Installer package ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-x64.msi"
                   VERBATIM)
add_custom_target(msi ALL DEPENDS ${RTF_MSI_FILE})

# For the tests: a package of a lower version from the same programs, which this one upgrades,
# and another build of this version (with a ProductCode of its own), which it replaces.
if(BUILD_TESTING)
  if(PROJECT_VERSION_PATCH GREATER 0)
    math(EXPR lower_patch "${PROJECT_VERSION_PATCH} - 1")
    set(lower_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${lower_patch})
  elseif(PROJECT_VERSION_MINOR GREATER 0)
    math(EXPR lower_minor "${PROJECT_VERSION_MINOR} - 1")
    set(lower_version ${PROJECT_VERSION_MAJOR}.${lower_minor}.0)
  else()
    math(EXPR lower_major "${PROJECT_VERSION_MAJOR} - 1")
    set(lower_version ${lower_major}.0.0)
  endif()
  set(RTF_MSI_LOWER_FILE ${PROJECT_BINARY_DIR}/packaging/msi-lower/${CPACK_PACKAGE_NAME}-${lower_version}-x64.msi)
  set(RTF_MSI_REBUILT_FILE ${PROJECT_BINARY_DIR}/packaging/msi-rebuilt/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-x64.msi)
  rtf_msi_command(${lower_version} ${RTF_MSI_LOWER_FILE} ${PROJECT_BINARY_DIR}/packaging/msi-lower/stage lower_command)
  rtf_msi_command(${PROJECT_VERSION} ${RTF_MSI_REBUILT_FILE} ${PROJECT_BINARY_DIR}/packaging/msi-rebuilt/stage
                  rebuilt_command)
  # One after the other: each install writes the build folder's install manifest.
  add_custom_command(OUTPUT ${RTF_MSI_LOWER_FILE} COMMAND ${lower_command} DEPENDS ${RTF_MSI_DEPENDS} ${RTF_MSI_FILE}
                     COMMENT "Building the Windows Installer package of version ${lower_version} for the tests"
                     VERBATIM)
  add_custom_command(OUTPUT ${RTF_MSI_REBUILT_FILE} COMMAND ${rebuilt_command}
                     DEPENDS ${RTF_MSI_DEPENDS} ${RTF_MSI_LOWER_FILE}
                     COMMENT "Building the Windows Installer package once more for the tests"
                     VERBATIM)
  add_custom_target(msi_for_tests ALL DEPENDS ${RTF_MSI_LOWER_FILE} ${RTF_MSI_REBUILT_FILE})
endif()
