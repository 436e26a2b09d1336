#include "platform/Archivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace metrova {

std::string RazonError(int error) {
  switch (error) {
    case ENOENT: return "no existe";
    case EACCES:
    case EPERM: return "permiso denegado";
    case EISDIR: return "es una carpeta";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "se ha superado la cuota de disco";
    case EROFS: return "el sistema de archivos es de solo lectura";
    case ENOMEM: return "no hay memoria suficiente";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case EIO: return "error de entrada y salida";
    case EFBIG: return "el archivo es demasiado grande para el sistema de archivos";
    case ELOOP: return "hay demasiados enlaces simb\xC3\xB3licos encadenados";
    case EEXIST: return "ya existe";
    case EBUSY:
    case ETXTBSY: return "est\xC3\xA1 en uso";
    case EMFILE:
    case ENFILE: return "hay demasiados archivos abiertos";
    case EXDEV: return "est\xC3\xA1 en otro sistema de archivos";
    case EINVAL: return "el nombre no es v\xC3\xA1lido";
    case EBADF: return "el archivo no est\xC3\xA1 abierto";
    case EPIPE: return "la salida se ha cerrado";
    case ENXIO:
    case ENODEV: return "el dispositivo no existe";
    case ESTALE: return "el archivo remoto ya no est\xC3\xA1 disponible";
    default:
      return "error del sistema n\xC3\xBA"
             "mero " +
             std::to_string(error);
  }
}

std::string DemasiadoGrande(std::size_t maxBytes) {
  return "es demasiado grande (m\xC3\xA1s de " + std::to_string(maxBytes / (1024 * 1024)) + " MB)";
}

CResultado LeeArchivo(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const bool bEntrada = path == "-";
  const int fd = bEntrada ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CResultado::Falla(RazonError(errno));
  struct stat st;
  if (!bEntrada && ::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      ::close(fd);
      return CResultado::Falla(RazonError(EISDIR));
    }
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > maxBytes) {
      ::close(fd);
      return CResultado::Falla(DemasiadoGrande(maxBytes));
    }
    if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<size_t>(st.st_size));
  }
  std::vector<char> buf(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int nError = errno;
      if (!bEntrada) ::close(fd);
      bytes.clear();
      return CResultado::Falla(RazonError(nError));
    }
    bytes.append(buf.data(), static_cast<size_t>(n));
    if (bytes.size() > maxBytes) {  // a pipe or a file that grew while read
      if (!bEntrada) ::close(fd);
      bytes.clear();
      return CResultado::Falla(DemasiadoGrande(maxBytes));
    }
  }
  if (!bEntrada) ::close(fd);
  return CResultado::Bien();
}

}  // namespace metrova
