# The page's end-to-end tests: node drives headless chromium through the
# page scripts/web builds (the optimised build a school would serve), each
# test with its own server and browser profile, so that they run side by
# side. Their label "web" runs them alone: ctest --preset wasm -L web.
find_program(KW_NODE node REQUIRED)
set(KW_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH
    "The built page the end-to-end tests load (scripts/web --build-only makes it)")
file(GLOB KW_WEB_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.test.mjs)
foreach(test_file IN LISTS KW_WEB_TESTS)
  get_filename_component(name ${test_file} NAME)
  string(REGEX REPLACE "\\.test\\.mjs$" "" name ${name})
  add_test(NAME WebPage.${name} COMMAND ${KW_NODE} --test ${test_file})
  set_tests_properties(WebPage.${name} PROPERTIES
    ENVIRONMENT "KW_PAGE_DIR=${KW_WEB_PAGE_DIR}" LABELS web TIMEOUT 300)
endforeach()
