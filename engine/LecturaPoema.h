// A poem read as a whole: its metres, every verse fitted to them, the rhyme
// letters, the stanzas and the poem's form.
//
// A heading is not a verse: a poem's title and author's line are analysed
// like any line but left out of its reading (no metre of the poem, no
// letter, no stanza). Headings are given by the caller (a sample poem knows
// its title and author), or found: a first block of at most two lines, set
// off by a blank line, whose lines fit none of the metres of the rest and
// rhyme with none of it.
//
// Two ways in. LeePoema reads a list of lines at once (the scanner, the batch
// export). CLectorPoema keeps what each line contributes (its counts and its
// rhyme key) so that a window can change one verse per keystroke and ask for
// the poem-level results again without analysing every verse anew.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Estrofas.h"
#include "engine/Metro.h"
#include "engine/Rima.h"

class CAlgoritMetrova;

namespace metrova {

struct CLecturaPoema {
  std::vector<int> metros;       // the poem's metres (or the one asked for)
  std::vector<CAjuste> ajustes;  // per line; an empty line has nMetro 0
  CLetras letras;                // per line
  CEsquema esquema;
  std::vector<char> encabezados;  // per line: 1 for a heading (only with the letters asked for)
  std::string acentos;            // the rhymes' endings: "llana", "llana y aguda"; "" when none rhymes
};

// How LeePoema may share out its work.
struct CRepartoPoema {
  size_t nHilos = 1;  // threads to read the lines on, the caller's included
  // Called with each line's analysis as it stands (the options, no
  // licences, no toggles), before any fitting; from any of the threads,
  // each line once.
  std::function<void(size_t, const CAlgoritMetrova&)> alLeer;
  // Called with each line the fitting searched, its reading as fitted (what
  // ApplyAjuste makes of it) and the fitting; from any of the threads. A
  // line may come again when the poem is read again (a heading found to be
  // a verse): the fitting the result keeps is the last one.
  std::function<void(size_t, const CAlgoritMetrova&, const CAjuste&)> alAjustar;
};

// ResumenDelPoema with the rhymes' endings named after the kind of rhyme:
// "Soneto — endecasílabos — ABBA ABBA CDC DCD — rima consonante, llana".
std::string ResumenDeLectura(const CLecturaPoema& l);

// "llana", "llana y aguda", "aguda, llana y esdrújula": the endings of the
// rhyming verses, the most frequent first, from their counts (verses ending
// aguda, llana, esdrújula). "" when all are 0.
std::string NombreAcentos(int nAgudas, int nLlanas, int nEsdrujulas);

// bAjustar: fit every verse to the poem's metres (or to nMetro when it is
// not 0); otherwise each verse keeps its own count. bRimas: letters and
// scheme as well.
CLecturaPoema LeePoema(const std::vector<std::string>& lineas, const COpcionesAnalisis& op, bool bAjustar, int nMetro,
                       bool bRimas, const CRepartoPoema& reparto = {});

// What one line gives the poem.
struct CAporteVerso {
  CCuentaVerso cuenta;  // nCuenta 0: an empty line
  CRima rima;
  uint32_t nTexto = 0;  // TextoDeVerso: a refrain is the same verse again
};

// bSinComas as for CuentaVerso.
CAporteVerso AporteDe(const CAlgoritMetrova& a, const COpcionesAnalisis& op, bool bSinComas = true);

// The poem's metres, letters and scheme from the lines' contributions, with
// each verse's metre taken as its own count when it is one of the poem's
// metres and as the nearest metre its junctions reach otherwise (without
// searching the toggles: what the window shows live).
class CLectorPoema {
 public:
  void Reset(const std::vector<CAporteVerso>& aportes);
  void Set(size_t i, const CAporteVerso& a);
  void Insert(size_t i, const CAporteVerso& a);
  void Erase(size_t i);
  size_t Size() const { return m_cuentas.size(); }

  // Line i is a title or an author's line (false by default); kept with the
  // line as lines come and go.
  void SetEncabezado(size_t i, bool bEncabezado);
  // Line i is left out of the reading: marked, or found to be a heading.
  bool EsEncabezado(size_t i) { return Actualiza().encabezados[i] != 0; }

  const std::vector<int>& Metros() { return Actualiza().metros; }
  // The metre a verse is read in: its count, or the nearest of the poem's
  // metres its junctions, a comma or its hemistichs reach; 0 for an empty
  // line.
  int MetroDe(size_t i) { return Actualiza().metroDe[i]; }
  // The groups and kinds of the verses' rhymes; the letters themselves are
  // left to Letra (a long poem would write thousands of strings per key).
  const CLetras& Letras() { return Actualiza().letras; }
  std::string Letra(size_t i);
  // The stanzas and forms; their letters are left to Resumen.
  const CEsquema& Esquema() { return Actualiza().esquema; }
  // "Soneto — endecasílabos — ABBA ABBA CDC DCD — rima consonante, llana",
  // the scheme cut after nMax characters.
  std::string Resumen(size_t nMax);

 private:
  // What Actualiza worked out of the lines since they last changed.
  struct CCalculado {
    std::vector<int> metros;
    std::vector<int> metroDe;
    CLetras letras;
    std::vector<CVersoEsquema> versos;
    CEsquema esquema;
    std::vector<char> encabezados;
    std::string acentos;
  };
  const CCalculado& Actualiza();
  // The metres and letters with the lines of fuera left out.
  void Calcula(const std::vector<char>& fuera);
  // The poem's metres from the tally of counts, the lines of fuera left
  // out.
  std::vector<int> MetrosSin(const std::vector<char>& fuera) const;
  void Cuenta(const CCuentaVerso& c, int nCambio);

  // Per line, in parallel: what the metre and the letters need.
  std::vector<CCuentaVerso> m_cuentas;
  std::vector<int> m_consonantes;
  std::vector<int> m_asonantes;
  std::vector<uint32_t> m_textos;

  std::vector<int> m_palabras;
  std::vector<signed char> m_acentos;  // CRima::nAcento
  std::vector<char> m_marcados;        // SetEncabezado
  CClaves m_claves;
  CClaves m_clavesPalabras;  // apart, so that the rhyme keys' numbers stay few
  // How many lines have each count (lines with syllables only): the metres
  // are read from it, not from every line, as a keystroke changes one.
  using CClaveCuenta = std::array<int, 5>;
  std::map<CClaveCuenta, int> m_recuento;
  CCalculado m_r;
  bool m_bSucio = true;
};

}  // namespace metrova
