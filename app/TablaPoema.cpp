#include "app/TablaPoema.h"

#include <cassert>
#include <utility>

#include "app/Poema.h"
#include "engine/Analisis.h"
#include "engine/Presentacion.h"

namespace {

constexpr int kSilabas = 16;

constexpr CColorTabla kVerde{0, 128, 0};
constexpr CColorTabla kFondoCuenta{192, 255, 192};
constexpr CColorTabla kBlanco{255, 255, 255};
constexpr CColorTabla kNegro{0, 0, 0};
// The count of a verse that no reading brings to the poem's metre.
constexpr CColorTabla kFondoFueraDeMetro{255, 176, 176};
constexpr CColorTabla kFondoVerso{255, 255, 192};
constexpr CColorTabla kFondoAcentoPrincipal{255, 236, 217};
constexpr CColorTabla kFondoTonica{220, 220, 255};

// Syllable columns alternate dark blue and dark red, the first blue: the
// colour goes with the column's place in the table.
CColorTabla SilabaColor(int nCol) { return nCol % 2 ? CColorTabla{0, 0, 164} : CColorTabla{164, 0, 0}; }

std::vector<SColumna> MakeColumnas() {
  std::vector<SColumna> c = {
      {EColumna::Numero, -1, "", 24, false, true, false},
      {EColumna::Verso, -1, "Poema", 272, false, true, false},
      {EColumna::Cuenta, -1, "S\xEDlabas", 35, true, true, false},
  };
  for (int k = 0; k < kSilabas; ++k) c.push_back({EColumna::Silaba, k, nullptr, 39, false, false, true});
  const SColumna resto[] = {
      {EColumna::Palabras, -1, "Palabras", 39, false, false, false},
      {EColumna::Sinalefas, -1, "Sinalefas", 39, false, false, false},
      {EColumna::Dieresis, -1, "Di\xE9resis", 39, false, false, false},
      {EColumna::Sineresis, -1, "Sin\xE9resis", 39, false, false, false},
      {EColumna::Minimo, -1, "Min Silab", 39, true, false, false},
      {EColumna::Maximo, -1, "Max Silab", 39, true, false, false},
      {EColumna::Rima, -1, "Rima", 39, false, false, false},
      // Room for the stressed positions of an endecasílabo, "2-4-6-8-10";
      // a lone stress ("10") would read as a number.
      {EColumna::Ritmo, -1, "Ritmo", 64, true, false, false},
  };
  c.insert(c.end(), std::begin(resto), std::end(resto));
  return c;
}

// The value of a count column for the verse, and whether it carries the
// verse-end adjustment.
int ValorCuenta(EColumna nTipo, const CAlgoritMetrova& v) {
  switch (nTipo) {
    case EColumna::Palabras: return v.m_nPalabras;
    case EColumna::Sinalefas: return v.m_nSinalefas;
    case EColumna::Dieresis: return v.m_nDieresis;
    case EColumna::Sineresis: return v.m_nSineresis;
    case EColumna::Minimo: return v.m_nMin;
    case EColumna::Maximo: return v.m_nMax;
    default: return 0;
  }
}

void Pinta(SCelda& celda, CColorTabla crFondo, CColorTabla crTexto) {
  celda.bFondo = celda.bColorTexto = true;
  celda.crFondo = crFondo;
  celda.crTexto = crTexto;
}

}  // namespace

std::vector<CFuenteTabla> FuentesPoema(int nHorzRes) {
  std::vector<CFuenteTabla> fuentes(3);
  fuentes[static_cast<int>(EFuentePoema::Verso)] = {"Comic Sans MS", EscalaPantalla(11, nHorzRes)};
  fuentes[static_cast<int>(EFuentePoema::Largo)] = {"Comic Sans MS", EscalaPantalla(9, nHorzRes)};
  fuentes[static_cast<int>(EFuentePoema::Numero)] = {"Comic Sans MS", EscalaPantalla(8, nHorzRes)};
  return fuentes;
}

EFuentePoema FuenteCelda(EColumna nTipo, bool bCabecera, const std::string& strGuardado, bool bNumerado) {
  // A verse number keeps the number font; the number cell keeps no text: a
  // row has a number when its syllable count shows.
  if (nTipo == EColumna::Numero && !bCabecera) return bNumerado ? EFuentePoema::Numero : EFuentePoema::Verso;
  if (nTipo == EColumna::Verso || strGuardado.size() < 4) return EFuentePoema::Verso;
  return EFuentePoema::Largo;
}

bool EsViva(EColumna nTipo) { return nTipo == EColumna::Numero || nTipo == EColumna::Rima || nTipo == EColumna::Ritmo; }

bool EsCentrada(EColumna nTipo, const SCelda& celda) {
  return nTipo != EColumna::Verso && nTipo != EColumna::Numero && (celda.bFondo || celda.bColorTexto);
}

const std::vector<SColumna>& CTablaPoema::Columnas() {
  static const std::vector<SColumna> columnas = MakeColumnas();
  return columnas;
}

int CTablaPoema::ColumnaDe(EColumna nTipo) {
  const std::vector<SColumna>& columnas = Columnas();
  for (std::size_t c = 0; c < columnas.size(); ++c)
    if (columnas[c].nTipo == nTipo) return static_cast<int>(c);
  return -1;
}

int CTablaPoema::ColumnaSilaba(int k) {
  const int nPrimera = ColumnaDe(EColumna::Silaba);
  return k >= 0 && k < SilabaCount() ? nPrimera + k : -1;
}

int CTablaPoema::SilabaCount() {
  int n = 0;
  for (const SColumna& c : Columnas()) n += c.nTipo == EColumna::Silaba;
  return n;
}

int CTablaPoema::FixedColumnCount() {
  int n = 0;
  for (const SColumna& c : Columnas()) n += c.bFija;
  return n;
}

SFila CTablaPoema::MakeCabecera() {
  const std::vector<SColumna>& columnas = Columnas();
  SFila fila;
  fila.celdas.resize(columnas.size());
  for (std::size_t c = 0; c < columnas.size(); ++c) {
    const SColumna& col = columnas[c];
    SCelda& celda = fila.celdas[c];
    celda.strTexto = col.pszTitulo ? col.pszTitulo : std::to_string(col.nSilaba + 1);
    if (col.nTipo == EColumna::Verso) {
      celda.bColorTexto = true;
      celda.crTexto = kNegro;
    } else if (col.nTipo == EColumna::Cuenta) {
      celda.bColorTexto = true;
      celda.crTexto = kVerde;
    } else if (col.bSilabaColor) {
      celda.bColorTexto = true;
      celda.crTexto = SilabaColor(static_cast<int>(c));
    }
  }
  return fila;
}

CColorTabla CTablaPoema::FondoCuenta(bool bFueraDeMetro) { return bFueraDeMetro ? kFondoFueraDeMetro : kFondoCuenta; }

SFila CTablaPoema::MakeFila(const CPoema& poema, std::size_t i, bool bFueraDeMetro, int nNumero, bool bLectura) {
  const std::vector<SColumna>& columnas = Columnas();
  const CAlgoritMetrova& verso = poema.GetVerso(i);
  const int nRow = static_cast<int>(i) + 1;
  const int nColAcento = ColumnaSilaba(poema.GetAcento());
  SFila fila;
  fila.celdas.resize(columnas.size());
  fila.bNumerado = verso.m_nTotal != 0;
  fila.bFueraDeMetro = bFueraDeMetro;
  for (std::size_t c = 0; c < columnas.size(); ++c) {
    const SColumna& col = columnas[c];
    SCelda& celda = fila.celdas[c];
    switch (col.nTipo) {
      case EColumna::Numero:
        if (fila.bNumerado) celda.strTexto = std::to_string(nNumero);
        break;
      case EColumna::Verso:
        celda.strTexto = verso.m_strVerso;
        celda.bFondo = true;
        celda.crFondo = kFondoVerso;
        break;
      case EColumna::Cuenta:
        celda.strTexto = metrova::TextoCuenta(verso.m_nTotal, verso.m_nFinal);
        Pinta(celda, !verso.m_nTotal ? kBlanco : FondoCuenta(bFueraDeMetro), kVerde);
        break;
      case EColumna::Silaba: {
        const CMetrovaArr& silabas = verso.m_arrSilaba;
        const CSilaba* pSilaba = col.nSilaba < silabas.GetSize() ? silabas[col.nSilaba] : nullptr;
        CColorTabla crFondo = static_cast<int>(c) == nColAcento ? kFondoAcentoPrincipal : kBlanco;
        if (pSilaba) {
          celda.strTexto = pSilaba->m_strTexto;
          celda.nSilaba = col.nSilaba;
          celda.bAcentuada = pSilaba->IsAcentuada();
          if (celda.bAcentuada) crFondo = kFondoTonica;
          // The junction as the engine names it, once, into the cell's marks.
          const metrova::Union u = metrova::UnionDe(pSilaba->m_strTexto);
          celda.bSinalefa = metrova::HaySinalefa(u);
          celda.bDieresis = metrova::HayVocales(u);
        }
        Pinta(celda, crFondo, SilabaColor(static_cast<int>(c)));
        break;
      }
      case EColumna::Rima:
        if (bLectura) celda.strTexto = poema.GetLectura().Letra(nRow);
        celda.bColorTexto = true;
        celda.crTexto = kVerde;
        break;
      case EColumna::Ritmo:
        if (bLectura) celda.strTexto = poema.GetLectura().Ritmo(nRow).Posiciones();
        celda.bColorTexto = true;
        celda.crTexto = kVerde;
        break;
      default: {
        // A count that is 0 shows nothing, and has no colours of its own.
        const int nValor = ValorCuenta(col.nTipo, verso);
        if (nValor == 0) break;
        const bool bAjustada = col.nTipo == EColumna::Minimo || col.nTipo == EColumna::Maximo;
        celda.strTexto = bAjustada ? metrova::TextoCuenta(nValor, verso.m_nFinal) : metrova::TextoValor(nValor);
        Pinta(celda, kFondoCuenta, kVerde);
        break;
      }
    }
  }
  return fila;
}

void CTablaPoema::ForEachFila(const CPoema& poema, const std::function<void(SFila&)>& fn) {
  SFila cabecera = MakeCabecera();
  fn(cabecera);
  std::vector<char> fuera;
  poema.GetLectura().FueraDeMetro(fuera);
  int nNumero = 0;
  for (std::size_t i = 0; i < poema.GetSize(); ++i) {
    const bool bFuera = i < fuera.size() && fuera[i];
    const bool bNumerado = poema.GetVerso(i).m_nTotal != 0;
    SFila fila = MakeFila(poema, i, bFuera, bNumerado ? ++nNumero : 0);
    fn(fila);
  }
}

CTablaPoema CTablaPoema::Make(const CPoema& poema) {
  CTablaPoema tabla;
  tabla.m_Filas.reserve(poema.GetSize() + 1);
  ForEachFila(poema, [&tabla](SFila& fila) { tabla.m_Filas.push_back(std::move(fila)); });
  return tabla;
}
