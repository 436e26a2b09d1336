#!/usr/bin/env python3
"""Reads a workbook back for the sheet tests and prints what it holds.

One fact per line, "WHERE WHAT VALUE":

    sheets count 1
    sheet 1 name Hoja1
    col A width 2.43          column width in characters
    col A align center
    col A font Comic Sans MS
    C2 value s:10+1           s: text, n: number
    C2 quote 1                the quote prefix
    C2 fill CCFFCC            solid fill
    C2 align center
    C2 font Comic Sans MS
    C2 left thin:C0C0C0       edge style and colour (auto: automatic)

A line starting with "!" is a fault of the file itself: two neighbouring
cells that disagree about the edge they share.
"""
import sys

import openpyxl
from openpyxl.utils import get_column_letter

EDGES = ("left", "top", "right", "bottom")


def colour(c):
    if c is None or c.type == "auto" or (c.type == "indexed" and c.indexed == 64):
        return "auto"
    if c.type == "rgb":
        return c.rgb[-6:]
    return "%s:%s" % (c.type, c.value)


def edge(side):
    if side is None or side.style is None:
        return None
    return "%s:%s" % (side.style, colour(side.color))


def width(w):
    # The file keeps (pixels + 5) / 7 for a column of the default font, whose
    # digits are 7 pixels wide; the spreadsheet shows pixels / 7 characters.
    pixels = round(w * 7) - 5
    return "%.2f" % (pixels / 7)


def styled(where, obj, out):
    if obj.alignment is not None and obj.alignment.horizontal:
        out.append("%s align %s" % (where, obj.alignment.horizontal))
    if obj.font is not None and obj.font.name:
        out.append("%s font %s" % (where, obj.font.name))


def main(path):
    wb = openpyxl.load_workbook(path)
    out = ["sheets count %d" % len(wb.worksheets)]
    for i, ws in enumerate(wb.worksheets, 1):
        out.append("sheet %d name %s" % (i, ws.title))
    ws = wb.worksheets[0]

    for key, dim in sorted(ws.column_dimensions.items()):
        for c in range(dim.min or 1, (dim.max or dim.min or 1) + 1):
            where = "col " + get_column_letter(c)
            if dim.customWidth:
                out.append("%s width %s" % (where, width(dim.width)))
            if dim.has_style:
                styled(where, dim, out)

    cells = {}
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is None and not cell.has_style:
                continue
            cells[(cell.row, cell.column)] = cell
    for (r, c), cell in sorted(cells.items()):
        where = cell.coordinate
        if cell.value is not None:
            kind = "s" if isinstance(cell.value, str) else "n"
            value = cell.value
            if kind == "n" and float(value).is_integer():
                value = int(value)
            out.append("%s value %s:%s" % (where, kind, value))
        if cell.quotePrefix:
            out.append("%s quote 1" % where)
        if cell.fill is not None and cell.fill.fill_type == "solid":
            out.append("%s fill %s" % (where, colour(cell.fill.fgColor)))
        styled(where, cell, out)
        for name in EDGES:
            e = edge(getattr(cell.border, name))
            if e:
                out.append("%s %s %s" % (where, name, e))

    # What the user sees on an edge must not depend on which of the two
    # cells the spreadsheet asks.
    def side(r, c, name):
        cell = cells.get((r, c))
        return edge(getattr(cell.border, name)) if cell is not None else None

    for (r, c), cell in sorted(cells.items()):
        for name, (r2, c2), other in (("right", (r, c + 1), "left"),
                                      ("bottom", (r + 1, c), "top"),
                                      ("left", (r, c - 1), "right"),
                                      ("top", (r - 1, c), "bottom")):
            if r2 < 1 or c2 < 1:
                continue
            a, b = side(r, c, name), side(r2, c2, other)
            if a != b:
                out.append("! %s %s %s <> %s%d %s %s" % (
                    cell.coordinate, name, a, get_column_letter(c2), r2, other, b))

    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: lee_hoja.py LIBRO.xlsx")
    sys.stdout.reconfigure(encoding="utf-8")
    main(sys.argv[1])
