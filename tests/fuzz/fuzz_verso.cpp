// Any bytes are a verse: the analysis and every toggle must keep the list
// consistent, and the rhythm read from it well formed, under
// AddressSanitizer and UndefinedBehaviorSanitizer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/AlgoritMetrova.h"
#include "engine/Ritmo.h"
#include "platform/Encoding.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckConsistent(const CAlgoritMetrova& a, int nFuera) {
  Check(a.m_nTotal == a.m_arrSilaba.GetSize() + nFuera);
  for (int i = 0; i < a.m_arrSilaba.GetSize(); ++i) {
    const CSilaba* s = a.m_arrSilaba[i];
    Check(s->m_nIndex == i && s->m_pAlgorit == &a);
    Check(s->m_strSilaba.size() >= 2 && s->m_strSilaba.front() == '[' && s->m_strSilaba.back() == ']');
  }
  // The rhythm reads any list: a sign per position, the last stress before
  // the last sign.
  const metrova::CRitmo r = metrova::LeeRitmo(a);
  Check(r.strPatron.size() <= static_cast<size_t>(a.m_arrSilaba.GetSize()) + 1);
  Check(r.acentos.empty() || r.acentos.back() + 1 == static_cast<int>(r.strPatron.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the options; the rest is the verse, raw or decoded
  // as a file would be.
  const uint8_t opciones = data[0];
  std::string verso(reinterpret_cast<const char*>(data + 1), size - 1);
  if (opciones & 0x80) verso = metrova::DecodeInput(verso);
  CAlgoritMetrova a;
  a.ProcessVerso(verso, opciones & 1, static_cast<int>((opciones >> 1) & 15) - 1);
  Check(a.m_nMin == a.m_nTotal - a.m_nSineresis);
  Check(a.m_nMax == a.m_nTotal + a.m_nSinalefas + a.m_nDieresis);
  const int nFuera = a.m_nTotal - a.m_arrSilaba.GetSize();
  CheckConsistent(a, nFuera);
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (int i = 0; i < a.m_arrSilaba.GetSize(); ++i) {
      a.ToggleSilaba(a.m_arrSilaba[i]);
      CheckConsistent(a, nFuera);
    }
  return 0;
}
