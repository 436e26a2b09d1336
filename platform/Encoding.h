// Text at the edges of the program. Inside, all text is single-byte
// Windows-1252, because the analysis compares Spanish letters as bytes;
// outside (files, standard input and output, Qt strings, the clipboard) it is
// Unicode. Every conversion goes through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace metrova {

// The Unicode code point of a Windows-1252 byte. The five bytes that
// Windows-1252 leaves undefined map to the C1 controls of the same value.
char32_t Cp1252ToUnicode(unsigned char c);

// The Windows-1252 byte of a code point, or '?' when it has none.
char UnicodeToCp1252(char32_t u);

bool IsValidUtf8(std::string_view bytes);

// Windows-1252 to UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252; characters Windows-1252 cannot hold, and malformed
// sequences, become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// Unicode text in its composed form (NFC), so that a vowel followed by a
// combining accent becomes the accented letter Windows-1252 holds.
std::string NormalizeNfc(std::string_view utf8);

// One line of input (no line end, no NUL): UTF-8 when its bytes are valid
// UTF-8, normalised to NFC, otherwise Windows-1252. The result is
// Windows-1252. Each line is decided on its own, so input can be read as a
// stream and one stray byte spoils no more than its own line.
std::string DecodeLine(std::string_view line);

// Bytes read from a file, standard input or the clipboard: the text ends at
// the first NUL byte, a leading UTF-8 BOM is dropped, and each line is
// decoded by DecodeLine. The result is Windows-1252, line ends kept.
std::string DecodeInput(std::string_view bytes);

// The 1-based number of the line that holds the first NUL byte, where
// DecodeInput ends the text; 0 when there is none or it is the last byte
// (poem files may close with one NUL, which loses nothing).
size_t LineOfNul(std::string_view bytes);

// Splits text into lines ended by LF, CR LF or CR. A final line end does not
// start another line; empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Poem text as written to files: UTF-8, every line ended by CR LF.
std::string EncodeLines(const std::vector<std::string>& lines);

}  // namespace metrova
