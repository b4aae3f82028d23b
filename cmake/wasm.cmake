# Settings of the browser build (em++, the wasm preset). The packed word list
# and the installation's data files are made by tools that run on the build
# machine, so a host build makes them (target kw_generated_sources) and this
# build compiles them from that build's folder; scripts/wasm does both.
set(KW_HOST_BUILD_DIR "" CACHE PATH "The host build folder holding the generated sources")
option(KW_WASM_EXCEPTIONS "Compile with exceptions (the fake machine's tests end a script by throwing)" ${KW_BUILD_TESTS})

set(KW_HOST_WORD_LIST ${KW_HOST_BUILD_DIR}/word_list_data.cpp ${KW_HOST_BUILD_DIR}/word_list_data_dvorak.cpp
    ${KW_HOST_BUILD_DIR}/word_list_data_colemak.cpp)
set(KW_HOST_INSTALLED_FILES ${KW_HOST_BUILD_DIR}/installed_files.cpp)
foreach(source IN ITEMS ${KW_HOST_WORD_LIST} ${KW_HOST_INSTALLED_FILES})
  if(NOT KW_HOST_BUILD_DIR OR NOT EXISTS ${source})
    message(FATAL_ERROR "The browser build needs ${source}: build the target kw_generated_sources "
                        "in a host build and name its folder in KW_HOST_BUILD_DIR (scripts/wasm does this)")
  endif()
endforeach()
