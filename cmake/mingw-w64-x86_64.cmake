# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads); the tests run under
# wine through cmake/wine-run.sh, in a wine prefix of the build's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RTF_MINGW_TRIPLET x86_64-w64-mingw32)

find_program(RTF_MINGW_CXX ${RTF_MINGW_TRIPLET}-g++-posix)
if(NOT RTF_MINGW_CXX)
  message(FATAL_ERROR "The Windows build needs ${RTF_MINGW_TRIPLET}-g++-posix: "
                      "install the Debian package g++-mingw-w64-x86-64-posix (scripts/setup-debian.sh does).")
endif()
find_program(RTF_MINGW_CC ${RTF_MINGW_TRIPLET}-gcc-posix)
if(NOT RTF_MINGW_CC)
  message(FATAL_ERROR "The Windows build needs ${RTF_MINGW_TRIPLET}-gcc-posix: "
                      "install the Debian package gcc-mingw-w64-x86-64-posix (scripts/setup-debian.sh does).")
endif()
find_program(RTF_MINGW_WINDRES ${RTF_MINGW_TRIPLET}-windres)
if(NOT RTF_MINGW_WINDRES)
  message(FATAL_ERROR "The Windows build needs ${RTF_MINGW_TRIPLET}-windres: "
                      "install the Debian package binutils-mingw-w64-x86-64 (scripts/setup-debian.sh does).")
endif()
set(CMAKE_C_COMPILER ${RTF_MINGW_CC})
set(CMAKE_CXX_COMPILER ${RTF_MINGW_CXX})
set(CMAKE_RC_COMPILER ${RTF_MINGW_WINDRES})

set(CMAKE_FIND_ROOT_PATH /usr/${RTF_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's package wine holds both commands; wine64, which it depends on, the 64-bit loader.
foreach(command wine wineserver)
  string(TOUPPER "RTF_${command}" variable)
  find_program(${variable} ${command})
  if(NOT ${variable})
    message(FATAL_ERROR "The Windows build runs its tests under wine, and the command ${command} was not found: "
                        "install the Debian package wine (scripts/setup-debian.sh does).")
  endif()
endforeach()
# ctest and gtest_discover_tests start every .exe through the wrapper, which keeps the wine
# prefix inside the binary folder so that no user's own wine setup is touched.
set(RTF_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${RTF_WINE_PREFIX})

# Self-contained executables: the C++ runtime and winpthreads linked in, so that they import
# only the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Release executables without symbols.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
