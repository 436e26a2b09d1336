// Whole files in and out, for poems and for metrova-scan. Plain C++ over
// POSIX; failures come back as a result with a reason in Spanish.
#pragma once

#include <cstddef>
#include <string>

#include "platform/GuardaArchivo.h"  // EscribeArchivoSeguro
#include "platform/Resultado.h"

namespace metrova {

// A short Spanish reason for an errno value ("no existe", "permiso denegado").
std::string RazonError(int error);

// The reason LeeArchivo gives for a file larger than maxBytes.
std::string DemasiadoGrande(std::size_t maxBytes);

// Reads the whole file ("-" is standard input). Refuses files larger than
// maxBytes, which would freeze the program, with a reason that says so.
CResultado LeeArchivo(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace metrova
