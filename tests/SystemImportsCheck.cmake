# Fails when a Windows executable imports a DLL that is not the system's own: the programs are
# shipped without any DLL beside them.
#   cmake -DOBJDUMP=<objdump> -DEXECUTABLES=<a.exe;b.exe> -P SystemImportsCheck.cmake
cmake_minimum_required(VERSION 3.25)

set(system_dlls ADVAPI32.dll COMCTL32.dll COMDLG32.dll GDI32.dll KERNEL32.dll msvcrt.dll ole32.dll
    SHELL32.dll USER32.dll)
string(TOLOWER "${system_dlls}" system_dlls)
foreach(exe IN LISTS EXECUTABLES)
  execute_process(COMMAND ${OBJDUMP} -p ${exe} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${exe} failed")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" names "${dump}")
  set(imports)
  foreach(line IN LISTS names)
    string(REPLACE "DLL Name: " "" dll "${line}")
    list(APPEND imports ${dll})
    string(TOLOWER "${dll}" lower)
    if(NOT lower IN_LIST system_dlls)
      message(FATAL_ERROR "${exe} imports ${dll}, which is not a system DLL")
    endif()
  endforeach()
  message(STATUS "${exe}: ${imports}")
endforeach()
