// Runs metrova-scan's Main in the test's process, with its output and its
// error output captured.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Escaner.h"

namespace prueba {

struct Resultado {
  int estado;
  std::string out, err;
};

inline Resultado Ejecuta(std::vector<std::string> args, bool bTerminal = false) {
  char *pOut = nullptr, *pErr = nullptr;
  size_t nOut = 0, nErr = 0;
  std::FILE* out = open_memstream(&pOut, &nOut);
  std::FILE* err = open_memstream(&pErr, &nErr);
  Resultado r;
  r.estado = metrova::scan::Main(args, out, err, bTerminal);
  std::fclose(out);
  std::fclose(err);
  r.out.assign(pOut, nOut);
  r.err.assign(pErr, nErr);
  std::free(pOut);
  std::free(pErr);
  return r;
}

}  // namespace prueba
