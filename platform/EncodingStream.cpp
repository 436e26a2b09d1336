#include "platform/EncodingStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Encoding.h"

namespace metrova {
namespace {

// A cut line that is valid UTF-8 but for a sequence broken by the cut loses
// that piece, so the line still reads as UTF-8.
void QuitaSecuenciaRota(std::string& s) {
  size_t k = s.size();
  for (int n = 0; n < 3 && k > 0 && (static_cast<unsigned char>(s[k - 1]) & 0xC0) == 0x80; ++n) --k;
  if (k == 0) return;
  const unsigned char lead = static_cast<unsigned char>(s[k - 1]);
  const size_t largo = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
  if (largo > 1 && s.size() - (k - 1) < largo && IsValidUtf8(std::string_view(s).substr(0, k - 1))) s.resize(k - 1);
}

}  // namespace

CLectorLineas::CLectorLineas(int fd) : m_fd(fd), m_buf(1 << 16) {
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    m_bRegular = true;
    m_nTamano = static_cast<uint64_t>(st.st_size);
  }
}

bool CLectorLineas::Rellena() {
  for (;;) {
    const ssize_t n = ::read(m_fd, m_buf.data(), m_buf.size());
    if (n > 0) {
      m_ini = 0;
      m_fin = static_cast<size_t>(n);
      m_nLeidos += static_cast<uint64_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      m_nError = errno;
    } else if (m_bRegular && m_nLeidos < m_nTamano) {
      // Files under /sys promise more than they hold; only a file that
      // really shrank was cut short.
      struct stat st;
      m_bAcortado = ::fstat(m_fd, &st) == 0 && static_cast<uint64_t>(st.st_size) < m_nTamano;
    }
    m_bFin = true;
    return false;
  }
}

// Nothing since the last line end, a leading BOM aside.
bool CLectorLineas::Vacia() const { return m_bruta.empty() || (m_nNumero == 0 && m_bruta == "\xEF\xBB\xBF"); }

void CLectorLineas::Termina(std::string& linea) {
  std::string_view bruta = m_bruta;
  if (m_nNumero == 0 && bruta.substr(0, 3) == "\xEF\xBB\xBF") bruta.remove_prefix(3);
  ++m_nNumero;
  m_bCortada = m_bSobra;
  m_bSobra = false;
  if (m_bCortada) {
    std::string cortada(bruta);
    QuitaSecuenciaRota(cortada);
    linea = DecodeLine(cortada);
  } else {
    linea = DecodeLine(bruta);
  }
  m_bruta.clear();
}

bool CLectorLineas::Lee(std::string& linea) {
  while (!m_bFin) {
    if (m_ini == m_fin && !Rellena()) break;
    if (m_bSaltaLf) {
      m_bSaltaLf = false;
      if (m_buf[m_ini] == '\n') {
        ++m_ini;
        continue;
      }
    }
    const char* p = m_buf.data() + m_ini;
    const char* fin = m_buf.data() + m_fin;
    const char* q = p;
    while (q != fin && *q != '\n' && *q != '\r' && *q != '\0') ++q;
    const size_t largo = static_cast<size_t>(q - p), cabe = kMaxLinea - m_bruta.size();
    if (largo > cabe) m_bSobra = true;
    m_bruta.append(p, std::min(largo, cabe));
    m_ini = static_cast<size_t>(q - m_buf.data());
    if (q == fin) continue;
    ++m_ini;
    if (*q == '\0') {
      // The text ends here; a line begun before the NUL is the last one.
      // A file saved with a closing NUL loses nothing: only text after it is news.
      if (m_ini < m_fin || Rellena()) m_nLineaNul = m_nNumero + 1;
      m_bFin = true;
      if (Vacia()) return false;
      Termina(linea);
      return true;
    }
    m_bSaltaLf = *q == '\r';
    Termina(linea);
    return true;
  }
  // A last line without a line end.
  if (!Vacia()) {
    Termina(linea);
    return true;
  }
  return false;
}

}  // namespace metrova
