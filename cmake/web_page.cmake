# The web page (emscripten builds only): the program with the browser's
# backend (keywright-web.js and .wasm, or keywright-web-file.js), and the page around it
# gathered in ${CMAKE_BINARY_DIR}/page, a folder any static web server can
# serve as it is. The terminal component comes from node_modules (npm ci).
file(GLOB KW_PLATFORM_WEB CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/*.cpp)
# The waits that suspend the module, so that the page's code runs only when
# a key, a tick or the storage has something for it.
set(KW_PAGE_SUSPENDING_IMPORTS "page_sleep,page_sync_storage,page_program_ended")
# Two forms of the same program: keywright-web.js with keywright-web.wasm
# beside it, which a served page compiles while it downloads, and
# keywright-web-file.js with the module inside it, for a page opened from a
# file share, where the browser fetches no other file.
foreach(target IN ITEMS keywright-web keywright-web-file)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/src/apps/web_main.cpp ${KW_PLATFORM_WEB})
  kw_set_options(${target})
  target_link_libraries(${target} PRIVATE kw_install kw_class_export)
  target_link_options(${target} PRIVATE
    -sASYNCIFY "-sASYNCIFY_IMPORTS=[${KW_PAGE_SUSPENDING_IMPORTS}]"
    -lidbfs.js -sFORCE_FILESYSTEM
    -sMODULARIZE -sEXPORT_NAME=createKeywright -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH
    "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,UTF8ToString,allocateUTF8,addRunDependency,removeRunDependency]"
    "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]")
endforeach()
target_link_options(keywright-web-file PRIVATE -sSINGLE_FILE)

set(KW_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(KW_XTERM_DIR ${PROJECT_SOURCE_DIR}/node_modules/@xterm/xterm)
file(GLOB KW_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
set(KW_PAGE_OUTPUTS)
foreach(source IN LISTS KW_PAGE_FILES
        ITEMS ${KW_XTERM_DIR}/lib/xterm.js ${KW_XTERM_DIR}/css/xterm.css)
  get_filename_component(name ${source} NAME)
  list(APPEND KW_PAGE_OUTPUTS ${KW_PAGE_DIR}/${name})
  add_custom_command(OUTPUT ${KW_PAGE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${KW_PAGE_DIR}/${name}
    DEPENDS ${source} VERBATIM)
endforeach()
foreach(name IN ITEMS keywright-web.js keywright-web.wasm keywright-web-file.js)
  list(APPEND KW_PAGE_OUTPUTS ${KW_PAGE_DIR}/${name})
  add_custom_command(OUTPUT ${KW_PAGE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:keywright-web>/${name} ${KW_PAGE_DIR}/${name}
    DEPENDS keywright-web keywright-web-file VERBATIM)
endforeach()
add_custom_target(web_page ALL DEPENDS ${KW_PAGE_OUTPUTS})
