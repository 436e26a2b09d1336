// The bench verses (bench/versos.txt), the non-empty lines in Windows-1252,
// read once per program.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Encoding.h"

namespace bench {

inline const std::vector<std::string>& Versos() {
  static const std::vector<std::string> versos = [] {
    std::ifstream f(METROVA_BENCH_DIR "/versos.txt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::vector<std::string> v;
    for (auto& linea : metrova::SplitLines(metrova::DecodeInput(ss.str())))
      if (!linea.empty()) v.push_back(linea);
    return v;
  }();
  return versos;
}

}  // namespace bench
