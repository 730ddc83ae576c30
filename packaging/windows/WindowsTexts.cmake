# rtf_windows_texts(<source dir> <version> <output dir>): README.txt (from
# docs/README-Windows.txt, naming <version>) and LICENSE.txt in <output dir>, with CR LF line
# ends as Windows editors expect them. Used by the build for the archive and by BuildMsi.cmake.
function(rtf_windows_texts source_dir version output_dir)
  set(PROJECT_VERSION ${version})
  configure_file(${source_dir}/docs/README-Windows.txt ${output_dir}/README.lf @ONLY)
  foreach(pair IN ITEMS "${output_dir}/README.lf|README.txt" "${source_dir}/LICENSE|LICENSE.txt")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    file(READ ${source} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${output_dir}/${target} "${text}")
  endforeach()
  file(REMOVE ${output_dir}/README.lf)
endfunction()
