// metrova-scan: options, decoding of its input, the three formats, errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Ejecuta.h"
#include "cli/Escaner.h"
#include "engine/AlgoritMetrova.h"
#include "engine/Texto.h"
#include "platform/Encoding.h"

using namespace metrova::scan;

namespace {

using prueba::Ejecuta;
using prueba::Resultado;

// Fixture whose only addition is Escribe, so each test can hand metrova-scan real files by path,
// which is how its arguments name input; nothing here removes the files afterwards.
class Archivos : public testing::Test {
 protected:
  // Writes the bytes in binary mode, so CR, NUL and bytes that are not UTF-8 reach the scanner
  // exactly as given; a second call with the same nombre in the same process overwrites the
  // earlier file.
  std::string Escribe(const std::string& nombre, const std::string& bytes) {
    // The pid keeps tests that ctest runs side by side off each other's files.
    const std::string ruta = testing::TempDir() + "metrova-scan-" + std::to_string(::getpid()) + "-" + nombre;
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // it, so the file is complete before its path is returned and a run opens it.
    std::ofstream(ruta, std::ios::binary) << bytes;
    return ruta;
  }
};

// The "verso" field of each JSON line.
std::vector<std::string> Versos(const std::string& json) {
  // Only the verse text is kept, with JSON escapes left as written, so tests compare escaped text
  // or undo the escapes themselves.
  std::vector<std::string> v;
  // Searching again from p + 1 moves on to the next line's object; on a run that wrote nothing the
  // vector stays empty.
  for (size_t p = json.find("{\"verso\":\""); p != std::string::npos; p = json.find("{\"verso\":\"", p + 1)) {
    // 10 is the length of {"verso":" so ini is the first byte of the verse; the cut ends at the
    // quote that opens the marcado key.
    const size_t ini = p + 10;
    v.push_back(json.substr(ini, json.find("\",\"marcado\"", ini) - ini));
  }
  return v;
}

// Each case gives the arguments and the Opciones ParseArgs must leave: --acento N is kept as N - 1
// (4 gives 3, 8 gives 7) and 0 as -1, with 5 when absent; --toggle indices are kept zero-based in
// the order given (3 then 1 gives {2, 0}); no file means "-"; after "--" an option-like word is a
// file.
TEST(Opciones, ParsesEveryOption) {
  struct Caso {
    std::vector<std::string> args;
    bool bIgnoreComas;
    int nAcento;
    std::vector<int> toggles;
    Formato formato;
    std::vector<std::string> archivos;
  } casos[] = {
      {{}, false, 5, {}, Formato::Texto, {"-"}},
      {{"--sin-hiato-coma", "a.txt"}, true, 5, {}, Formato::Texto, {"a.txt"}},
      {{"--acento", "0"}, false, -1, {}, Formato::Texto, {"-"}},
      {{"--acento=4", "-", "b"}, false, 3, {}, Formato::Texto, {"-", "b"}},
      {{"--acento", "8"}, false, 7, {}, Formato::Texto, {"-"}},
      {{"--toggle", "3", "--toggle=1"}, false, 5, {2, 0}, Formato::Texto, {"-"}},
      {{"--format", "json", "--", "--acento"}, false, 5, {}, Formato::Json, {"--acento"}},
      {{"--format=tsv"}, false, 5, {}, Formato::Tsv, {"-"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Opciones op;
    // Starting from Ayuda, the check below proves ParseArgs itself chose Analizar.
    Orden orden = Orden::Ayuda;
    const metrova::CResultado leidas = ParseArgs(c.args, op, orden);
    ASSERT_TRUE(leidas) << leidas.GetRazon();
    ASSERT_EQ(orden, Orden::Analizar);
    EXPECT_EQ(op.bIgnoreComas, c.bIgnoreComas);
    EXPECT_EQ(op.nAcento, c.nAcento);
    EXPECT_EQ(op.toggles, c.toggles);
    EXPECT_EQ(op.formato, c.formato);
    EXPECT_EQ(op.archivos, c.archivos);
  }
}

// A usage error writes nothing to standard output, exits with 2, and puts the program's prefix and
// a usage line on error output; 0, 4 and 8 pass as --acento above, while 1, 3, 9, 12, -1 and a
// missing or non-numeric value fail here.
TEST(Opciones, BadOptionsAreUsageErrors) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"--acento"},
                                                                             {"--acento", "x"},
                                                                             {"--acento", "-1"},
                                                                             {"--acento", "1"},
                                                                             {"--acento", "3"},
                                                                             {"--acento=9"},
                                                                             {"--acento", "12"},
                                                                             {"--toggle", "0"},
                                                                             {"--format", "xml"},
                                                                             {"--colores"},
                                                                             {"-x"},
                                                                             {"--sin-hiato-coma=1"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Resultado r = Ejecuta(args);
    EXPECT_EQ(r.estado, 2);
    EXPECT_TRUE(r.out.empty());
    // rfind with position 0 can only match at the start, so this checks a prefix.
    EXPECT_EQ(r.err.rfind("metrova-scan: ", 0), 0u);
    EXPECT_NE(r.err.find("Uso: metrova-scan"), std::string::npos);
  }
}

TEST(Opciones, HelpAndVersion) {
  const Resultado ayuda = Ejecuta({"--help"});
  EXPECT_EQ(ayuda.estado, 0);
  EXPECT_NE(ayuda.out.find("--sin-hiato-coma"), std::string::npos);
  const Resultado version = Ejecuta({"--version"});
  EXPECT_EQ(version.estado, 0);
  // METROVA_VERSION comes from the build, so the expected text follows whatever version is
  // compiled in.
  EXPECT_EQ(version.out, "metrova-scan " METROVA_VERSION "\n");
}

// The UTF-8 file has a BOM, a CRLF, a lone CR and no final newline, and must still give three
// verses; the Windows-1252 one is passed with its length, 23, so the NUL and the line after it are
// written, and only the two lines before the NUL come out.
TEST_F(Archivos, DecodesUtf8Windows1252BomNulAndLineEnds) {
  const std::string utf8 = Escribe("utf8.txt",
                                   "\xEF\xBB\xBF"
                                   "ca\xC3\xB1\xC3\xB3n\r\nb\xC3\xBC\xC3\xABy\rfin");
  const std::string cp1252 = Escribe("cp1252.txt", std::string("ca\xF1\xF3n\nping\xFC"
                                                               "ino\n\0basura\n",
                                                               23));
  const std::string ajeno = Escribe("ajeno.txt", "rosa \xF0\x9F\x8C\xB9 y \xE2\x82\xAC\n");
  EXPECT_EQ(Versos(Ejecuta({"--format", "json", utf8}).out),
            (std::vector<std::string>{"ca\xC3\xB1\xC3\xB3n", "b\xC3\xBC\xC3\xABy", "fin"}));
  EXPECT_EQ(Versos(Ejecuta({"--format", "json", cp1252}).out),
            (std::vector<std::string>{"ca\xC3\xB1\xC3\xB3n", "ping\xC3\xBCino"}));
  // A character Windows-1252 cannot hold is "?"; the euro sign it can.
  EXPECT_EQ(Versos(Ejecuta({"--format", "json", ajeno}).out), (std::vector<std::string>{"rosa ? y \xE2\x82\xAC"}));
}

TEST_F(Archivos, EachLineHasItsOwnEncoding) {
  // One Windows-1252 line does not turn the UTF-8 lines around it, and the
  // BOM goes in front of either; decomposed accents are the letters they show.
  const std::string mezcla = Escribe("mezcla.txt",
                                     "\xEF\xBB\xBF"
                                     "ca\xF1\xF3n\nla canci\xC3\xB3n\ncancio\xCC\x81n\n");
  const std::string tsv = Ejecuta({"--format", "tsv", mezcla}).out;
  EXPECT_EQ(Versos(Ejecuta({"--format", "json", mezcla}).out),
            (std::vector<std::string>{"ca\xC3\xB1\xC3\xB3n", "la canci\xC3\xB3n", "canci\xC3\xB3n"}));
  // In TSV the total is written with the JSON's final field after it: 2 syllables plus 1 for
  // canción, whichever way the line was encoded.
  EXPECT_NE(tsv.find("ca\xC3\xB1\xC3\xB3n\tca/\xC3\xB1\xC3\xB3n\t2+1"), std::string::npos) << tsv;
  EXPECT_NE(tsv.find("canci\xC3\xB3n\tcan/ci\xC3\xB3n\t2+1"), std::string::npos) << tsv;
}

// A NUL ends the analysis of a file at that line, with a warning naming it; a line longer than
// 65536 bytes is cut to that many, warned of, and the lines after it are still read.
TEST_F(Archivos, WarnsOfNulAndOfLongLines) {
  const std::string nul = Escribe("nul.txt", std::string("uno\ndos\0tres\ncuatro\n", 20));
  Resultado r = Ejecuta({"--format", "json", nul});
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(Versos(r.out), (std::vector<std::string>{"uno", "dos"}));
  EXPECT_EQ(r.err,
            "metrova-scan: " + nul + ": l\xC3\xADnea 2: un byte NUL termina el texto; lo que sigue no se analiza\n");

  const std::string largo = Escribe("largo.txt", "amor\n" + std::string(100000, 'a') + "\nfin\n");
  r = Ejecuta({"--format", "json", largo});
  EXPECT_EQ(r.estado, 0);
  const std::vector<std::string> versos = Versos(r.out);
  ASSERT_EQ(versos.size(), 3u);
  // The 100000-byte line comes out as exactly 65536 bytes of verse.
  EXPECT_EQ(versos[1].size(), 65536u);
  EXPECT_EQ(versos[2], "fin");
  EXPECT_EQ(r.err, "metrova-scan: " + largo + ": l\xC3\xADnea 2: pasa de 65536 bytes; solo se analiza el principio\n");

  // A poem saved with a closing NUL reads without a word.
  r = Ejecuta({"--format", "json", Escribe("cierre.txt", std::string("uno\r\n\0", 6))});
  // A NUL that only follows the final line end is taken as a closing byte: the verse stands and
  // error output stays empty.
  EXPECT_EQ(Versos(r.out), (std::vector<std::string>{"uno"}));
  EXPECT_EQ(r.err, "");

  // Endless zeros end at once instead of filling memory.
  r = Ejecuta({"--format", "json", "/dev/zero"});
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("l\xC3\xADnea 1: un byte NUL"), std::string::npos);
}

// The verse holds ESC, BEL, backspace, DEL and byte 0x9D, which the Windows-1252 decoding yields
// as a C1 control; the table and TSV must keep no byte below 0x20 except newline and tab, and no
// DEL.
TEST_F(Archivos, TableAndTsvShowControlsAsQuestionMarks) {
  const std::string poema = Escribe("control.txt",
                                    "casa\x1b]0;x\x07 y\x08 amor\x7f \x9d"
                                    "fin\n");
  for (const char* formato : {"text", "tsv"}) {
    SCOPED_TRACE(formato);
    const std::string out = Ejecuta({"--format", formato, poema}).out;
    for (char c : out) {
      const unsigned char u = static_cast<unsigned char>(c);
      EXPECT_TRUE((u >= 0x20 && u != 0x7F) || c == '\n' || c == '\t') << static_cast<int>(u);
    }
    EXPECT_EQ(out.find("\xC2\x9D"), std::string::npos);  // the C1 control in UTF-8
  }
  // Each control byte becomes a single question mark in the verse column, so the text keeps its
  // length in characters.
  EXPECT_NE(Ejecuta({"--format", "tsv", poema}).out.find("casa?]0;x? y? amor? ?fin\t"), std::string::npos);
  // SinControles on raw bytes: the tab, ESC and byte 0x81 each become a question mark while byte
  // 0xF1 is kept.
  EXPECT_EQ(SinControles("a\tb\x1b\x81\xF1"), "a?b??\xF1");
}

// /dev/full fails every write with no space left, and stdin is reopened on /dev/null so "-" reads
// an empty input instead of waiting; help, version and analysis must all report the failed write
// once and exit with 1.
TEST(Programa, WriteErrorsExitWithOne) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"--help"}, {"--version"}, {"-"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    std::FILE* lleno = std::fopen("/dev/full", "w");
    ASSERT_NE(lleno, nullptr);
    char* pErr = nullptr;
    size_t nErr = 0;
    std::FILE* err = open_memstream(&pErr, &nErr);
    std::FILE* entrada = std::freopen("/dev/null", "r", stdin);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(Main(args, lleno, err, false), 1);
    std::fclose(lleno);
    std::fclose(err);
    EXPECT_EQ(std::string(pErr, nErr), "metrova-scan: no se pudo escribir la salida: no queda espacio en el disco\n");
    std::free(pErr);
  }
  // The program itself, with its own buffered standard output.
  const int estado = std::system((std::string(METROVA_SCAN_BIN) + " --help >/dev/full 2>/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 1);
}

// Worked case: "casa y amor" joins sa, y and a in two synalephas, so total is 4 with final 1, and
// min and max span 4 to 6; the blank line gives the same keys, all empty or zero.
TEST_F(Archivos, JsonLineHasTheKeysInOrder) {
  const std::string poema = Escribe("json.txt", "casa y amor\n\n");
  EXPECT_EQ(Ejecuta({"--format", "json", poema}).out,
            "{\"verso\":\"casa y amor\",\"marcado\":\"[ca][sa~y~a][mor]\",\"silabas\":["
            "{\"texto\":\"ca\",\"acentuada\":true},{\"texto\":\"sa~\",\"acentuada\":false},"
            "{\"texto\":\"~y~a\",\"acentuada\":false},{\"texto\":\"mor\",\"acentuada\":true}],"
            "\"total\":4,\"final\":1,\"palabras\":3,\"sinalefas\":2,\"dieresis\":0,\"sineresis\":0,"
            "\"min\":4,\"max\":6}\n"
            "{\"verso\":\"\",\"marcado\":\"\",\"silabas\":[],\"total\":0,\"final\":0,\"palabras\":0,"
            "\"sinalefas\":0,\"dieresis\":0,\"sineresis\":0,\"min\":0,\"max\":0}\n");
}

TEST_F(Archivos, JsonEscapesQuotesBackslashesAndControls) {
  const std::string poema = Escribe("escape.txt", "\"dijo\"\\\t\x01\n");
  const std::string out = Ejecuta({"--format", "json", poema}).out;
  EXPECT_EQ(Versos(out), (std::vector<std::string>{"\\\"dijo\\\"\\\\\\u0009\\u0001"}));
}

// Every byte a Windows-1252 verse can hold comes out of the JSON as its own
// character: read back, the escapes give the verse's text in UTF-8.
TEST_F(Archivos, JsonGivesBackEveryWindows1252Character) {
  // Bytes 1 to 255 except LF and CR, which would split the line, so the single verse holds every
  // other byte.
  std::string verso;
  for (int b = 1; b < 256; ++b)
    if (b != '\n' && b != '\r') verso += static_cast<char>(b);
  const std::string poema = Escribe("bytes.txt", verso + "\n");
  const std::vector<std::string> versos = Versos(Ejecuta({"--format", "json", poema}).out);
  ASSERT_EQ(versos.size(), 1u);
  std::string leido;
  const std::string& j = versos[0];
  for (size_t i = 0; i < j.size(); ++i) {
    if (j[i] != '\\') {
      leido += j[i];
    } else if (j[i + 1] == 'u') {
      // Only code points below 0xA0 are escaped; 0x80 to 0x9F are re-encoded as two UTF-8 bytes,
      // so 0x81 gives 0xC2 0x81.
      const int u = std::stoi(j.substr(i + 2, 4), nullptr, 16);
      ASSERT_LT(u, 0xA0) << "only controls are escaped";
      if (u < 0x80) {
        leido += static_cast<char>(u);
      } else {
        leido += static_cast<char>(0xC0 | (u >> 6));
        leido += static_cast<char>(0x80 | (u & 0x3F));
      }
      // Skips the u and its four hex digits; the loop's increment then steps past the last one.
      i += 5;
    } else {
      // Any other escape stands for the character after the backslash, as with \" and \\.
      leido += j[++i];
    }
  }
  EXPECT_EQ(leido, metrova::Cp1252ToUtf8(verso));
}

// Counts that are zero are written as empty fields, and a line holding only a tab gives a single
// space in the verse column and empty fields elsewhere.
TEST_F(Archivos, TsvShowsTheGridTexts) {
  const std::string poema = Escribe("tsv.txt", "casa y amor\n\t\nrealidad\tcasa\n");
  EXPECT_EQ(Ejecuta({"--format", "tsv", poema}).out,
            "verso\tsilabas\ttotal\tpalabras\tsinalefas\tdieresis\tsineresis\tmin\tmax\n"
            "casa y amor\tca/sa~/~y~a/mor\t4+1\t3\t2\t\t\t4+1\t6+1\n"
            " \t\t\t\t\t\t\t\t\n"
            // A tab is no word separator for the analysis; in the verse column it becomes a space.
            "realidad casa\tre.a/li/dad/ca/sa\t5\t1\t\t\t1\t4\t5\n");
}

// Only lines with syllables get a number, right-aligned in five columns; the blank line and "¡!"
// are written as empty lines, and stressed syllables are in capitals.
TEST_F(Archivos, TableNumbersOnlyVersesWithSyllables) {
  const std::string poema = Escribe("tabla.txt", "Érase una nariz superlativa,\n\n¡!\npájaro\n");
  const Resultado r = Ejecuta({poema});
  EXPECT_EQ(r.estado, 0);
  std::vector<std::string> lineas;
  for (size_t p = 0, q; (q = r.out.find('\n', p)) != std::string::npos; p = q + 1)
    lineas.push_back(r.out.substr(p, q - p));
  ASSERT_EQ(lineas.size(), 5u);  // header, two verses, two unnumbered lines
  EXPECT_NE(lineas[0].find("S\xC3\xADlabas"), std::string::npos);
  EXPECT_EQ(lineas[1].substr(0, 5), "    1");
  EXPECT_NE(lineas[1].find("\xC3\x89/ra/SE~U/na/na/RIZ/su/per/la/TI/va"), std::string::npos);
  EXPECT_NE(lineas[1].find("  11  "), std::string::npos);
  EXPECT_EQ(lineas[2], "");
  EXPECT_EQ(lineas[3], "");
  EXPECT_EQ(lineas[4].substr(0, 5), "    2");
  EXPECT_NE(lineas[4].find("3-1"), std::string::npos);
  EXPECT_NE(lineas[4].find("P\xC3\x81/ja/ro"), std::string::npos);
  // Ejecuta's default is no terminal, so no ANSI escape may appear.
  EXPECT_EQ(r.out.find("\x1b["), std::string::npos);
}

// Colour needs a terminal and NO_COLOR unset, and never goes into TSV; the variable is
// process-wide, so it is left unset at the end for the tests that follow.
TEST_F(Archivos, ColourOnlyOnATerminalWithoutNoColor) {
  const std::string poema = Escribe("color.txt", "casa y amor\n");
  unsetenv("NO_COLOR");
  const std::string color = Ejecuta({poema}, true).out;
  // Stressed syllables bold light blue, synalephas red, as the grid paints them.
  EXPECT_NE(color.find("\x1b[1;96mCA\x1b[0m"), std::string::npos) << color;
  EXPECT_NE(color.find("\x1b[31msa~\x1b[0m"), std::string::npos) << color;
  // A dieresis green.
  const std::string bueno = Escribe("bueno.txt", "bueno\n");
  // --toggle 1 on "bueno" makes the dieresis bü, shown green.
  EXPECT_NE(Ejecuta({"--toggle", "1", bueno}, true).out.find("\x1b[32mb\xC3\xBC.\x1b[0m"), std::string::npos);
  EXPECT_EQ(Ejecuta({poema}, false).out.find("\x1b["), std::string::npos);
  setenv("NO_COLOR", "1", 1);
  EXPECT_EQ(Ejecuta({poema}, true).out.find("\x1b["), std::string::npos);
  unsetenv("NO_COLOR");
  EXPECT_EQ(Ejecuta({"--format", "tsv", poema}, true).out.find("\x1b["), std::string::npos);
}

TEST_F(Archivos, OptionsReachTheAnalysis) {
  // By default the comma keeps casa and amor apart, 4+1; --sin-hiato-coma lets them join into one
  // syllable, 3+1.
  const std::string poema = Escribe("opciones.txt", "casa, amor\nbueno\n");
  const std::string normal = Ejecuta({"--format", "tsv", poema}).out;
  EXPECT_NE(normal.find("ca/sa/a/mor\t4+1"), std::string::npos);
  const std::string sinComa = Ejecuta({"--format", "tsv", "--sin-hiato-coma", poema}).out;
  EXPECT_NE(sinComa.find("ca/sa~a/mor\t3+1"), std::string::npos);
  // Toggles in the order given, skipped where the verse is too short.
  const std::string toggles = Ejecuta({"--format", "tsv", "--toggle", "1", "--toggle", "3", poema}).out;
  EXPECT_NE(toggles.find("bueno\tb\xC3\xBC./.e/no\t3"), std::string::npos);
  EXPECT_NE(toggles.find("casa, amor\tca/sa/a/mor\t4+1"), std::string::npos);
}

// A missing file and a directory are each reported, the readable files around them are still
// analysed in order, and the exit status is 1.
TEST_F(Archivos, UnreadableFileIsReportedAfterTheOthers) {
  const std::string a = Escribe("a.txt", "amor\n");
  const std::string b = Escribe("b.txt", "pájaro\n");
  const std::string falta = testing::TempDir() + "metrova-scan-no-existe.txt";
  const Resultado r = Ejecuta({"--format", "json", a, falta, b, testing::TempDir()});
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(Versos(r.out), (std::vector<std::string>{"amor", "p\xC3\xA1jaro"}));
  EXPECT_NE(r.err.find("metrova-scan: " + falta + ": no existe\n"), std::string::npos);
  EXPECT_NE(r.err.find("metrova-scan: " + testing::TempDir() + ": es una carpeta\n"), std::string::npos);
}

TEST(Paralelo, ManyVersesKeepTheirOrderAndNumbers) {
  // Enough verses for the work to be shared among threads, and more than one block.
  std::vector<std::string> lineas;
  const char* base[] = {"casa y amor", "", "Érase una nariz superlativa", "hoy es el día", "¡!", "de mi alma"};
  // The six-line base and the " sol" added to every seventh line only repeat together every 42
  // lines, so runs of lines handed to different threads differ.
  for (int i = 0; i < 70000; ++i) lineas.push_back(metrova::L1(base[i % 6]) + (i % 7 == 0 ? " sol" : ""));
  Opciones op;
  op.formato = Formato::Texto;
  char* p = nullptr;
  size_t n = 0;
  std::FILE* out = open_memstream(&p, &n);
  // The whole poem goes through EscribePoema at once, while the expected text below is built one
  // line at a time with the same options.
  EscribePoema(lineas, op, out);
  std::fclose(out);
  const std::string texto(p, n);
  std::free(p);

  std::string esperado;
  int numero = 0;
  for (const std::string& l : lineas) {
    CAlgoritMetrova a;
    AnalizaVerso(a, l, op);
    std::string fila = FormatTexto(a, false);
    if (a.m_nTotal != 0) {
      std::string num = std::to_string(++numero);
      // The number is right-aligned in five columns, so 12 gets three spaces before it.
      fila = std::string(5 - num.size(), ' ') + num + fila;
    }
    esperado += fila;
  }
  EXPECT_EQ(texto.size(), esperado.size());
  // A failed EXPECT_TRUE prints only the expression, not the two long outputs.
  EXPECT_TRUE(texto == esperado);
}

TEST(Programa, ReadsStandardInput) {
  // "-" names standard input, here fed through a pipe.
  const std::string orden = std::string("printf 'amor\\n' | ") + METROVA_SCAN_BIN + " --format tsv -";
  std::FILE* p = popen(orden.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose gives the command's wait status, which is 0 only on a normal exit with status 0.
  EXPECT_EQ(pclose(p), 0);
  EXPECT_NE(out.find("amor\ta/mor\t2+1"), std::string::npos);
}

TEST(Programa, ExitStatusOfABadOption) {
  // All three standard streams are redirected, so only the exit status is checked: 2 for an
  // unknown option.
  const std::string orden = std::string(METROVA_SCAN_BIN) + " --nada </dev/null >/dev/null 2>&1";
  const int estado = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 2);
}

}  // namespace
