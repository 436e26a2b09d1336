// Any bytes are a poem file: metrova-scan reads them as a stream and writes
// the three formats, with whatever options the input picks (the poem-wide
// readings too). The streamed lines must be the ones the whole-text decoder
// gives, and the output must be well-formed UTF-8 with one line per verse
// (plus the header, file and summary lines the options add) and no control
// characters where a terminal would obey them.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Escaner.h"
#include "platform/Encoding.h"
#include "platform/EncodingStream.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

size_t CuentaLineas(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// The command line the two option bytes ask for. The first picks the format,
// the commas, the main accent and a toggle; the second the poem-wide options
// (--poema, --ajustar, --metro N) and whether the file is given twice.
struct Orden {
  std::vector<std::string> args;
  int formato = 0;  // 0 json, 1 tsv, 2 and 3 text
  bool bPoema = false, bAjuste = false, bToggle = false, bDosVeces = false;
};

Orden LeeOpciones(uint8_t a, uint8_t b, const std::string& archivo) {
  static const char* formatos[] = {"json", "tsv", "text", "text"};
  Orden o;
  o.formato = a & 3;
  // Read as a text file even when the bytes happen to be a TEI document.
  o.args = {"--format", formatos[o.formato], "--entrada", "texto"};
  if (a & 4) o.args.push_back("--sin-hiato-coma");
  static const int acentos[] = {0, 4, 5, 6, 7, 8, 6, 0};  // the syllables the option accepts
  o.args.push_back("--acento=" + std::to_string(acentos[(a >> 3) & 7]));
  o.bToggle = (a & 0x40) != 0;
  if (o.bToggle) o.args.push_back("--toggle=" + std::to_string(1 + (a & 0x80 ? 4 : 1)));
  o.bPoema = (b & 1) != 0;
  if (o.bPoema) o.args.push_back("--poema");
  if (b & 2) o.args.push_back("--ajustar");
  if (b & 4) {
    o.args.push_back("--metro");
    o.args.push_back(std::to_string(4 + ((b >> 3) & 15)));
  }
  o.bAjuste = (b & 6) != 0;
  o.bDosVeces = (b & 0x80) != 0;
  o.args.push_back(archivo);
  if (o.bDosVeces) o.args.push_back(archivo);
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes pick the options; the rest is the file.
  const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  static const int fd = memfd_create("poema", 0);
  Check(fd >= 0);
  Check(ftruncate(fd, 0) == 0);
  Check(pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));

  // The stream gives the lines of the whole-text decoder, one for one.
  const std::vector<std::string> esperadas = metrova::SplitLines(metrova::DecodeInput(bytes));
  Check(lseek(fd, 0, SEEK_SET) == 0);
  metrova::CLectorLineas lector(fd);
  std::string linea;
  size_t n = 0;
  while (lector.Lee(linea)) {
    Check(n < esperadas.size() && linea == esperadas[n]);
    ++n;
  }
  Check(n == esperadas.size() && lector.Error() == 0 && !lector.Acortado());
  const size_t nul = bytes.find('\0');
  Check((lector.LineaNul() != 0) == (nul != std::string::npos && nul + 1 < bytes.size()));
  Check(lector.LineaNul() == metrova::LineOfNul(bytes));

  const Orden o = LeeOpciones(data[0], data[1], "/proc/self/fd/" + std::to_string(fd));

  char* p = nullptr;
  size_t nOut = 0;
  std::FILE* out = open_memstream(&p, &nOut);
  static std::FILE* nulo = std::fopen("/dev/null", "w");
  const int estado = metrova::scan::Main(o.args, out, nulo, false);
  std::fclose(out);
  const std::string salida(p, nOut);
  std::free(p);

  if (o.bToggle && o.bAjuste) {
    // A usage error: the fitting chooses its own toggles.
    Check(estado == 2 && salida.empty());
    return 0;
  }
  Check(estado == 0);
  Check(metrova::IsValidUtf8(salida));
  // The header; per file its "== name" line (a table of several files), its
  // verses and the poem's summary (two lines in the table, one otherwise).
  const size_t nArchivos = o.bDosVeces ? 2 : 1;
  const size_t nPorArchivo =
      esperadas.size() + (o.formato >= 2 && o.bDosVeces ? 1 : 0) + (o.bPoema ? (o.formato >= 2 ? 2 : 1) : 0);
  Check(CuentaLineas(salida) == (o.formato == 0 ? 0 : 1) + nArchivos * nPorArchivo);
  for (size_t i = 0; i < salida.size(); ++i) {
    const unsigned char u = static_cast<unsigned char>(salida[i]);
    // No C1 control (U+0080 to U+009F, C2 80 to C2 9F in UTF-8) in any format.
    Check(!(u == 0xC2 && i + 1 < salida.size() && static_cast<unsigned char>(salida[i + 1]) <= 0x9F));
    if (o.formato == 0) {
      Check(u >= 0x20 || u == '\n');  // JSON escapes its controls
    } else {
      Check(u >= 0x20 || u == '\n' || (u == '\t' && o.formato == 1));
      Check(u != 0x7F);
    }
  }
  return 0;
}
