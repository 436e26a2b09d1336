#include "app/CeldasLectura.h"

std::string CRimaCell::GetTextAt(int nRow, int nCol) const {
  return m_pLectura != nullptr ? m_pLectura->Letra(nRow) : CGridCell::GetTextAt(nRow, nCol);
}

std::string CRitmoCell::GetTextAt(int nRow, int nCol) const {
  return m_pLectura != nullptr ? m_pLectura->Ritmo(nRow).Posiciones() : CGridCell::GetTextAt(nRow, nCol);
}

std::string CRitmoCell::GetTipTextAt(int nRow, int nCol) const {
  return m_pLectura != nullptr ? m_pLectura->Ritmo(nRow).strNombre : CGridCell::GetTipTextAt(nRow, nCol);
}
