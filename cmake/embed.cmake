# Turns the files an installation starts with into a C++ source, so that the
# installer carries them and needs no data directory. Run in script mode with
# OUTPUT and FILES (paths separated by "|"; each is installed under its own
# name).
string(REPLACE "|" ";" FILES "${FILES}")
set(out "// Generated from the data directory at build time.\n#include \"shell/installed_files.h\"\n\nnamespace kw {\nnamespace {\n")
set(table "")
set(index 0)
foreach(path IN LISTS FILES)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND out "const unsigned char File${index}[] = {${bytes}0};\n")
  string(APPEND table "    {\"${name}\", File${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND out "const InstalledFile Files[] = {\n${table}};\n}  // namespace\n\n")
string(APPEND out "std::span<const InstalledFile> installed_files() { return Files; }\n\n}  // namespace kw\n")
file(WRITE "${OUTPUT}.tmp" "${out}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
