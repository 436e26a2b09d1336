// A poem read as a whole: its metres, every verse fitted to them, the rhyme
// letters, the stanzas and the poem's form.
//
// Two ways in. LeePoema reads a list of lines at once (the scanner, the batch
// export). CLectorPoema keeps what each line contributes (its counts and its
// rhyme key) so that a window can change one verse per keystroke and ask for
// the poem-level results again without analysing every verse anew.
#pragma once

#include <string>
#include <vector>

#include "engine/Estrofas.h"
#include "engine/Metro.h"
#include "engine/Rima.h"

class CAlgoritMetrova;

namespace metrova {

struct CLecturaPoema {
  std::vector<int> metros;        // the poem's metres (or the one asked for)
  std::vector<CAjuste> ajustes;   // per line; an empty line has nMetro 0
  CLetras letras;                 // per line
  CEsquema esquema;
};

// bAjustar: fit every verse to the poem's metres (or to nMetro when it is
// not 0); otherwise each verse keeps its own count. bRimas: letters and
// scheme as well.
CLecturaPoema LeePoema(const std::vector<std::string>& lineas, const COpcionesAnalisis& op, bool bAjustar,
                       int nMetro, bool bRimas);

// What one line gives the poem.
struct CAporteVerso {
  CCuentaVerso cuenta;  // nCuenta 0: an empty line
  CRima rima;
};

CAporteVerso AporteDe(const CAlgoritMetrova& a, const COpcionesAnalisis& op);

// The poem's metres, letters and scheme from the lines' contributions, with
// each verse's metre taken as its own count when it is one of the poem's
// metres and as the nearest metre its junctions reach otherwise (without
// searching the toggles: what the window shows live).
class CLectorPoema {
 public:
  void Reset(std::vector<CAporteVerso> aportes) {
    m_aportes = std::move(aportes);
    m_bSucio = true;
  }
  void Set(size_t i, CAporteVerso a) {
    m_aportes[i] = std::move(a);
    m_bSucio = true;
  }
  void Insert(size_t i, CAporteVerso a) {
    m_aportes.insert(m_aportes.begin() + static_cast<long>(i), std::move(a));
    m_bSucio = true;
  }
  void Erase(size_t i) {
    m_aportes.erase(m_aportes.begin() + static_cast<long>(i));
    m_bSucio = true;
  }
  size_t Size() const { return m_aportes.size(); }

  const std::vector<int>& Metros() { return Actualiza().metros; }
  // The metre a verse is read in: its count, or the nearest of the poem's
  // metres within its minimum and maximum; 0 for an empty line.
  int MetroDe(size_t i) { return Actualiza().metroDe[i]; }
  const CLetras& Letras() { return Actualiza().letras; }
  const CEsquema& Esquema() { return Actualiza().esquema; }

 private:
  struct CResultado {
    std::vector<int> metros;
    std::vector<int> metroDe;
    CLetras letras;
    CEsquema esquema;
  };
  const CResultado& Actualiza();

  std::vector<CAporteVerso> m_aportes;
  CResultado m_r;
  bool m_bSucio = true;
};

}  // namespace metrova
