// metrova-scan as a program at the edges of the system: its own output given
// as input, threads and address space refused, memory running out halfway
// through a list of files, file names that are not plain text. The real
// binary runs under prlimit where a limit is what the test is about.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Ejecuta.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizado = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitizado = true;
#else
constexpr bool kSanitizado = false;
#endif
#else
constexpr bool kSanitizado = false;
#endif

constexpr const char* kSinLimitesDeMemoria =
    "the sanitizers reserve terabytes of address space for their shadow memory: no limit on it can hold";

const std::string kScan = METROVA_SCAN_BIN;

// A word in single quotes for /bin/sh.
std::string Comillas(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Lee(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Corrida {
  int estado = -1;  // the exit status, or 128 + the signal
  std::string out, err;
};

class Limites : public testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = testing::TempDir() + "metrova-limites-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    m_dir = plantilla + "/";
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string Escribe(const std::string& nombre, const std::string& bytes) {
    const std::string ruta = m_dir + nombre;
    std::ofstream(ruta, std::ios::binary) << bytes;
    return ruta;
  }

  // Runs a /bin/sh command line; its standard output and error are caught
  // unless the line redirects them itself.
  Corrida Corre(const std::string& orden) {
    const std::string out = m_dir + ".out", err = m_dir + ".err";
    const int estado = std::system(("(" + orden + ") >" + Comillas(out) + " 2>" + Comillas(err)).c_str());
    Corrida c;
    if (WIFEXITED(estado)) c.estado = WEXITSTATUS(estado);
    if (WIFSIGNALED(estado)) c.estado = 128 + WTERMSIG(estado);
    c.out = Lee(out);
    c.err = Lee(err);
    return c;
  }

  // Verses enough for the scanner to share them among threads.
  std::string Libro(size_t nLineas) {
    const std::string versos = Lee(std::string(METROVA_SOURCE_DIR) + "/bench/versos.txt");
    std::string libro;
    size_t n = 0;
    while (n < nLineas) {
      libro += versos;
      n += static_cast<size_t>(std::count(versos.begin(), versos.end(), '\n'));
    }
    return libro;
  }

  std::string m_dir;
};

// `metrova-scan f.txt >> f.txt` would read back what it writes and grow the
// file until the disk is full: the scanner refuses that input, says so, and
// goes on with the other files. The time and file-size limits only keep a
// scanner that does read its own output from filling the disk.
TEST_F(Limites, InputThatIsTheOutputIsRefused) {
  const std::string texto =
      "la tarde se dorm\xC3\xAD"
      "a en el tejado\nyo la miraba sin decir palabra\n";
  const std::string otro = Escribe("otro.txt", "amor\n");
  const std::string soloOtro = prueba::Ejecuta({"--format", "json", otro}).out;
  ASSERT_FALSE(soloOtro.empty());

  struct Caso {
    const char* nombre;
    std::string args;         // what follows the options
    const char* nombreAviso;  // the name the message gives
    bool bPoema;              // the other file then ends in its poem's summary
  };
  const std::string poema = m_dir + "poema.txt";
  const Caso casos[] = {
      {"named", Comillas(poema) + " " + Comillas(otro), "poema.txt", false},
      {"standard input", "- " + Comillas(otro) + " <" + Comillas(poema), "-", false},
      {"whole poem", "--poema " + Comillas(poema) + " " + Comillas(otro), "poema.txt", true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escribe("poema.txt", texto);
    const Corrida c =
        Corre("timeout 60 prlimit --fsize=4000000 " + kScan + " --format json " + caso.args + " >>" + Comillas(poema));
    EXPECT_EQ(c.estado, 1);
    EXPECT_NE(c.err.find(std::string(caso.nombreAviso) + ": es tambi\xC3\xA9n la salida"), std::string::npos) << c.err;
    // The file holds what it held, then the other file's verses.
    const std::string ahora = Lee(poema);
    ASSERT_GE(ahora.size(), texto.size());
    EXPECT_EQ(ahora.substr(0, texto.size()), texto);
    if (!caso.bPoema)
      EXPECT_EQ(ahora.substr(texto.size()), soloOtro);
    else
      EXPECT_NE(ahora.find("{\"poema\":{\"archivo\":\"" + otro + "\""), std::string::npos);
  }

  // The same bytes under another name (a hard link) are the same file.
  Escribe("poema.txt", texto);
  ASSERT_EQ(::link(poema.c_str(), (m_dir + "enlace.txt").c_str()), 0);
  const Corrida c = Corre("timeout 60 prlimit --fsize=4000000 " + kScan + " " + Comillas(m_dir + "enlace.txt") + " >>" +
                          Comillas(poema));
  EXPECT_EQ(c.estado, 1);
  EXPECT_NE(c.err.find("enlace.txt: es tambi\xC3\xA9n la salida"), std::string::npos) << c.err;

  // The table's header is not written either: a file that is only the
  // output is left exactly as it was.
  Escribe("poema.txt", texto);
  const Corrida tabla = Corre("timeout 60 prlimit --fsize=4000000 " + kScan + " --format tsv " + Comillas(poema) +
                              " >>" + Comillas(poema));
  EXPECT_EQ(tabla.estado, 1);
  EXPECT_EQ(Lee(poema), texto);

  // A pipe or a terminal may be both ends; only a regular file is refused.
  const Corrida tuberia = Corre("printf 'amor\\n' | " + kScan + " --format tsv - | cat");
  EXPECT_EQ(tuberia.estado, 0);
  EXPECT_NE(tuberia.out.find("amor\ta/mor"), std::string::npos);
}

// A thread the system refuses costs the scanner a thread, not the output:
// under a limit of one process it analyses everything on its own thread.
TEST_F(Limites, RefusedThreadsLeaveTheWorkToTheCallingThread) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer starts a thread of its own, which the limit of one process refuses";
#endif
  // The limit on processes binds every user but root: root runs the scanner
  // as nobody. Its input and output are opened here, before the change.
  std::string prefijo = "prlimit --nproc=1 ";
  if (::geteuid() == 0) {
    if (Corre("setpriv --reuid=65534 --regid=65534 --clear-groups " + kScan + " --version").estado != 0)
      GTEST_SKIP() << "root cannot run the scanner as nobody (setpriv missing, or the build folder not readable "
                      "by nobody), and root is not bound by a limit on processes";
    prefijo = "setpriv --reuid=65534 --regid=65534 --clear-groups " + prefijo;
  }
  const std::string libro = Escribe("libro.txt", Libro(6000));
  const std::string esperado = Corre(kScan + " --format tsv - <" + Comillas(libro)).out;
  ASSERT_GT(std::count(esperado.begin(), esperado.end(), '\n'), 6000);
  // The leak checker stops the world with a thread of its own at exit.
  const Corrida c = Corre("ASAN_OPTIONS=detect_leaks=0 " + prefijo + kScan + " --format tsv - <" + Comillas(libro));
  EXPECT_EQ(c.estado, 0) << c.err;
  EXPECT_EQ(c.err, "");
  EXPECT_TRUE(c.out == esperado) << c.out.size() << " bytes of " << esperado.size();
}

// The address space the streaming scanner reserves stays near what it uses:
// no thread stacks of 8 MB, no malloc arena of 64 MB per thread.
TEST_F(Limites, StreamingFitsInASmallAddressSpace) {
  if (kSanitizado) GTEST_SKIP() << kSinLimitesDeMemoria;
  const std::string libro = Escribe("libro.txt", Libro(20000));
  const std::string esperado = Corre(kScan + " --format json - <" + Comillas(libro)).out;
  const Corrida c =
      Corre("prlimit --as=" + std::to_string(80 << 20) + " " + kScan + " --format json - <" + Comillas(libro));
  EXPECT_EQ(c.estado, 0) << c.err;
  EXPECT_TRUE(c.out == esperado) << c.out.size() << " bytes of " << esperado.size();
}

// Memory running out on one poem read whole names that poem and leaves the
// next to be analysed.
TEST_F(Limites, OutOfMemoryInAWholePoemNamesItAndGoesOn) {
  if (kSanitizado) GTEST_SKIP() << kSinLimitesDeMemoria;
  const std::string grande = Escribe("grande.txt", Libro(100000));
  const std::string pequeno = Escribe("pequeno.txt", "la luna se asomaba a la ventana\n");
  for (const char* opcion : {"--poema", "--ajustar"}) {
    SCOPED_TRACE(opcion);
    const Corrida c = Corre("prlimit --as=" + std::to_string(100 << 20) + " " + kScan + " " + opcion +
                            " --format json " + Comillas(grande) + " " + Comillas(pequeno));
    EXPECT_EQ(c.estado, 1);
    EXPECT_EQ(c.err, "metrova-scan: " + grande + ": no hay memoria suficiente\n");
    const std::string esperado = prueba::Ejecuta({opcion, "--format", "json", pequeno}).out;
    ASSERT_GE(c.out.size(), esperado.size());
    EXPECT_EQ(c.out.substr(c.out.size() - esperado.size()), esperado);
  }
}

// The memory of words already syllabified is bounded in bytes: many files of
// one long word each (a line can hold 64 KB of one) fit in the memory a
// single one needs.
TEST_F(Limites, ManyFilesOfLongWordsFitTheMemoryOfOne) {
  if (kSanitizado) GTEST_SKIP() << kSinLimitesDeMemoria;
  std::string lista;
  for (int i = 0; i < 200; ++i) {
    // A different word in each file: its number in letters, then syllables.
    std::string palabra;
    for (int n = i; n > 0 || palabra.empty(); n /= 10) palabra += static_cast<char>('b' + n % 10);
    while (palabra.size() < 60 * 1024) palabra += "ta";
    lista += " " + Comillas(Escribe("p" + std::to_string(i) + ".txt", palabra + "\n"));
  }
  const Corrida c =
      Corre("prlimit --as=" + std::to_string(64 << 20) + " " + kScan + " --format tsv" + lista + " >/dev/null");
  EXPECT_EQ(c.estado, 0) << c.err;
  EXPECT_EQ(c.err, "");
}

// File names are the system's bytes. JSON carries them as they are; the
// table's "== name" line and the messages show their control characters as
// "?", as verses do; a name that is not UTF-8 reads as Windows-1252.
TEST_F(Limites, FileNamesKeepTheirLettersAndLoseTheirControls) {
  struct Caso {
    const char* nombre;      // on disk
    const char* enJson;      // in the poem's "archivo"
    const char* enPantalla;  // in the "== name" line and messages
  };
  const Caso casos[] = {
      {"poema_\xE6\x97\xA5\xE6\x9C\xAC.txt", "poema_\xE6\x97\xA5\xE6\x9C\xAC.txt",
       "poema_\xE6\x97\xA5\xE6\x9C\xAC.txt"},
      {"a\x1b[31mb.txt", "a\\u001b[31mb.txt", "a?[31mb.txt"},
      {"c1\xC2\x9B"
       "2J.txt",
       "c1\\u009b2J.txt", "c1?2J.txt"},
      {"p\xF1"
       "a.txt",
       "p\xC3\xB1"
       "a.txt",
       "p\xC3\xB1"
       "a.txt"},
  };
  const std::string otro = Escribe("otro.txt", "amor\n");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.enPantalla);
    const std::string ruta = Escribe(caso.nombre, "la noche tiene un pozo de silencio\n");
    const prueba::Resultado json = prueba::Ejecuta({"--poema", "--format", "json", ruta});
    EXPECT_NE(json.out.find("{\"poema\":{\"archivo\":\"" + m_dir + caso.enJson + "\","), std::string::npos) << json.out;
    const prueba::Resultado tabla = prueba::Ejecuta({ruta, otro});
    EXPECT_NE(tabla.out.find("\n== " + m_dir + caso.enPantalla + "\n"), std::string::npos) << tabla.out;
    for (const prueba::Resultado* r : {&tabla, &json}) {
      EXPECT_EQ(r->out.find('\x1b'), std::string::npos);
      EXPECT_EQ(r->out.find("\xC2\x9B"), std::string::npos);
    }
    const prueba::Resultado falta = prueba::Ejecuta({ruta + ".falta"});
    EXPECT_EQ(falta.err, "metrova-scan: " + m_dir + caso.enPantalla + ".falta: no existe\n");
  }
}

// JSON escapes the C1 controls as well: a Windows-1252 byte with no letter
// of its own is one of them.
TEST_F(Limites, JsonEscapesC1Controls) {
  const std::string poema = Escribe("c1.txt", "casa\x81 y\x9D amor\n");
  const std::string out = prueba::Ejecuta({"--format", "json", poema}).out;
  EXPECT_EQ(out.substr(0, out.find(",\"marcado\"")), "{\"verso\":\"casa\\u0081 y\\u009d amor\"");
  EXPECT_EQ(out.find("\xC2\x81"), std::string::npos);
  EXPECT_EQ(out.find("\xC2\x9D"), std::string::npos);
}

}  // namespace
