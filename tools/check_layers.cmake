# Checks that the program's folders include one another only downward:
#   apps -> shell -> lessons, assessment, game -> session -> typing, textgen
#         -> records -> screen, sound -> platform
# with base/ a leaf that every folder may use and that uses none. A folder
# may include a folder of its own rank only where the table below allows
# it. Run as: cmake -DSOURCE_DIR=<repo>/src -P check_layers.cmake
# It prints every include that breaks the order as file:line and fails.

cmake_minimum_required(VERSION 3.25)

set(rank_platform 0)
set(rank_screen 1)
set(rank_sound 1)
set(rank_records 2)
set(rank_typing 3)
set(rank_textgen 3)
set(rank_session 4)
set(rank_lessons 5)
set(rank_assessment 5)
set(rank_game 5)
set(rank_shell 6)
# Each program's main, with what only that program uses, on top of all.
set(rank_apps 7)

# Includes between folders of one rank that are part of the design: every
# dialogue of the toolkit beeps at a refused key.
set(allowed_beside "screen>sound")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" from "${source}")
  file(STRINGS ${SOURCE_DIR}/${source} lines)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"([a-z_]+)/")
      continue()
    endif()
    set(to ${CMAKE_MATCH_1})
    if(to STREQUAL from OR to STREQUAL "base")
      continue()
    endif()
    set(why "")
    if(from STREQUAL "base")
      set(why "base/ is a leaf and includes nothing of the program")
    elseif(NOT DEFINED rank_${from})
      set(why "${from}/ is not a known folder; give it a place in the layers")
    elseif(NOT DEFINED rank_${to})
      set(why "${to}/ is not a known folder")
    elseif(rank_${to} GREATER rank_${from})
      set(why "${from}/ may not include ${to}/, which stands above it")
    elseif(rank_${to} EQUAL rank_${from} AND NOT "${from}>${to}" IN_LIST allowed_beside)
      set(why "${from}/ may not include ${to}/, which stands beside it")
    endif()
    if(why)
      message("src/${source}:${line_number}: ${why}: ${line}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) break the layers")
endif()
list(LENGTH sources checked)
message("The layers hold in ${checked} files")
