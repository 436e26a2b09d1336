// The syllables of one verse, owned by the list that holds them.
//
// It reads as any CMetrovaArr (the window, the exports and the per-word lists
// take it as one), but a syllable comes in as a unique_ptr and is deleted when
// it leaves the list or the list goes: nobody frees one by hand. Its memory is
// a CMetrovaArr's, so owning costs nothing on the hot path.
#pragma once

#include <memory>

#include "engine/MetrovaArr.h"
#include "engine/Silaba.h"

class CListaSilabas : public CMetrovaArr {
 public:
  CListaSilabas() = default;
  CListaSilabas(const CListaSilabas&) = delete;
  CListaSilabas& operator=(const CListaSilabas&) = delete;
  ~CListaSilabas() { RemoveAll(); }

  void Add(std::unique_ptr<CSilaba> s) { CMetrovaArr::Add(s.release()); }
  void InsertAt(int i, std::unique_ptr<CSilaba> s) { CMetrovaArr::InsertAt(i, s.release()); }
  void RemoveAt(int i) {
    std::unique_ptr<CSilaba> fuera(GetAt(i));
    CMetrovaArr::RemoveAt(i);
  }
  void RemoveAll() {
    for (CSilaba* s : *this) delete s;
    CMetrovaArr::RemoveAll();
  }
};
