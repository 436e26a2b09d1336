// Poem text in and out: files, clipboard text, the chat-log filter, the
// formatted verse. Plain C++; the main window adds the dialogs and boxes.
//
// Inside the program a poem is a list of verse lines in Windows-1252.
// Files are read as UTF-8 when valid, otherwise Windows-1252, up to the
// first NUL byte, with LF, CR LF or CR line ends, and written as UTF-8 with
// CR LF after every line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace metrova {

// Larger files are refused rather than freezing the program.
inline constexpr std::size_t kMaxPoemaBytes = 50u * 1024 * 1024;

// Splits text (Windows-1252) into verse lines. Lines of chat logs that hold
// one of the noise phrases ("has joined"...) are dropped, and a line loses
// everything up to its first "> " (else its first ">"): the nickname of a
// chat line. A final line end adds no line.
std::vector<std::string> SplitVersos(const std::string& texto);

// The verses as poem text: every line followed by CR LF (Windows-1252).
std::string TextoVersos(const std::vector<std::string>& versos);

// The non-empty syllable texts joined by "/", then two blanks and the count
// when the count is not empty: "sa/le~el/sol  3+1".
std::string FormatVerso(const std::vector<std::string>& silabas, const std::string& cuenta);

// Reads a poem file into verse lines (Windows-1252). False with a Spanish
// reason when it cannot be read or is too large. `pLineaNul`, when given,
// receives the line where a NUL byte cut the text short (0: none did).
bool LeePoema(const std::string& path, std::vector<std::string>& versos, std::string& razon,
              std::size_t* pLineaNul = nullptr);

// Writes the verses as UTF-8 with CR LF, replacing the file in one step.
bool GuardaPoema(const std::string& path, const std::vector<std::string>& versos, std::string& razon);

}  // namespace metrova
