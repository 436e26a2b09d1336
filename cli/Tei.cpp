#include "cli/Tei.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/Escaner.h"
#include "engine/AlgoritMetrova.h"
#include "engine/Ritmo.h"
#include "platform/Archivos.h"
#include "platform/Encoding.h"
#include "platform/EncodingStream.h"

namespace metrova::scan {
namespace {

constexpr const char* kEspacioTei = "http://www.tei-c.org/ns/1.0";

// UTF-8 text as XML character data; in attribute values the quote too.
std::string Escapa(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Windows-1252 text as XML: controls, which XML 1.0 cannot hold, as "?".
std::string TextoXml(const std::string& cp1252) { return Escapa(Cp1252ToUtf8(SinControles(cp1252))); }

std::string Cabecera(const std::string& titulo, const std::string& sangria) {
  return sangria + "<teiHeader>\n" + sangria + "  <fileDesc>\n" + sangria + "    <titleStmt><title>" + titulo +
         "</title></titleStmt>\n" + sangria + "    <publicationStmt><p>Escansi\xC3\xB3n de metrova-scan " +
         METROVA_VERSION "</p></publicationStmt>\n" + sangria + "    <sourceDesc><p>" + titulo + "</p></sourceDesc>\n" +
         sangria + "  </fileDesc>\n" + sangria + "</teiHeader>\n";
}

}  // namespace

std::string AbreSalidaTei(size_t nArchivos) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (nArchivos > 1)
    out += std::string("<teiCorpus xmlns=\"") + kEspacioTei + "\">\n" + Cabecera("Poemas escandidos", "  ");
  return out;
}

std::string CierraSalidaTei(size_t nArchivos) { return nArchivos > 1 ? "</teiCorpus>\n" : ""; }

std::string FormatTei(const CAlgoritMetrova& a, const CVersoLeido* extra) {
  if (a.m_nTotal == 0) return std::string();
  std::string out;
  // The corpora write the stress pattern as the verse's "met".
  if (extra != nullptr && extra->pRitmo != nullptr && !extra->pRitmo->strPatron.empty())
    out += " met=\"" + extra->pRitmo->strPatron + "\"";
  if (extra != nullptr && extra->bRima && !extra->rima.empty() && extra->rima != "-")
    out += " rhyme=\"" + TextoXml(extra->rima) + "\"";
  return out + ">" + TextoXml(a.m_strVerso) + "</l>\n";
}

std::string AtributosEstrofa(const std::string& forma, const std::string& esquema) {
  std::string out = " type=\"" + TextoXml(forma.empty() ? std::string("estrofa") : forma) + "\"";
  if (!esquema.empty()) out += " rhyme=\"" + TextoXml(esquema) + "\"";
  return out;
}

CDocumentoTei::CDocumentoTei(std::FILE* out, const std::string& archivo) : m_out(out) {
  // The file name is bytes of the system: shown as UTF-8 text.
  const std::string titulo = TextoXml(Utf8ToCp1252(archivo));
  std::fprintf(m_out, "<TEI xmlns=\"%s\">\n%s<text>\n<body>\n", kEspacioTei, Cabecera(titulo, "").c_str());
}

void CDocumentoTei::Verso(const std::string& verso, const std::string* estrofa) {
  if (m_bEstrofa && (verso.empty() || estrofa != nullptr)) {
    std::fputs("</lg>\n", m_out);
    m_bEstrofa = false;
  }
  if (verso.empty()) return;
  if (!m_bEstrofa) {
    std::fprintf(m_out, "<lg%s>\n", estrofa != nullptr ? estrofa->c_str() : "");
    m_bEstrofa = true;
  }
  std::fprintf(m_out, "  <l n=\"%d\"", ++m_nVerso);
  std::fputs(verso.c_str(), m_out);
}

void CDocumentoTei::Cierra() {
  if (m_bCerrado) return;
  m_bCerrado = true;
  if (m_bEstrofa) std::fputs("</lg>\n", m_out);
  std::fputs("</body>\n</text>\n</TEI>\n", m_out);
}

namespace {

// libxml2's reader options: no network, no DTD loaded, entities left as
// they are (only XML's own five are replaced).
constexpr int kOpcionesXml = XML_PARSE_NONET | XML_PARSE_NOCDATA;

bool EsDeTei(xmlTextReaderPtr r) {
  const xmlChar* ns = xmlTextReaderConstNamespaceUri(r);
  return ns == nullptr || std::strcmp(reinterpret_cast<const char*>(ns), kEspacioTei) == 0;
}

bool Nombre(xmlTextReaderPtr r, const char* nombre) {
  const xmlChar* local = xmlTextReaderConstLocalName(r);
  return local != nullptr && std::strcmp(reinterpret_cast<const char*>(local), nombre) == 0 && EsDeTei(r);
}

// The first error the parser met: its line, 0 for none.
struct CErrorXml {
  int nLinea = 0;
  bool bHay = false;
};

void Atiende(xmlTextReaderPtr r, CErrorXml* error) {
  // A captureless generic lambda converts to the handler type whichever
  // constness this libxml2 gives its error pointer.
  xmlStructuredErrorFunc f = [](void* ctx, auto e) {
    auto* error = static_cast<CErrorXml*>(ctx);
    if (e == nullptr || e->level < XML_ERR_ERROR || error->bHay) return;
    error->bHay = true;
    error->nLinea = e->line;
  };
  xmlTextReaderSetStructuredErrorHandler(r, f, error);
}

// The verses of a TEI document as lines, as CLectorLineas gives those of a
// text file: a blank line between stanzas.
class CLectorTei {
 public:
  explicit CLectorTei(int fd) : m_r(xmlReaderForFd(fd, nullptr, nullptr, kOpcionesXml)) {
    if (m_r != nullptr) Atiende(m_r, &m_error);
  }
  ~CLectorTei() {
    if (m_r != nullptr) xmlFreeTextReader(m_r);
  }
  CLectorTei(const CLectorTei&) = delete;
  CLectorTei& operator=(const CLectorTei&) = delete;

  // The next line (Windows-1252); false at the end or on an error.
  bool Lee(std::string& linea);

  bool Cortada() const { return m_bCortada; }
  int Linea() const { return m_nLinea; }  // of the verse Lee returned last
  // The line of malformed XML, 0 when the document was well formed.
  int LineaError() const { return m_error.bHay ? std::max(1, m_error.nLinea) : 0; }
  bool SinLector() const { return m_r == nullptr; }

 private:
  bool Siguiente(std::string& verso);
  void Anade(const xmlChar* texto);

  xmlTextReaderPtr m_r;
  CErrorXml m_error;
  std::string m_verso;  // the verse being read, UTF-8, blanks collapsed
  bool m_bEnVerso = false;
  int m_nProfVerso = 0;   // depth of the open <l>
  int m_nSalta = -1;      // depth of the element whose content is skipped, -1 for none
  bool m_bCorte = false;  // a stanza began or ended since the last verse
  bool m_bPendiente = false;
  std::string m_pendiente;
  size_t m_nVersos = 0;
  bool m_bCortada = false;
  int m_nLinea = 0;
};

bool CLectorTei::Lee(std::string& linea) {
  if (m_bPendiente) {
    m_bPendiente = false;
    linea = std::move(m_pendiente);
    return true;
  }
  std::string verso;
  if (!Siguiente(verso)) return false;
  m_bCortada = verso.size() > CLectorLineas::kMaxLinea;
  if (m_bCortada) verso.resize(CLectorLineas::kMaxLinea);
  verso = DecodeLine(verso);
  if (m_bCorte && m_nVersos > 0) {
    // A blank line between stanzas, then the verse.
    m_pendiente = std::move(verso);
    m_bPendiente = true;
    linea.clear();
  } else {
    linea = std::move(verso);
  }
  m_bCorte = false;
  ++m_nVersos;
  return true;
}

void CLectorTei::Anade(const xmlChar* texto) {
  if (texto == nullptr) return;
  for (const char* p = reinterpret_cast<const char*>(texto); *p != '\0'; ++p) {
    const bool blanco = *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r';
    if (!blanco) {
      m_verso += *p;
    } else if (!m_verso.empty() && m_verso.back() != ' ') {
      m_verso += ' ';
    }
    // Past the longest line read, the rest of the verse is not kept.
    if (m_verso.size() > CLectorLineas::kMaxLinea) return;
  }
}

// Reads on to the end of the next non-empty <l>.
bool CLectorTei::Siguiente(std::string& verso) {
  if (m_r == nullptr) return false;
  while (xmlTextReaderRead(m_r) == 1) {
    const int tipo = xmlTextReaderNodeType(m_r);
    const int prof = xmlTextReaderDepth(m_r);
    const bool vacio = xmlTextReaderIsEmptyElement(m_r) == 1;
    if (m_nSalta >= 0) {
      if (tipo == XML_READER_TYPE_END_ELEMENT && prof == m_nSalta) m_nSalta = -1;
      continue;
    }
    if (tipo == XML_READER_TYPE_ELEMENT) {
      // The header and, within a verse, notes are no part of the verses.
      if ((Nombre(m_r, "teiHeader") || (m_bEnVerso && Nombre(m_r, "note"))) && !vacio) {
        m_nSalta = prof;
      } else if (!m_bEnVerso && Nombre(m_r, "lg")) {
        m_bCorte = true;
      } else if (!m_bEnVerso && Nombre(m_r, "l") && !vacio) {
        m_bEnVerso = true;
        m_nProfVerso = prof;
        m_nLinea = xmlTextReaderGetParserLineNumber(m_r);
        m_verso.clear();
      }
    } else if (tipo == XML_READER_TYPE_END_ELEMENT) {
      if (m_bEnVerso && prof == m_nProfVerso) {
        m_bEnVerso = false;
        while (!m_verso.empty() && m_verso.back() == ' ') m_verso.pop_back();
        if (m_verso.empty()) continue;  // an empty <l> is no verse
        verso = std::move(m_verso);
        m_verso.clear();
        return true;
      }
      if (!m_bEnVerso && Nombre(m_r, "lg")) m_bCorte = true;
    } else if (m_bEnVerso && (tipo == XML_READER_TYPE_TEXT || tipo == XML_READER_TYPE_CDATA ||
                              tipo == XML_READER_TYPE_WHITESPACE || tipo == XML_READER_TYPE_SIGNIFICANT_WHITESPACE)) {
      Anade(xmlTextReaderConstValue(m_r));
    }
  }
  if (xmlTextReaderReadState(m_r) != XML_TEXTREADER_MODE_EOF && !m_error.bHay) {
    // The reader stopped on an error it did not hand to the handler.
    m_error.bHay = true;
    m_error.nLinea = xmlTextReaderGetParserLineNumber(m_r);
  }
  return false;
}

// The root element's name (in TEI's namespace or none) of a document that
// starts with these bytes, or "" when they are no XML. A SAX parser is fed
// small pieces and stopped at the first start tag, so a fault further on
// does not hide the root, which the reader would.
struct CSonda {
  xmlParserCtxtPtr ctxt = nullptr;
  std::string raiz;
};

std::string Raiz(const char* bytes, size_t n) {
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = [](void* ctx, const xmlChar* local, const xmlChar*, const xmlChar* uri, int, const xmlChar**,
                          int, int, const xmlChar**) {
    auto* sonda = static_cast<CSonda*>(ctx);
    if (uri == nullptr || std::strcmp(reinterpret_cast<const char*>(uri), kEspacioTei) == 0)
      sonda->raiz = reinterpret_cast<const char*>(local);
    else
      sonda->raiz = "?";  // a root of another vocabulary
    xmlStopParser(sonda->ctxt);
  };
  sax.serror = [](void*, auto) {};  // a text file is no XML: nothing to say
  CSonda sonda;
  sonda.ctxt = xmlCreatePushParserCtxt(&sax, &sonda, nullptr, 0, nullptr);
  if (sonda.ctxt == nullptr) return std::string();
  xmlCtxtUseOptions(sonda.ctxt, kOpcionesXml | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  constexpr size_t kTrozo = 256;
  for (size_t i = 0; i < n && sonda.raiz.empty(); i += kTrozo) {
    const size_t trozo = std::min(kTrozo, n - i);
    if (xmlParseChunk(sonda.ctxt, bytes + i, static_cast<int>(trozo), 0) != 0) break;
  }
  xmlFreeParserCtxt(sonda.ctxt);
  return sonda.raiz;
}

}  // namespace

bool EsEntradaTei(const Opciones& op, int fd, const struct stat& st) {
  if (op.entrada != Entrada::Auto) return op.entrada == Entrada::Tei;
  if (!S_ISREG(st.st_mode)) return false;
  // The root element comes within the first bytes; pread leaves the file's
  // position where it was for the reader that follows.
  std::vector<char> inicio(16 * 1024);
  const ssize_t n = ::pread(fd, inicio.data(), inicio.size(), 0);
  if (n <= 0) return false;
  const std::string raiz = Raiz(inicio.data(), static_cast<size_t>(n));
  return raiz == "TEI" || raiz == "teiCorpus";
}

ResultadoTei AnalizaTei(const std::string& nombre, int fd, const Opciones& op, std::FILE* out, std::FILE* err,
                        CDocumentoTei* tei) {
  auto falla = [&](const std::string& razon) {
    std::fflush(out);
    std::fprintf(err, "metrova-scan: %s: %s\n", nombre.c_str(), razon.c_str());
    return ResultadoTei::Fallo;
  };
  CLectorTei lector(fd);
  if (lector.SinLector()) return falla(RazonError(ENOMEM));
  CEscritorPoema escritor(op, out, tei);
  std::vector<std::string> bloque, poema;
  std::vector<std::string> avisos;
  std::string linea;
  constexpr size_t kBloque = 1 << 15;
  for (bool bMas = true; bMas;) {
    bloque.clear();
    while (bloque.size() < kBloque && (bMas = lector.Lee(linea))) {
      if (lector.Cortada())
        avisos.push_back("l\xC3\xADnea " + std::to_string(lector.Linea()) + ": el verso pasa de " +
                         std::to_string(CLectorLineas::kMaxLinea) + " bytes; solo se analiza el principio");
      bloque.push_back(std::move(linea));
    }
    if (op.PorPoema()) {
      for (std::string& l : bloque) poema.push_back(std::move(l));
    } else {
      escritor.Escribe(bloque);
    }
    if (!Escrito(out, err)) return ResultadoTei::SalidaRota;
    for (const std::string& aviso : avisos) std::fprintf(err, "metrova-scan: %s: %s\n", nombre.c_str(), aviso.c_str());
    avisos.clear();
  }
  if (op.PorPoema()) {
    EscribePoemaEntero(poema, nombre, op, out, tei);
    if (!Escrito(out, err)) return ResultadoTei::SalidaRota;
  }
  if (const int n = lector.LineaError(); n != 0)
    return falla("l\xC3\xADnea " + std::to_string(n) +
                 ": el XML est\xC3\xA1 mal formado; el resto del archivo no se analiza");
  return ResultadoTei::Bien;
}

}  // namespace metrova::scan
