#include "platform/Encoding.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>

namespace metrova {
namespace {

// Code points of 0x80..0x9F; the rest of Windows-1252 is Latin-1.
constexpr char32_t kC1[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes one well-formed UTF-8 sequence at i; returns its length, 0 when the
// bytes there are not one (overlong forms, surrogates and values past
// U+10FFFF included).
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& u) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    u = c;
    return 1;
  }
  size_t len;
  char32_t min;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2, min = 0x80, u = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3, min = 0x800, u = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4, min = 0x10000, u = c & 0x07;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    u = (u << 6) | (cc & 0x3F);
  }
  if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kC1[c - 0x80] : c; }

char UnicodeToCp1252(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i)
    if (kC1[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

bool IsValidUtf8(std::string_view bytes) {
  char32_t u;
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = DecodeUtf8(bytes, i, u);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  // Runs of ASCII, most of any Spanish text, are the same bytes in both.
  const char* p = text.data();
  const char* const fin = p + text.size();
  while (p < fin) {
    const char* q = p;
    while (q < fin && static_cast<unsigned char>(*q) < 0x80) ++q;
    out.append(p, q);
    if (q == fin) break;
    AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(*q)));
    p = q + 1;
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  char32_t u;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = DecodeUtf8(utf8, i, u);
    if (n == 0) {
      out += '?';
      ++i;
    } else {
      out += UnicodeToCp1252(u);
      i += n;
    }
  }
  return out;
}

std::string NormalizeNfc(std::string_view utf8) {
  // Code points below U+0300 (lead bytes below 0xCC) are never decomposed
  // and never combine: such text is already NFC, and most verse is.
  if (std::none_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xCC; }))
    return std::string(utf8);
  utf8proc_uint8_t* nfc = nullptr;
  const utf8proc_ssize_t n =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                   &nfc, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (n < 0) return std::string(utf8);  // not valid UTF-8, or no memory: left as it is
  std::string out(reinterpret_cast<const char*>(nfc), static_cast<size_t>(n));
  std::free(nfc);
  return out;
}

std::string DecodeLine(std::string_view line) {
  // Every line of a file goes through here, on the one thread that reads
  // it. Most lines of Spanish verse hold only ASCII and letters below
  // U+0300 in two bytes: valid, already NFC, and converted one character at
  // a time in a single pass. A line with anything else takes the whole way.
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const unsigned char sig = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
    if (c < 0xC2 || c >= 0xCC || (sig & 0xC0) != 0x80) {
      if (!IsValidUtf8(line)) return std::string(line);
      return Utf8ToCp1252(NormalizeNfc(line));
    }
    out += UnicodeToCp1252(static_cast<char32_t>((c & 0x1F) << 6 | (sig & 0x3F)));
    ++i;
  }
  return out;
}

std::string DecodeInput(std::string_view bytes) {
  const size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string out;
  out.reserve(bytes.size());
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r') continue;
    out += DecodeLine(bytes.substr(start, i - start));
    if (i < bytes.size()) out += bytes[i];
    start = i + 1;
  }
  return out;
}

size_t LineOfNul(std::string_view bytes) {
  const size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos || nul + 1 == bytes.size()) return 0;
  size_t line = 1;
  for (size_t i = 0; i < nul; ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == nul || bytes[i + 1] != '\n'))) ++line;
  }
  return line;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string EncodeLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += Cp1252ToUtf8(line);
    out += "\r\n";
  }
  return out;
}

}  // namespace metrova
