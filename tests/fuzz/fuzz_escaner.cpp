// Any bytes are a poem file: metrova-scan reads them as a stream and writes
// the three formats. The streamed lines must be the ones the whole-text
// decoder gives, and the output must be well-formed UTF-8 with one line per
// verse and no control characters where a terminal would obey them.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the format and the options; the rest is the file.
  const uint8_t opciones = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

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

  const char* formatos[] = {"json", "tsv", "text", "text"};
  const int formato = opciones & 3;
  // Read as a text file even when the bytes happen to be a TEI document.
  std::vector<std::string> args = {"--format", formatos[formato], "--entrada", "texto"};
  if (opciones & 4) args.push_back("--sin-hiato-coma");
  args.push_back("--acento=" + std::to_string((opciones >> 3) & 7));
  if (opciones & 0x40) args.push_back("--toggle=" + std::to_string(1 + (opciones & 0x80 ? 4 : 1)));
  args.push_back("/proc/self/fd/" + std::to_string(fd));

  char* p = nullptr;
  size_t nOut = 0;
  std::FILE* out = open_memstream(&p, &nOut);
  static std::FILE* nulo = std::fopen("/dev/null", "w");
  const int estado = metrova::scan::Main(args, out, nulo, false);
  std::fclose(out);
  const std::string salida(p, nOut);
  std::free(p);

  Check(estado == 0);
  Check(metrova::IsValidUtf8(salida));
  Check(CuentaLineas(salida) == esperadas.size() + (formato == 0 ? 0 : 1));
  for (char c : salida) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (formato == 0) {
      Check(u >= 0x20 || u == '\n');  // JSON escapes its controls
    } else {
      Check(u >= 0x20 || u == '\n' || (u == '\t' && formato == 1));
      Check(u != 0x7F);
    }
  }
  return 0;
}
