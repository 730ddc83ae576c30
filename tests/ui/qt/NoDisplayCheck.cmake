# Starts the dialog program where it cannot show a window and checks that it says so and how
# to do without, with exit status 1, instead of Qt's abort (exit 134) that advises reinstalling.
#   cmake -DPROGRAM=... -DCONFIG_HOME=... -P NoDisplayCheck.cmake
# Each case: a name, then the environment variables it sets (all other display variables unset).
set(cases
  "no display variable at all|"
  "a display nobody serves|DISPLAY=:4711"
  "a Qt platform that does not exist|QT_QPA_PLATFORM=no-such-platform")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(POP_FRONT parts name)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            "XDG_CONFIG_HOME=${CONFIG_HOME}" ${parts} "${PROGRAM}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT result STREQUAL "1")
    message(FATAL_ERROR "${name}: exit status '${result}', not 1; it wrote:\n${errors}")
  endif()
  foreach(expected "the dialog needs a graphical session" "rtf2qastor11-batch --help")
    string(FIND "${errors}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: standard error lacks \"${expected}\":\n${errors}")
    endif()
  endforeach()
  string(FIND "${errors}" "Reinstalling" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${name}: Qt's advice to reinstall is still shown:\n${errors}")
  endif()
  if(EXISTS "${CONFIG_HOME}")
    message(FATAL_ERROR "${name}: settings were written into ${CONFIG_HOME}")
  endif()
endforeach()
