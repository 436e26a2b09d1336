// The quote prefix in an .xlsx workbook that libxlsxwriter wrote.
//
// libxlsxwriter cannot give a cell the quote prefix (the mark of a value the
// user typed as text, "'10+1"). The sheet writer therefore gives those cells
// a style with the built-in text number format, kFormatoComilla, which it
// uses for nothing else, and the finished workbook goes through
// MarcaComillasXlsx: in its style sheet (the part "xl/styles.xml") every cell
// style with that number format becomes a General style with
// quotePrefix="1". Every other part of the archive is carried over as it is;
// the container is read and written with libzip. Plain C++, no Qt.
#pragma once

#include <string>

#include "platform/Resultado.h"

namespace metrova {

// The built-in number format "@" (text) that stands for the quote prefix
// until MarcaComillasXlsx replaces it.
constexpr int kFormatoComilla = 49;

// Marks the quote-prefixed styles of the workbook held in strLibro, in
// place. On failure strLibro is left exactly as it was and the result says
// why: the bytes are not a zip archive that can be read
// (truncated, damaged), it has no style sheet, or the style sheet has no
// list of cell styles.
CResultado MarcaComillasXlsx(std::string& strLibro);

// The edit of the style sheet alone (the XML text of "xl/styles.xml"):
// false, with the text unchanged, when it has no list of cell styles.
bool MarcaComillasEstilos(std::string& strXml);

}  // namespace metrova
