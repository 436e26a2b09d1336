#include "platform/GuardaArchivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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
// letters or digits.
std::string NombreTemporal() {
  static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 azar{std::random_device{}()};
  std::string nombre = ".metrova-";
  for (int i = 0; i < 6; ++i) nombre += kLetras[azar() % (sizeof kLetras - 1)];
  return nombre;
}

}  // namespace

void SetFuncionEscritura(FuncionEscritura f) { g_pEscritura = f; }

CArchivoNuevo::~CArchivoNuevo() { Descarta(); }

void CArchivoNuevo::Descarta() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_strTemporal.empty()) ::unlink(m_strTemporal.c_str());
  m_strTemporal.clear();
}

CResultado CArchivoNuevo::Abre(const std::string& strPath) {
  Descarta();
  m_bExiste = false;
  if (strPath.empty() || strPath.back() == '/') return CResultado::Falla("falta el nombre del archivo");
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

CResultado CArchivoNuevo::Coloca() {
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
  if (::rename(m_strTemporal.c_str(), m_strDestino.c_str()) != 0) return falla(errno);
  m_strTemporal.clear();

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
