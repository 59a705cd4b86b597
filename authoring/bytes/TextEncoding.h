#pragma once

namespace tracnghiem {

// The encodings a teacher's bank file is found in: Unicode in its usual forms, and the three
// 8-bit Vietnamese encodings of older Windows programs.
enum class TextEncoding {
    Utf8,         // what the game reads
    Utf8Bom,      // UTF-8 starting with the byte-order mark EF BB BF
    Utf16Le,      // Notepad's "Unicode"
    Utf16Be,      // Notepad's "Unicode big endian"
    Windows1258,  // Notepad's "ANSI" on Vietnamese Windows: tones as combining bytes
    Tcvn3,        // TCVN3 (ABC), the ".Vn" fonts: one byte a letter, lower case only with tones
    Vni,          // VNI-Windows, the "VNI-" fonts: a letter followed by its mark bytes
};

}  // namespace tracnghiem
