# Packs the drill word lists into the program at build time, one per
# keyboard layout: QWERTY's from data/words.txt alone, each other layout's
# from the same groups with its own home-key group and the few entries its
# first letters need from data/words-<layout>.txt.
# wordpack runs on the build machine, checks every limit the word picker relies
# on and, through the template tables it is built with, that every group has
# words by the first key level that asks for them under that layout's order;
# it writes the packed tables, and a bad list stops the build at the faulty
# line. kw_add_word_list(target) adds the generated sources to a target.
set(KW_WORD_LIST_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/word_list_data.cpp
    ${CMAKE_CURRENT_BINARY_DIR}/word_list_data_dvorak.cpp ${CMAKE_CURRENT_BINARY_DIR}/word_list_data_colemak.cpp)
function(kw_add_word_list target)
  if(NOT TARGET wordpack)
    add_executable(wordpack ${PROJECT_SOURCE_DIR}/tools/wordpack/wordpack.cpp
      ${PROJECT_SOURCE_DIR}/src/textgen/templates.cpp ${PROJECT_SOURCE_DIR}/src/textgen/template_reach.cpp
      ${PROJECT_SOURCE_DIR}/src/base/layout.cpp)
    target_include_directories(wordpack PRIVATE ${PROJECT_SOURCE_DIR}/src)
    kw_set_options(wordpack)
    kw_strict_conversions(wordpack)
  endif()
  set(word_source ${PROJECT_SOURCE_DIR}/data/words.txt)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/word_list_data.cpp
    COMMAND wordpack ${word_source} ${CMAKE_CURRENT_BINARY_DIR}/word_list_data.cpp
    DEPENDS ${word_source} wordpack
    COMMENT "Packing the drill word list"
    VERBATIM)
  foreach(layout IN ITEMS dvorak colemak)
    set(own_source ${PROJECT_SOURCE_DIR}/data/words-${layout}.txt)
    set(packed_source ${CMAKE_CURRENT_BINARY_DIR}/word_list_data_${layout}.cpp)
    add_custom_command(
      OUTPUT ${packed_source}
      COMMAND wordpack --layout ${layout} --layout-words ${own_source} ${word_source} ${packed_source}
      DEPENDS ${word_source} ${own_source} wordpack
      COMMENT "Packing the ${layout} drill word list"
      VERBATIM)
  endforeach()
  target_sources(${target} PRIVATE ${KW_WORD_LIST_SOURCES})
endfunction()
