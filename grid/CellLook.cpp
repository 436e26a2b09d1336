#include "grid/CellLook.h"

#include <cstdint>
#include <cstring>
#include <unordered_set>

bool CCellLook::operator==(const CCellLook& o) const {
  return pGrid == o.pGrid && nFormat == o.nFormat && crFg == o.crFg && crBk == o.crBk && nImage == o.nImage &&
         nMarginL == o.nMarginL && nMarginT == o.nMarginT && nMarginR == o.nMarginR && nMarginB == o.nMarginB &&
         bFont == o.bFont && (!bFont || std::memcmp(&lf, &o.lf, sizeof(LOGFONT)) == 0);
}

std::size_t CCellLook::Hash() const {
  // The fields that tell a grid's looks apart; equal looks still compare in full.
  std::size_t h = reinterpret_cast<std::uintptr_t>(pGrid) >> 4;
  h = h * 31 + nFormat;
  h = h * 31 + crFg;
  h = h * 31 + crBk;
  h = h * 31 + static_cast<unsigned>(nMarginL * 7 + nMarginT);
  if (bFont) h = h * 31 + static_cast<unsigned>(lf.lfHeight) + static_cast<unsigned char>(lf.lfFaceName[0]);
  return h ^ (h >> 17);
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

// Looks no cell holds stay a while: a cell being filled in passes through
// a few looks on its way, and the next cell passes through the same ones.
// They are swept out when they outnumber the looks in use.
std::size_t g_nIdle = 0;

void Sweep() {
  CPool& pool = Pool();
  for (auto it = pool.begin(); it != pool.end();) {
    if (it->nRefs == 0)
      it = pool.erase(it);
    else
      ++it;
  }
  g_nIdle = 0;
}

const SEntry* Acquire(const CCellLook& look) {
  CPool& pool = Pool();
  auto it = pool.find(SEntry{look, 0});
  if (it == pool.end())
    it = pool.insert(SEntry{look, 0}).first;
  else if (it->nRefs == 0)
    --g_nIdle;
  ++it->nRefs;
  return &*it;
}

// The plain look, held for good so that new cells never make it anew.
const SEntry* Plain() {
  static const SEntry* pPlain = Acquire(CCellLook());
  return pPlain;
}

void Release(const SEntry* p) {
  if (--p->nRefs != 0) return;
  if (++g_nIdle > 64 && g_nIdle * 2 > Pool().size()) Sweep();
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

std::size_t CCellLookRef::CountLooks() {
  Plain();  // always there, whether or not a cell was made yet
  Sweep();
  return Pool().size();
}
