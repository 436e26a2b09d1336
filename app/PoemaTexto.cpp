#include "app/PoemaTexto.h"

#include <sys/stat.h>

#include "platform/Archivos.h"
#include "platform/Encoding.h"

namespace metrova {
namespace {

const char* const kRuido[] = {"has left", "has joined", "sets mode", "Topic is", "Set by", "has quit"};

bool EsRuido(const std::string& linea) {
  for (const char* frase : kRuido)
    if (linea.find(frase) != std::string::npos) return true;
  return false;
}

// A chat line "<nick> verse" keeps only the verse.
std::string SinApodo(const std::string& linea) {
  size_t p = linea.find("> ");
  if (p != std::string::npos) return linea.substr(p + 2);
  p = linea.find('>');
  if (p != std::string::npos) return linea.substr(p + 1);
  return linea;
}

}  // namespace

std::vector<std::string> SplitVersos(const std::string& texto) {
  std::vector<std::string> versos;
  for (const std::string& linea : SplitLines(texto)) {
    if (linea.empty()) {
      versos.push_back(linea);
    } else if (!EsRuido(linea)) {
      versos.push_back(SinApodo(linea));
    }
  }
  return versos;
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

CResultado LeePoema(const std::string& path, std::vector<std::string>& versos, std::size_t* pLineaNul) {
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
  versos = SplitVersos(texto);
  return CResultado::Bien();
}

CResultado GuardaPoema(const std::string& path, const std::vector<std::string>& versos) {
  return EscribeArchivoSeguro(path, EncodeLines(versos));
}

}  // namespace metrova
