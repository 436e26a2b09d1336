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
#include <string_view>
#include <vector>

#include "platform/Resultado.h"

namespace metrova {

// Larger files are refused rather than freezing the program.
inline constexpr std::size_t kMaxPoemaBytes = 50u * 1024 * 1024;

// The most verses a poem may have. Each shown verse costs the window about
// 2.5 KB, so this bounds it near 5 GB, and a poem of 50 MB in verses of
// common length (24 bytes or more) stays under it. A longer poem is refused
// before any verse is made, with the reason TextoDemasiadosVersos gives.
inline constexpr std::size_t kMaxVersos = 2'000'000;
std::string TextoDemasiadosVersos();  // UTF-8

// The lines SplitVersos makes of text, counted without making them: LF,
// CR LF and CR end a line, and the chat filter can only drop lines, so the
// verses are never more.
std::size_t CuentaLineas(std::string_view texto);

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

// Reads a poem file into verse lines (Windows-1252). A failure, with its
// reason, when it cannot be read, is too large, has more than
// kMaxVersos lines, or is no regular file (a pipe, a device), which is
// never opened. `pLineaNul`, when given, receives the line where a NUL byte
// cut the text short (0: none did).
CResultado LeePoema(const std::string& path, std::vector<std::string>& versos, std::size_t* pLineaNul = nullptr);

// Writes the verses as UTF-8 with CR LF, replacing the file in one step.
CResultado GuardaPoema(const std::string& path, const std::vector<std::string>& versos);

}  // namespace metrova
