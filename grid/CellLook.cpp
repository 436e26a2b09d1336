#include "grid/CellLook.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_set>

bool CCellLook::operator==(const CCellLook& o) const {
  return pGrid == o.pGrid && nFormat == o.nFormat && crFg == o.crFg && crBk == o.crBk && nImage == o.nImage &&
         nMarginL == o.nMarginL && nMarginT == o.nMarginT && nMarginR == o.nMarginR && nMarginB == o.nMarginB &&
         bFont == o.bFont && (!bFont || std::memcmp(&lf, &o.lf, sizeof(LOGFONT)) == 0);
}

std::size_t CCellLook::Hash() const {
  std::size_t h = std::hash<const void*>()(pGrid);
  auto mezcla = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mezcla(nFormat);
  mezcla(crFg);
  mezcla(crBk);
  mezcla(static_cast<unsigned>(nImage));
  mezcla(static_cast<unsigned>(nMarginL));
  mezcla(static_cast<unsigned>(nMarginT));
  mezcla(static_cast<unsigned>(nMarginR));
  mezcla(static_cast<unsigned>(nMarginB));
  if (bFont) {
    mezcla(static_cast<unsigned>(lf.lfHeight));
    mezcla(static_cast<unsigned>(lf.lfWeight));
    mezcla(std::hash<std::string_view>()(std::string_view(lf.lfFaceName, std::strlen(lf.lfFaceName))));
  }
  return h;
}

namespace {

using SEntry = CCellLookRef::SEntry;

struct CHashEntry {
  std::size_t operator()(const SEntry& e) const { return e.look.Hash(); }
};
struct CEqualEntry {
  bool operator()(const SEntry& a, const SEntry& b) const { return a.look == b.look; }
};

using CPool = std::unordered_set<SEntry, CHashEntry, CEqualEntry>;

// Never destroyed: cells of grids that outlive main() still release here.
CPool& Pool() {
  static CPool* pPool = new CPool;
  return *pPool;
}

const SEntry* Acquire(const CCellLook& look) {
  const SEntry& e = *Pool().insert(SEntry{look, 0}).first;
  ++e.nRefs;
  return &e;
}

// The plain look, held for good so that new cells never make it anew.
const SEntry* Plain() {
  static const SEntry* pPlain = Acquire(CCellLook());
  return pPlain;
}

void Release(const SEntry* p) {
  if (--p->nRefs != 0) return;
  CPool& pool = Pool();
  pool.erase(pool.find(*p));
}

}  // namespace

CCellLookRef::CCellLookRef() : m_p(Plain()) { ++m_p->nRefs; }

CCellLookRef::~CCellLookRef() { Release(m_p); }

CCellLookRef::CCellLookRef(const CCellLookRef& o) : m_p(o.m_p) { ++m_p->nRefs; }

CCellLookRef& CCellLookRef::operator=(const CCellLookRef& o) {
  ++o.m_p->nRefs;
  Release(m_p);
  m_p = o.m_p;
  return *this;
}

void CCellLookRef::Set(const CCellLook& look) {
  // Acquired before the old one goes: look may be a copy of it.
  const SEntry* p = Acquire(look);
  Release(m_p);
  m_p = p;
}

std::size_t CCellLookRef::CountLooks() { return Pool().size(); }
