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

// What the chat-log filter did to a text, so that the reader can be told.
struct CFiltroChat {
  std::size_t nApodos = 0;       // lines that lost the nickname they began with
  std::size_t nDescartadas = 0;  // noise lines left out
  bool Cambio() const { return nApodos != 0 || nDescartadas != 0; }
};

// Splits text (Windows-1252) into verse lines. A final line end adds no line.
//
// A chat log pasted or saved as a poem loses its chat: a line that begins
// with a nickname in angle brackets and a blank ("<ana> ") keeps only what
// follows, and, in a text with such lines, a line without one that holds
// a noise phrase of the chat ("has joined", "Set by"...) is left out. Every
// other line is kept whole: a ">" or a noise phrase inside a verse, or in
// a text that is no chat log, is part of the verse. pFiltro, when given,
// counts what the filter did.
std::vector<std::string> SplitVersos(const std::string& texto, CFiltroChat* pFiltro = nullptr);

// The verses as poem text: every line followed by CR LF (Windows-1252).
std::string TextoVersos(const std::vector<std::string>& versos);

// The non-empty syllable texts joined by "/", then two blanks and the count
// when the count is not empty: "sa/le~el/sol  3+1".
std::string FormatVerso(const std::vector<std::string>& silabas, const std::string& cuenta);

// Reads a poem file into verse lines (Windows-1252). A failure, with its
// reason, when it cannot be read, is too large, has more than
// kMaxVersos lines, or is no regular file (a pipe, a device), which is
// never opened. `pLineaNul`, when given, receives the line where a NUL byte
// cut the text short (0: none did); `pFiltro` what the chat-log filter did.
CResultado LeeArchivoPoema(const std::string& path, std::vector<std::string>& versos, std::size_t* pLineaNul = nullptr,
                           CFiltroChat* pFiltro = nullptr);

// What reading a poem file left out or changed.
struct CLecturaArchivo {
  std::size_t nLineaNul = 0;             // where a NUL byte ended the text (0: none did)
  std::vector<std::size_t> arrCortadas;  // lines cut to MaxLineaPoema() bytes (1-based)
  CFiltroChat filtro;                    // what the chat-log filter did
};

// The longest line LeeArchivoPoemaCortando keeps, in bytes as read: the
// terminal scanner's limit.
std::size_t MaxLineaPoema();

// LeeArchivoPoema for a program without a window to show the text in: the
// file is read line by line as the terminal scanner reads it, and a line
// longer than MaxLineaPoema() bytes keeps only its beginning, so that one
// huge line costs no more than its beginning. lectura says what was cut or
// left out.
CResultado LeeArchivoPoemaCortando(const std::string& path, std::vector<std::string>& versos, CLecturaArchivo& lectura);

// Writes the verses as UTF-8 with CR LF, replacing the file in one step.
CResultado GuardaPoema(const std::string& path, const std::vector<std::string>& versos);

}  // namespace metrova
