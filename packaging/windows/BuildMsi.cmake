# Builds the Windows Installer package from RTF2Qastor11.wxs.in with wixl:
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DSTAGE_DIR=... -DVERSION=x.y.z -DOUTPUT=....msi
#         -DWIXL=... -DMSIINFO=... -DMSIBUILD=... -DNAME=... -DMANUFACTURER=... -DDESCRIPTION=... -DABOUT_URL=... -DHELP_URL=...
#         -P BuildMsi.cmake
# The package holds what `cmake --install` puts into the Windows archive, staged afresh in
# STAGE_DIR, with README.txt naming VERSION (the tests build a package of a lower version from
# the same programs this way).
foreach(var BUILD_DIR SOURCE_DIR STAGE_DIR VERSION OUTPUT WIXL MSIINFO MSIBUILD NAME MANUFACTURER DESCRIPTION ABOUT_URL HELP_URL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildMsi.cmake needs -D${var}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/WindowsTexts.cmake)

file(REMOVE_RECURSE ${STAGE_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE_DIR}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
rtf_windows_texts(${SOURCE_DIR} ${VERSION} ${STAGE_DIR})

# One component for each file of the examples, in a directory of the package for each folder.
# A component's GUID must stay the same for the same file from one version to the next: it is
# derived from the file's place in the package.
set(upgrade_code 6E1D2A0B-3C84-4F5E-9A71-2B8C5D0E4F13)
function(rtf_msi_folder folder relative indent xml_var refs_var)
  string(MAKE_C_IDENTIFIER "dir_${relative}" dir_id)
  get_filename_component(dir_name ${relative} NAME)
  set(xml "${indent}<Directory Id=\"${dir_id}\" Name=\"${dir_name}\">\n")
  set(refs "")
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${folder} ${folder}/*)
  list(SORT entries)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${folder}/${entry})
      rtf_msi_folder(${folder}/${entry} ${relative}/${entry} "${indent}  " sub_xml sub_refs)
      string(APPEND xml "${sub_xml}")
      string(APPEND refs "${sub_refs}")
    else()
      string(MAKE_C_IDENTIFIER "file_${relative}/${entry}" file_id)
      string(UUID guid NAMESPACE ${upgrade_code} NAME "${relative}/${entry}" TYPE SHA1 UPPER)
      string(APPEND xml "${indent}  <Component Id=\"${file_id}\" Guid=\"${guid}\" Win64=\"yes\">\n"
                        "${indent}    <File Id=\"${file_id}\" Name=\"${entry}\" Source=\"${stage_name}/${relative}/${entry}\" KeyPath=\"yes\"/>\n"
                        "${indent}  </Component>\n")
      string(APPEND refs "      <ComponentRef Id=\"${file_id}\"/>\n")
    endif()
  endforeach()
  string(APPEND xml "${indent}</Directory>\n")
  set(${xml_var} "${xml}" PARENT_SCOPE)
  set(${refs_var} "${refs}" PARENT_SCOPE)
endfunction()
get_filename_component(stage_name ${STAGE_DIR} NAME)
rtf_msi_folder(${STAGE_DIR}/examples examples "          " RTF_MSI_EXAMPLES RTF_MSI_EXAMPLE_REFS)
string(REGEX REPLACE "\n$" "" RTF_MSI_EXAMPLES "${RTF_MSI_EXAMPLES}")
string(REGEX REPLACE "\n$" "" RTF_MSI_EXAMPLE_REFS "${RTF_MSI_EXAMPLE_REFS}")

set(RTF_MSI_NAME ${NAME})
set(RTF_MSI_VERSION ${VERSION})
set(RTF_MSI_MANUFACTURER ${MANUFACTURER})
set(RTF_MSI_DESCRIPTION ${DESCRIPTION})
set(RTF_MSI_ABOUT_URL ${ABOUT_URL})
set(RTF_MSI_HELP_URL ${HELP_URL})
# wixl takes the files' names relative to the folder it runs in, the one above STAGE_DIR.
get_filename_component(work_dir ${STAGE_DIR} DIRECTORY)
get_filename_component(RTF_MSI_STAGE ${STAGE_DIR} NAME)
file(COPY_FILE ${SOURCE_DIR}/res/rtf2qastor11.ico ${work_dir}/rtf2qastor11.ico ONLY_IF_DIFFERENT)
set(RTF_MSI_ICON rtf2qastor11.ico)
get_filename_component(wxs_name ${OUTPUT} NAME_WLE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/RTF2Qastor11.wxs.in ${work_dir}/${wxs_name}.wxs @ONLY)

file(REMOVE ${OUTPUT})
execute_process(COMMAND ${WIXL} --arch x64 --output ${OUTPUT} ${wxs_name}.wxs
                WORKING_DIRECTORY ${work_dir} COMMAND_ERROR_IS_FATAL ANY)

# MajorUpgrade finds installed versions below this one only, and wixl knows no
# AllowSameVersionUpgrades: another build of the same version, with its own ProductCode, would
# be installed beside this one. The upgrade row is made to include this version itself, so that
# such a build replaces it.
execute_process(COMMAND ${MSIINFO} export ${OUTPUT} Upgrade OUTPUT_VARIABLE upgrade_table COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\t\t${VERSION}\t\t1\t\tWIX_UPGRADE_DETECTED" "\t\t${VERSION}\t\t513\t\tWIX_UPGRADE_DETECTED"
       changed_table "${upgrade_table}")
if(changed_table STREQUAL upgrade_table)
  message(FATAL_ERROR "The package's Upgrade table is not the one MajorUpgrade makes:\n${upgrade_table}")
endif()
file(WRITE ${work_dir}/Upgrade.idt "${changed_table}")
execute_process(COMMAND ${MSIBUILD} ${OUTPUT} -i Upgrade.idt WORKING_DIRECTORY ${work_dir} COMMAND_ERROR_IS_FATAL ANY)
