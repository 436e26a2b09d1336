// Byte-string operations the analysis is written in, and the Windows-1252
// letters it compares. All engine text is single-byte Windows-1252.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace metrova {

// The Spanish letters outside ASCII, as Windows-1252 bytes.
namespace ch {
inline constexpr char a_acute = '\xE1', e_acute = '\xE9', i_acute = '\xED', o_acute = '\xF3', u_acute = '\xFA',
                      y_acute = '\xFD';
inline constexpr char a_uml = '\xE4', e_uml = '\xEB', i_uml = '\xEF', o_uml = '\xF6', u_uml = '\xFC', y_uml = '\xFF';
inline constexpr char n_tilde = '\xF1';
}  // namespace ch

// The one vowel test of the analysis. Every letter of Windows-1252 that is
// a vowel is described once, by the marks it carries; each caller says
// which of them it accepts: the syllable tables know small vowels with an
// acute accent, the valley rule also the dieresis, the fitting also the
// capitals.
enum VocalAdmite : unsigned {
  kSoloVocal = 0,           // a e i o u
  kConY = 1u << 0,          // y counts as a vowel (with the other marks admitted: ý, ÿ)
  kConAcento = 1u << 1,     // á é í ó ú
  kConDieresis = 1u << 2,   // ä ë ï ö ü
  kConMayuscula = 1u << 3,  // A E I O U (with the marks admitted: Á, Ü)
};

namespace detalle {
// Per byte: bit 4 a vowel letter, bits 0 to 3 what it carries beyond a
// small plain vowel (the VocalAdmite bits).
constexpr unsigned char kVocal = 1u << 4;
constexpr unsigned char ClaseDe(unsigned char c) {
  constexpr unsigned char Y = kConY, A = kConAcento, D = kConDieresis, M = kConMayuscula;
  switch (c) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u': return kVocal;
    case 'y': return kVocal | Y;
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U': return kVocal | M;
    case 'Y': return kVocal | Y | M;
    case 0xE1:
    case 0xE9:
    case 0xED:
    case 0xF3:
    case 0xFA: return kVocal | A;      // á é í ó ú
    case 0xFD: return kVocal | Y | A;  // ý
    case 0xC1:
    case 0xC9:
    case 0xCD:
    case 0xD3:
    case 0xDA: return kVocal | A | M;      // Á É Í Ó Ú
    case 0xDD: return kVocal | Y | A | M;  // Ý
    case 0xE4:
    case 0xEB:
    case 0xEF:
    case 0xF6:
    case 0xFC: return kVocal | D;      // ä ë ï ö ü
    case 0xFF: return kVocal | Y | D;  // ÿ
    case 0xC4:
    case 0xCB:
    case 0xCF:
    case 0xD6:
    case 0xDC: return kVocal | D | M;      // Ä Ë Ï Ö Ü
    case 0x9F: return kVocal | Y | D | M;  // Ÿ
    default: return 0;
  }
}
struct CClases {
  unsigned char c[256] = {};
  constexpr CClases() {
    for (unsigned i = 0; i < 256; ++i) c[i] = ClaseDe(static_cast<unsigned char>(i));
  }
};
inline constexpr CClases kClases;
}  // namespace detalle

// c is a vowel letter that carries nothing but what `admite` accepts
// (VocalAdmite bits): EsVocal(c, kConAcento) for a e i o u á é í ó ú.
constexpr bool EsVocal(char c, unsigned admite) {
  const unsigned char k = detalle::kClases.c[static_cast<unsigned char>(c)];
  return (k & detalle::kVocal) != 0 && (k & ~detalle::kVocal & ~admite) == 0;
}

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

inline bool Contains(const std::string& s, std::string_view pat) { return s.find(pat) != std::string::npos; }

// The place in `pat` of its rarest byte in a marked verse, where brackets
// and spaces stand everywhere: searching for that byte first skips most of
// the places where the pattern cannot start.
size_t Ancla(std::string_view pat);

// s.find(pat, from), searching for pat[ancla] first.
inline size_t Busca(std::string_view s, std::string_view pat, size_t ancla, size_t from) {
  const size_t L = pat.size();
  if (L == 0) return from <= s.size() ? from : std::string_view::npos;
  if (s.size() < L || from > s.size() - L) return std::string_view::npos;
  const char c = pat[ancla];
  const char* base = s.data();
  const char* fin = base + (s.size() - L) + ancla + 1;  // past the last place the anchor may stand
  for (const char* p = base + from + ancla; p < fin; ++p) {
    p = static_cast<const char*>(std::memchr(p, c, static_cast<size_t>(fin - p)));
    if (p == nullptr) break;
    const char* ini = p - ancla;
    size_t k = 0;
    while (k < L && ini[k] == pat[k]) ++k;
    if (k == L) return static_cast<size_t>(ini - base);
  }
  return std::string_view::npos;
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
// verse, and few of them can match it. Used where the string only loses
// letters (the claiming passes), so the set never needs updating.
class CPares {
 public:
  // Fills the set and lists the distinct hashes found (room for s.size()).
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
  // Whether a pattern with these pair hashes may be in the string.
  bool PuedeContener(const unsigned short* h, int n) const {
    for (int i = 0; i < n; ++i)
      if (!Get(h[i])) return false;
    return true;
  }

  static unsigned H(char a, char b) {
    return (static_cast<unsigned char>(a) * 67u + static_cast<unsigned char>(b)) & 1023u;
  }

 private:
  void Set(unsigned h) { m_bits[h >> 6] |= uint64_t{1} << (h & 63); }
  bool Get(unsigned h) const { return (m_bits[h >> 6] >> (h & 63)) & 1; }
  uint64_t m_bits[16];
};

// The groups of two, three and four adjacent bytes a string holds, hashed
// into 16384 bits: a finer sieve than CPares for the replacing passes, whose
// patterns are mostly made of letters and brackets that every verse holds
// ("a)(e" is rare, its pairs are not). A pattern of up to four bytes can
// occur only if its own group is there; a longer one only if all its groups
// of four are.
class CGramas {
 public:
  static constexpr int kClaves = 8;  // the most keys a pattern keeps

  void Reset(std::string_view s) {
    std::memset(m_bits, 0, sizeof m_bits);
    Add(s, 0, s.size());
  }
  // Adds the groups that start in [desde, hasta): after a replacement, the
  // ones that overlap the new text or straddle its edges.
  void Add(std::string_view s, size_t desde, size_t hasta) {
    const size_t fin = std::min(s.size(), hasta + 3);
    // The last four bytes, the newest on top. The first groups are padded
    // with zero bytes, which no pattern holds: they only add unused keys.
    uint32_t w = 0;
    for (size_t i = desde; i < fin; ++i) {
      w = w >> 8 | uint32_t{static_cast<unsigned char>(s[i])} << 24;
      Set(Clave(w >> 16, 2));
      Set(Clave(w >> 8, 3));
      Set(Clave(w, 4));
    }
  }
  bool PuedeContener(const uint16_t* claves, int n) const {
    for (int i = 0; i < n; ++i)
      if (!Get(claves[i])) return false;
    return true;
  }
  bool PuedeContener(std::string_view pat) const {
    uint16_t claves[kClaves];
    return PuedeContener(claves, Claves(pat, claves));
  }
  // The keys a pattern is tested by (none below two bytes: always searched).
  static int Claves(std::string_view pat, uint16_t* claves) {
    if (pat.size() < 2) return 0;
    if (pat.size() <= 4) {
      claves[0] = Clave(Empaqueta(pat), static_cast<unsigned>(pat.size()));
      return 1;
    }
    int n = 0;
    for (size_t i = 0; i + 4 <= pat.size() && n < kClaves; ++i) claves[n++] = Clave(Empaqueta(pat.substr(i, 4)), 4);
    return n;
  }

 private:
  // Up to four bytes, the first one lowest.
  static uint32_t Empaqueta(std::string_view g) {
    uint32_t v = 0;
    for (size_t i = 0; i < g.size(); ++i) v |= uint32_t{static_cast<unsigned char>(g[i])} << (8 * i);
    return v;
  }
  static uint16_t Clave(uint32_t v, unsigned len) {
    const uint64_t k = v | uint64_t{len} << 32;
    return static_cast<uint16_t>((k * 0x9E3779B97F4A7C15ull) >> 50);
  }
  void Set(unsigned h) { m_bits[h >> 6] |= uint64_t{1} << (h & 63); }
  bool Get(unsigned h) const { return (m_bits[h >> 6] >> (h & 63)) & 1; }
  uint64_t m_bits[16384 / 64];
};

// ReplaceAll on a string whose groups `gramas` describes, skipped when the
// pattern cannot be there. The groups the replacements make are added to
// `gramas`; the ones they remove stay, which only costs a search now and then.
int ReplaceAll(std::string& s, CGramas& gramas, std::string_view from, std::string_view to);

// The same once the sieve has let the pattern through.
int ReplaceAllCribado(std::string& s, CGramas& gramas, std::string_view from, std::string_view to);

// The same for a compiled pattern (Patrones.h), with its keys worked out beforehand.
template <class P>
inline int ReplaceAll(std::string& s, CGramas& gramas, const P& p) {
  if (!gramas.PuedeContener(p.g, p.ng)) return 0;
  return ReplaceAllCribado(s, gramas, p.de, p.a);
}

}  // namespace metrova
