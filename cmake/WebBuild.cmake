# The WebAssembly build of the page (emcmake cmake -S . -B build-web): the layers the planner needs,
# lowest first, and the page's entry with its static files.

# Debian's JSON header alone, in a folder of its own: the host's include folder must not reach a
# WebAssembly build.
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK /usr/include/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${json_include})

# Optimised across the layers as one program: it also lets asyncify see which functions can be paused
# (bench/page_bench.mjs: a third faster, and a tenth smaller).
add_compile_options(-flto)
add_link_options(-flto)

foreach(layer platform plan_core designs families searches rules planning plan_forms session web)
  add_subdirectory(${layer})
endforeach()

# A throw is caught in the layers that read what a user gives (the forms, the session and the
# page's entry); the engine throws only for a caller's mistake, and runs faster without the
# wrappers that catching needs.
foreach(target plan_forms session web planner_page)
  target_compile_options(${target} PRIVATE -fexceptions)
endforeach()
target_link_options(planner_page PRIVATE -fexceptions)
