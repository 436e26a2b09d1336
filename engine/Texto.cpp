#include "engine/Texto.h"

namespace metrova {

std::string L1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      unsigned char next = static_cast<unsigned char>(utf8[++i]);
      out += static_cast<char>((c == 0xC3 ? 0xC0 : 0x80) + (next & 0x3F));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int Count(const std::string& s, std::string_view pat) {
  if (pat.empty()) return 0;
  int n = 0;
  for (size_t p = s.find(pat); p != std::string::npos; p = s.find(pat, p + pat.size())) ++n;
  return n;
}

namespace {

// Replaces every occurrence, calling junta(left, right) for every pair of
// characters that meet at the edge of a replacement. The result is built in a
// buffer kept from call to call, so that the many short replacements of an
// analysis do not allocate.
template <class F>
int Replace(std::string& s, std::string_view from, std::string_view to, F junta) {
  if (from.empty()) return 0;
  size_t p = s.find(from);
  if (p == std::string::npos) return 0;
  thread_local std::string out;
  out.clear();
  size_t done = 0;
  int n = 0;
  for (; p != std::string::npos; p = s.find(from, done)) {
    out.append(s, done, p - done);
    if (!out.empty() && !to.empty()) junta(out.back(), to.front());
    out.append(to);
    done = p + from.size();
    if (done < s.size() && !out.empty()) junta(out.back(), s[done]);
    ++n;
  }
  out.append(s, done, std::string::npos);
  s.swap(out);
  return n;
}

}  // namespace

int ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  return Replace(s, from, to, [](char, char) {});
}

int ReplaceAll(std::string& s, CPares& pares, std::string_view from, std::string_view to) {
  if (!pares.PuedeContener(from)) return 0;
  const int n = Replace(s, from, to, [&](char a, char b) { pares.Add(a, b); });
  if (n > 0)
    for (size_t i = 1; i < to.size(); ++i) pares.Add(to[i - 1], to[i]);
  return n;
}

void Trim(std::string& s) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  if (b != 0 || e != s.size()) s = s.substr(b, e - b);
}

}  // namespace metrova
