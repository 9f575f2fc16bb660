# The construction families of families/: every file of the folder whose line
# "SCHOOLGIRLS_REGISTER_FAMILY(Name)" defines a family, which must be named Name.cpp. Sets result to
# those files and writes the list of the families, families/FamilyList.h, in the build folder: a
# family is added by adding its file, with no list to edit.
function(schoolgirls_family_files folder result)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(found "")
  set(list "// The construction families that the build found, one line each, written by cmake/Families.cmake\n")
  string(APPEND list "// (not to be edited). Families() puts them in the order of their places.\n")
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^SCHOOLGIRLS_REGISTER_FAMILY\\(")
    if(NOT lines)
      continue()
    endif()
    list(LENGTH lines count)
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "^SCHOOLGIRLS_REGISTER_FAMILY\\(([A-Za-z0-9_]*)\\).*" "\\1" name "${lines}")
    if(NOT count EQUAL 1 OR NOT name STREQUAL stem)
      message(FATAL_ERROR "${source} must define one family, named after the file: SCHOOLGIRLS_REGISTER_FAMILY(${stem})")
    endif()
    list(APPEND found ${source})
    string(APPEND list "SCHOOLGIRLS_FAMILY(${name})\n")
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "no construction family found in ${folder}")
  endif()
  # Writes only when the list changed, so that nothing is rebuilt for nothing; a family file edited
  # so that it no longer defines its family configures again.
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/families/FamilyList.h CONTENT "${list}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${found})
  set(${result} ${found} PARENT_SCOPE)
endfunction()
