// Saving a file without losing or leaking it: the one way every file of the
// program (poem, PDF, workbook) reaches the disk. Plain C++ over POSIX.
//
// A save goes like this:
//
//   Abre       the target is checked and a temporary file is made beside it
//   Escribe    the new content goes to the temporary file (also: a library
//              writes it by name, GetRutaTemporal)
//   Coloca     flushed to disk, given the old file's mode and owner, renamed
//              over the target in one step; then the folder is flushed
//
// The rules:
//
// - A symbolic link as target is written through: the link stays, and the
//   file it points at gets the new content.
// - A target that exists and is not a regular file (a folder, a FIFO, a
//   device, a socket) is refused: it is never replaced by a file.
// - A file the user may not write is refused. So is a file whose owner has
//   taken away their own write permission, even for the superuser, whom the
//   system would let write anything.
// - The new file keeps the old one's permissions, and its owner and group
//   where the process may set them (a private file stays private). A new
//   file gets the usual permissions for documents, as umask allows.
// - The temporary name is short and fixed in length (".metrova-" and six
//   random characters), so any name the filesystem takes can be saved.
// - A failure at any step leaves the old file as it was and removes the
//   temporary file; the result (platform/Resultado.h) says why.
//
// Hard links to the old file keep the old content: a rename cannot change
// them, and replacing in place could leave a damaged file.
//
// Two files that belong together (a printout and its workbook) are put in
// place by ColocaJuntos: both or neither, never one of each of two runs that
// write the same pair at once.
//
// A program that installs InstalaLimpiezaAlInterrumpir leaves no temporary
// file behind when it is interrupted (Ctrl+C, SIGTERM, SIGHUP) in the middle
// of a save.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Resultado.h"

namespace metrova {

class CArchivoNuevo {
 public:
  CArchivoNuevo() = default;
  // Removes the temporary file unless Coloca put it in place.
  ~CArchivoNuevo();
  CArchivoNuevo(const CArchivoNuevo&) = delete;
  CArchivoNuevo& operator=(const CArchivoNuevo&) = delete;

  // Checks the target and makes the temporary file in its folder.
  CResultado Abre(const std::string& strPath);
  // The temporary file, for a writer that opens it by name. It must write
  // that file in place (open and truncate it, not replace it).
  const std::string& GetRutaTemporal() const { return m_strTemporal; }
  // Replaces the temporary file's content with bytes.
  CResultado Escribe(std::string_view bytes);
  // Puts the temporary file in the target's place (see above).
  CResultado Coloca();

 private:
  friend CResultado ColocaJuntos(CArchivoNuevo& a, CArchivoNuevo& b, int* pCual);
  void Descarta();
  // Coloca in its steps: the file made ready to take the target's place
  // (owner, mode, flushed, closed), the rename, the folder flushed.
  CResultado Asienta();
  CResultado Renombra();
  CResultado SincronizaCarpeta() const;

  std::string m_strDestino;  // the target, links followed
  std::string m_strTemporal;
  int m_fd = -1;
  bool m_bExiste = false;  // the target exists: its mode and owner are kept
  mode_t m_nModo = 0;
  uid_t m_nDueno = 0;
  gid_t m_nGrupo = 0;
  int m_nAnotado = -1;  // its entry among the files an interruption removes
};

// Puts a and b in their targets' places together: either both replace
// their targets, or neither does and both temporary files are removed. While
// the two renames happen, the targets' folders are locked (flock) against
// another program doing the same, and an interruption waits until both are
// done. On failure *pCual, when given, says which file failed (0 for a, 1
// for b).
CResultado ColocaJuntos(CArchivoNuevo& a, CArchivoNuevo& b, int* pCual = nullptr);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary files of the saves
// in progress before the program ends as the signal would have ended it.
// For programs that do nothing else on those signals (the batch export).
void InstalaLimpiezaAlInterrumpir();

// Writes bytes as the whole content of path, by the rules above.
CResultado EscribeArchivoSeguro(const std::string& path, std::string_view bytes);

// Whether two paths name the same file once symbolic links are followed:
// the same device and inode when both exist, otherwise the same place.
bool MismoArchivo(const std::string& a, const std::string& b);

// --- The test hook
// Every write of a save goes through f (as ::write would), so that a test
// can make a disk fill up or fail. Null restores the system's write.
using FuncionEscritura = ssize_t (*)(int fd, const void* data, std::size_t count);
void SetFuncionEscritura(FuncionEscritura f);

}  // namespace metrova
