# Turns pictures into ready 0xAARRGGBB pixels, rows from top to bottom, in a C++ source the
# program is built with, so that it shows them without an image plugin or a decoder:
#
#   cmake -DFOLDER=assets -DFILES=tracnghiem.ico:choi.bmp -DOUTPUT=CompiledPictures.cpp \
#         -P picture-pixels.cmake
#
# A .ico gives every image it holds, with its alpha as stored (straight, not premultiplied); it
# must hold uncompressed 32-bit bitmaps. A .bmp must be an uncompressed 24-bit bitmap and gives
# opaque pixels. Those are the kinds tools/artwork writes; any other stops the build, as the
# program would show it wrong.
cmake_minimum_required(VERSION 3.25)

if(NOT FOLDER OR NOT FILES OR NOT OUTPUT)
    message(FATAL_ERROR
        "usage: cmake -DFOLDER=DIR -DFILES=NAME:NAME... -DOUTPUT=FILE.cpp -P picture-pixels.cmake")
endif()

# The little-endian unsigned number of `size` bytes at byte `offset` of the file read in `hex`.
function(read_number out offset size)
    math(EXPR start "${offset} * 2")
    math(EXPR end "(${offset} + ${size}) * 2")
    if(end GREATER hexLength)
        message(FATAL_ERROR "${file}: the file ends too early")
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

# Appends to `arrays` the pixels of the bitmap whose BITMAPINFOHEADER is at byte `offset`, as the
# array `name`; sets `width` and `height`. An icon's bitmap header gives twice the height (the
# colour rows, then a mask).
function(read_bitmap name offset heightDivisor bitsPerPixelWanted)
    read_number(headerSize ${offset} 4)
    math(EXPR at "${offset} + 4")
    read_number(width ${at} 4)
    math(EXPR at "${offset} + 8")
    read_number(storedHeight ${at} 4)
    math(EXPR at "${offset} + 14")
    read_number(bitsPerPixel ${at} 2)
    math(EXPR at "${offset} + 16")
    read_number(compression ${at} 4)
    math(EXPR height "${storedHeight} / ${heightDivisor}")
    # A height above 2^31 is a negative one: rows from the top down, which the tool never writes.
    if(NOT headerSize EQUAL 40 OR NOT bitsPerPixel EQUAL bitsPerPixelWanted
       OR NOT compression EQUAL 0 OR width EQUAL 0 OR height EQUAL 0
       OR storedHeight GREATER 2147483647)
        message(FATAL_ERROR "${file}: not an uncompressed ${bitsPerPixelWanted}-bit bitmap; "
                            "draw it again with tools/artwork")
    endif()

    # Rows are stored from the bottom up, each padded to whole 4-byte words; a pixel is the
    # bytes B, G, R (and A in a 32-bit bitmap).
    math(EXPR bytesPerPixel "${bitsPerPixel} / 8")
    math(EXPR rowHexLength "${width} * ${bytesPerPixel} * 2")
    math(EXPR strideHexLength "(${width} * ${bitsPerPixel} + 31) / 32 * 8")
    math(EXPR pixelsStart "(${offset} + ${headerSize}) * 2")
    math(EXPR end "${pixelsStart} + ${height} * ${strideHexLength}")
    if(end GREATER hexLength)
        message(FATAL_ERROR "${file}: the file ends inside a picture")
    endif()
    set(text "const std::uint32_t ${name}[] = {\n")
    set(row ${height})
    while(row GREATER 0)
        math(EXPR row "${row} - 1")
        math(EXPR at "${pixelsStart} + ${row} * ${strideHexLength}")
        string(SUBSTRING "${hex}" ${at} ${rowHexLength} rowHex)
        if(bytesPerPixel EQUAL 4)
            string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\3\\2\\1," rowHex "${rowHex}")
        else()
            string(REGEX REPLACE "(..)(..)(..)" "0xff\\3\\2\\1," rowHex "${rowHex}")
        endif()
        string(APPEND text "${rowHex}\n")
    endwhile()
    string(APPEND text "};\n\n")
    set(arrays "${arrays}${text}" PARENT_SCOPE)
    set(width ${width} PARENT_SCOPE)
    set(height ${height} PARENT_SCOPE)
endfunction()

set(arrays "")
set(table "")
set(arrayCount 0)
string(REPLACE ":" ";" names "${FILES}")
foreach(name IN LISTS names)
    set(file "${FOLDER}/${name}")
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    if(name MATCHES "\\.ico$")
        read_number(type 2 2)
        read_number(count 4 2)
        if(NOT type EQUAL 1 OR count EQUAL 0)
            message(FATAL_ERROR "${file} is not an icon file")
        endif()
        math(EXPR last "${count} - 1")
        foreach(index RANGE ${last})
            math(EXPR entryOffset "6 + ${index} * 16 + 12")
            read_number(offset ${entryOffset} 4)
            read_bitmap(pixels${arrayCount} ${offset} 2 32)
            string(APPEND table
                   "    {\"${name}\", ${width}, ${height}, true, pixels${arrayCount}},\n")
            math(EXPR arrayCount "${arrayCount} + 1")
        endforeach()
    elseif(name MATCHES "\\.bmp$")
        string(SUBSTRING "${hex}" 0 4 magic)
        read_number(pixelsOffset 10 4)
        if(NOT magic STREQUAL "424d" OR NOT pixelsOffset EQUAL 54)
            message(FATAL_ERROR "${file} is not a BMP file with its pixels after the header; "
                                "draw it again with tools/artwork")
        endif()
        read_bitmap(pixels${arrayCount} 14 1 24)
        string(APPEND table "    {\"${name}\", ${width}, ${height}, false, pixels${arrayCount}},\n")
        math(EXPR arrayCount "${arrayCount} + 1")
    else()
        message(FATAL_ERROR "${file}: only .ico and .bmp pictures can be compiled in")
    endif()
endforeach()

string(CONFIGURE [[
// Made by cmake/picture-pixels.cmake from @FILES@ when the program is built; not to be edited.

#include <cstdint>

#include "ui/CompiledPictures.h"

namespace tracnghiem {

namespace {

@arrays@const CompiledPicture pictures[] = {
@table@};

}  // namespace

std::span<const CompiledPicture> compiledPictures() {
    return pictures;
}

}  // namespace tracnghiem
]] source @ONLY)
file(WRITE "${OUTPUT}" "${source}")
