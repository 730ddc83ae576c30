# GoogleTest and the registration of test cases.
#
# Natively GoogleTest is Debian's installed package. A cross build compiles it for the target
# from the sources Debian's googletest package installs; nothing is downloaded. There every
# case runs under the cross-compiling emulator (wine) and needs the fixture "wine" (see
# rtf_discover_tests in tests/), which creates the wine prefix and keeps one wine server running
# for the whole run: started afresh for each case, wine would take seconds per case.

include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  set(RTF_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
  if(NOT EXISTS ${RTF_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "The cross build compiles GoogleTest from ${RTF_GOOGLETEST_SOURCE_DIR}: "
                        "install the Debian package googletest (scripts/setup-debian.sh does).")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${RTF_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# The fixture "wine": the prefix and a persistent wine server before the first case, the
# server stopped after the last.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  add_test(NAME wine_start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start)
  set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
  add_test(NAME wine_stop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop)
  set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
endif()
