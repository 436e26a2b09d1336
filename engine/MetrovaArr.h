// A growable list of syllable pointers. It never owns the syllables.
#pragma once

#include <vector>

class CSilaba;

class CMetrovaArr {
 public:
  bool m_bAbsorbida = false;  // per-word lists: the word lies wholly inside one syllable

  int GetSize() const { return static_cast<int>(m_a.size()); }
  bool IsEmpty() const { return m_a.empty(); }
  CSilaba* operator[](int i) const { return m_a[static_cast<size_t>(i)]; }
  CSilaba* GetAt(int i) const { return m_a[static_cast<size_t>(i)]; }
  void Add(CSilaba* s) { m_a.push_back(s); }
  void InsertAt(int i, CSilaba* s) { m_a.insert(m_a.begin() + i, s); }
  void RemoveAt(int i) { m_a.erase(m_a.begin() + i); }
  void RemoveAll() { m_a.clear(); }
  void Reserve(int n) { m_a.reserve(static_cast<size_t>(n)); }

  auto begin() const { return m_a.begin(); }
  auto end() const { return m_a.end(); }

 private:
  std::vector<CSilaba*> m_a;
};
