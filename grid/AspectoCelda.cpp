/*
 * Converts the application's colour, font and alignment values into the platform's types and puts
 * them on grid cells or the grid.
 */
#include "grid/AspectoCelda.h"

#include <cstring>
#include <memory>

#include "grid/GridModel.h"
#include "platform/DC.h"
#include "platform/Font.h"

namespace {

COLORREF ColorRef(const CColorTabla& cr) { return RGB(cr.r, cr.g, cr.b); }

}  // namespace

void SetCeldaFondo(CGridCellBase& cell, const CColorTabla& cr) { cell.SetBackClr(ColorRef(cr)); }

void SetCeldaColorTexto(CGridCellBase& cell, const CColorTabla& cr) { cell.SetTextClr(ColorRef(cr)); }

void SetCeldaAlineacion(CGridCellBase& cell, EAlineacion nAlineacion) { cell.SetFormat(FormatoDe(nAlineacion)); }

void SetCeldaFuente(CGridCellBase& cell, const CFuenteTabla& fuente) {
  const LOGFONT lf = LogFontDe(fuente);
  // A cell on the default font has no font of its own to compare, so it always takes the new one.
  const LOGFONT* pPropia = cell.IsDefaultFont() ? nullptr : cell.GetFont();
  if (pPropia && pPropia->lfHeight == lf.lfHeight && std::strcmp(pPropia->lfFaceName, lf.lfFaceName) == 0) return;
  cell.SetFont(&lf);
}

void SetGridFondo(CGridModel& grid, const CColorTabla& cr) { grid.SetBkColor(ColorRef(cr)); }

int AnchoParaTexto(CGridModel& grid, const CGridCellBase& cell, const CFuenteTabla& fuente,
                   const std::string& strTexto) {
  std::unique_ptr<CDC> pDC = grid.GetMeasureDC();
  if (!pDC) return -1;
  CFont font(LogFontDe(fuente));
  // The font must be selected before measuring, so that the extent is in that font.
  pDC->SelectObject(&font);
  return pDC->GetTextExtent(strTexto).cx + 3 + cell.GetMarginL() + cell.GetMarginR();
}
