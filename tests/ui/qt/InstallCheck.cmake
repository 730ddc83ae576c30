# Installs the build into a scratch prefix and checks that the dialog program is installed
# the way desktop programs are: the executable, its desktop entry naming both, and the icon
# in every size of the hicolor theme.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P InstallCheck.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(file
    bin/RTF2Qastor11
    share/applications/rtf2qastor11.desktop
    share/icons/hicolor/16x16/apps/rtf2qastor11.png
    share/icons/hicolor/32x32/apps/rtf2qastor11.png
    share/icons/hicolor/scalable/apps/rtf2qastor11.svg)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/rtf2qastor11.desktop" entry)
foreach(line "Type=Application" "Exec=RTF2Qastor11 %F" "Icon=rtf2qastor11" "Name=RTF2Qastor11")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()
