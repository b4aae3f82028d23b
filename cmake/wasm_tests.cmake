# GoogleTest for the browser build: Debian ships its sources, which em++
# compiles here like the project's own (the installed library is for the
# host). kw_wasm_test_program(target) makes a test program that runs under
# node, the module's files in memory as in the page.
set(KW_GTEST_SOURCE /usr/src/googletest/googletest)
add_library(kw_gtest STATIC ${KW_GTEST_SOURCE}/src/gtest-all.cc)
target_include_directories(kw_gtest PUBLIC ${KW_GTEST_SOURCE}/include PRIVATE ${KW_GTEST_SOURCE})
# No threads in the module, so none in the test framework.
target_compile_definitions(kw_gtest PUBLIC GTEST_HAS_PTHREAD=0)
target_compile_options(kw_gtest PUBLIC -fexceptions)
target_link_options(kw_gtest PUBLIC -fexceptions)
add_library(kw_gtest_main STATIC ${KW_GTEST_SOURCE}/src/gtest_main.cc)
target_link_libraries(kw_gtest_main PUBLIC kw_gtest)
add_library(GTest::gtest ALIAS kw_gtest)
add_library(GTest::gtest_main ALIAS kw_gtest_main)

function(kw_wasm_test_program target)
  # The exit status is the tests' verdict, so the runtime exits with main.
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
endfunction()
