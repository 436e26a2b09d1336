#include "app/Ejemplos.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Encoding.h"

namespace fs = std::filesystem;

bool CEjemplos::LoadEjemplos(const std::string& path) {
  m_Ejemplos.clear();
  // A folder opens as a stream on some systems and then reads as empty.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;

  CLineas* pPoema = nullptr;
  for (std::string& linea : metrova::SplitLines(metrova::DecodeInput(bytes))) {
    if (!linea.empty() && linea[0] == '<') {
      pPoema = &m_Ejemplos.emplace_back();
    } else if (!linea.empty() && linea[0] == '>') {
      pPoema = nullptr;
    } else if (pPoema != nullptr) {
      pPoema->push_back(std::move(linea));
    }
  }
  return !m_Ejemplos.empty();
}

uint32_t CEjemplos::SemillaDe(int64_t nSegundos, int nMilisegundos) {
  // Unsigned, so that the product wraps instead of overflowing.
  return static_cast<uint32_t>(nSegundos) * 1000u + static_cast<uint32_t>(nMilisegundos);
}

void CEjemplos::SeedRandom() {
  using namespace std::chrono;
  const int64_t nMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  m_Generador.Seed(SemillaDe(nMs / 1000, static_cast<int>(nMs % 1000)));
}

int CEjemplos::ScaleToRange(int r, int low, int high) {
  // In double precision throughout, so that wide ranges cannot overflow.
  const double f = low + r * (static_cast<double>(high) - low) / static_cast<double>(kRandMax);
  return static_cast<int>(f);
}

int CEjemplos::RandomInRange(int low, int high) { return ScaleToRange(m_Generador.Next(), low, high); }

const CEjemplos::CLineas& CEjemplos::PickLineas() {
  if (m_Ejemplos.empty()) return PoemaInterno();
  const int n = static_cast<int>(m_Ejemplos.size());
  return m_Ejemplos[RandomInRange(0, n - 1)];
}

const CEjemplos::CLineas& CEjemplos::PoemaInterno() {
  // Written here in UTF-8, held as Windows-1252 like every other line.
  static const CLineas lineas = [] {
    const char* const texto[] = {
        "",
        "No queda nada escrito todavía",
        "y el lápiz busca en vano el argumento;",
        "afuera cruza un pájaro, y el viento",
        "mueve la rama que la luz mecía.",
        "",
        "Dentro de mí una voz, callada y fría,",
        "ensaya las palabras de su cuento,",
        "y cada sílaba es un nacimiento",
        "que busca su camino, como el día.",
        "",
        "Escribo una palabra, la primera,",
        "y el blanco se estremece como un lago",
        "que acoge en su cristal la piedra entera.",
        "",
        "Después, verso tras verso, sin halago,",
        "el papel arderá como una hoguera",
        "y sabré por qué escribo y lo que hago.",
        "",
        "Aurora Valdenebro",
    };
    CLineas v;
    for (const char* s : texto) v.push_back(metrova::Utf8ToCp1252(s));
    return v;
  }();
  return lineas;
}

std::vector<std::size_t> CEjemplos::Encabezados(const CLineas& lineas) {
  // A line of spaces is as blank as an empty one.
  const auto blanca = [&lineas](std::size_t i) { return lineas[i].find_first_not_of(" \t") == std::string::npos; };
  const std::size_t n = lineas.size();
  std::vector<std::size_t> out;
  std::size_t i = 0;
  while (i < n && blanca(i)) ++i;
  std::size_t j = i;
  while (j < n && !blanca(j)) ++j;
  if (j > i && j - i <= 2 && j < n)
    for (std::size_t k = i; k < j; ++k) out.push_back(k);
  std::size_t fin = n;
  while (fin > 0 && blanca(fin - 1)) --fin;
  // One line after a blank line, and not the title itself.
  if (fin >= 2 && blanca(fin - 2) && (out.empty() || out.back() < fin - 1)) {
    bool versos = false;  // something between the title and the author
    for (std::size_t k = out.empty() ? 0 : out.back() + 1; k + 1 < fin && !versos; ++k) versos = !blanca(k);
    if (versos) out.push_back(fin - 1);
  }
  return out;
}

std::string CEjemplos::FindEjemplos(const std::string& folder) {
  const fs::path base(folder);
  std::error_code ec;
  for (const fs::path& p : {base / kArchivo, base / ".." / "share" / "metrova" / kArchivo}) {
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return "";
}
