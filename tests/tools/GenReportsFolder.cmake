# cmake "-DRUN=[emulator;]rtf-genreports" -DWORK=<folder> -P GenReportsFolder.cmake
# Two reports into WORK/new/reports, of which no folder exists yet; then a folder that cannot be
# made (a file stands in its place) is refused with a message.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${RUN} --out ${WORK}/new/reports --count 2 --seed 1 RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/new/reports/report-0.rtf OR NOT EXISTS ${WORK}/new/reports/report-1.rtf)
  message(FATAL_ERROR "rtf-genreports did not write into a new folder (status ${status}): ${err}")
endif()
file(WRITE ${WORK}/file "")
execute_process(COMMAND ${RUN} --out ${WORK}/file/reports --count 1 RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "cannot create the folder")
  message(FATAL_ERROR "a folder that cannot be made gave status ${status}: ${err}")
endif()
