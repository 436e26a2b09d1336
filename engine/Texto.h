// Byte-string operations the analysis is written in, and the Windows-1252
// letters it compares. All engine text is single-byte Windows-1252.
#pragma once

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

}  // namespace metrova
