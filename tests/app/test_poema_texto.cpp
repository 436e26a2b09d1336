// Poem text in and out: line splitting with the chat-log filter, the poem
// text and the formatted verse, files round trip.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PoemaTexto.h"

namespace fs = std::filesystem;
using namespace metrova;
using V = std::vector<std::string>;

namespace {

TEST(SplitVersos, LineEndsAndEmptyLines) {
  EXPECT_EQ(SplitVersos("abc\r\n\r\ndef"), (V{"abc", "", "def"}));
  EXPECT_EQ(SplitVersos("abc\r\n"), (V{"abc"}));
  EXPECT_EQ(SplitVersos("abc\r\n\r\n"), (V{"abc", ""}));
  EXPECT_EQ(SplitVersos("uno\ndos\rtres"), (V{"uno", "dos", "tres"}));
  EXPECT_EQ(SplitVersos(""), V{});
}

TEST(SplitVersos, ChatLogsLoseNicknamesAndNoise) {
  EXPECT_EQ(SplitVersos("<lucia> Verde que te espero\r\n*** pablo has joined #versos\r\n"), (V{"Verde que te espero"}));
  EXPECT_EQ(SplitVersos("flecha>al aire\r\n"), (V{"al aire"}));
  EXPECT_EQ(SplitVersos("a > b > c\r\n"), (V{"b > c"}));
  for (const char* ruido : {"x has left", "Topic is y", "Set by z", "sets mode +o", "has quit"})
    EXPECT_EQ(SplitVersos(std::string(ruido) + "\r\nverso\r\n"), (V{"verso"})) << ruido;
  // The phrases are case-sensitive.
  EXPECT_EQ(SplitVersos("HAS JOINED\r\n"), (V{"HAS JOINED"}));
}

// The count agrees with the lines the splitter makes, for every line end.
TEST(CuentaLineas, CountsTheLinesSplitVersosMakes) {
  for (const char* texto :
       {"", "a", "a\r\n", "a\r\n\r\n", "\n\n\n", "\r\r\n\n", "uno\ndos\rtres", "abc\r\n\r\ndef", "\r", "x\r\n\ry"})
    EXPECT_EQ(CuentaLineas(texto), SplitVersos(texto).size()) << testing::PrintToString(texto);
  EXPECT_NE(TextoDemasiadosVersos().find("2.000.000"), std::string::npos);
}

TEST(TextoVersos, EveryLineEndsInCrLf) {
  EXPECT_EQ(TextoVersos({"a", "b"}), "a\r\nb\r\n");
  EXPECT_EQ(TextoVersos({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(TextoVersos({}), "");
}

TEST(FormatVerso, SyllablesThenTheCount) {
  EXPECT_EQ(FormatVerso({"A", "B", "C"}, "N"), "A/B/C  N");
  EXPECT_EQ(FormatVerso({"sa", "", "le~el", "sol", ""}, "3+1"), "sa/le~el/sol  3+1");
  EXPECT_EQ(FormatVerso({"A", "B"}, ""), "A/B");
  EXPECT_EQ(FormatVerso({}, ""), "");
}

// Reads a poem, the reason of a failure left in razon.
bool Lee(const std::string& ruta, V& versos, std::string& razon, size_t* pLinea = nullptr) {
  const CResultado r = LeePoema(ruta, versos, pLinea);
  razon = r.GetRazon();
  return r.IsOk();
}

class Poemas : public testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::path(testing::TempDir()) / ("metrova-poemas-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Escribe(const std::string& nombre, const std::string& bytes) {
    const std::string ruta = (m_dir / nombre).string();
    std::ofstream(ruta, std::ios::binary) << bytes;
    return ruta;
  }
  fs::path m_dir;
};

TEST_F(Poemas, SavedPoemReadsBackTheSame) {
  const V versos = {
      "Ca\xF1\xF3n de la ma\xF1"
      "ana,",
      "", "ping\xFCino \x80"};
  const std::string ruta = (m_dir / "poema.txt").string();
  std::string razon;
  const CResultado guardado = GuardaPoema(ruta, versos);
  ASSERT_TRUE(guardado) << guardado.GetRazon();
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_EQ(ss.str(),
            "Ca\xC3\xB1\xC3\xB3n de la ma\xC3\xB1"
            "ana,\r\n\r\nping\xC3\xBCino \xE2\x82\xAC\r\n");
  V leidos;
  ASSERT_TRUE(Lee(ruta, leidos, razon)) << razon;
  EXPECT_EQ(leidos, versos);
}

TEST_F(Poemas, OldFilesOfEveryKindRead) {
  struct {
    const char* nombre;
    std::string bytes;
  } casos[] = {
      {"final-nul.txt", std::string("a\r\nb\r\n\0", 7)},
      {"sin-nul.txt", "a\r\nb\r\n"},
      {"lf.txt", "a\nb\n"},
      {"utf8-bom.txt",
       "\xEF\xBB\xBF"
       "a\r\nb"},
  };
  for (const auto& c : casos) {
    V versos;
    std::string razon;
    ASSERT_TRUE(Lee(Escribe(c.nombre, c.bytes), versos, razon)) << c.nombre;
    EXPECT_EQ(versos, (V{"a", "b"})) << c.nombre;
  }
  V versos;
  std::string razon;
  ASSERT_TRUE(Lee(Escribe("cp1252.txt", "ca\xF1\xF3n\r\n"), versos, razon));
  EXPECT_EQ(versos, (V{"ca\xF1\xF3n"}));
}

TEST_F(Poemas, NulThatCutsTheTextIsFound) {
  V versos;
  std::string razon;
  size_t linea = 99;
  ASSERT_TRUE(Lee(Escribe("nul.txt", std::string("a\r\nb\0c\r\n", 8)), versos, razon, &linea));
  EXPECT_EQ(versos, (V{"a", "b"}));
  EXPECT_EQ(linea, 2u);
  // The closing NUL of a saved poem cuts nothing.
  ASSERT_TRUE(Lee(Escribe("cierre.txt", std::string("a\r\n\0", 4)), versos, razon, &linea));
  EXPECT_EQ(linea, 0u);
}

TEST_F(Poemas, UnreadableFileSaysWhy) {
  V versos = {"queda"};
  std::string razon;
  EXPECT_FALSE(Lee((m_dir / "no-esta.txt").string(), versos, razon));
  EXPECT_EQ(razon, "no existe");
  EXPECT_EQ(versos, (V{"queda"}));
}

// A named pipe or a device is no poem file: refused without being opened,
// so the reading never waits for a writer.
TEST_F(Poemas, OnlyRegularFilesAreRead) {
  const fs::path fifo = m_dir / "fifo.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& ruta : {fifo, fs::path("/dev/zero")}) {
    V versos = {"queda"};
    std::string razon;
    EXPECT_FALSE(Lee(ruta.string(), versos, razon)) << ruta;
    EXPECT_EQ(razon, "no es un archivo de texto normal") << ruta;
    EXPECT_EQ(versos, (V{"queda"})) << ruta;
  }
  // A link to a regular file is read as the file.
  std::ofstream(m_dir / "real.txt", std::ios::binary) << "a\r\n";
  fs::create_symlink(m_dir / "real.txt", m_dir / "enlace.txt");
  V versos;
  std::string razon;
  EXPECT_TRUE(Lee((m_dir / "enlace.txt").string(), versos, razon)) << razon;
  EXPECT_EQ(versos, (V{"a"}));
}

}  // namespace
