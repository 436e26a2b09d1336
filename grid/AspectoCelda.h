// The application's plain colours, fonts and alignments (platform/Aspecto.h)
// put on the grid's cells: where they become COLORREF, LOGFONT and text
// formats.
#pragma once

#include <string>

#include "platform/Aspecto.h"

class CGridCellBase;
class CGridModel;

void SetCeldaFondo(CGridCellBase& cell, const CColorTabla& cr);
void SetCeldaColorTexto(CGridCellBase& cell, const CColorTabla& cr);
void SetCeldaAlineacion(CGridCellBase& cell, EAlineacion nAlineacion);
// The cell takes the font unless its own already has that face and height:
// an unchanged font costs nothing.
void SetCeldaFuente(CGridCellBase& cell, const CFuenteTabla& fuente);
// The grid's colour where no cell is.
void SetGridFondo(CGridModel& grid, const CColorTabla& cr);
// The width a framed cell (a heading, a number) needs to show strTexto
// whole in the font: the text, the cell's margins and its raised edge (a
// pixel on either side, and the rectangle's last column). -1 without a
// screen to measure on.
int AnchoParaTexto(CGridModel& grid, const CGridCellBase& cell, const CFuenteTabla& fuente,
                   const std::string& strTexto);
