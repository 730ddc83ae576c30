# Warnings and sanitizers for the project's own targets.

option(RTF_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(RTF_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(RTF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# rtf_target_warnings(<target>): the strict warning set on one of our own targets.
function(rtf_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
  if(RTF_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
