// A growable list of syllable pointers. It never owns the syllables.
//
// Most lists are short (a word's syllables, a verse's syllables), so the
// first few pointers live inside the object and no memory is allocated for
// them: an analysis builds dozens of these.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

class CSilaba;

class CMetrovaArr {
 public:
  bool m_bAbsorbida = false;  // per-word lists: the word lies wholly inside one syllable

  CMetrovaArr() = default;
  CMetrovaArr(const CMetrovaArr& o) : m_bAbsorbida(o.m_bAbsorbida) { Append(o); }
  CMetrovaArr& operator=(const CMetrovaArr& o) {
    if (this != &o) {
      m_bAbsorbida = o.m_bAbsorbida;
      RemoveAll();
      Append(o);
    }
    return *this;
  }
  CMetrovaArr(CMetrovaArr&& o) noexcept : m_bAbsorbida(o.m_bAbsorbida) { Append(o); }
  CMetrovaArr& operator=(CMetrovaArr&& o) noexcept { return *this = static_cast<const CMetrovaArr&>(o); }

  int GetSize() const { return m_n; }
  bool IsEmpty() const { return m_n == 0; }
  CSilaba* operator[](int i) const { return m_p[i]; }
  CSilaba* GetAt(int i) const { return m_p[i]; }
  void Add(CSilaba* s) {
    Reserve(m_n + 1);
    m_p[m_n++] = s;
  }
  void InsertAt(int i, CSilaba* s) {
    Reserve(m_n + 1);
    std::copy_backward(m_p + i, m_p + m_n, m_p + m_n + 1);
    m_p[i] = s;
    ++m_n;
  }
  void RemoveAt(int i) {
    std::copy(m_p + i + 1, m_p + m_n, m_p + i);
    --m_n;
  }
  void RemoveAll() { m_n = 0; }
  void Reserve(int n) {
    if (n <= m_nCap) return;
    const int cap = std::max(n, m_nCap * 2);
    auto nuevo = std::make_unique<CSilaba*[]>(static_cast<size_t>(cap));
    std::copy(m_p, m_p + m_n, nuevo.get());
    m_heap = std::move(nuevo);
    m_p = m_heap.get();
    m_nCap = cap;
  }

  CSilaba* const* begin() const { return m_p; }
  CSilaba* const* end() const { return m_p + m_n; }

 private:
  void Append(const CMetrovaArr& o) {
    Reserve(m_n + o.m_n);
    std::copy(o.m_p, o.m_p + o.m_n, m_p + m_n);
    m_n += o.m_n;
  }

  static constexpr int kInterno = 6;
  CSilaba* m_interno[kInterno];
  CSilaba** m_p = m_interno;
  int m_n = 0;
  int m_nCap = kInterno;
  std::unique_ptr<CSilaba*[]> m_heap;
};
