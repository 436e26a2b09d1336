// The safe save: links written through, odd targets refused, permissions and
// owner kept, any legal name, failed writes that leave the old file whole,
// and the same-file check of the batch export.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/Archivos.h"
#include "platform/GuardaArchivo.h"

namespace fs = std::filesystem;
using namespace metrova;

namespace {

// A result read as the cases below check it: true on success; the reason
// of a failure kept in razon.
bool Hecho(const CResultado& r, std::string& razon) {
  razon = r.GetRazon();
  return r.IsOk();
}

bool Guarda(const std::string& ruta, std::string_view bytes, std::string& razon) {
  return Hecho(EscribeArchivoSeguro(ruta, bytes), razon);
}

class GuardaArchivo : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    m_dir = fs::path(testing::TempDir()) /
            ("metrova-guarda-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_nMascara = ::umask(022);
  }
  void TearDown() override {
    SetFuncionEscritura(nullptr);
    ::umask(m_nMascara);
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  std::string Ruta(const std::string& nombre) const { return (m_dir / nombre).string(); }
  static std::string Contenido(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  static void Crea(const std::string& ruta, const std::string& contenido) {
    std::ofstream(ruta, std::ios::binary) << contenido;
  }
  static mode_t Modo(const std::string& ruta) {
    struct stat st;
    return ::lstat(ruta.c_str(), &st) == 0 ? st.st_mode : 0;
  }
  // The names in a folder that are not the ones a test made: leftovers.
  static std::vector<std::string> Temporales(const fs::path& dir) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with(".metrova-")) v.push_back(e.path().filename().string());
    return v;
  }
  fs::path m_dir;
  mode_t m_nMascara = 022;
};

// --- Write hooks: a disk that fills up, and a record of where writes go.

int g_nErrorInyectado = 0;
std::size_t g_nAntesDeFallar = 0;  // bytes that still get written
std::string g_strEscritoEn;        // the file the last write went to

std::string RutaDe(int fd) {
  char buf[PATH_MAX + 1];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, PATH_MAX);
  return n < 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
}

ssize_t EscrituraQueSeLlena(int fd, const void* data, std::size_t count) {
  if (g_nAntesDeFallar == 0) {
    errno = g_nErrorInyectado;
    return -1;
  }
  const std::size_t n = std::min(count, g_nAntesDeFallar);
  g_nAntesDeFallar -= n;
  return ::write(fd, data, n);
}

ssize_t EscrituraQueApunta(int fd, const void* data, std::size_t count) {
  g_strEscritoEn = RutaDe(fd);
  return ::write(fd, data, count);
}

TEST_F(GuardaArchivo, SymlinksAreWrittenThroughAndStay) {
  // Links relative, absolute and chained, into another folder: the links
  // stay, the file at the end gets the new content, and the temporary file
  // is made beside that file, not beside the link.
  fs::create_directories(m_dir / "otra");
  const std::string real = Ruta("otra/real.txt");
  Crea(real, "viejo\r\n");
  fs::create_symlink("otra/real.txt", m_dir / "relativo.txt");
  fs::create_symlink(real, m_dir / "absoluto.txt");
  fs::create_symlink("relativo.txt", m_dir / "cadena.txt");
  SetFuncionEscritura(EscrituraQueApunta);
  int n = 0;
  for (const char* enlace : {"relativo.txt", "absoluto.txt", "cadena.txt"}) {
    SCOPED_TRACE(enlace);
    const std::string contenido = "nuevo " + std::to_string(++n) + "\r\n";
    std::string razon;
    ASSERT_TRUE(Guarda(Ruta(enlace), contenido, razon)) << razon;
    EXPECT_TRUE(S_ISLNK(Modo(Ruta(enlace))));
    EXPECT_EQ(Contenido(real), contenido);
    EXPECT_TRUE(S_ISREG(Modo(real)));
    EXPECT_EQ(fs::path(g_strEscritoEn).parent_path(), fs::canonical(m_dir / "otra"));
  }
  EXPECT_EQ(fs::read_symlink(m_dir / "relativo.txt"), "otra/real.txt");
  EXPECT_TRUE(Temporales(m_dir).empty());
  EXPECT_TRUE(Temporales(m_dir / "otra").empty());

  // A link to a file not made yet makes it where the link points.
  fs::create_symlink("otra/futuro.txt", m_dir / "pendiente.txt");
  std::string razon;
  ASSERT_TRUE(Guarda(Ruta("pendiente.txt"), "hola", razon)) << razon;
  EXPECT_TRUE(S_ISLNK(Modo(Ruta("pendiente.txt"))));
  EXPECT_EQ(Contenido(Ruta("otra/futuro.txt")), "hola");

  // Links that go round are refused.
  fs::create_symlink("bucle-b", m_dir / "bucle-a");
  fs::create_symlink("bucle-a", m_dir / "bucle-b");
  EXPECT_FALSE(Guarda(Ruta("bucle-a"), "x", razon));
  EXPECT_EQ(razon, "hay demasiados enlaces simb\xC3\xB3licos encadenados");
}

TEST_F(GuardaArchivo, TargetsThatAreNotRegularFilesAreRefused) {
  ASSERT_EQ(::mkfifo(Ruta("tuberia").c_str(), 0644), 0);
  fs::create_symlink("tuberia", m_dir / "a-la-tuberia");
  fs::create_directories(m_dir / "carpeta");
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string strSocket = Ruta("enchufe");
  ASSERT_LT(strSocket.size(), sizeof addr.sun_path);
  std::copy(strSocket.begin(), strSocket.end(), addr.sun_path);
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // A device node like the system's null device, made here (only the
  // superuser may, and not in every container).
  const bool bDispositivo = ::mknod(Ruta("nulo").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

  struct Caso {
    const char* nombre;
    const char* razon;
    bool (*tipo)(mode_t);
  };
  const Caso casos[] = {
      {"tuberia",
       "es una tuber\xC3\xAD"
       "a (FIFO), no un archivo normal",
       [](mode_t m) { return S_ISFIFO(m); }},
      {"a-la-tuberia",
       "es una tuber\xC3\xAD"
       "a (FIFO), no un archivo normal",
       [](mode_t m) { return S_ISLNK(m); }},
      {"carpeta", "es una carpeta", [](mode_t m) { return S_ISDIR(m); }},
      {"enchufe", "es un socket, no un archivo normal", [](mode_t m) { return S_ISSOCK(m); }},
      {"nulo", "es un dispositivo, no un archivo normal", [](mode_t m) { return S_ISCHR(m); }},
  };
  for (const Caso& c : casos) {
    if (std::string(c.nombre) == "nulo" && !bDispositivo) continue;
    SCOPED_TRACE(c.nombre);
    std::string razon;
    EXPECT_FALSE(Guarda(Ruta(c.nombre), "poema\r\n", razon));
    EXPECT_EQ(razon, c.razon);
    EXPECT_TRUE(c.tipo(Modo(Ruta(c.nombre))));
  }
  ::close(s);
  EXPECT_TRUE(Temporales(m_dir).empty());
  if (!bDispositivo) GTEST_SKIP() << "no device node could be made here; the other targets were checked";
}

TEST_F(GuardaArchivo, PermissionsAndOwnerAreKept) {
  struct Caso {
    const char* nombre;
    mode_t modo;
  };
  for (const Caso& c : {Caso{"privado.txt", 0600}, Caso{"grupo.txt", 0640}, Caso{"todos.txt", 0666}}) {
    SCOPED_TRACE(c.nombre);
    Crea(Ruta(c.nombre), "viejo");
    ASSERT_EQ(::chmod(Ruta(c.nombre).c_str(), c.modo), 0);
    std::string razon;
    ASSERT_TRUE(Guarda(Ruta(c.nombre), "nuevo", razon)) << razon;
    EXPECT_EQ(Modo(Ruta(c.nombre)) & 07777, c.modo);
    EXPECT_EQ(Contenido(Ruta(c.nombre)), "nuevo");
  }
  // A new file: the usual permissions for documents under umask 022.
  std::string razon;
  ASSERT_TRUE(Guarda(Ruta("nuevo.txt"), "x", razon)) << razon;
  EXPECT_EQ(Modo(Ruta("nuevo.txt")) & 07777, 0644u);

  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs the superuser";
  // The superuser saving someone else's private file leaves it theirs.
  Crea(Ruta("ajeno.txt"), "viejo");
  ASSERT_EQ(::chown(Ruta("ajeno.txt").c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(Ruta("ajeno.txt").c_str(), 0600), 0);
  ASSERT_TRUE(Guarda(Ruta("ajeno.txt"), "nuevo", razon)) << razon;
  struct stat st;
  ASSERT_EQ(::stat(Ruta("ajeno.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(GuardaArchivo, ReadOnlyFilesAreRefused) {
  // Refused for the superuser too, whom the system would let write it.
  Crea(Ruta("fijo.txt"), "no tocar");
  ASSERT_EQ(::chmod(Ruta("fijo.txt").c_str(), 0444), 0);
  fs::create_symlink("fijo.txt", m_dir / "al-fijo.txt");
  for (const char* nombre : {"fijo.txt", "al-fijo.txt"}) {
    SCOPED_TRACE(nombre);
    std::string razon;
    EXPECT_FALSE(Guarda(Ruta(nombre), "otro", razon));
    EXPECT_EQ(razon, "el archivo es de solo lectura");
    EXPECT_EQ(Contenido(Ruta("fijo.txt")), "no tocar");
    EXPECT_EQ(Modo(Ruta("fijo.txt")) & 07777, 0444u);
  }
  EXPECT_TRUE(Temporales(m_dir).empty());
}

TEST_F(GuardaArchivo, AnyNameTheFilesystemTakesCanBeSaved) {
  for (size_t nLargo : {240u, 250u, 255u}) {
    SCOPED_TRACE(nLargo);
    const std::string nombre = std::string(nLargo - 4, 'p') + ".txt";
    Crea(Ruta(nombre), "viejo");
    std::string razon;
    ASSERT_TRUE(Guarda(Ruta(nombre), "nuevo", razon)) << razon;
    EXPECT_EQ(Contenido(Ruta(nombre)), "nuevo");
  }
  // One byte more is the filesystem's limit, and says so.
  std::string razon;
  EXPECT_FALSE(Guarda(Ruta(std::string(256, 'p')), "x", razon));
  EXPECT_EQ(razon, "el nombre es demasiado largo");
  EXPECT_TRUE(Temporales(m_dir).empty());
}

TEST_F(GuardaArchivo, AFailedWriteLeavesTheOldFileWhole) {
  // The disk fills up at once, half-way, or fails: the old poem stays, no
  // temporary file is left, and the reason is Spanish.
  struct Caso {
    int error;
    std::size_t antes;
    const char* razon;
  };
  const Caso casos[] = {
      {ENOSPC, 0, "no queda espacio en el disco"},
      {ENOSPC, 3000, "no queda espacio en el disco"},
      {EDQUOT, 10, "se ha superado la cuota de disco"},
      {EIO, 0, "error de entrada y salida"},
      {EFBIG, 100, "el archivo es demasiado grande para el sistema de archivos"},
  };
  const std::string viejo = "Verso primero\r\nverso segundo\r\n";
  const std::string nuevo(10000, 'n');
  Crea(Ruta("poema.txt"), viejo);
  ASSERT_EQ(::chmod(Ruta("poema.txt").c_str(), 0600), 0);
  SetFuncionEscritura(EscrituraQueSeLlena);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.razon);
    g_nErrorInyectado = c.error;
    g_nAntesDeFallar = c.antes;
    std::string razon;
    EXPECT_FALSE(Guarda(Ruta("poema.txt"), nuevo, razon));
    EXPECT_EQ(razon, c.razon);
    EXPECT_EQ(Contenido(Ruta("poema.txt")), viejo);
    EXPECT_EQ(Modo(Ruta("poema.txt")) & 07777, 0600u);
    EXPECT_TRUE(Temporales(m_dir).empty());
  }
}

TEST_F(GuardaArchivo, ALibraryWritesTheTemporaryFileByName) {
  Crea(Ruta("libro.xlsx"), "viejo");
  ASSERT_EQ(::chmod(Ruta("libro.xlsx").c_str(), 0600), 0);
  std::string razon;
  {
    CArchivoNuevo archivo;
    ASSERT_TRUE(Hecho(archivo.Abre(Ruta("libro.xlsx")), razon)) << razon;
    EXPECT_EQ(fs::path(archivo.GetRutaTemporal()).parent_path(), m_dir);
    EXPECT_EQ(fs::path(archivo.GetRutaTemporal()).filename().string().size(), 15u);
    std::ofstream(archivo.GetRutaTemporal(), std::ios::binary | std::ios::trunc) << "escrito por nombre";
    ASSERT_TRUE(Hecho(archivo.Coloca(), razon)) << razon;
  }
  EXPECT_EQ(Contenido(Ruta("libro.xlsx")), "escrito por nombre");
  EXPECT_EQ(Modo(Ruta("libro.xlsx")) & 07777, 0600u);

  // A writer that replaced the temporary file instead of writing it: the
  // file it left is not trusted, and the old workbook stays.
  {
    CArchivoNuevo archivo;
    ASSERT_TRUE(Hecho(archivo.Abre(Ruta("libro.xlsx")), razon)) << razon;
    ::unlink(archivo.GetRutaTemporal().c_str());
    std::ofstream(archivo.GetRutaTemporal()) << "otro archivo";
    EXPECT_FALSE(Hecho(archivo.Coloca(), razon));
    EXPECT_FALSE(razon.empty());
  }
  EXPECT_EQ(Contenido(Ruta("libro.xlsx")), "escrito por nombre");

  // Given up before Coloca: nothing changes and nothing is left.
  {
    CArchivoNuevo archivo;
    ASSERT_TRUE(Hecho(archivo.Abre(Ruta("libro.xlsx")), razon)) << razon;
    ASSERT_TRUE(Hecho(archivo.Escribe("a medias"), razon)) << razon;
  }
  EXPECT_EQ(Contenido(Ruta("libro.xlsx")), "escrito por nombre");
  EXPECT_TRUE(Temporales(m_dir).empty());
}

TEST_F(GuardaArchivo, MissingFoldersAndNamesSayWhy) {
  Crea(Ruta("archivo"), "x");
  struct Caso {
    std::string ruta;
    const char* razon;
  };
  const Caso casos[] = {
      {Ruta("falta/poema.txt"), "la carpeta no existe"},
      {Ruta("archivo/poema.txt"), "una parte de la ruta no es una carpeta"},
      {Ruta("carpeta/"), "falta el nombre del archivo"},
      {"", "falta el nombre del archivo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta);
    std::string razon;
    EXPECT_FALSE(Guarda(c.ruta, "x", razon));
    EXPECT_EQ(razon, c.razon);
  }
}

TEST_F(GuardaArchivo, SameFileAfterFollowingLinks) {
  Crea(Ruta("poema.txt"), "x");
  Crea(Ruta("otro.txt"), "y");
  fs::create_symlink("poema.txt", m_dir / "enlace.txt");
  fs::create_hard_link(m_dir / "poema.txt", m_dir / "duro.txt");
  fs::create_symlink("nuevo.pdf", m_dir / "al-nuevo.pdf");
  fs::create_directories(m_dir / "sub");
  struct Caso {
    std::string a, b;
    bool mismo;
  };
  const Caso casos[] = {
      {Ruta("poema.txt"), Ruta("poema.txt"), true},
      {Ruta("poema.txt"), Ruta("enlace.txt"), true},
      {Ruta("duro.txt"), Ruta("enlace.txt"), true},
      {Ruta("sub/../poema.txt"), Ruta("poema.txt"), true},
      {Ruta("poema.txt"), Ruta("otro.txt"), false},
      // Files not made yet: the same place, or not.
      {Ruta("nuevo.pdf"), Ruta("sub/../nuevo.pdf"), true},
      {Ruta("al-nuevo.pdf"), Ruta("nuevo.pdf"), true},
      {Ruta("nuevo.pdf"), Ruta("nuevo.xlsx"), false},
      {Ruta("nuevo.pdf"), Ruta("poema.txt"), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(MismoArchivo(c.a, c.b), c.mismo);
    EXPECT_EQ(MismoArchivo(c.b, c.a), c.mismo);
  }
  // A relative path against the same file named in full.
  const fs::path antes = fs::current_path();
  fs::current_path(m_dir / "sub");
  EXPECT_TRUE(MismoArchivo("../poema.txt", Ruta("poema.txt")));
  EXPECT_TRUE(MismoArchivo("nada.pdf", Ruta("sub/nada.pdf")));
  fs::current_path(antes);
}

// Two files that belong together: both replace their targets, or neither
// does. A rename that fails after the first file is in place gives the
// first target its old content back.
TEST_F(GuardaArchivo, APairIsPutInPlaceTogetherOrNotAtAll) {
  Crea(Ruta("a.pdf"), "viejo pdf");
  Crea(Ruta("a.xlsx"), "viejo libro");
  {
    CArchivoNuevo pdf, hoja;
    ASSERT_TRUE(pdf.Abre(Ruta("a.pdf")));
    ASSERT_TRUE(hoja.Abre(Ruta("a.xlsx")));
    ASSERT_TRUE(pdf.Escribe("nuevo pdf"));
    ASSERT_TRUE(hoja.Escribe("nuevo libro"));
    int nCual = -1;
    ASSERT_TRUE(ColocaJuntos(pdf, hoja, &nCual));
  }
  EXPECT_EQ(Contenido(Ruta("a.pdf")), "nuevo pdf");
  EXPECT_EQ(Contenido(Ruta("a.xlsx")), "nuevo libro");
  EXPECT_TRUE(Temporales(m_dir).empty());

  // The second target turns into a folder after it was checked: its rename
  // fails, and the first target keeps its old content.
  for (const bool bExistia : {true, false}) {
    SCOPED_TRACE(bExistia ? "the first target existed" : "the first target is new");
    const std::string strPdf = Ruta(bExistia ? "a.pdf" : "b.pdf");
    CArchivoNuevo pdf, hoja;
    ASSERT_TRUE(pdf.Abre(strPdf));
    ASSERT_TRUE(hoja.Abre(Ruta("c.xlsx")));
    ASSERT_TRUE(pdf.Escribe("otro pdf"));
    ASSERT_TRUE(hoja.Escribe("otro libro"));
    fs::create_directories(m_dir / "c.xlsx" / "dentro");
    int nCual = -1;
    std::string razon;
    EXPECT_FALSE(Hecho(ColocaJuntos(pdf, hoja, &nCual), razon));
    EXPECT_EQ(nCual, 1);
    EXPECT_FALSE(razon.empty());
    if (bExistia)
      EXPECT_EQ(Contenido(strPdf), "nuevo pdf");
    else
      EXPECT_FALSE(fs::exists(strPdf));
    EXPECT_TRUE(fs::is_directory(m_dir / "c.xlsx"));
    EXPECT_EQ(Temporales(m_dir), std::vector<std::string>{});
    fs::remove_all(m_dir / "c.xlsx");
  }
}

// A link the system resolves by itself (/dev/stdout, /proc/self/fd/N) to a
// pipe names the pipe, not a missing folder.
TEST_F(GuardaArchivo, APipeBehindAProcLinkIsNamedAsAPipe) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string razon;
  EXPECT_FALSE(Guarda("/proc/self/fd/" + std::to_string(fds[1]), "x", razon));
  EXPECT_NE(razon.find("FIFO"), std::string::npos) << razon;
  ::close(fds[0]);
  ::close(fds[1]);
}

// Saves on several threads at once, each through its own temporary file:
// the name generator is shared, and the thread sanitizer build checks it.
TEST_F(GuardaArchivo, SavesOnSeveralThreadsAtOnce) {
  constexpr int kHilos = 4, kVeces = 50;
  std::vector<std::thread> hilos;
  std::vector<int> fallos(kHilos, 0);
  for (int h = 0; h < kHilos; ++h) {
    hilos.emplace_back([&, h] {
      for (int i = 0; i < kVeces; ++i) {
        const std::string strRuta = Ruta("hilo" + std::to_string(h) + ".txt");
        if (!EscribeArchivoSeguro(strRuta, std::to_string(i))) ++fallos[static_cast<size_t>(h)];
      }
    });
  }
  for (std::thread& t : hilos) t.join();
  for (int h = 0; h < kHilos; ++h) {
    EXPECT_EQ(fallos[static_cast<size_t>(h)], 0);
    EXPECT_EQ(Contenido(Ruta("hilo" + std::to_string(h) + ".txt")), std::to_string(kVeces - 1));
  }
  EXPECT_TRUE(Temporales(m_dir).empty());
}

}  // namespace
