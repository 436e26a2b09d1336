// Workbooks written to disk and read back with openpyxl (lee_hoja.py): the
// poem export with its edge cases, and saving that fails.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ExportaHoja.h"
#include "engine/AlgoritMetrova.h"
#include "platform/Encoding.h"
#include "platform/GuardaArchivo.h"
#include "platform/Hoja.h"

namespace fs = std::filesystem;

namespace {

// Saves the sheet, the reason of a failure kept in strError.
bool Guarda(const CHoja& hoja, const std::string& strPath, std::string& strError) {
  const metrova::CResultado r = hoja.Guarda(strPath);
  strError = r.GetRazon();
  return r.IsOk();
}

// A folder of its own for each test, removed afterwards.
class CCarpeta {
 public:
  // Named after the running test, or after strNombre outside of one.
  explicit CCarpeta(const std::string& strNombre = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string strTest = info ? std::string(info->test_suite_name()) + "-" + info->name() : strNombre;
    m_path = fs::temp_directory_path() / ("metrova-hoja-" + strTest + "-" + std::to_string(::getpid()));
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~CCarpeta() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  const fs::path& Path() const { return m_path; }
  std::vector<std::string> Nombres() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(m_path)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }

 private:
  fs::path m_path;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// What lee_hoja.py read: "C2 fill" -> "CCFFCC"; the "!" lines apart.
struct CLeida {
  bool m_bOk = false;
  std::string m_strSalida;
  std::map<std::string, std::string> m_map;
  std::vector<std::string> m_arrFallos;

  std::string operator()(const std::string& strDonde, const std::string& strQue) const {
    auto it = m_map.find(strDonde + " " + strQue);
    return it == m_map.end() ? "" : it->second;
  }
  // Every key of one property: "quote" -> {"C1", "X1"...}.
  std::vector<std::string> Donde(const std::string& strQue) const {
    std::vector<std::string> v;
    for (const auto& [k, valor] : m_map) {
      const size_t n = k.find(' ');
      if (k.substr(n + 1) == strQue) v.push_back(k.substr(0, n));
    }
    return v;
  }
};

CLeida Lee(const fs::path& libro) {
  CLeida r;
  const std::string cmd =
      Quote(METROVA_PYTHON3) + " " + Quote(METROVA_LEE_HOJA) + " " + Quote(libro.string()) + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.m_strSalida.append(buf, n);
  r.m_bOk = ::pclose(p) == 0;
  std::istringstream in(r.m_strSalida);
  for (std::string linea; std::getline(in, linea);) {
    if (linea.starts_with("!")) {
      r.m_arrFallos.push_back(linea);
      continue;
    }
    // "col A width 2.43" and "C2 fill CCFFCC": the value is what follows
    // the property.
    const bool bCol = linea.starts_with("col ") || linea.starts_with("sheet ");
    size_t a = linea.find(' ');
    if (bCol) a = linea.find(' ', a + 1);
    const size_t b = linea.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    r.m_map[linea.substr(0, b)] = linea.substr(b + 1);
  }
  return r;
}

// ---------------------------------------------------------------------------
// A five-row poem as the grid shows it: a verse of 10+1 syllables with a
// syneresis, one of 18 syllables, an empty line, a verse whose second
// syllable carries both junction marks, and a short last verse.

constexpr int K = 25;

// The first n columns of the layout: number, verse, count, 16 syllables,
// then the six counts (the minimum and maximum kept as text).
std::vector<SColumnaHoja> Columnas(int n) {
  std::vector<SColumnaHoja> c = {
      {EColumna::Numero, -1, false}, {EColumna::Verso, -1, false}, {EColumna::Cuenta, -1, true}};
  for (int k = 0; k < 16; ++k) c.push_back({EColumna::Silaba, k, false});
  const EColumna cuentas[] = {EColumna::Palabras,  EColumna::Sinalefas, EColumna::Dieresis,
                              EColumna::Sineresis, EColumna::Minimo,    EColumna::Maximo};
  for (EColumna t : cuentas) c.push_back({t, -1, t == EColumna::Minimo || t == EColumna::Maximo});
  c.resize(static_cast<size_t>(n));
  return c;
}

// The junction marks of the syllables a fixture's texts show: "~" a
// synalepha, "." a dieresis or syneresis, as the analysis writes them.
std::vector<std::vector<std::uint8_t>> MarcasDe(const std::vector<std::string>& textos, int nFilas) {
  std::vector<std::vector<std::uint8_t>> marcas;
  for (int f = 1; f < nFilas; ++f) {
    std::vector<std::uint8_t>& m = marcas.emplace_back();
    for (int k = 0; k < 16; ++k) {
      const std::string& t = textos[static_cast<size_t>(f) * K + 3 + static_cast<size_t>(k)];
      m.push_back(static_cast<std::uint8_t>((t.find('~') != std::string::npos ? kMarcaSinalefa : 0) |
                                            (t.find('.') != std::string::npos ? kMarcaDieresis : 0)));
    }
  }
  return marcas;
}

std::vector<std::string> Fila(const std::string& num, const std::string& verso, const std::string& silabas,
                              const std::vector<std::string>& arrSilabas, const std::vector<std::string>& arrCuentas) {
  std::vector<std::string> v(K);
  v[0] = num;
  v[1] = verso;
  v[2] = silabas;
  for (size_t k = 0; k < arrSilabas.size() && k < 16; ++k) v[3 + k] = arrSilabas[k];
  for (size_t j = 0; j < arrCuentas.size(); ++j) v[19 + j] = arrCuentas[j];
  return v;
}

CPoemaHoja Poema() {
  std::vector<std::vector<std::string>> filas;
  std::vector<std::string> cabecera(K);
  cabecera[1] = "Poema";
  cabecera[2] = "S\xEDlabas";
  for (int c = 3; c < 19; ++c) cabecera[c] = std::to_string(c - 2);
  const char* cuentas[] = {"Palabras", "Sinalefas", "Di\xE9resis", "Sin\xE9resis", "Min Silab", "Max Silab"};
  for (int j = 0; j < 6; ++j) cabecera[19 + j] = cuentas[j];
  filas.push_back(cabecera);
  filas.push_back(Fila("1",
                       "La tarde se dorm\xED"
                       "a junto al mar",
                       "10+1", {"La", "tar", "de", "se", "dor", "m\xED.", ".a", "jun", "to~al", "mar"},
                       {"7", "1", "", "1", "9+1", "11+1"}));
  filas.push_back(
      Fila("2", "y los caminos que nadie recuerda se pierden de noche en la niebla", "18",
           {"y", "los", "ca", "mi", "nos", "que", "na", "die", "re", "cuer", "da", "se", "pier", "den", "de", "no"},
           {"12", "", "", "", "18", "18"}));
  filas.push_back(std::vector<std::string>(K));
  filas.push_back(Fila("3",
                       "Mi alma o\xED"
                       "a el canto de la fuente",
                       "10", {"Mi~al", "ma~o.", "\xED", "a~el", "can", "to", "de", "la", "fuen", "te"},
                       {"8", "3", "", "1", "9", "13"}));
  filas.push_back(Fila("4", "Silencio", "3", {"Si", "len", "cio"}, {"1", "", "", "", "3", "3"}));

  CPoemaHoja p;
  p.m_nFilas = static_cast<int>(filas.size());
  p.m_nColumnas = K;
  p.m_arrColumnas = Columnas(K);
  for (const auto& f : filas) p.m_arrTextos.insert(p.m_arrTextos.end(), f.begin(), f.end());
  p.m_arrMarcas = MarcasDe(p.m_arrTextos, p.m_nFilas);
  const bool T = true, F = false;
  p.m_arrAcentos = {
      {F, T, F, F, F, T, F, T, F, T},
      // Syllables 17 and 18 are stressed but have no column of their own.
      {F, F, F, T, F, F, F, F, F, T, F, F, T, F, F, F, T, T},
      {},
      {T, F, T, F, T, F, F, F, T, F},
      {F, T, F},
  };
  return p;
}

class HojaPoema : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_carpeta = new CCarpeta("HojaPoema");
    CHoja hoja;
    ASSERT_TRUE(ExportPoema(Poema(), hoja));
    std::string strError;
    ASSERT_TRUE(Guarda(hoja, (s_carpeta->Path() / "poema.xlsx").string(), strError)) << strError;
    s_leida = new CLeida(Lee(s_carpeta->Path() / "poema.xlsx"));
  }
  static void TearDownTestSuite() {
    delete s_leida;
    delete s_carpeta;
  }
  void SetUp() override { ASSERT_TRUE(s_leida->m_bOk) << s_leida->m_strSalida; }
  const CLeida& L() const { return *s_leida; }

  static CCarpeta* s_carpeta;
  static CLeida* s_leida;
};
CCarpeta* HojaPoema::s_carpeta = nullptr;
CLeida* HojaPoema::s_leida = nullptr;

const std::string kFuente = "Comic Sans MS";
const std::string kFino = "thin:auto", kNegro = "thin:000000", kGris = "thin:C0C0C0", kGrisMedio = "thin:969696",
                  kRojo = "dotted:FF0000", kVerde = "dotted:008000";

TEST_F(HojaPoema, OneSheetAndColumnsWithTheirWidthsAlignmentAndFont) {
  EXPECT_EQ(L()("sheets", "count"), "1");
  EXPECT_EQ(L()("sheet 1", "name"), "Hoja1");
  EXPECT_EQ(L()("col A", "width"), "2.43");
  EXPECT_EQ(L()("col A", "align"), "center");
  EXPECT_EQ(L()("col B", "width"), "42.14");
  EXPECT_EQ(L()("col B", "align"), "");
  for (char c = 'C'; c <= 'Y'; ++c) {
    const std::string col = std::string("col ") + c;
    EXPECT_EQ(L()(col, "width"), "6.00") << c;
    EXPECT_EQ(L()(col, "align"), "center") << c;
  }
  for (char c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(L()(std::string("col ") + c, "font"), kFuente) << c;
  EXPECT_EQ(L()("col Z", "align"), "");
  EXPECT_EQ(L()("col AA", "font"), "");
}

TEST_F(HojaPoema, EveryCellHasTheFontAndTheSharedEdgesAgree) {
  for (const std::string& donde : L().Donde("font")) EXPECT_EQ(L()(donde, "font"), kFuente) << donde;
  EXPECT_GT(L().Donde("font").size(), 6u * 25u);
  EXPECT_TRUE(L().m_arrFallos.empty()) << L().m_arrFallos.front();
}

TEST_F(HojaPoema, ValuesWithTheApostropheOnlyInTheCountColumns) {
  struct {
    const char* donde;
    const char* valor;
    bool bComilla;
  } casos[] = {
      {"B1", "s:Poema", false},
      {"C1", "s:S\xC3\xADlabas", true},
      {"D1", "n:1", false},
      {"S1", "n:16", false},
      {"V1", "s:Di\xC3\xA9resis", false},
      {"X1", "s:Min Silab", true},
      {"Y1", "s:Max Silab", true},
      {"A2", "n:1", false},
      {"B2",
       "s:La tarde se dorm\xC3\xAD"
       "a junto al mar",
       false},
      {"C2", "s:10+1", true},  // a text, not a sum
      {"I2", "s:m\xC3\xAD.", false},
      {"L2", "s:to~al", false},
      {"T2", "n:7", false},
      {"X2", "s:9+1", true},
      {"Y2", "s:11+1", true},
      {"C3", "s:18", true},  // even a plain number stays text there
      {"S3", "s:no", false},
      {"X3", "s:18", true},
      {"C6", "s:3", true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(L()(c.donde, "value"), c.valor) << c.donde;
    EXPECT_EQ(L()(c.donde, "quote"), c.bComilla ? "1" : "") << c.donde;
  }
  // Empty texts leave no value; the apostrophe is still there.
  EXPECT_EQ(L()("A1", "value"), "");
  EXPECT_EQ(L()("C4", "value"), "");
  EXPECT_EQ(L()("C4", "quote"), "1");
  EXPECT_EQ(L()("U3", "value"), "");
  for (const std::string& donde : L().Donde("quote"))
    EXPECT_TRUE(donde[0] == 'C' || donde[0] == 'X' || donde[0] == 'Y') << donde;
}

TEST_F(HojaPoema, HeadingsNumbersAndVerses) {
  // Headings: grey, ruled, centred from C on; the frame's top under them.
  EXPECT_EQ(L()("B1", "fill"), "C0C0C0");
  EXPECT_EQ(L()("Y1", "fill"), "C0C0C0");
  EXPECT_EQ(L()("Z1", "fill"), "");
  EXPECT_EQ(L()("A1", "fill"), "");
  EXPECT_EQ(L()("B1", "align"), "");
  EXPECT_EQ(L()("C1", "align"), "center");
  EXPECT_EQ(L()("D1", "left"), kFino);
  EXPECT_EQ(L()("D1", "top"), kFino);
  EXPECT_EQ(L()("D1", "bottom"), kNegro);
  EXPECT_EQ(L()("A1", "right"), kFino) << "shared with B1";
  EXPECT_EQ(L()("Z1", "left"), kFino) << "shared with Y1";

  // Verse numbers: grey, centred, ruled; their right edge is the frame's.
  for (int f = 2; f <= 6; ++f) {
    const std::string a = "A" + std::to_string(f), b = "B" + std::to_string(f);
    EXPECT_EQ(L()(a, "fill"), "C0C0C0") << a;
    EXPECT_EQ(L()(a, "align"), "center") << a;
    EXPECT_EQ(L()(a, "left"), kFino) << a;
    EXPECT_EQ(L()(a, "right"), kNegro) << a;
    EXPECT_EQ(L()(b, "fill"), "FFFF99") << b;
    EXPECT_EQ(L()(b, "left"), kNegro) << b;
  }
  // Verses: light yellow ruled in grey 40%, except where a neighbour drew later.
  EXPECT_EQ(L()("B3", "bottom"), kGrisMedio);
  EXPECT_EQ(L()("B4", "right"), kGrisMedio) << "C4 of the empty line took no ruling";
  EXPECT_EQ(L()("B3", "right"), kGris) << "C3's ruling came later";
  EXPECT_EQ(L()("B2", "top"), kNegro);
  EXPECT_EQ(L()("B6", "bottom"), kNegro);
  EXPECT_EQ(L()("A6", "bottom"), kFino);
}

TEST_F(HojaPoema, SyllableCountsStressesAndJunctionMarks) {
  // The count: light green ruled in grey 25%.
  EXPECT_EQ(L()("C2", "fill"), "CCFFCC");
  EXPECT_EQ(L()("C2", "align"), "center");
  EXPECT_EQ(L()("C2", "top"), kNegro);
  EXPECT_EQ(L()("C3", "left"), kGris);
  EXPECT_EQ(L()("C3", "bottom"), kGris);

  // Stressed syllables: pale blue framed in grey 25%.
  EXPECT_EQ(L()("E2", "fill"), "99CCFF");
  EXPECT_EQ(L()("E2", "left"), kGris);
  EXPECT_EQ(L()("E2", "bottom"), kGris);
  EXPECT_EQ(L()("D2", "fill"), "");
  EXPECT_EQ(L()("G3", "fill"), "99CCFF");
  EXPECT_EQ(L()("G3", "bottom"), kGris);

  // "mí." + ".a": green dotted frames, over the stress frame of "mí.".
  EXPECT_EQ(L()("I2", "fill"), "99CCFF");
  for (const char* lado : {"left", "right", "bottom"}) EXPECT_EQ(L()("I2", lado), kVerde) << lado;
  EXPECT_EQ(L()("J2", "left"), kVerde);
  EXPECT_EQ(L()("J2", "right"), kVerde);
  // "to~al": red; its stressed neighbours lose the shared edge to it.
  EXPECT_EQ(L()("L2", "left"), kRojo);
  EXPECT_EQ(L()("L2", "bottom"), kRojo);
  EXPECT_EQ(L()("K2", "right"), kRojo);
  EXPECT_EQ(L()("M2", "left"), kRojo);
  EXPECT_EQ(L()("M2", "right"), kGris);
  EXPECT_EQ(L()("L2", "top"), kNegro) << "the outer frame comes last";

  // "Mi~al" (stressed, "~" only) red; "ma~o." has both marks: green.
  EXPECT_EQ(L()("D5", "fill"), "99CCFF");
  EXPECT_EQ(L()("D5", "left"), kRojo);
  EXPECT_EQ(L()("D5", "bottom"), kRojo);
  EXPECT_EQ(L()("E5", "fill"), "");
  EXPECT_EQ(L()("E5", "bottom"), kVerde);
  EXPECT_EQ(L()("D5", "right"), kVerde);
  EXPECT_EQ(L()("F5", "left"), kVerde);
  EXPECT_EQ(L()("F5", "right"), kRojo) << "a~el";
}

TEST_F(HojaPoema, CountColumnsOnlyWhereThereIsACount) {
  for (const char* donde : {"T2", "U2", "W2", "X2", "Y2", "T3", "X3", "Y3", "T5", "U5", "T6", "Y6"}) {
    EXPECT_EQ(L()(donde, "fill"), "CCFFCC") << donde;
    EXPECT_EQ(L()(donde, "bottom"), std::string(donde).ends_with("6") ? kNegro : kGris) << donde;
  }
  EXPECT_EQ(L()("V2", "fill"), "");
  EXPECT_EQ(L()("V2", "left"), kGris) << "shared with U2";
  EXPECT_EQ(L()("Y2", "right"), kNegro);
  EXPECT_EQ(L()("Z2", "left"), kNegro);
}

TEST_F(HojaPoema, AVerseOver16SyllablesColoursOnlyTheFirst16) {
  EXPECT_EQ(L()("P3", "fill"), "99CCFF");  // syllable 13
  EXPECT_EQ(L()("S3", "fill"), "");        // syllable 16, unstressed
  // Syllables 17 and 18 would fall on T3 and U3.
  EXPECT_EQ(L()("T3", "fill"), "CCFFCC");
  EXPECT_EQ(L()("U3", "fill"), "");
  EXPECT_EQ(L()("U3", "right"), "");
  EXPECT_EQ(L()("U3", "bottom"), "");
  EXPECT_EQ(L()("U3", "left"), kGris) << "shared with T3";
}

TEST_F(HojaPoema, AnEmptyLineKeepsOnlyItsNumberAndVerseColumns) {
  EXPECT_EQ(L()("A4", "fill"), "C0C0C0");
  EXPECT_EQ(L()("B4", "fill"), "FFFF99");
  for (char c = 'C'; c <= 'Y'; ++c) EXPECT_EQ(L()(std::string(1, c) + "4", "fill"), "") << c;
  EXPECT_EQ(L()("A4", "value"), "");
  EXPECT_EQ(L()("B4", "value"), "");
}

TEST(HojaExport, AnEmptyPoemStillWritesTheHeadings) {
  CPoemaHoja p = Poema();
  p.m_nFilas = 1;
  p.m_arrTextos.resize(K);
  p.m_arrAcentos.clear();
  p.m_arrMarcas.clear();
  CHoja hoja;
  ASSERT_TRUE(ExportPoema(p, hoja));
  CCarpeta carpeta;
  std::string strError;
  ASSERT_TRUE(Guarda(hoja, (carpeta.Path() / "vacio.xlsx").string(), strError)) << strError;
  const CLeida L = Lee(carpeta.Path() / "vacio.xlsx");
  ASSERT_TRUE(L.m_bOk) << L.m_strSalida;
  EXPECT_EQ(L("B1", "value"), "s:Poema");
  EXPECT_EQ(L("Y1", "quote"), "1");
  // B2:B1, A2:A1 and B2:Y1 cover rows 1 and 2, as the spreadsheet reads
  // them; the heading fill of B1 comes later than the verse fill.
  EXPECT_EQ(L("B1", "fill"), "C0C0C0");
  EXPECT_EQ(L("B2", "fill"), "FFFF99");
  EXPECT_EQ(L("A1", "fill"), "C0C0C0");
  EXPECT_EQ(L("A2", "fill"), "C0C0C0");
  EXPECT_EQ(L("B1", "top"), kNegro);
  EXPECT_EQ(L("B1", "left"), kNegro);
  EXPECT_EQ(L("B2", "bottom"), kNegro);
  EXPECT_EQ(L("Y2", "right"), kNegro);
  EXPECT_EQ(L("C2", "fill"), "");
  EXPECT_EQ(L("C1", "bottom"), kFino);
  EXPECT_EQ(L("B3", "top"), kNegro);
  EXPECT_EQ(L.Donde("value").size(), 24u) << "every heading but A1";
  EXPECT_TRUE(L.m_arrFallos.empty());
}

// A count that no reading of the poem's metres reaches is red in the grid,
// and so in the sheet; a mark on a line without syllables fills nothing.
TEST(HojaExport, OutOfMetreCountsAreRed) {
  CPoemaHoja p = Poema();
  p.m_arrFueraDeMetro = {0, 1, 1, 0, 1};
  CHoja hoja;
  ASSERT_TRUE(ExportPoema(p, hoja));
  CCarpeta carpeta;
  std::string strError;
  ASSERT_TRUE(Guarda(hoja, (carpeta.Path() / "fuera.xlsx").string(), strError)) << strError;
  const CLeida L = Lee(carpeta.Path() / "fuera.xlsx");
  ASSERT_TRUE(L.m_bOk) << L.m_strSalida;
  const struct {
    const char* donde;
    const char* fill;
  } casos[] = {{"C2", "CCFFCC"},
               {"C3", "FF8080"},
               {"C4", ""},
               {"C5", "CCFFCC"},
               {"C6", "FF8080"},
               // Only the count: its neighbours keep their colours.
               {"B3", "FFFF99"},
               {"X3", "CCFFCC"}};
  for (const auto& c : casos) EXPECT_EQ(L(c.donde, "fill"), c.fill) << c.donde;
  EXPECT_EQ(L("C3", "value"), "s:18");
  EXPECT_TRUE(L.m_arrFallos.empty());
}

// The frames follow the snapshot's marks, never the cell's text: a "~" in
// a text marks nothing, a mark on a plain text frames it; and the columns
// are found by what they show, wherever they stand.
TEST(HojaExport, JunctionFramesComeFromTheMarksAndColumnsFromTheirKinds) {
  CPoemaHoja p = Poema();
  for (auto& m : p.m_arrMarcas) std::fill(m.begin(), m.end(), std::uint8_t{0});
  p.m_arrMarcas[0][1] = kMarcaSinalefa;  // "tar": plain text, marked
  // The count columns with the syllable count kept as a number: the kinds
  // decide, not the places.
  p.m_arrColumnas[2].bComoTexto = false;
  p.m_arrColumnas[23].bComoTexto = false;
  CHoja hoja;
  ASSERT_TRUE(ExportPoema(p, hoja));
  CCarpeta carpeta;
  std::string strError;
  ASSERT_TRUE(Guarda(hoja, (carpeta.Path() / "marcas.xlsx").string(), strError)) << strError;
  const CLeida L = Lee(carpeta.Path() / "marcas.xlsx");
  ASSERT_TRUE(L.m_bOk) << L.m_strSalida;
  const std::string kRojoPuntos = "dotted:FF0000";
  EXPECT_EQ(L("E2", "left"), kRojoPuntos);
  EXPECT_EQ(L("E2", "bottom"), kRojoPuntos);
  EXPECT_NE(L("L2", "bottom"), kRojoPuntos) << "to~al is no longer marked";
  EXPECT_NE(L("D5", "bottom"), kRojoPuntos) << "Mi~al is no longer marked";
  EXPECT_EQ(L("C2", "quote"), "");
  EXPECT_EQ(L("X2", "quote"), "");
  EXPECT_EQ(L("Y2", "quote"), "1");
  EXPECT_TRUE(L.m_arrFallos.empty());
}

TEST(HojaExport, RejectsASnapshotWhoseSizesDisagree) {
  CHoja hoja;
  CPoemaHoja p = Poema();
  p.m_arrAcentos.pop_back();
  EXPECT_FALSE(ExportPoema(p, hoja));
  p = Poema();
  p.m_arrTextos.pop_back();
  EXPECT_FALSE(ExportPoema(p, hoja));
  p = Poema();
  p.m_arrFueraDeMetro = {0, 1};  // one mark per verse row, or none at all
  EXPECT_FALSE(ExportPoema(p, hoja));
  p = Poema();
  p.m_nFilas = 0;
  EXPECT_FALSE(ExportPoema(p, hoja));
  // More rows than a sheet has is the one reason a person can meet.
  p = Poema();
  p.m_nFilas = kHojaFilas + 1;
  const metrova::CResultado larga = ExportPoema(p, hoja);
  EXPECT_FALSE(larga);
  EXPECT_EQ(larga.GetRazon(), "el poema no cabe en una hoja");
  EXPECT_TRUE(hoja.CountCeldas() == 0);
  EXPECT_TRUE(hoja.GetColumnas().empty());
}

TEST(HojaExport, SnapshotFromTheAnalysedVerses) {
  const char* versos[] = {"En el silencio de la noche oscura", "", "la luna vela"};
  std::vector<CAlgoritMetrova*> arrVersos;
  for (const char* v : versos) {
    arrVersos.push_back(new CAlgoritMetrova);
    arrVersos.back()->ProcessVerso(v, true, 5);
  }
  std::vector<std::string> arrTextos(4 * K, "x");
  CPoemaHoja p;
  ASSERT_TRUE(MakePoemaHoja(arrVersos, Columnas(K), 4, arrTextos, p));
  ASSERT_EQ(p.m_arrAcentos.size(), 3u);
  int nAcentos = 0;
  for (size_t v = 0; v < 3; ++v) {
    ASSERT_EQ(p.m_arrAcentos[v].size(), static_cast<size_t>(arrVersos[v]->m_arrSilaba.GetSize()));
    for (int k = 0; k < arrVersos[v]->m_arrSilaba.GetSize(); ++k) {
      EXPECT_EQ(p.m_arrAcentos[v][k], arrVersos[v]->m_arrSilaba[k]->IsAcentuada());
      nAcentos += p.m_arrAcentos[v][k];
    }
  }
  EXPECT_GT(nAcentos, 2);
  EXPECT_TRUE(p.m_arrAcentos[1].empty());
  EXPECT_EQ(p.GetTexto(3, 24), "x");

  // Sizes that disagree, and a missing verse, give no snapshot.
  EXPECT_FALSE(MakePoemaHoja(arrVersos, Columnas(K), 5, std::vector<std::string>(5 * K), p));
  EXPECT_EQ(p.m_nFilas, 0);
  EXPECT_FALSE(MakePoemaHoja(arrVersos, Columnas(K), 4, std::vector<std::string>(4 * K - 1), p));
  EXPECT_FALSE(MakePoemaHoja(arrVersos, Columnas(12), 4, std::vector<std::string>(4 * 12), p));
  std::vector<CAlgoritMetrova*> arrHueco = arrVersos;
  arrHueco[1] = nullptr;
  EXPECT_FALSE(MakePoemaHoja(arrHueco, Columnas(K), 4, arrTextos, p));
  for (CAlgoritMetrova* v : arrVersos) delete v;
}

// ---------------------------------------------------------------------------
// Saving

TEST(HojaGuarda, ReplacesAnExistingFileAndLeavesNoTemporaryBehind) {
  CCarpeta carpeta;
  const fs::path libro = carpeta.Path() / "libro.xlsx";
  std::ofstream(libro) << "old";
  CHoja hoja;
  hoja.Range("A1").SetValue("\x80 y \xF1");  // euro sign and eñe in Windows-1252
  std::string strError = "stale";
  ASSERT_TRUE(Guarda(hoja, libro.string(), strError));
  EXPECT_EQ(strError, "");
  EXPECT_EQ(carpeta.Nombres(), std::vector<std::string>{"libro.xlsx"});
  const CLeida L = Lee(libro);
  ASSERT_TRUE(L.m_bOk) << L.m_strSalida;
  EXPECT_EQ(L("A1", "value"), "s:\xE2\x82\xAC y \xC3\xB1");
  EXPECT_EQ(L.Donde("quote").size(), 0u);
}

// Whether text is well-formed UTF-8: a Windows-1252 letter in a message
// shown as UTF-8 becomes "\xEF\xBF\xBD" on the screen.
bool EsUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST(HojaGuarda, AFailureReportsWhyAndKeepsTheOldFile) {
  CCarpeta carpeta;
  const fs::path libro = carpeta.Path() / "libro.xlsx";
  std::ofstream(libro) << "old";
  // The library refuses a text longer than a cell may hold; it is said in
  // Spanish.
  CHoja larga;
  larga.Range("B2").SetValue(std::string(40000, 'a'));
  std::string strError;
  EXPECT_FALSE(Guarda(larga, libro.string(), strError));
  EXPECT_EQ(strError, "un texto pasa de los 32.767 caracteres que caben en una celda");

  // A folder that cannot exist: the path goes through a file.
  CHoja hoja;
  hoja.Range("B2").SetValue("'10+1");
  strError.clear();
  EXPECT_FALSE(Guarda(hoja, (libro / "otro.xlsx").string(), strError));
  EXPECT_EQ(strError, "una parte de la ruta no es una carpeta");
  EXPECT_TRUE(EsUtf8(strError)) << strError;

  // The target is a folder that is not empty: writing succeeds, the
  // replacement does not.
  fs::create_directory(carpeta.Path() / "dir.xlsx");
  std::ofstream(carpeta.Path() / "dir.xlsx" / "x") << "x";
  strError.clear();
  EXPECT_FALSE(Guarda(hoja, (carpeta.Path() / "dir.xlsx").string(), strError));
  EXPECT_EQ(strError, "es una carpeta");
  EXPECT_TRUE(EsUtf8(strError)) << strError;

  std::ifstream in(libro);
  std::string strContenido((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(strContenido, "old");
  EXPECT_EQ(carpeta.Nombres(), (std::vector<std::string>{"dir.xlsx", "libro.xlsx"}));
}

std::string Contenido(const fs::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

mode_t Modo(const fs::path& ruta) {
  struct stat st;
  return ::lstat(ruta.c_str(), &st) == 0 ? st.st_mode : 0;
}

CHoja HojaDePrueba() {
  CHoja hoja;
  hoja.Range("B2").SetValue("Verde que te quiero verde");
  hoja.Range("C2").SetValue("'8");
  return hoja;
}

TEST(HojaGuarda, SavedTheSafeWay) {
  // Through a link, over a private file, under a long name: the link stays,
  // the file it names is the workbook and keeps its mode, and the name the
  // filesystem takes is enough.
  CCarpeta carpeta;
  const fs::path real = carpeta.Path() / "real.xlsx";
  std::ofstream(real) << "old";
  ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
  fs::create_symlink("real.xlsx", carpeta.Path() / "enlace.xlsx");
  const CHoja hoja = HojaDePrueba();
  std::string strError;
  ASSERT_TRUE(Guarda(hoja, (carpeta.Path() / "enlace.xlsx").string(), strError)) << strError;
  EXPECT_TRUE(S_ISLNK(Modo(carpeta.Path() / "enlace.xlsx")));
  EXPECT_EQ(Modo(real) & 07777, 0600u);
  CLeida L = Lee(real);
  ASSERT_TRUE(L.m_bOk) << L.m_strSalida;
  EXPECT_EQ(L("B2", "value"), "s:Verde que te quiero verde");

  const std::string strLargo = std::string(235, 'l') + ".xlsx";
  ASSERT_TRUE(Guarda(hoja, (carpeta.Path() / strLargo).string(), strError)) << strError;
  L = Lee(carpeta.Path() / strLargo);
  ASSERT_TRUE(L.m_bOk) << L.m_strSalida;
  EXPECT_EQ(L("C2", "value"), "s:8");
  EXPECT_EQ(carpeta.Nombres(), (std::vector<std::string>{"enlace.xlsx", strLargo, "real.xlsx"}));
}

// The disk fills up while the workbook is written.
ssize_t DiscoLleno(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

TEST(HojaGuarda, RefusalsAndFailuresSayWhyAndPrintNothing) {
  CCarpeta carpeta;
  const fs::path fijo = carpeta.Path() / "fijo.xlsx";
  std::ofstream(fijo) << "old";
  ASSERT_EQ(::chmod(fijo.c_str(), 0444), 0);
  ASSERT_EQ(::mkfifo((carpeta.Path() / "tuberia.xlsx").c_str(), 0644), 0);
  const fs::path viejo = carpeta.Path() / "viejo.xlsx";
  std::ofstream(viejo) << "old";

  struct Caso {
    fs::path ruta;
    const char* razon;
    bool bDiscoLleno;
  };
  const Caso casos[] = {
      {carpeta.Path() / "falta" / "libro.xlsx", "la carpeta no existe", false},
      {fijo, "el archivo es de solo lectura", false},
      {carpeta.Path() / "tuberia.xlsx",
       "es una tuber\xC3\xAD"
       "a (FIFO), no un archivo normal",
       false},
      {viejo, "no queda espacio en el disco", true},
  };
  const CHoja hoja = HojaDePrueba();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta.string());
    if (c.bDiscoLleno) metrova::SetFuncionEscritura(DiscoLleno);
    std::string strError;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Guarda(hoja, c.ruta.string(), strError));
    const std::string strImpreso = testing::internal::GetCapturedStderr();
    metrova::SetFuncionEscritura(nullptr);
    EXPECT_EQ(strError, c.razon);
    EXPECT_EQ(strImpreso, "");
  }
  EXPECT_EQ(Contenido(fijo), "old");
  EXPECT_EQ(Contenido(viejo), "old");
  EXPECT_TRUE(S_ISFIFO(Modo(carpeta.Path() / "tuberia.xlsx")));
  EXPECT_EQ(carpeta.Nombres(), (std::vector<std::string>{"fijo.xlsx", "tuberia.xlsx", "viejo.xlsx"}));
}

TEST(HojaGuarda, TheLibrarysOwnWriteFailureIsReportedNotPrinted) {
  // Files may not grow past a few kilobytes (a quota, a full disk): the
  // library's own writes fail, it would print its "[ERROR]" lines, and the
  // program says why instead.
  CCarpeta carpeta;
  const fs::path viejo = carpeta.Path() / "viejo.xlsx";
  std::ofstream(viejo) << "old";
  CHoja hoja = HojaDePrueba();
  for (int r = 3; r < 200; ++r) hoja.Range("B" + std::to_string(r)).SetValue("verso " + std::to_string(r));
  struct sigaction ignora {
  }, antes{};
  ignora.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignora, &antes), 0);
  struct rlimit limite {
  }, limiteAntes{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limiteAntes), 0);
  limite = limiteAntes;
  limite.rlim_cur = 2048;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  std::string strError;
  testing::internal::CaptureStderr();
  const bool bGuardado = Guarda(hoja, viejo.string(), strError);
  const std::string strImpreso = testing::internal::GetCapturedStderr();
  ::setrlimit(RLIMIT_FSIZE, &limiteAntes);
  ::sigaction(SIGXFSZ, &antes, nullptr);
  EXPECT_FALSE(bGuardado);
  EXPECT_EQ(strImpreso, "");
  EXPECT_EQ(strError, "el archivo es demasiado grande para el sistema de archivos");
  EXPECT_EQ(Contenido(viejo), "old");
  EXPECT_EQ(carpeta.Nombres(), std::vector<std::string>{"viejo.xlsx"});
}

}  // namespace
