#include "app/PoemaImpreso.h"

#include <algorithm>
#include <utility>

#include "app/Poema.h"
#include "platform/Impresion.h"

namespace {

// Past this many rows kept, the rows are made again as asked for: a page
// holds far fewer.
constexpr std::size_t kFilasGuardadas = 1024;

// The raised edge around heading and number cells: a pixel on either side,
// and the rectangle's last column.
constexpr int kBorde = 3;

}  // namespace

int AnchoCabecera(const CFuenteTabla& fuente, const std::string& strTexto) {
  const int nTexto = MideTexto(fuente, strTexto);
  // The cell's left margin; its right one is none.
  return nTexto < 0 ? -1 : nTexto + kBorde + MargenPorDefecto();
}

SDisposicionPoema DisposicionPoema(const CPoema& poema, int nHorzRes) {
  const std::vector<SColumna>& columnas = CTablaPoema::Columnas();
  SDisposicionPoema d;
  d.fuentes = FuentesPoema(nHorzRes);
  d.nAlto = EscalaPantalla(17, nHorzRes);
  for (const SColumna& c : columnas) d.anchos.push_back(EscalaPantalla(c.nAncho, nHorzRes));
  const SFila cabecera = CTablaPoema::MakeCabecera();
  for (std::size_t c = 0; c < columnas.size(); ++c) {
    if (columnas[c].nTipo == EColumna::Numero) continue;  // it fits its numbers instead
    const std::string& strTitulo = cabecera.celdas[c].strTexto;
    const EFuentePoema f = FuenteCelda(columnas[c].nTipo, true, strTitulo, false);
    d.anchos[c] = std::max(d.anchos[c], AnchoCabecera(d.fuentes[static_cast<int>(f)], strTitulo));
  }
  const int nColNumero = CTablaPoema::ColumnaDe(EColumna::Numero);
  if (nColNumero >= 0 && poema.GetSize() > 0) {
    int nMaximo = 0;
    for (std::size_t i = 0; i < poema.GetSize(); ++i) nMaximo += poema.GetVerso(i).m_nTotal != 0;
    // The widest digit repeated stands for every number of that length.
    const std::size_t nDigitos = std::to_string(nMaximo).size();
    int& nAncho = d.anchos[static_cast<std::size_t>(nColNumero)];
    for (char c = '0'; c <= '9'; ++c)
      nAncho =
          std::max(nAncho, AnchoCabecera(d.fuentes[static_cast<int>(EFuentePoema::Numero)], std::string(nDigitos, c)));
  }
  return d;
}

CPoemaImpreso::CPoemaImpreso(const CPoema& poema, SDisposicionPoema disposicion)
    : m_Poema(poema), m_Disposicion(std::move(disposicion)) {
  poema.GetLectura().FueraDeMetro(m_Fuera);
  m_Numeros.reserve(poema.GetSize());
  int nNumero = 0;
  for (std::size_t i = 0; i < poema.GetSize(); ++i) m_Numeros.push_back(poema.GetVerso(i).m_nTotal ? ++nNumero : 0);
}

int CPoemaImpreso::GetFilaCount() const { return static_cast<int>(m_Poema.GetSize()) + 1; }

int CPoemaImpreso::GetColumnaCount() const { return CTablaPoema::ColumnCount(); }

int CPoemaImpreso::GetColumnasFijas() const { return CTablaPoema::FixedColumnCount(); }

int CPoemaImpreso::GetAlto(int /*nFila*/) const { return m_Disposicion.nAlto; }

int CPoemaImpreso::GetAncho(int nColumna) const {
  const std::size_t c = static_cast<std::size_t>(nColumna);
  return c < m_Disposicion.anchos.size() ? m_Disposicion.anchos[c] : 0;
}

const SFila& CPoemaImpreso::Fila(int nFila) {
  auto it = m_Filas.find(nFila);
  if (it != m_Filas.end()) return it->second;
  if (m_Filas.size() >= kFilasGuardadas) m_Filas.clear();
  if (nFila == 0) return m_Filas.emplace(nFila, CTablaPoema::MakeCabecera()).first->second;
  const std::size_t i = static_cast<std::size_t>(nFila - 1);
  const bool bFuera = i < m_Fuera.size() && m_Fuera[i];
  return m_Filas.emplace(nFila, CTablaPoema::MakeFila(m_Poema, i, bFuera, m_Numeros[i])).first->second;
}

void CPoemaImpreso::GetCelda(int nFila, int nColumna, CCeldaImpresa& celda) {
  const SFila& fila = Fila(nFila);
  const SColumna& col = CTablaPoema::Columnas()[static_cast<std::size_t>(nColumna)];
  const SCelda& s = fila.celdas[static_cast<std::size_t>(nColumna)];
  const bool bCabecera = nFila == 0;
  celda.strTexto = s.strTexto;
  celda.crFondo.reset();
  celda.crTexto.reset();
  if (s.bFondo) celda.crFondo = s.crFondo;
  if (s.bColorTexto) celda.crTexto = s.crTexto;
  // The verse is edited: it lies among the fixed columns but prints as a
  // plain cell.
  celda.bFija = bCabecera || col.bFija;
  celda.bMarco = celda.bFija && (bCabecera || col.nTipo != EColumna::Verso);
  if (bCabecera)
    celda.nAlineacion = col.nTipo == EColumna::Numero ? EAlineacion::Izquierda : EAlineacion::Centrada;
  else if (col.nTipo == EColumna::Numero)
    celda.nAlineacion = fila.bNumerado ? EAlineacion::Centrada : EAlineacion::Izquierda;
  else
    celda.nAlineacion = EsCentrada(col.nTipo, s) ? EAlineacion::Centrada : EAlineacion::Izquierda;
  celda.nMargen = !bCabecera && col.nTipo == EColumna::Verso ? 1 : -1;
  static const std::string kNada;
  const std::string& strGuardado = !bCabecera && EsViva(col.nTipo) ? kNada : s.strTexto;
  celda.nFuente = static_cast<int>(FuenteCelda(col.nTipo, bCabecera, strGuardado, fila.bNumerado));
}
