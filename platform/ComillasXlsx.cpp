#include "platform/ComillasXlsx.h"

#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/Archivos.h"

namespace metrova {

namespace {

const char kEstilos[] = "xl/styles.xml";

// The archive and its memory source, released however the edit ends. The
// source is kept alive past zip_close, which writes the new archive into it.
class CZipEnMemoria {
 public:
  CZipEnMemoria() { zip_error_init(&m_error); }
  ~CZipEnMemoria() {
    if (m_pZip) zip_discard(m_pZip);
    if (m_pFuente) zip_source_free(m_pFuente);
    zip_error_fini(&m_error);
  }
  CZipEnMemoria(const CZipEnMemoria&) = delete;
  CZipEnMemoria& operator=(const CZipEnMemoria&) = delete;

  // Opens a copy of the bytes. The source owns the copy: when the archive is
  // written back, libzip may reuse the unchanged start of it in the new
  // archive and free it with the rest.
  bool Abre(const std::string& strBytes) {
    void* pCopia = std::malloc(strBytes.empty() ? 1 : strBytes.size());
    if (!pCopia) {
      zip_error_set(&m_error, ZIP_ER_MEMORY, 0);
      return false;
    }
    std::memcpy(pCopia, strBytes.data(), strBytes.size());
    m_pFuente = zip_source_buffer_create(pCopia, strBytes.size(), 1, &m_error);
    if (!m_pFuente) {
      std::free(pCopia);
      return false;
    }
    m_pZip = zip_open_from_source(m_pFuente, ZIP_CHECKCONS, &m_error);
    if (!m_pZip) return false;
    zip_source_keep(m_pFuente);  // the archive holds one reference, this object the other
    return true;
  }
  // Writes the changed archive and reads it back as bytes.
  bool Cierra(std::string& strBytes) {
    if (zip_close(m_pZip) < 0) {
      zip_error_set(&m_error, zip_error_code_zip(zip_get_error(m_pZip)), zip_error_code_system(zip_get_error(m_pZip)));
      return false;
    }
    m_pZip = nullptr;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(m_pFuente, &st) < 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(m_pFuente) < 0) {
      zip_error_set(&m_error, zip_error_code_zip(zip_source_error(m_pFuente)), 0);
      return false;
    }
    std::string strNuevo(st.size, '\0');
    const zip_int64_t n = zip_source_read(m_pFuente, strNuevo.data(), st.size);
    zip_source_close(m_pFuente);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
      zip_error_set(&m_error, ZIP_ER_READ, 0);
      return false;
    }
    strBytes = std::move(strNuevo);
    return true;
  }

  zip_t* Zip() const { return m_pZip; }
  zip_error_t& Error() { return m_error; }
  void SetError(const zip_error_t* pError) {
    zip_error_set(&m_error, zip_error_code_zip(pError), zip_error_code_system(pError));
  }

 private:
  zip_error_t m_error;
  zip_source_t* m_pFuente = nullptr;
  zip_t* m_pZip = nullptr;
};

// libzip's error in the program's words.
std::string Razon(const zip_error_t& error) {
  switch (zip_error_code_zip(&error)) {
    case ZIP_ER_NOZIP: return "el libro escrito no es un archivo zip";
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_EOF:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_MULTIDISK:
      return "el libro escrito est\xC3\xA1 da\xC3\xB1"
             "ado";
    case ZIP_ER_MEMORY: return RazonError(ENOMEM);
    default:
      return "no se pudo rehacer el libro escrito (error de zip " + std::to_string(zip_error_code_zip(&error)) + ")";
  }
}

// The whole content of one part; false with the archive's error set when it
// cannot be read or does not match its checksum.
bool LeeParte(CZipEnMemoria& zip, zip_uint64_t nIndice, std::string& strTexto) {
  zip_file_t* pArchivo = zip_fopen_index(zip.Zip(), nIndice, 0);
  if (!pArchivo) {
    zip.SetError(zip_get_error(zip.Zip()));
    return false;
  }
  std::string strLeido;
  char buf[16384];
  zip_int64_t n;
  while ((n = zip_fread(pArchivo, buf, sizeof buf)) > 0) strLeido.append(buf, static_cast<size_t>(n));
  if (n < 0) zip.SetError(zip_file_get_error(pArchivo));
  zip_fclose(pArchivo);
  if (n < 0) return false;
  strTexto = std::move(strLeido);
  return true;
}

}  // namespace

bool MarcaComillasEstilos(std::string& strXml) {
  std::string xml = strXml;
  const size_t a = xml.find("<cellXfs");
  if (a == std::string::npos) return false;
  size_t b = xml.find("</cellXfs>", a);
  if (b == std::string::npos) return false;
  const std::string strTexto = " numFmtId=\"" + std::to_string(kFormatoComilla) + "\"";
  const std::string strAplica = " applyNumberFormat=\"1\"";
  for (size_t p = xml.find("<xf ", a); p != std::string::npos && p < b; p = xml.find("<xf ", p + 1)) {
    const size_t e = xml.find('>', p);
    if (e == std::string::npos) return false;
    std::string tag = xml.substr(p, e - p + 1);
    const size_t n = tag.find(strTexto);
    if (n == std::string::npos) continue;
    tag.replace(n, strTexto.size(), " numFmtId=\"0\"");
    if (size_t m = tag.find(strAplica); m != std::string::npos) tag.erase(m, strAplica.size());
    tag.insert(tag.size() - (tag.ends_with("/>") ? 2 : 1), " quotePrefix=\"1\"");
    b = b + tag.size() - (e - p + 1);
    xml.replace(p, e - p + 1, tag);
  }
  strXml = std::move(xml);
  return true;
}

CResultado MarcaComillasXlsx(std::string& strLibro) {
  CZipEnMemoria zip;
  if (!zip.Abre(strLibro)) return CResultado::Falla(Razon(zip.Error()));
  const zip_int64_t nIndice = zip_name_locate(zip.Zip(), kEstilos, 0);
  if (nIndice < 0) return CResultado::Falla("el libro escrito no tiene hoja de estilos");
  const auto nParte = static_cast<zip_uint64_t>(nIndice);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip.Zip(), nParte, 0, &st) < 0) {
    zip.SetError(zip_get_error(zip.Zip()));
    return CResultado::Falla(Razon(zip.Error()));
  }
  std::string xml;
  if (!LeeParte(zip, nParte, xml)) return CResultado::Falla(Razon(zip.Error()));
  if (!MarcaComillasEstilos(xml)) {
    return CResultado::Falla("la hoja de estilos del libro escrito no tiene la lista de estilos de celda");
  }

  // The new style sheet replaces the old one, with its time; libzip
  // compresses it and carries every other part over untouched.
  zip_source_t* pXml = zip_source_buffer(zip.Zip(), xml.data(), xml.size(), 0);
  if (!pXml || zip_file_replace(zip.Zip(), nParte, pXml, 0) < 0) {
    if (pXml) zip_source_free(pXml);
    zip.SetError(zip_get_error(zip.Zip()));
    return CResultado::Falla(Razon(zip.Error()));
  }
  if ((st.valid & ZIP_STAT_MTIME) && zip_file_set_mtime(zip.Zip(), nParte, st.mtime, 0) < 0) {
    zip.SetError(zip_get_error(zip.Zip()));
    return CResultado::Falla(Razon(zip.Error()));
  }
  std::string strNuevo;
  if (!zip.Cierra(strNuevo)) {  // xml is read here, while still alive
    return CResultado::Falla(Razon(zip.Error()));
  }
  strLibro = std::move(strNuevo);
  return CResultado::Bien();
}

}  // namespace metrova
