// TEI XML in and out of metrova-scan, in the shape the public corpora of
// Spanish verse use: one TEI document per poem, a <teiHeader>, then
// <text><body>, one <lg> per stanza and one <l> per verse.
//
// Out: each input file becomes one <TEI> document, written verse by verse
// as the analysis comes, so memory stays bounded as in the other formats.
// Several files go out as one <teiCorpus>, so that the output is still one
// well-formed XML document.
//
// In: each <l> is a verse and each <lg> a stanza (a blank line between
// stanzas); the header, <head> and notes are left out. The XML is read by
// libxml2's stream reader, never by hand, without fetching anything from the
// network and without expanding entities from a DTD.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

class CAlgoritMetrova;

namespace metrova::scan {

struct CVersoLeido;
struct Opciones;

// --- TEI out ---

// What goes before the first document and after the last: the XML
// declaration, and the <teiCorpus> around several documents.
std::string AbreSalidaTei(size_t nArchivos);
std::string CierraSalidaTei(size_t nArchivos);

// One verse's <l> element after its n attribute: ` rhyme="A">text</l>`, or
// "" for a line without syllables, which ends a stanza.
std::string FormatTei(const CAlgoritMetrova& a, const CVersoLeido* extra = nullptr);

// The attributes of a stanza's <lg> read with --poema: its form and its
// rhyme scheme.
std::string AtributosEstrofa(const std::string& forma, const std::string& esquema);

// One <TEI> document: the header on construction, then the verses, which
// open and close the <lg> elements and number the <l> elements; Cierra
// closes what is open.
class CDocumentoTei {
 public:
  CDocumentoTei(std::FILE* out, const std::string& archivo);
  ~CDocumentoTei() { Cierra(); }
  CDocumentoTei(const CDocumentoTei&) = delete;
  CDocumentoTei& operator=(const CDocumentoTei&) = delete;

  // `verso` is what FormatTei gave. `estrofa`, when given, says that this
  // verse opens a stanza with these <lg> attributes.
  void Verso(const std::string& verso, const std::string* estrofa = nullptr);
  void Cierra();

 private:
  std::FILE* m_out;
  bool m_bEstrofa = false;  // an <lg> is open
  bool m_bCerrado = false;
  int m_nVerso = 0;
};

// --- TEI in ---

// Whether the file open on `fd` is read as TEI: always with --entrada tei,
// never with --entrada texto; otherwise when it is a regular file whose root
// element is TEI or teiCorpus.
bool EsEntradaTei(const Opciones& op, int fd, const struct stat& st);

enum class ResultadoTei { Bien, Fallo, SalidaRota };

// Scans the TEI document open on `fd` as AnalizaArchivo scans a text file:
// its verses analysed block by block, or gathered whole with the poem
// options. Malformed XML is reported on `err` with the file and line; the
// verses the reader gave before the fault have been written (it reads ahead,
// so a short document may give none).
ResultadoTei AnalizaTei(const std::string& nombre, int fd, const Opciones& op, std::FILE* out, std::FILE* err,
                        CDocumentoTei* tei);

}  // namespace metrova::scan
