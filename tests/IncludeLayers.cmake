# Fails when a source file includes a header of a folder above its own: every include names its
# folder from the top of the tree, so the folders a file may reach are read off its includes.
#   cmake -DSOURCE_DIR=<top of the tree> -P IncludeLayers.cmake
cmake_minimum_required(VERSION 3.25)

# Each folder and the folders whose headers it may include (itself always). From the ground
# up: the conversion, the byte codecs, the system calls, the run log, the batch run, the
# preview, the command line; on the system calls, beside the run log, the command-line
# conventions that both programs share; beside them all the settings store and the resources;
# above them the dialog's behaviour and its two front ends.
set(layers
  "convert:"
  "codec:convert"
  "platform:convert codec"
  "cmdline:convert codec platform"
  "runlog:convert codec platform"
  "batch:convert codec platform runlog"
  "preview:convert codec platform runlog batch"
  "cli:convert codec platform cmdline runlog batch preview"
  "settings:"
  "res:"
  "dialog:convert codec platform cmdline runlog batch preview settings res"
  "ui/qt:convert codec platform cmdline runlog batch preview settings dialog res"
  "ui/win32:convert codec platform cmdline runlog batch preview settings dialog res"
  "tools:convert ui/qt"
  "fuzz:convert tools"
  "bench:convert codec platform cmdline runlog batch preview cli tools"
)
set(failures "")
foreach(layer IN LISTS layers)
  string(REPLACE ":" ";" parts "${layer}")
  list(GET parts 0 folder)
  list(LENGTH parts count)
  set(allowed ${folder})
  if(count GREATER 1)
    list(GET parts 1 below)
    separate_arguments(below UNIX_COMMAND "${below}")
    list(APPEND allowed ${below})
  endif()
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      set(reached "")
      foreach(candidate IN LISTS allowed)
        if(header MATCHES "^${candidate}/[^/]+$")
          set(reached ${candidate})
        endif()
      endforeach()
      # A generated Qt file (moc) or a header of the file's own folder named by its folder.
      if(reached STREQUAL "" AND NOT header MATCHES "\\.moc$")
        string(APPEND failures "\n  ${source} includes \"${header}\", which ${folder}/ may not reach")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "Includes against the layers:${failures}")
endif()
