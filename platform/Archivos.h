// Whole files in and out, for poems and for metrova-scan. Plain C++ over
// POSIX; failures come back with a reason in Spanish for the user.
#pragma once

#include <cstddef>
#include <string>

#include "platform/GuardaArchivo.h"  // EscribeArchivoSeguro

namespace metrova {

// A short Spanish reason for an errno value ("no existe", "permiso denegado").
std::string RazonError(int error);

// Reads the whole file ("-" is standard input). Refuses files larger than
// maxBytes, which would freeze the program, with a reason that says so.
bool LeeArchivo(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& razon);

}  // namespace metrova
