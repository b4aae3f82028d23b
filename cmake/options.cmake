# Compiler settings shared by every target of the project.
function(kw_set_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(KW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(KW_SANITIZE_THREAD)
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
  # Every library a fuzz target links is instrumented for the fuzzer's
  # coverage; only the targets themselves take its main.
  if(KW_FUZZ)
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link)
  endif()
  if(EMSCRIPTEN AND KW_WASM_EXCEPTIONS)
    target_compile_options(${target} PUBLIC -fexceptions)
    target_link_options(${target} PUBLIC -fexceptions)
  endif()
  if(KW_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# The program's own code (src/) is held to exact integer conversions; the
# tests and tools, which compare literals with record fields of every
# width, are not.
function(kw_strict_conversions)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
  endforeach()
endfunction()
