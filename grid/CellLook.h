// How a cell looks apart from its text and data word: format, colours,
// image, margins, font, and the grid it belongs to.
//
// A poem grid has half a million cells and a few dozen different looks, so
// cells do not hold these fields themselves: each holds one CCellLookRef to
// a shared, immutable CCellLook, and a setter swaps it for the look that
// differs in that one field. Looks are counted and freed with their last
// cell. Like the cells, they belong to the user-interface thread.
#pragma once

#include <cstddef>

#include "platform/Types.h"

class CGridModel;

struct CCellLook {
  CGridModel* pGrid = nullptr;
  unsigned nFormat = static_cast<unsigned>(-100);
  COLORREF crFg = CLR_DEFAULT;
  COLORREF crBk = CLR_DEFAULT;
  int nImage = -1;
  int nMarginL = -100;
  int nMarginT = -100;
  int nMarginR = -100;
  int nMarginB = -100;
  bool bFont = false;  // lf holds the cell's own font
  LOGFONT lf;

  bool operator==(const CCellLook& o) const;
  std::size_t Hash() const;
};

// A counted reference to a shared look; starts at the plain look (no grid,
// every field "as the default cell").
class CCellLookRef {
 public:
  CCellLookRef();
  ~CCellLookRef();
  CCellLookRef(const CCellLookRef& o);
  CCellLookRef& operator=(const CCellLookRef& o);

  const CCellLook& operator*() const { return m_p->look; }
  const CCellLook* operator->() const { return &m_p->look; }

  // Replaces the look by the shared one equal to `look`.
  void Set(const CCellLook& look);
  // Changes one field: fn edits a copy, which is then shared. A change to
  // the same value costs nothing.
  template <class Fn>
  void Change(Fn fn) {
    CCellLook look = m_p->look;
    fn(look);
    if (!(look == m_p->look)) Set(look);
  }

  // Looks alive now, for measurements and tests.
  static std::size_t CountLooks();

  struct SEntry {
    CCellLook look;
    mutable std::size_t nRefs = 0;
  };

 private:
  const SEntry* m_p;
};
