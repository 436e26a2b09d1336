// What the grid and its editor tell their owner: notification records and
// codes, and the owner interface that receives them. Every notification is
// a synchronous call; the owner's result comes straight back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"

// The header every notification record starts with.
struct NMHDR {
  void* hwndFrom = nullptr;   // the sending grid or editor
  std::uintptr_t idFrom = 0;  // its control id
  int code = 0;
};

// A notification about one cell.
struct GV_CELLNOTIFY {
  NMHDR hdr;
  int iRow = -1;
  int iColumn = -1;
};

// Which fields of a GV_ITEM are valid.
constexpr unsigned GVIF_TEXT = 0x0001;
constexpr unsigned GVIF_IMAGE = 0x0002;
constexpr unsigned GVIF_PARAM = 0x0004;
constexpr unsigned GVIF_STATE = 0x0008;
constexpr unsigned GVIF_BKCLR = 0x0010;
constexpr unsigned GVIF_FGCLR = 0x0020;
constexpr unsigned GVIF_FORMAT = 0x0040;
constexpr unsigned GVIF_FONT = 0x0080;
constexpr unsigned GVIF_MARGINL = 0x0100;
constexpr unsigned GVIF_MARGINT = 0x0200;
constexpr unsigned GVIF_MARGINR = 0x0400;
constexpr unsigned GVIF_MARGINB = 0x0800;

// One cell's fields, as read or written in one go and as reported at the
// end of an edit.
struct GV_ITEM {
  int row = 0;
  int col = 0;
  unsigned mask = 0;
  unsigned nState = 0;
  unsigned nFormat = 0;
  int iImage = -1;
  COLORREF crBkClr = CLR_DEFAULT;
  COLORREF crFgClr = CLR_DEFAULT;
  std::intptr_t lParam = 0;
  LOGFONT lfFont;
  unsigned nMarginL = 0;
  unsigned nMarginT = 0;
  unsigned nMarginR = 0;
  unsigned nMarginB = 0;
  std::string strText;  // Windows-1252
};

// The end-of-edit record of the editor.
struct GV_DISPINFO {
  NMHDR hdr;
  GV_ITEM item;
};

// Notification codes.
constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;
constexpr int LVN_ITEMCHANGING = -100;
constexpr int LVN_ITEMCHANGED = -101;
constexpr int LVN_INSERTITEM = -102;
constexpr int LVN_DELETEITEM = -103;
constexpr int LVN_BEGINLABELEDIT = -105;
constexpr int LVN_ENDLABELEDIT = -106;
constexpr int NM_LAUNCHMENU = -200;
constexpr int NM_VERSECHANGED = 0x402;

// The window that owns a grid. The record is a GV_CELLNOTIFY or a
// GV_DISPINFO, told apart by its code.
class CGridOwner {
 public:
  virtual ~CGridOwner() = default;
  virtual int OnGridNotify(NMHDR* pHeader) = 0;
  // A command posted after a left click on a cell (code 0); nothing needs it.
  virtual void OnGridCommand(int /*nID*/, int /*nCode*/) {}
};

// The same events, typed, for a window that shows a poem in the grid and
// needs no record to pick apart. The grid calls the listener right after
// the owner's notification of the same event (the owner's result is the
// grid's answer), so both hear the order that InPlaceEdit.h draws.
class CGridEvents {
 public:
  virtual ~CGridEvents() = default;
  // The editor's line on row nRow now reads strTexto (Windows-1252): the
  // row's new text. Said at every change of the line.
  virtual void OnVerseChanged(int nRow, const std::string& strTexto) = 0;
  // A row came in at nRow.
  virtual void OnRowInserted(int nRow) = 0;
  // Row nRow is about to go; it is still there.
  virtual void OnRowDeleting(int nRow) = 0;
  virtual void OnCellDblClk(int nRow, int nCol) = 0;
  // The context menu was asked for (right button, the menu key).
  virtual void OnMenuRequested() = 0;
};
