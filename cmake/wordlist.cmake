# Packs the drill word list (data/words.txt) into the program at build time.
# wordpack runs on the build machine, checks every limit the word picker relies
# on and, through the template tables it is built with, that every group has
# words by the first key level that asks for them; it writes the packed tables,
# and a bad list stops the build at the faulty line. kw_add_word_list(target)
# adds the generated source to a target.
function(kw_add_word_list target)
  if(NOT TARGET wordpack)
    add_executable(wordpack ${PROJECT_SOURCE_DIR}/tools/wordpack/wordpack.cpp
      ${PROJECT_SOURCE_DIR}/src/textgen/templates.cpp ${PROJECT_SOURCE_DIR}/src/textgen/template_reach.cpp)
    target_include_directories(wordpack PRIVATE ${PROJECT_SOURCE_DIR}/src)
    kw_set_options(wordpack)
    kw_strict_conversions(wordpack)
  endif()
  set(word_source ${PROJECT_SOURCE_DIR}/data/words.txt)
  set(packed_source ${CMAKE_CURRENT_BINARY_DIR}/word_list_data.cpp)
  add_custom_command(
    OUTPUT ${packed_source}
    COMMAND wordpack ${word_source} ${packed_source}
    DEPENDS ${word_source} wordpack
    COMMENT "Packing the drill word list"
    VERBATIM)
  target_sources(${target} PRIVATE ${packed_source})
endfunction()
