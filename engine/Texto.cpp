/*
 * Implements the byte-string helpers declared in Texto.h: decoding UTF-8 literals into
 * Windows-1252, choosing a search anchor, counting, replacing and trimming. Count and Replace both
 * search with Busca from the anchor byte that Ancla picks. Each search resumes just past the
 * previous match, so occurrences never overlap. ReplaceAllCribado records where each replacement
 * lands and adds the byte groups around it to the CGramas sieve, so later sieved searches still
 * find text that a replacement made.
 */
#include "engine/Texto.h"

#include <vector>

namespace metrova {

std::string L1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // Only the lead bytes C2 and C3 are decoded, from the low six bits of the next byte: "é" (C3
    // A9) gives 0xC0 + 0x29 = 0xE9. Any other byte, or a lead byte at the very end, is copied as
    // it stands.
    if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      unsigned char next = static_cast<unsigned char>(utf8[++i]);
      out += static_cast<char>((c == 0xC3 ? 0xC0 : 0x80) + (next & 0x3F));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

size_t Ancla(std::string_view pat) {
  auto frecuencia = [](char c) {
    switch (c) {
      case '(':
      case ')':
      case '[':
      case ']':
      case ' ': return 4;
      case 'a':
      case 'e':
      case 'o': return 3;
      case 'i':
      case 'u':
      case 's':
      case 'n':
      case 'r':
      case 'l':
      case 'd':
      case 't':
      case 'c':
      case 'm': return 2;
      default: return 1;
    }
  };
  size_t ancla = 0;
  // The comparison is strict, so ties keep the earliest place: "a)(e" scores 3,4,4,3 and anchors
  // at 0, while "uey" scores 2,3,1 and anchors at 2.
  for (size_t i = 1; i < pat.size(); ++i)
    if (frecuencia(pat[i]) < frecuencia(pat[ancla])) ancla = i;
  return ancla;
}

int Count(const std::string& s, std::string_view pat) {
  if (pat.empty()) return 0;
  const size_t ancla = Ancla(pat);
  int n = 0;
  // Resuming at p + pat.size() is what makes the count non-overlapping: "aa" is found twice in
  // "aaaa", not three times.
  for (size_t p = Busca(s, pat, ancla, 0); p != std::string::npos; p = Busca(s, pat, ancla, p + pat.size())) ++n;
  return n;
}

namespace {

// Replaces every occurrence, calling puesto(p) with the place p where each
// replacement starts in the result. The result is built in a buffer kept
// from call to call, so that the many short replacements of an analysis do
// not allocate.
template <class F>
int Replace(std::string& s, std::string_view from, std::string_view to, F puesto) {
  if (from.empty()) return 0;
  const size_t ancla = Ancla(from);
  size_t p = Busca(s, from, ancla, 0);
  // With no match, s and the shared buffer are left untouched.
  if (p == std::string::npos) return 0;
  thread_local std::string out;
  out.clear();
  size_t done = 0;
  int n = 0;
  for (; p != std::string::npos; p = Busca(s, from, ancla, done)) {
    out.append(s, done, p - done);
    puesto(out.size());
    out.append(to);
    done = p + from.size();
    ++n;
  }
  out.append(s, done, std::string::npos);
  // The swap leaves the old text in the buffer, so its capacity is reused by the next call.
  s.swap(out);
  return n;
}

}  // namespace

int ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  return Replace(s, from, to, [](size_t) {});
}

int ReplaceAll(std::string& s, CGramas& gramas, std::string_view from, std::string_view to) {
  if (!gramas.PuedeContener(from)) return 0;
  return ReplaceAllCribado(s, gramas, from, to);
}

int ReplaceAllCribado(std::string& s, CGramas& gramas, std::string_view from, std::string_view to) {
  // Where each replacement landed in the new string.
  thread_local std::vector<size_t> donde;
  donde.clear();
  const int n = Replace(s, from, to, [&](size_t p) { donde.push_back(p); });
  // Positions are in the new s. Starting three bytes early covers the groups that straddle the
  // left edge of the new text, and Add itself runs three bytes past hasta for the right edge.
  for (size_t p : donde) gramas.Add(s, p < 3 ? 0 : p - 3, p + to.size());
  return n;
}

void Trim(std::string& s) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  // The tail is erased first so that b still indexes the same byte. An all-space string ends with
  // b at its end and is cleared.
  s.erase(e);
  s.erase(0, b);
}

}  // namespace metrova
