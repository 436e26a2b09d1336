// Byte-string operations the analysis is written in, and the Windows-1252
// letters it compares. All engine text is single-byte Windows-1252.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace metrova {

// The Spanish letters outside ASCII, as Windows-1252 bytes.
namespace ch {
inline constexpr char a_acute = '\xE1', e_acute = '\xE9', i_acute = '\xED', o_acute = '\xF3',
                      u_acute = '\xFA', y_acute = '\xFD';
inline constexpr char a_uml = '\xE4', e_uml = '\xEB', i_uml = '\xEF', o_uml = '\xF6',
                      u_uml = '\xFC', y_uml = '\xFF';
inline constexpr char n_tilde = '\xF1';
}  // namespace ch

// Converts a UTF-8 literal made of ASCII and Latin-1 letters into Windows-1252
// bytes, so that the pattern tables can be written legibly in the source.
std::string L1(std::string_view utf8);

// Position of the first occurrence of `pat` at or after `from`, or -1.
inline int Find(const std::string& s, std::string_view pat, int from = 0) {
  if (from < 0) from = 0;
  size_t p = s.find(pat, static_cast<size_t>(from));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

inline int Find(const std::string& s, char c, int from = 0) {
  if (from < 0) from = 0;
  size_t p = s.find(c, static_cast<size_t>(from));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

inline bool Contains(const std::string& s, std::string_view pat) {
  return s.find(pat) != std::string::npos;
}

// Non-overlapping occurrences, left to right.
int Count(const std::string& s, std::string_view pat);

// Replaces every non-overlapping occurrence in one left-to-right pass;
// returns how many were replaced.
int ReplaceAll(std::string& s, std::string_view from, std::string_view to);

// Removes white space at both ends.
void Trim(std::string& s);

// The pairs of adjacent bytes a string holds, hashed into 1024 bits. A
// pattern whose pairs are not all there cannot occur in the string, so its
// search can be skipped: the tables run hundreds of patterns over every
// verse, and few of them can match it.
class CPares {
 public:
  void Reset(std::string_view s) {
    std::memset(m_bits, 0, sizeof m_bits);
    for (size_t i = 1; i < s.size(); ++i) Set(H(s[i - 1], s[i]));
  }
  // The same, also listing the distinct hashes found (room for s.size()).
  int Reset(std::string_view s, unsigned* hashes) {
    std::memset(m_bits, 0, sizeof m_bits);
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      const unsigned h = H(s[i - 1], s[i]);
      if (!Get(h)) hashes[n++] = h;
      Set(h);
    }
    return n;
  }
  bool PuedeContener(std::string_view pat) const {
    for (size_t i = 1; i < pat.size(); ++i)
      if (!Get(H(pat[i - 1], pat[i]))) return false;
    return true;
  }
  // The same, with the pattern's pair hashes worked out beforehand.
  bool PuedeContener(const unsigned short* h, int n) const {
    for (int i = 0; i < n; ++i)
      if (!Get(h[i])) return false;
    return true;
  }

  void Add(char a, char b) { Set(H(a, b)); }

  static unsigned H(char a, char b) {
    return (static_cast<unsigned char>(a) * 67u + static_cast<unsigned char>(b)) & 1023u;
  }

 private:
  void Set(unsigned h) { m_bits[h >> 6] |= uint64_t{1} << (h & 63); }
  bool Get(unsigned h) const { return (m_bits[h >> 6] >> (h & 63)) & 1; }
  uint64_t m_bits[16];
};

// ReplaceAll on a string whose pairs `pares` describes. The pairs the
// replacements make are added to `pares`; the ones they remove stay, which
// only costs a search now and then.
int ReplaceAll(std::string& s, CPares& pares, std::string_view from, std::string_view to);

// The same for a compiled pattern (Patrones.h): the pattern into its replacement.
template <class P>
inline int ReplaceAll(std::string& s, CPares& pares, const P& p) {
  if (!pares.PuedeContener(p.h, p.n)) return 0;
  return ReplaceAll(s, pares, p.de, p.a);
}

}  // namespace metrova
