#include "app/PoemaTexto.h"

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

bool LeePoema(const std::string& path, std::vector<std::string>& versos, std::string& razon, std::size_t* pLineaNul) {
  std::string bytes;
  if (!LeeArchivo(path, kMaxPoemaBytes, bytes, razon)) return false;
  if (pLineaNul != nullptr) *pLineaNul = LineOfNul(bytes);
  versos = SplitVersos(DecodeInput(bytes));
  return true;
}

bool GuardaPoema(const std::string& path, const std::vector<std::string>& versos, std::string& razon) {
  return EscribeArchivoSeguro(path, EncodeLines(versos), razon);
}

}  // namespace metrova
