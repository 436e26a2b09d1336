// metrova-scan: the analysis engine over files or standard input.
//
// One verse per line. Input is read as a stream: verses are analysed in
// blocks of bounded size, spread over the cores, and each block is written,
// in the input order, before the next is read.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/Tei.h"
#include "engine/AcentoPrincipal.h"
#include "platform/Resultado.h"

class CAlgoritMetrova;

namespace metrova {
struct CAjuste;
struct CRitmo;
}  // namespace metrova

namespace metrova::scan {

class CSalidas;

enum class Formato { Texto, Tsv, Json, Tei };

// How input files are read: plain text, one verse a line, or TEI XML (Auto:
// TEI when the file's root element says so).
enum class Entrada { Auto, Texto, Tei };

struct Opciones {
  bool bIgnoreComas = false;     // --sin-hiato-coma
  int nAcento = kAcentoInicial;  // 0-based main accent; kSinAcento for none
  std::vector<int> toggles;      // 0-based syllables toggled after the analysis
  Formato formato = Formato::Texto;
  bool bColor = false;
  Entrada entrada = Entrada::Auto;    // --entrada
  std::vector<std::string> archivos;  // "-" is standard input
  // Each file read as one poem (held whole, not streamed):
  bool bAjustar = false;  // --ajustar: every verse fitted to the poem's metre
  int nMetro = 0;         // --metro N: ... or to N syllables
  bool bPoema = false;    // --poema: rhyme letters, stanzas and the poem's form
  bool bRitmo = false;    // --ritmo: each verse's stress pattern and rhythm

  bool PorPoema() const { return bAjustar || nMetro > 0 || bPoema; }
};

// What the poem options add to one verse's line of output.
struct CVersoLeido {
  const CAjuste* pAjuste = nullptr;  // with --ajustar or --metro
  bool bRima = false;                // with --poema:
  std::string rima;                  //   its letter, "-", or "" for an empty line
  std::string tipoRima;              //   "consonante", "asonante" or ""
  int nEstrofa = 0;                  //   1-based; 0 for an empty line
  const CRitmo* pRitmo = nullptr;    // with --ritmo
  // The rhyme's place is marked (kHuecoRima) instead of written, for
  // RellenaHuecoRima to fill once the poem's letters are known.
  bool bHuecoRima = false;
};

// The mark of a rhyme's place: a control character, which no output holds
// otherwise (the verse's own are shown as "?" or escaped).
inline constexpr char kHuecoRima = '\x01';

// Writes the rhyme of `extra` where `linea` (one verse's output in the
// format, made with bHuecoRima) marks its place.
void RellenaHuecoRima(std::string& linea, Formato formato, const CVersoLeido& extra);

enum class Orden { Analizar, Ayuda, Version };

// Reads the command line into op and says what to do in orden. A failure
// says what was wrong with it ("--format necesita text, tsv, json o tei").
CResultado ParseArgs(const std::vector<std::string>& args, Opciones& op, Orden& orden);

std::string Uso();

// Analyses one verse (Windows-1252) with the options, toggles included.
void AnalizaVerso(CAlgoritMetrova& a, const std::string& verso, const Opciones& op);

// One verse as a line of output (UTF-8, ending in "\n"); in the table the
// verse number is left to the caller, which alone knows it.
// With `extra` (the poem options), the table and TSV gain a rhyme column and
// JSON the fields "metro", "nombre_metro", "ajustado", "toggles" (fitting)
// and "rima", "tipo_rima", "estrofa" (--poema); with a rhythm (--ritmo), a
// "Ritmo" column with the stressed positions, a "ritmo" column with the
// pattern, and the fields "ritmo", "acentos", "tipo_ritmo".
std::string FormatTexto(const CAlgoritMetrova& a, bool bColor, const CVersoLeido* extra = nullptr);
std::string FormatTsv(const CAlgoritMetrova& a, const CVersoLeido* extra = nullptr);
std::string FormatJson(const CAlgoritMetrova& a, const CVersoLeido* extra = nullptr);
// FormatJson's line appended to `out`.
void AppendJson(std::string& out, const CAlgoritMetrova& a, const CVersoLeido* extra = nullptr);
// Header line, may be empty.
std::string Cabecera(Formato formato, bool bRima = false, bool bRitmo = false);

// Analyses the verses of one poem block by block and writes them in order;
// the table's verse numbers run on from one block to the next.
class CEscritorPoema {
 public:
  // With `tei` (--format tei) the verses go into that document.
  CEscritorPoema(const Opciones& op, std::FILE* out, CDocumentoTei* tei = nullptr)
      : m_op(op), m_out(out), m_pTei(tei) {}
  void Escribe(const std::vector<std::string>& bloque);
  // Writes lines already formatted; numerada says which verses the table numbers.
  // In TEI, `estrofas` gives, per line, the <lg> attributes of the stanza it
  // opens, "" for a line that opens none.
  void Vuelca(const CSalidas& salida, const std::vector<char>& numerada,
              const std::vector<std::string>* estrofas = nullptr);

 private:
  const Opciones& m_op;
  std::FILE* m_out;
  CDocumentoTei* m_pTei;
  int m_nNumero = 0;
};

// Analyses the lines of one poem and writes them to `out` in order.
void EscribePoema(const std::vector<std::string>& lineas, const Opciones& op, std::FILE* out);

// A whole poem read with the poem options: its verses, fitted, with their
// rhymes, then (with --poema) the poem's summary: a JSON object
// {"poema": {...}}, or a closing line in the table and TSV.
void EscribePoemaEntero(const std::vector<std::string>& lineas, const std::string& archivo, const Opciones& op,
                        std::FILE* out, CDocumentoTei* tei = nullptr);

// Flushes the output; false, with the reason on `err`, when it could not be
// written.
bool Escrito(std::FILE* out, std::FILE* err);

// Control characters of a verse (Windows-1252) shown as "?", so that the
// table and TSV never pass terminal commands through.
std::string SinControles(std::string texto);

// The whole program; returns the exit status.
int Main(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, bool bTerminal);

}  // namespace metrova::scan
