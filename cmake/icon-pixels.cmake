# Turns every image of a Windows .ico file into straight (not premultiplied) 0xAARRGGBB pixels,
# rows from top to bottom, as a C++ source the program is built with: it then shows its icon
# without loading an image plugin or decoding anything at start-up.
#
#   cmake -DICO=assets/tracnghiem.ico -DOUTPUT=GameIconPixels.cpp -P icon-pixels.cmake
#
# Takes only uncompressed 32-bit entries (BITMAPINFOHEADER, BI_RGB), the kind tools/artwork
# writes; anything else stops the build with a message, as the game would show it wrongly.
cmake_minimum_required(VERSION 3.25)

if(NOT ICO OR NOT OUTPUT)
    message(FATAL_ERROR "usage: cmake -DICO=FILE.ico -DOUTPUT=FILE.cpp -P icon-pixels.cmake")
endif()
file(READ "${ICO}" hex HEX)
string(LENGTH "${hex}" hexLength)

# The little-endian unsigned number of `size` bytes at byte `offset`.
function(read_number out offset size)
    math(EXPR start "${offset} * 2")
    math(EXPR end "(${offset} + ${size}) * 2")
    if(end GREATER hexLength)
        message(FATAL_ERROR "${ICO}: the file ends inside an image")
    endif()
    set(digits "")
    set(byte ${size})
    while(byte GREATER 0)
        math(EXPR byte "${byte} - 1")
        math(EXPR at "${start} + ${byte} * 2")
        string(SUBSTRING "${hex}" ${at} 2 pair)
        string(APPEND digits "${pair}")
    endwhile()
    math(EXPR value "0x${digits}")
    set(${out} ${value} PARENT_SCOPE)
endfunction()

read_number(type 2 2)
read_number(count 4 2)
if(NOT type EQUAL 1 OR count EQUAL 0)
    message(FATAL_ERROR "${ICO} is not an icon file")
endif()

get_filename_component(icoName "${ICO}" NAME)
set(arrays "")
set(table "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    math(EXPR entry "6 + ${index} * 16")
    math(EXPR entrySize "${entry} + 8")
    math(EXPR entryOffset "${entry} + 12")
    read_number(declaredSize ${entrySize} 4)
    read_number(offset ${entryOffset} 4)
    read_number(headerSize ${offset} 4)
    math(EXPR at "${offset} + 4")
    read_number(width ${at} 4)
    math(EXPR at "${offset} + 8")
    read_number(doubleHeight ${at} 4)
    math(EXPR at "${offset} + 14")
    read_number(bitsPerPixel ${at} 2)
    math(EXPR at "${offset} + 16")
    read_number(compression ${at} 4)
    math(EXPR height "${doubleHeight} / 2")
    if(NOT headerSize EQUAL 40 OR NOT bitsPerPixel EQUAL 32 OR NOT compression EQUAL 0
       OR NOT width EQUAL height OR width EQUAL 0)
        message(FATAL_ERROR "${ICO}: image ${index} is not an uncompressed 32-bit square "
                            "bitmap; draw the icon again with tools/artwork")
    endif()

    # The bitmap stores its rows from the bottom up, each pixel as the bytes B, G, R, A.
    math(EXPR rowHexLength "${width} * 8")
    math(EXPR pixelsStart "(${offset} + 40) * 2")
    math(EXPR end "${pixelsStart} + ${height} * ${rowHexLength}")
    if(end GREATER hexLength)
        message(FATAL_ERROR "${ICO}: the file ends inside image ${index}")
    endif()
    string(APPEND arrays "const std::uint32_t pixels${width}[] = {\n")
    set(row ${height})
    while(row GREATER 0)
        math(EXPR row "${row} - 1")
        math(EXPR at "${pixelsStart} + ${row} * ${rowHexLength}")
        string(SUBSTRING "${hex}" ${at} ${rowHexLength} rowHex)
        string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\3\\2\\1," rowHex "${rowHex}")
        string(APPEND arrays "${rowHex}\n")
    endwhile()
    string(APPEND arrays "};\n\n")
    string(APPEND table "    {${width}, pixels${width}},\n")
endforeach()

string(CONFIGURE [[
// Made by cmake/icon-pixels.cmake from @icoName@ when the program is built; not to be edited.

#include <cstdint>

#include "ui/GameIcon.h"

namespace tracnghiem {

namespace {

@arrays@const IconPixels images[] = {
@table@};

}  // namespace

std::span<const IconPixels> gameIconPixels() {
    return images;
}

}  // namespace tracnghiem
]] source @ONLY)
file(WRITE "${OUTPUT}" "${source}")
