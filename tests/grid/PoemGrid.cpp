#include "PoemGrid.h"

#include <cstdio>

namespace poemgrid {

namespace {

LOGFONT Font(CGridCtrl& grid, int nHeight) {
  LOGFONT lf = *grid.GetItemFont(0, 0);
  SetFaceName(lf, "Comic Sans MS");
  lf.lfHeight = -nHeight;
  return lf;
}

void ApplyFonts(CGridCtrl& grid, int r, int nScreen) {
  const LOGFONT verse = Font(grid, Scale(11, nScreen));
  const LOGFONT longText = Font(grid, Scale(9, nScreen));
  for (int c = 1; c < grid.GetColumnCount(); ++c) {
    const bool bShort = c == 1 || grid.GetItemText(r, c).size() < 4;
    grid.SetItemFont(r, c, bShort ? &verse : &longText);
  }
}

std::string Number(int n, int nFinal) {
  char buf[32];
  std::snprintf(buf, sizeof buf, nFinal == 0 ? "%d" : nFinal > 0 ? "%d+1" : "%d-1", n);
  return buf;
}

}  // namespace

void Layout(CGridCtrl& grid, int nVerses, int nScreen) {
  grid.SetSingleRowSelection(false);
  grid.SetEditable(true);
  grid.EnableSelection(true);
  grid.SetRowResize(false);
  grid.SetColumnResize(true);
  grid.SetColumnCount(0);
  grid.SetRowCount(0);
  grid.SetFixedColumnCount(3);
  grid.SetFixedRowCount(1);
  grid.SetRowCount(nVerses + 1);
  grid.SetColumnCount(kColumns);
  grid.SetBkColor(RGB(210, 210, 210));

  grid.SetColumnWidth(0, Scale(24, nScreen));
  grid.SetColumnWidth(1, Scale(272, nScreen));
  grid.SetColumnWidth(2, Scale(35, nScreen));
  for (int c = 3; c < kColumns; ++c) grid.SetColumnWidth(c, Scale(39, nScreen));
  for (int r = 0; r <= nVerses; ++r) grid.SetRowHeight(r, Scale(17, nScreen));
  for (int r = 1; r <= nVerses; ++r) {
    grid.SetCellType(r, 1, GridCellClass<CPoemaCell>());
    grid.SetCellType(r, 2, GridCellClass<CNSilCell>());
    for (int c = 3; c < 3 + kSilabaCols; ++c) grid.SetCellType(r, c, GridCellClass<CSilabaCell>());
  }

  static const char* const kCounts[] = {"Palabras",     "Sinalefas", "Di\xE9resis",
                                        "Sin\xE9resis", "Min Silab", "Max Silab"};
  for (int c = 0; c < kColumns; ++c) {
    CGridCellBase* pCell = grid.GetCell(0, c);
    pCell->SetReadOnly(true);
    if (c == 0) continue;
    pCell->SetMarginT(-1);
    pCell->SetFormat(0x8005);
    if (c == 1) {
      pCell->SetText("Poema");
      pCell->SetTextClr(RGB(0, 0, 0));
    } else if (c == 2) {
      pCell->SetText("S\xEDlabas");
      pCell->SetTextClr(RGB(0, 128, 0));
    } else if (c < 3 + kSilabaCols) {
      pCell->SetText(std::to_string(c - 2));
      pCell->SetTextClr(c % 2 ? RGB(0, 0, 164) : RGB(164, 0, 0));
    } else {
      pCell->SetText(kCounts[c - 3 - kSilabaCols]);
    }
  }
  ApplyFonts(grid, 0, nScreen);
}

void ShowVerso(CGridCtrl& grid, int r, CAlgoritMetrova& verso, int nAcento, int nScreen) {
  CGridCellBase* pVerse = grid.GetCell(r, 1);
  pVerse->SetText(verso.m_strVerso);
  pVerse->SetBackClr(RGB(255, 255, 192));
  pVerse->SetMarginL(1);
  pVerse->SetMarginT(-1);

  CGridCellBase* pCount = grid.GetCell(r, 2);
  pCount->SetFormat(0x8005);
  pCount->SetTextClr(RGB(0, 128, 0));
  pCount->SetText(verso.m_nTotal ? Number(verso.m_nTotal, verso.m_nFinal) : "");
  pCount->SetBackClr(verso.m_nTotal ? RGB(192, 255, 192) : RGB(255, 255, 255));

  const int counts[] = {verso.m_nPalabras,  verso.m_nSinalefas, verso.m_nDieresis,
                        verso.m_nSineresis, verso.m_nMin,       verso.m_nMax};
  for (int i = 0; i < 6; ++i) {
    CGridCellBase* pCell = grid.GetCell(r, 3 + kSilabaCols + i);
    if (counts[i] == 0) {
      pCell->SetText("");
      continue;
    }
    pCell->SetText(i < 4 ? std::to_string(counts[i]) : Number(counts[i], verso.m_nFinal));
    pCell->SetFormat(0x8005);
    pCell->SetBackClr(RGB(192, 255, 192));
    pCell->SetTextClr(RGB(0, 128, 0));
  }

  for (int c = 3; c < 3 + kSilabaCols; ++c) {
    auto* pCell = static_cast<CSilabaCell*>(grid.GetCell(r, c));
    const int k = c - 3;
    CSilaba* pSilaba = k < verso.m_arrSilaba.GetSize() ? verso.m_arrSilaba[k] : nullptr;
    COLORREF crBack = RGB(255, 255, 255);
    if (c == nAcento + 3) crBack = RGB(255, 236, 217);
    if (pSilaba && pSilaba->IsAcentuada()) crBack = RGB(220, 220, 255);
    pCell->SetBackClr(crBack);
    pCell->SetSilabaIndex(pSilaba ? k : -1);
    pCell->SetText(pSilaba ? pSilaba->m_strTexto : "");
    pCell->SetFormat(0x8005);
    pCell->SetTextClr(c % 2 ? RGB(0, 0, 164) : RGB(164, 0, 0));
    pCell->m_bSinalefa = pCell->GetText().find('~') != std::string::npos;
    pCell->m_bDieresis = pCell->GetText().find('.') != std::string::npos;
  }
  for (int c = 2; c < kColumns; ++c) {
    grid.GetCell(r, c)->SetMarginT(-1);
    grid.GetCell(r, c)->SetReadOnly(true);
  }
  grid.GetCell(r, 0)->SetText(std::to_string(r));
  grid.GetCell(r, 0)->SetFormat(0x8005);
  ApplyFonts(grid, r, nScreen);
  const LOGFONT number = Font(grid, Scale(8, nScreen));
  grid.SetItemFont(r, 0, &number);
}

std::vector<std::unique_ptr<CAlgoritMetrova>> Fill(CGridCtrl& grid, const std::vector<std::string>& versos,
                                                   int nScreen) {
  const int nAcento = 5;
  Layout(grid, static_cast<int>(versos.size()), nScreen);
  grid.m_nColAcento = nAcento + 2;
  std::vector<std::unique_ptr<CAlgoritMetrova>> analyses;
  for (size_t i = 0; i < versos.size(); ++i) {
    auto p = std::make_unique<CAlgoritMetrova>();
    p->ProcessVerso(versos[i], false, nAcento);
    ShowVerso(grid, static_cast<int>(i) + 1, *p, nAcento, nScreen);
    analyses.push_back(std::move(p));
  }
  return analyses;
}

const std::vector<std::string>& SamplePoem() {
  static const std::vector<std::string> poem = {
      "Camina el agua lenta por la vega",
      "y en su rumor antiguo se demora",
      "la luz de una ma\xF1"
      "ana que no llega,",
      "la voz de una canci\xF3n que nadie implora.",
      "",
      "Oh tarde azul, oh brisa de la aldea,",
      "guardad el eco tenue de mi paso;",
      "que el r\xEDo, aunque se aleje, nos rodea",
      "y vuelve siempre al pie de nuestro ocaso.",
  };
  return poem;
}

}  // namespace poemgrid
