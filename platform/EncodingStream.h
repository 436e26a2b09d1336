// Text lines read from a file or a pipe as they come, in pieces of bounded
// size: the memory a reader holds does not grow with its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace metrova {

// Reads lines from an open file descriptor with the rules of DecodeInput:
// the text ends at the first NUL byte, a leading BOM is dropped, lines end at
// LF, CR LF or CR, and each line is decoded by DecodeLine. A line longer than
// kMaxLinea bytes keeps only its first part. The descriptor stays the
// caller's.
class CLectorLineas {
 public:
  static constexpr size_t kMaxLinea = 64 * 1024;

  explicit CLectorLineas(int fd);

  // The next line (Windows-1252), without its line end. False at the end of
  // the text or when reading fails (see Error).
  bool Lee(std::string& linea);

  // About the line Lee returned last: its 1-based number in the input, and
  // whether it was cut to kMaxLinea bytes.
  size_t Numero() const { return m_nNumero; }
  bool Cortada() const { return m_bCortada; }

  // The number of the line where a NUL byte ended the text with more bytes
  // after it; 0 when none did (a single NUL closing the input loses nothing).
  size_t LineaNul() const { return m_nLineaNul; }

  // The errno of a failed read, 0 when none failed.
  int Error() const { return m_nError; }

  // A regular file that held more bytes when it was opened than were there
  // to read: it was cut short while being read. Known once Lee returned false.
  bool Acortado() const { return m_bAcortado; }
  uint64_t Leidos() const { return m_nLeidos; }
  uint64_t Tamano() const { return m_nTamano; }

 private:
  bool Rellena();
  bool Vacia() const;
  void Termina(std::string& linea);

  int m_fd;
  std::vector<char> m_buf;
  size_t m_ini = 0, m_fin = 0;
  std::string m_bruta;    // the bytes of the line being read, up to kMaxLinea
  bool m_bSobra = false;  // bytes of the line being read were dropped
  bool m_bCortada = false, m_bSaltaLf = false, m_bFin = false, m_bAcortado = false;
  bool m_bRegular = false;
  size_t m_nNumero = 0, m_nLineaNul = 0;
  int m_nError = 0;
  uint64_t m_nLeidos = 0, m_nTamano = 0;
};

}  // namespace metrova
