# The program's layers, each a folder and a static library of its own. A layer names the layers
# below it that it uses, and only those: configuring fails when a file of the folder includes a
# header of a layer that it does not name, when it names one it never includes, or when it names
# one that is not below it (one that was not declared before it).

# Warnings for one target, as errors with SCHOOLGIRLS_WERROR.
function(schoolgirls_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wnon-virtual-dtor -Wold-style-cast
    # GCC 12 reports a false -Wrestrict inside std::string's operator+ at -O3 (its bug 105329).
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
    # The sanitizers' instrumentation makes GCC's flow analysis report uninitialized values that are not.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:${SCHOOLGIRLS_SANITIZE}>>:-Wno-maybe-uninitialized>
    $<$<BOOL:${SCHOOLGIRLS_WERROR}>:-Werror>)
endfunction()

# The folders that the files of folder include headers from, other than itself.
function(schoolgirls_included_layers folder result)
  file(GLOB sources ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  set(found "")
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" layer "${line}")
      if(NOT layer STREQUAL folder)
        list(APPEND found ${layer})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Checks that the folder includes exactly the layers it names, and that they are below it.
function(schoolgirls_check_layer folder)
  foreach(used ${ARGN})
    get_property(declared GLOBAL PROPERTY SCHOOLGIRLS_LAYER_${used})
    if(NOT declared)
      message(FATAL_ERROR "${folder} uses ${used}, which is not a layer below it")
    endif()
  endforeach()
  schoolgirls_included_layers(${folder} included)
  foreach(layer ${included})
    if(NOT layer IN_LIST ARGN)
      message(FATAL_ERROR "${folder} includes headers of ${layer}, which it does not name as a layer it uses")
    endif()
  endforeach()
  foreach(used ${ARGN})
    if(NOT used IN_LIST included)
      message(FATAL_ERROR "${folder} names ${used} as a layer it uses, but includes nothing of it")
    endif()
  endforeach()
endfunction()

# schoolgirls_layer(FOLDER SOURCES file... [USES layer...] [EXTERNAL target...])
function(schoolgirls_layer folder)
  cmake_parse_arguments(LAYER "" "" "SOURCES;USES;EXTERNAL" ${ARGN})
  schoolgirls_check_layer(${folder} ${LAYER_USES})
  add_library(${folder} STATIC ${LAYER_SOURCES})
  target_include_directories(${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${folder} PUBLIC ${LAYER_USES} ${LAYER_EXTERNAL})
  schoolgirls_warnings(${folder})
  set_property(GLOBAL PROPERTY SCHOOLGIRLS_LAYER_${folder} TRUE)
endfunction()
