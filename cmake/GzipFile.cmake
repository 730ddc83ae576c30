# rtf_gzip_file(<input> <output> <comment>): a build rule that compresses <input> into <output>
# as Debian wants installed documentation compressed: gzip -9, with no name or time stamp in
# the header (-n), so the same input always gives the same bytes.
include_guard(GLOBAL)
find_program(RTF_GZIP gzip REQUIRED)

function(rtf_gzip_file input output comment)
  add_custom_command(
    OUTPUT ${output}
    COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${RTF_GZIP} ${input} ${output}
    DEPENDS ${input}
    COMMENT "${comment}"
    VERBATIM)
endfunction()
