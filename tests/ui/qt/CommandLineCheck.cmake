# The dialog program's command line as a terminal sees it: --help and --version on standard
# output with exit status 0 and no display at all, and an unknown option refused with exit
# status 2 before any window opens; none of them touches the settings.
#   cmake -DPROGRAM=... -DCONFIG_HOME=... -DVERSION=... -P CommandLineCheck.cmake
# Each case: a name, the exit status, the stream and the words it must hold, the arguments
# (separated by commas).
cmake_policy(SET CMP0054 NEW)
set(cases
  "help|0|out|Usage: RTF2Qastor11 |--help"
  "help among reports|0|out|  --version      show the version and exit|a.rtf,-h"
  "version|0|out|RTF2Qastor11 ${VERSION}|--version"
  "unknown option|2|err|RTF2Qastor11: unknown option '--bogus'\nTry 'RTF2Qastor11 --help' for more information.\n|--bogus,a.rtf")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 status)
  list(GET parts 2 stream)
  list(GET parts 3 words)
  list(GET parts 4 arguments)
  string(REPLACE "," ";" arguments "${arguments}")
  string(REPLACE "\\n" "\n" words "${words}")
  # The unknown option needs Qt's start (which takes Qt's own options out first): offscreen.
  set(platform --unset=QT_QPA_PLATFORM)
  if(status STREQUAL "2")
    set(platform QT_QPA_PLATFORM=offscreen)
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${platform}
            "XDG_CONFIG_HOME=${CONFIG_HOME}" "${PROGRAM}" ${arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE printed_out ERROR_VARIABLE printed_err TIMEOUT 60)
  if(NOT result STREQUAL status)
    message(FATAL_ERROR "${name}: exit status '${result}', not ${status}; it wrote:\n${printed_out}${printed_err}")
  endif()
  if(stream STREQUAL "out")
    set(text "${printed_out}")
  else()
    set(text "${printed_err}")
  endif()
  string(FIND "${text}" "${words}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: standard ${stream} lacks \"${words}\":\n${text}")
  endif()
  if(EXISTS "${CONFIG_HOME}")
    message(FATAL_ERROR "${name}: settings were written into ${CONFIG_HOME}")
  endif()
endforeach()
