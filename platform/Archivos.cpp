#include "platform/Archivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace metrova {
namespace {

std::string Carpeta(const std::string& path) {
  const size_t barra = path.rfind('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : path.substr(0, barra);
}

std::string Nombre(const std::string& path) {
  const size_t barra = path.rfind('/');
  return barra == std::string::npos ? path : path.substr(barra + 1);
}

bool EscribeTodo(int fd, const std::string& bytes) {
  size_t hecho = 0;
  while (hecho < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    hecho += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string RazonError(int error) {
  switch (error) {
    case ENOENT: return "no existe";
    case EACCES: case EPERM: return "permiso denegado";
    case EISDIR: return "es una carpeta";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "se ha superado la cuota de disco";
    case EROFS: return "el sistema de archivos es de solo lectura";
    case ENOMEM: return "no hay memoria suficiente";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case EIO: return "error de entrada y salida";
    default: return std::strerror(error);
  }
}

bool LeeArchivo(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& razon) {
  bytes.clear();
  const bool bEntrada = path == "-";
  const int fd = bEntrada ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    razon = RazonError(errno);
    return false;
  }
  struct stat st;
  if (!bEntrada && ::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      ::close(fd);
      razon = RazonError(EISDIR);
      return false;
    }
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > maxBytes) {
      ::close(fd);
      razon = "es demasiado grande (m\xC3\xA1s de " + std::to_string(maxBytes / (1024 * 1024)) + " MB)";
      return false;
    }
    if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<size_t>(st.st_size));
  }
  std::vector<char> buf(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      razon = RazonError(errno);
      if (!bEntrada) ::close(fd);
      bytes.clear();
      return false;
    }
    bytes.append(buf.data(), static_cast<size_t>(n));
    if (bytes.size() > maxBytes) {  // a pipe or a file that grew while read
      razon = "es demasiado grande (m\xC3\xA1s de " + std::to_string(maxBytes / (1024 * 1024)) + " MB)";
      if (!bEntrada) ::close(fd);
      bytes.clear();
      return false;
    }
  }
  if (!bEntrada) ::close(fd);
  return true;
}

bool EscribeArchivoSeguro(const std::string& path, const std::string& bytes, std::string& razon) {
  std::string temporal = Carpeta(path) + "/." + Nombre(path) + ".XXXXXX";
  std::vector<char> plantilla(temporal.begin(), temporal.end());
  plantilla.push_back('\0');
  const int fd = ::mkstemp(plantilla.data());
  if (fd < 0) {
    razon = RazonError(errno);
    return false;
  }
  temporal = plantilla.data();
  struct stat st;
  // The new file takes the old one's permissions; a new poem gets the usual
  // ones for documents (rw for the user, read for the rest, as umask allows).
  if (::stat(path.c_str(), &st) == 0) {
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(fd, 0666 & ~mascara);
  }
  bool ok = EscribeTodo(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporal.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporal.c_str());
    razon = RazonError(error);
  }
  return ok;
}

}  // namespace metrova
