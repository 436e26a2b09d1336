#include "app/PoemaTexto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/Archivos.h"
#include "platform/Encoding.h"
#include "platform/EncodingStream.h"

namespace metrova {
namespace {

const char* const kRuido[] = {"has left", "has joined", "sets mode", "Topic is", "Set by", "has quit"};

bool EsRuido(const std::string& linea) {
  for (const char* frase : kRuido)
    if (linea.find(frase) != std::string::npos) return true;
  return false;
}

// The length of the nickname a chat line begins with, "<" nick ">" and the
// blank after it; 0 when the line does not begin with one. A nickname holds
// no blank and no angle bracket, and something follows the blank.
std::size_t LargoApodo(const std::string& linea) {
  if (linea.empty() || linea[0] != '<') return 0;
  std::size_t i = 1;
  while (i < linea.size() && linea[i] != '>' && linea[i] != '<' && linea[i] != ' ' && linea[i] != '\t') ++i;
  if (i == 1 || i + 2 > linea.size() || linea[i] != '>' || linea[i + 1] != ' ') return 0;
  return i + 2;
}

// The chat-log filter over lines already split (see SplitVersos).
std::vector<std::string> FiltraChat(std::vector<std::string> lineas, CFiltroChat* pFiltro) {
  CFiltroChat filtro;
  // Only a chat log loses anything: a text none of whose lines begins with
  // a nickname is a poem, whatever its lines hold.
  const bool bChat = std::any_of(lineas.begin(), lineas.end(), [](const std::string& l) { return LargoApodo(l) > 0; });
  if (bChat) {
    std::vector<std::string> versos;
    versos.reserve(lineas.size());
    for (std::string& linea : lineas) {
      if (const std::size_t nApodo = LargoApodo(linea); nApodo > 0) {
        versos.push_back(linea.substr(nApodo));
        ++filtro.nApodos;
      } else if (EsRuido(linea)) {
        ++filtro.nDescartadas;
      } else {
        versos.push_back(std::move(linea));
      }
    }
    lineas = std::move(versos);
  }
  if (pFiltro != nullptr) *pFiltro = filtro;
  return lineas;
}

}  // namespace

std::vector<std::string> SplitVersos(const std::string& texto, CFiltroChat* pFiltro) {
  return FiltraChat(SplitLines(texto), pFiltro);
}

std::string TextoVersos(const std::vector<std::string>& versos) {
  std::string texto;
  for (const std::string& v : versos) {
    texto += v;
    texto += "\r\n";
  }
  return texto;
}

std::string FormatVerso(const std::vector<std::string>& silabas, const std::string& cuenta) {
  std::string out;
  for (const std::string& s : silabas) {
    if (s.empty()) continue;
    if (!out.empty()) out += '/';
    out += s;
  }
  if (!cuenta.empty()) out += "  " + cuenta;
  return out;
}

std::string TextoDemasiadosVersos() {
  // The limit as Spanish writes it, "2.000.000".
  const std::string strCifras = std::to_string(kMaxVersos);
  std::string strNumero;
  for (std::size_t i = 0; i < strCifras.size(); ++i) {
    if (i > 0 && (strCifras.size() - i) % 3 == 0) strNumero += '.';
    strNumero += strCifras[i];
  }
  return "tiene demasiados versos (m\xC3\xA1s de " + strNumero + ")";
}

std::size_t CuentaLineas(std::string_view texto) {
  std::size_t n = 0, inicio = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '\n' && texto[i] != '\r') continue;
    ++n;
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    inicio = i + 1;
  }
  return n + (inicio < texto.size() ? 1 : 0);
}

CResultado LeeArchivoPoema(const std::string& path, std::vector<std::string>& versos, std::size_t* pLineaNul,
                           CFiltroChat* pFiltro) {
  // Only regular files: opening a pipe or a device would wait, maybe for
  // ever, for someone to write to it.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    return CResultado::Falla("no es un archivo de texto normal");
  }
  std::string bytes;
  if (CResultado leido = LeeArchivo(path, kMaxPoemaBytes, bytes); !leido) return leido;
  if (pLineaNul != nullptr) *pLineaNul = LineOfNul(bytes);
  std::string texto = DecodeInput(bytes);
  std::string().swap(bytes);
  if (CuentaLineas(texto) > kMaxVersos) return CResultado::Falla(TextoDemasiadosVersos());
  versos = SplitVersos(texto, pFiltro);
  return CResultado::Bien();
}

std::size_t MaxLineaPoema() { return CLectorLineas::kMaxLinea; }

CResultado LeeArchivoPoemaCortando(const std::string& path, std::vector<std::string>& versos,
                                   CLecturaArchivo& lectura) {
  lectura = CLecturaArchivo();
  const bool bEntrada = path == "-";
  struct stat st;
  if (!bEntrada && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    return CResultado::Falla("no es un archivo de texto normal");
  }
  const int fd = bEntrada ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CResultado::Falla(RazonError(errno));
  struct Cierra {
    int fd;
    ~Cierra() {
      if (fd != STDIN_FILENO) ::close(fd);
    }
  } cierra{fd};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return CResultado::Falla(RazonError(EISDIR));
  // The same bound on the whole file as when it is read at once; what is
  // read is counted too, for a pipe or a file that grows.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > kMaxPoemaBytes)
    return CResultado::Falla(DemasiadoGrande(kMaxPoemaBytes));
  CLectorLineas lector(fd);
  std::vector<std::string> lineas;
  std::string linea;
  while (lector.Lee(linea)) {
    if (lector.Cortada()) lectura.arrCortadas.push_back(lector.Numero());
    if (lector.Leidos() > kMaxPoemaBytes) return CResultado::Falla(DemasiadoGrande(kMaxPoemaBytes));
    if (lineas.size() >= kMaxVersos) return CResultado::Falla(TextoDemasiadosVersos());
    lineas.push_back(std::move(linea));
  }
  if (lector.Error() != 0) return CResultado::Falla(RazonError(lector.Error()));
  lectura.nLineaNul = lector.LineaNul();
  versos = FiltraChat(std::move(lineas), &lectura.filtro);
  return CResultado::Bien();
}

CResultado GuardaPoema(const std::string& path, const std::vector<std::string>& versos) {
  return EscribeArchivoSeguro(path, EncodeLines(versos));
}

}  // namespace metrova
