// Poem text in and out: line splitting with the chat-log filter, the poem
// text and the formatted verse, files round trip.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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
  CFiltroChat filtro;
  EXPECT_EQ(SplitVersos("<lucia> Verde que te espero\r\n*** pablo has joined #versos\r\n", &filtro),
            (V{"Verde que te espero"}));
  EXPECT_EQ(filtro.nApodos, 1u);
  EXPECT_EQ(filtro.nDescartadas, 1u);
  // In a chat log, every noise phrase of a line without a nickname drops
  // it; a line someone said keeps its words, noise phrases and all.
  for (const char* ruido : {"x has left", "Topic is y", "Set by z", "sets mode +o", "has quit"})
    EXPECT_EQ(SplitVersos("<ana> verso\r\n" + std::string(ruido) + "\r\n"), (V{"verso"})) << ruido;
  EXPECT_EQ(SplitVersos("<ana> mi barco has left\r\n", &filtro), (V{"mi barco has left"}));
  // The phrases are case-sensitive.
  EXPECT_EQ(SplitVersos("<ana> a\r\nHAS JOINED\r\n"), (V{"a", "HAS JOINED"}));
}

// Only a line that begins with a nickname in angle brackets and a blank
// loses anything, and only a text with such lines loses noise lines: a
// verse with ">" or a noise phrase in it is kept whole.
TEST(SplitVersos, VersesThatAreNoChatAreKeptWhole) {
  const char* const enteras[] = {
      "el r\xEDo -> mar",
      "verso con <i>etiqueta</i> final",
      "flecha>al aire",
      "a > b > c",
      "<i>cursiva</i> al principio",
      "<> vac\xEDo",
      "< ana> con blanco",
      "<ana>sin blanco",
      "el barco has left the port",
      "Set by the sea",
  };
  for (const char* linea : enteras) {
    CFiltroChat filtro;
    EXPECT_EQ(SplitVersos(std::string(linea) + "\r\n", &filtro), V{linea});
    EXPECT_FALSE(filtro.Cambio()) << linea;
  }
  // Inside a chat log, the lines without a nickname are kept whole too,
  // but for the noise.
  CFiltroChat filtro;
  EXPECT_EQ(SplitVersos("<ana> uno > dos\r\nel r\xEDo -> mar\r\n\r\n<luis> <b>tres</b>\r\n", &filtro),
            (V{"uno > dos", "el r\xEDo -> mar", "", "<b>tres</b>"}));
  EXPECT_EQ(filtro.nApodos, 2u);
  EXPECT_EQ(filtro.nDescartadas, 0u);
}

// A poem file read as the terminal scanner reads it: a long line keeps its
// beginning, a NUL ends the text, a chat log is counted, and each is told.
TEST(LeeArchivoPoemaCortando, CutsLongLinesAndTellsWhatItLeftOut) {
  const std::string strRuta = testing::TempDir() + "/metrova-cortando-" + std::to_string(::getpid()) + ".txt";
  const std::string strLarga(MaxLineaPoema() + 1000, 'a');
  {
    std::ofstream f(strRuta, std::ios::binary);
    f << "<ana> uno\r\n" << strLarga << "\r\nSet by x\r\ntres" << std::string(1, '\0') << "resto\r\n";
  }
  std::vector<std::string> versos;
  CLecturaArchivo lectura;
  ASSERT_TRUE(LeeArchivoPoemaCortando(strRuta, versos, lectura));
  ASSERT_EQ(versos.size(), 3u);
  EXPECT_EQ(versos[0], "uno");
  EXPECT_EQ(versos[1].size(), MaxLineaPoema());
  EXPECT_EQ(versos[2], "tres");
  EXPECT_EQ(lectura.arrCortadas, std::vector<std::size_t>{2});
  EXPECT_EQ(lectura.nLineaNul, 4u);
  EXPECT_EQ(lectura.filtro.nApodos, 1u);
  EXPECT_EQ(lectura.filtro.nDescartadas, 1u);

  // What the whole read refuses, this one refuses too.
  std::string razon;
  EXPECT_FALSE(LeeArchivoPoemaCortando(strRuta + ".no", versos, lectura));
  EXPECT_FALSE(LeeArchivoPoemaCortando("/dev/null", versos, lectura));
  std::remove(strRuta.c_str());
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
  const CResultado r = LeeArchivoPoema(ruta, versos, pLinea);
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
