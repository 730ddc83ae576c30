# Fails when an option that `CLI --help` lists is missing from the manual page MAN_PAGE.
#   cmake -DCLI=... -DMAN_PAGE=... -P HelpInManPage.cmake
# The page may describe more than the help does; only the other way round is a fault.
execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed: ${result}")
endif()

# Options are the words that begin with one or two hyphens at the start of a help line or
# after ", " (as in "-h, --help").
string(REGEX MATCHALL "(^|\n|, ) *--?[A-Za-z][A-Za-z0-9-]*" found "${help}")
set(options)
foreach(match IN LISTS found)
  string(REGEX MATCH "-.*" option "${match}")
  list(APPEND options "${option}")
endforeach()
list(REMOVE_DUPLICATES options)
list(LENGTH options count)
if(count LESS 3)
  message(FATAL_ERROR "found only ${count} options in the help text:\n${help}")
endif()

# In roff a hyphen is written "\-"; font changes (\fB, \fR, ...) may stand next to a name.
file(READ "${MAN_PAGE}" page)
string(REPLACE "\\-" "-" page "${page}")
string(REGEX REPLACE "\\\\f[BIRP]" "" page "${page}")

set(missing)
foreach(option IN LISTS options)
  string(REGEX MATCH "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|$)" hit "${page}")
  if(hit STREQUAL "")
    list(APPEND missing "${option}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "options of --help missing from ${MAN_PAGE}: ${missing}")
endif()
message(STATUS "all ${count} options of --help are in the manual page: ${options}")
