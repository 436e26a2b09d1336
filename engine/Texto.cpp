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

int ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return 0;
  size_t p = s.find(from);
  if (p == std::string::npos) return 0;
  std::string out;
  out.reserve(s.size() + 16);
  size_t done = 0;
  int n = 0;
  for (; p != std::string::npos; p = s.find(from, done)) {
    out.append(s, done, p - done);
    out.append(to);
    done = p + from.size();
    ++n;
  }
  out.append(s, done, std::string::npos);
  s.swap(out);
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
