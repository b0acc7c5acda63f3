# cmake -DOUTPUT=FILE.cpp -DPICTURES="NAME=PATH;..." -P EmbedPictures.cmake
# Writes a C++ source that holds the bytes of each PNG file under its name, for
# resources::embedded::pictures(), sorted so that the file does not depend on the file system's
# order.
list(SORT PICTURES)
set(arrays "")
set(table "")
set(index 0)
foreach(entry IN LISTS PICTURES)
    string(FIND "${entry}" "=" eq)
    string(SUBSTRING "${entry}" 0 ${eq} name)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${entry}" ${from} -1 path)
    file(READ "${path}" hex HEX)
    # Sixteen bytes to a line.
    string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
           "\\1\n    " hex "${hex}")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "// ${name}\nconstexpr std::uint8_t picture${index}[] = {\n    ${bytes}\n};\n\n")
    string(APPEND table "    {\"${name}\", picture${index}},\n")
    math(EXPR index "${index} + 1")
endforeach()
set(text "// Made by the build from the PNG files in resources/ (EmbedPictures.cmake): do not edit.
#include \"resources/EmbeddedPictures.h\"

namespace resources::embedded {
namespace {

${arrays}constexpr Picture all[] = {
${table}};

} // namespace

std::span<const Picture> pictures()
{
    return all;
}

} // namespace resources::embedded
")
# Leave the file alone when nothing changed, so that nothing is rebuilt for it.
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
    if(old STREQUAL text)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
