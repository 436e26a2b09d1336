#include "platform/GuardaArchivo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/Archivos.h"

namespace metrova {
namespace {

FuncionEscritura g_pEscritura = nullptr;

ssize_t Escritura(int fd, const void* data, std::size_t count) {
  return g_pEscritura ? g_pEscritura(fd, data, count) : ::write(fd, data, count);
}

std::string Carpeta(const std::string& path) {
  const size_t barra = path.rfind('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : path.substr(0, barra);
}

// Follows the links of the last component until it names no link: the file
// a write through path would reach. Links of the folders above are the
// system's business. False with errno set when a link cannot be read or
// they go round.
bool SigueEnlaces(const std::string& path, std::string& destino) {
  destino = path;
  for (int nSaltos = 0; nSaltos < 40; ++nSaltos) {
    struct stat st;
    if (::lstat(destino.c_str(), &st) != 0) return errno == ENOENT;  // a new file
    if (!S_ISLNK(st.st_mode)) return true;
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlink(destino.c_str(), buf.data(), buf.size() - 1);
    if (n < 0) return false;
    std::string enlace(buf.data(), static_cast<size_t>(n));
    if (enlace.empty()) {
      errno = ENOENT;
      return false;
    }
    destino = enlace[0] == '/' ? enlace : Carpeta(destino) + "/" + enlace;
  }
  errno = ELOOP;
  return false;
}

const char* RazonNoRegular(mode_t nModo) {
  if (S_ISDIR(nModo)) return "es una carpeta";
  if (S_ISFIFO(nModo))
    return "es una tuber\xC3\xAD"
           "a (FIFO), no un archivo normal";
  if (S_ISCHR(nModo) || S_ISBLK(nModo)) return "es un dispositivo, no un archivo normal";
  if (S_ISSOCK(nModo)) return "es un socket, no un archivo normal";
  return "no es un archivo normal";
}

// A name for the temporary file: a short fixed prefix and six random
// letters or digits. Saves run on several threads at once (the batch
// export writes its workbook beside the PDF), so each thread draws from a
// generator of its own, seeded apart: nothing is shared, nothing is locked.
// Two equal names are harmless: the file is created exclusively, and a name
// taken is drawn again.
std::string NombreTemporal() {
  static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 azar{std::random_device{}()};
  std::string nombre = ".metrova-";
  for (int i = 0; i < 6; ++i) nombre += kLetras[azar() % (sizeof kLetras - 1)];
  return nombre;
}

// --- What an interruption removes
//
// The temporary files of the saves in progress, in a table a signal
// handler can read without a lock or an allocation. Each entry is
//
//   kLibre ──Anota──> kLlenando ──> kAnotado ──Olvida──> kLibre
//                                      │
//                                      └──handler──> kBorrando (for good)
//
// The handler takes an entry from kAnotado to kBorrando before it reads the
// path, so no thread can free and refill the entry under it.
constexpr int kLibre = 0, kLlenando = 1, kAnotado = 2, kBorrando = 3;
constexpr int kEntradas = 32;
struct CEntrada {
  std::atomic<int> nEstado{kLibre};
  char szRuta[PATH_MAX];
};
CEntrada g_entradas[kEntradas];
static_assert(std::atomic<int>::is_always_lock_free);

// The program's state towards an interruption: kNormal; kColocando while
// ColocaJuntos renames a pair, when a signal only leaves its number in
// g_nSenalPendiente; kTerminando once a handler has begun to end it.
constexpr int kNormal = 0, kColocando = 1, kTerminando = 2;
std::atomic<int> g_nFase{kNormal};
std::atomic<int> g_nSenalPendiente{0};

// The entry of path, or -1 when the table is full or the path too long (the
// file is then left to the ordinary clean-up only).
int Anota(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kEntradas; ++i) {
    int nLibre = kLibre;
    if (!g_entradas[i].nEstado.compare_exchange_strong(nLibre, kLlenando)) continue;
    std::memcpy(g_entradas[i].szRuta, path.c_str(), path.size() + 1);
    g_entradas[i].nEstado.store(kAnotado);
    return i;
  }
  return -1;
}

void Olvida(int& nEntrada) {
  if (nEntrada < 0) return;
  int nAnotado = kAnotado;
  g_entradas[nEntrada].nEstado.compare_exchange_strong(nAnotado, kLibre);
  nEntrada = -1;
}

void AlInterrumpir(int nSenal) {
  const int nErrno = errno;
  int nFase = kNormal;
  if (!g_nFase.compare_exchange_strong(nFase, kTerminando)) {
    // A pair is being put in place: ColocaJuntos raises the signal again
    // once both files are. Another handler already ending the program
    // needs no help.
    if (nFase == kColocando) g_nSenalPendiente.store(nSenal);
    errno = nErrno;
    return;
  }
  for (CEntrada& e : g_entradas) {
    int nAnotado = kAnotado;
    if (e.nEstado.compare_exchange_strong(nAnotado, kBorrando)) ::unlink(e.szRuta);
  }
  // Ended as the signal ends a program, so that the caller sees it.
  ::signal(nSenal, SIG_DFL);
  ::raise(nSenal);
}

// Holds off the interruption handler while a pair is renamed. False when
// a handler is already ending the program.
class CSinInterrupcion {
 public:
  CSinInterrupcion() {
    int nFase = kNormal;
    m_bTomada = g_nFase.compare_exchange_strong(nFase, kColocando);
  }
  ~CSinInterrupcion() {
    if (!m_bTomada) return;
    g_nFase.store(kNormal);
    if (const int nSenal = g_nSenalPendiente.exchange(0); nSenal != 0) ::raise(nSenal);
  }
  CSinInterrupcion(const CSinInterrupcion&) = delete;
  CSinInterrupcion& operator=(const CSinInterrupcion&) = delete;
  explicit operator bool() const { return m_bTomada; }

 private:
  bool m_bTomada = false;
};

// An exclusive flock on each of the folders given, taken in the order of
// their device and inode so that two programs locking the same two folders
// cannot wait on each other. A folder that cannot be opened or locked is
// left unlocked: the lock only keeps two runs from mixing their files.
class CCerrojoCarpetas {
 public:
  CCerrojoCarpetas(const std::string& a, const std::string& b) {
    struct Carpeta {
      int fd;
      dev_t dev;
      ino_t ino;
    };
    std::vector<Carpeta> carpetas;
    for (const std::string* p : {&a, &b}) {
      const int fd = ::open(p->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      struct stat st;
      if (fd < 0) continue;
      if (::fstat(fd, &st) != 0) {
        ::close(fd);
        continue;
      }
      const bool bRepetida = std::any_of(carpetas.begin(), carpetas.end(),
                                         [&](const Carpeta& c) { return c.dev == st.st_dev && c.ino == st.st_ino; });
      if (bRepetida) {
        ::close(fd);
        continue;
      }
      carpetas.push_back({fd, st.st_dev, st.st_ino});
    }
    std::sort(carpetas.begin(), carpetas.end(),
              [](const Carpeta& x, const Carpeta& y) { return x.dev != y.dev ? x.dev < y.dev : x.ino < y.ino; });
    for (const Carpeta& c : carpetas) {
      while (::flock(c.fd, LOCK_EX) != 0 && errno == EINTR) {
      }
      m_arrFds.push_back(c.fd);
    }
  }
  ~CCerrojoCarpetas() {
    for (const int fd : m_arrFds) ::close(fd);  // closing releases the lock
  }
  CCerrojoCarpetas(const CCerrojoCarpetas&) = delete;
  CCerrojoCarpetas& operator=(const CCerrojoCarpetas&) = delete;

 private:
  std::vector<int> m_arrFds;
};

// A second name for the file at path, beside it, so that its content
// survives a rename over it; empty when the filesystem cannot make one.
std::string Respaldo(const std::string& path) {
  for (int nIntento = 0; nIntento < 100; ++nIntento) {
    const std::string strRespaldo = Carpeta(path) + "/" + NombreTemporal();
    if (::link(path.c_str(), strRespaldo.c_str()) == 0) return strRespaldo;
    if (errno != EEXIST) break;
  }
  return std::string();
}

}  // namespace

void InstalaLimpiezaAlInterrumpir() {
  struct sigaction sa {};
  sa.sa_handler = AlInterrumpir;
  sigemptyset(&sa.sa_mask);
  for (const int nSenal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal the program was started ignoring stays ignored (nohup).
    struct sigaction previa {};
    if (::sigaction(nSenal, nullptr, &previa) == 0 && previa.sa_handler == SIG_IGN) continue;
    ::sigaction(nSenal, &sa, nullptr);
  }
}

void SetFuncionEscritura(FuncionEscritura f) { g_pEscritura = f; }

CArchivoNuevo::~CArchivoNuevo() { Descarta(); }

void CArchivoNuevo::Descarta() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  // Removed before it is forgotten: an interruption in between removes a
  // name that is already gone, which does no harm.
  if (!m_strTemporal.empty()) ::unlink(m_strTemporal.c_str());
  Olvida(m_nAnotado);
  m_strTemporal.clear();
}

CResultado CArchivoNuevo::Abre(const std::string& strPath) {
  Descarta();
  m_bExiste = false;
  if (strPath.empty() || strPath.back() == '/') return CResultado::Falla("falta el nombre del archivo");
  // What the path leads to, as the system follows it: some links, such as
  // /dev/stdout, name no place a program can follow them to by hand.
  struct stat stRuta;
  if (::stat(strPath.c_str(), &stRuta) == 0 && !S_ISREG(stRuta.st_mode))
    return CResultado::Falla(RazonNoRegular(stRuta.st_mode));
  if (!SigueEnlaces(strPath, m_strDestino)) return CResultado::Falla(RazonError(errno));
  struct stat st;
  if (::stat(m_strDestino.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return CResultado::Falla(RazonNoRegular(st.st_mode));
    // access() answers for the effective user; the superuser it lets write
    // anything, so the owner's own mark of read-only is looked at too.
    const uid_t nYo = ::geteuid();
    if ((nYo == 0 || nYo == st.st_uid) && !(st.st_mode & S_IWUSR)) {
      return CResultado::Falla("el archivo es de solo lectura");
    }
    if (::faccessat(AT_FDCWD, m_strDestino.c_str(), W_OK, AT_EACCESS) != 0) {
      return CResultado::Falla(errno == EACCES ? std::string("no tiene permiso para escribir en el archivo")
                                               : RazonError(errno));
    }
    m_bExiste = true;
    m_nModo = st.st_mode & 07777;
    m_nDueno = st.st_uid;
    m_nGrupo = st.st_gid;
  } else if (errno != ENOENT) {
    return CResultado::Falla(RazonError(errno));
  }

  // A new file is made with the permissions umask gives documents; a file
  // that replaces another starts private and takes the old mode at the end.
  const std::string strCarpeta = Carpeta(m_strDestino);
  const mode_t nModoInicial = m_bExiste ? 0600 : 0666;
  std::string strTemporal;
  for (int nIntento = 0; m_fd < 0 && nIntento < 100; ++nIntento) {
    strTemporal = strCarpeta + "/" + NombreTemporal();
    m_fd = ::open(strTemporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, nModoInicial);
    if (m_fd < 0 && errno != EEXIST) break;
  }
  if (m_fd < 0) {
    const int nError = errno;
    struct stat stCarpeta;
    if (nError == ENOENT || (nError == ENOTDIR && ::stat(strCarpeta.c_str(), &stCarpeta) != 0))
      return CResultado::Falla("la carpeta no existe");
    if (nError == EACCES) return CResultado::Falla("no tiene permiso para escribir en la carpeta");
    return CResultado::Falla(RazonError(nError));
  }
  m_strTemporal = strTemporal;
  m_nAnotado = Anota(m_strTemporal);
  return CResultado::Bien();
}

CResultado CArchivoNuevo::Escribe(std::string_view bytes) {
  if (m_fd < 0) return CResultado::Falla(RazonError(EBADF));
  if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) {
    return CResultado::Falla(RazonError(errno));
  }
  size_t nHecho = 0;
  while (nHecho < bytes.size()) {
    const ssize_t n = Escritura(m_fd, bytes.data() + nHecho, bytes.size() - nHecho);
    if (n < 0) {
      if (errno == EINTR) continue;
      return CResultado::Falla(RazonError(errno));
    }
    if (n == 0) {  // nothing written and no error: the disk takes no more
      return CResultado::Falla(RazonError(ENOSPC));
    }
    nHecho += static_cast<size_t>(n);
  }
  return CResultado::Bien();
}

CResultado CArchivoNuevo::Asienta() {
  if (m_fd < 0) return CResultado::Falla(RazonError(EBADF));
  auto falla = [&](int nError) {
    Descarta();
    return CResultado::Falla(RazonError(nError));
  };
  // A writer that opened the file by name must have written this very file.
  struct stat stFd, stNombre;
  if (::fstat(m_fd, &stFd) != 0) return falla(errno);
  if (::lstat(m_strTemporal.c_str(), &stNombre) != 0) return falla(errno);
  if (stFd.st_dev != stNombre.st_dev || stFd.st_ino != stNombre.st_ino) return falla(EEXIST);

  mode_t nModo = m_bExiste ? m_nModo : (stFd.st_mode & 07777);
  if (m_bExiste && (m_nDueno != stFd.st_uid || m_nGrupo != stFd.st_gid)) {
    // Only the superuser may give a file away; a member of the old group
    // may at least keep the group. A file that cannot keep its owner does
    // not keep set-user or set-group rights either.
    if (::fchown(m_fd, m_nDueno, m_nGrupo) != 0) {
      nModo &= ~static_cast<mode_t>(S_ISUID);
      if (::fchown(m_fd, static_cast<uid_t>(-1), m_nGrupo) != 0) nModo &= ~static_cast<mode_t>(S_ISGID);
    }
  }
  if (::fchmod(m_fd, nModo) != 0) return falla(errno);
  if (::fsync(m_fd) != 0) return falla(errno);
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) return falla(errno);
  return CResultado::Bien();
}

CResultado CArchivoNuevo::Renombra() {
  if (m_strTemporal.empty()) return CResultado::Falla(RazonError(EBADF));
  if (::rename(m_strTemporal.c_str(), m_strDestino.c_str()) != 0) {
    const int nError = errno;
    Descarta();
    return CResultado::Falla(RazonError(nError));
  }
  m_strTemporal.clear();
  Olvida(m_nAnotado);
  return CResultado::Bien();
}

CResultado CArchivoNuevo::SincronizaCarpeta() const {
  // The rename itself is durable once the folder is flushed. Some
  // filesystems cannot flush a folder (EINVAL): there the rename is as
  // durable as they make it.
  const int fdCarpeta = ::open(Carpeta(m_strDestino).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdCarpeta >= 0) {
    const bool bOk = ::fsync(fdCarpeta) == 0 || errno == EINVAL;
    const int nError = errno;
    ::close(fdCarpeta);
    if (!bOk) return CResultado::Falla(RazonError(nError));
  }
  return CResultado::Bien();
}

CResultado CArchivoNuevo::Coloca() {
  if (CResultado asentado = Asienta(); !asentado) return asentado;
  if (CResultado renombrado = Renombra(); !renombrado) return renombrado;
  return SincronizaCarpeta();
}

CResultado ColocaJuntos(CArchivoNuevo& a, CArchivoNuevo& b, int* pCual) {
  auto falla = [&](int nCual, CResultado res) {
    a.Descarta();
    b.Descarta();
    if (pCual != nullptr) *pCual = nCual;
    return res;
  };
  // Everything that can fail slowly (a full disk) fails before either target
  // is touched.
  if (CResultado asentado = a.Asienta(); !asentado) return falla(0, asentado);
  if (CResultado asentado = b.Asienta(); !asentado) return falla(1, asentado);
  {
    const CCerrojoCarpetas cerrojo(Carpeta(a.m_strDestino), Carpeta(b.m_strDestino));
    const CSinInterrupcion sinInterrupcion;
    if (!sinInterrupcion) return falla(0, CResultado::Cancelado());
    // a's old content keeps a second name until b is in place too, so that
    // a failed rename of b can give it back.
    const std::string strRespaldo = a.m_bExiste ? Respaldo(a.m_strDestino) : std::string();
    const bool bExistia = a.m_bExiste;
    const std::string strDestinoA = a.m_strDestino;
    if (CResultado renombrado = a.Renombra(); !renombrado) {
      if (!strRespaldo.empty()) ::unlink(strRespaldo.c_str());
      return falla(0, renombrado);
    }
    if (CResultado renombrado = b.Renombra(); !renombrado) {
      if (!strRespaldo.empty())
        ::rename(strRespaldo.c_str(), strDestinoA.c_str());
      else if (!bExistia)
        ::unlink(strDestinoA.c_str());
      return falla(1, renombrado);
    }
    if (!strRespaldo.empty()) ::unlink(strRespaldo.c_str());
  }
  if (CResultado sincronizada = a.SincronizaCarpeta(); !sincronizada) return falla(0, sincronizada);
  if (CResultado sincronizada = b.SincronizaCarpeta(); !sincronizada) return falla(1, sincronizada);
  return CResultado::Bien();
}

CResultado EscribeArchivoSeguro(const std::string& path, std::string_view bytes) {
  CArchivoNuevo archivo;
  if (CResultado res = archivo.Abre(path); !res) return res;
  if (CResultado res = archivo.Escribe(bytes); !res) return res;
  return archivo.Coloca();
}

bool MismoArchivo(const std::string& a, const std::string& b) {
  std::string strA, strB;
  if (!SigueEnlaces(a, strA)) strA = a;
  if (!SigueEnlaces(b, strB)) strB = b;
  struct stat stA, stB;
  const bool bExisteA = ::stat(strA.c_str(), &stA) == 0;
  const bool bExisteB = ::stat(strB.c_str(), &stB) == 0;
  if (bExisteA && bExisteB) return stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
  if (bExisteA != bExisteB) return false;
  // Neither exists yet: compare where they would be made.
  namespace fs = std::filesystem;
  auto donde = [](const std::string& s) {
    std::error_code ec;
    fs::path p = fs::absolute(s, ec);
    if (ec) p = s;
    const fs::path canonico = fs::weakly_canonical(p, ec);
    return (ec ? p : canonico).lexically_normal();
  };
  return donde(strA) == donde(strB);
}

}  // namespace metrova
