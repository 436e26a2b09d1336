// metrova-scan: the analysis engine over files or standard input.
//
// One verse per line. Input is read as a stream: verses are analysed in
// blocks of bounded size, spread over the cores, and each block is written,
// in the input order, before the next is read.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class CAlgoritMetrova;

namespace metrova::scan {

enum class Formato { Texto, Tsv, Json };

struct Opciones {
  bool bIgnoreComas = false;  // --sin-hiato-coma
  int nAcento = 5;            // 0-based main accent; -1 for none
  std::vector<int> toggles;   // 0-based syllables toggled after the analysis
  Formato formato = Formato::Texto;
  bool bColor = false;
  std::vector<std::string> archivos;  // "-" is standard input
};

enum class Orden { Analizar, Ayuda, Version, Error };

// Reads the command line. On Error, `error` says what was wrong.
Orden ParseArgs(const std::vector<std::string>& args, Opciones& op, std::string& error);

std::string Uso();

// Analyses one verse (Windows-1252) with the options, toggles included.
void AnalizaVerso(CAlgoritMetrova& a, const std::string& verso, const Opciones& op);

// One verse as a line of output (UTF-8, ending in "\n"); in the table the
// verse number is left to the caller, which alone knows it.
std::string FormatTexto(const CAlgoritMetrova& a, bool bColor);
std::string FormatTsv(const CAlgoritMetrova& a);
std::string FormatJson(const CAlgoritMetrova& a);
std::string Cabecera(Formato formato);  // header line, may be empty

// Analyses the verses of one poem block by block and writes them in order;
// the table's verse numbers run on from one block to the next.
class CEscritorPoema {
 public:
  CEscritorPoema(const Opciones& op, std::FILE* out) : m_op(op), m_out(out) {}
  void Escribe(const std::vector<std::string>& bloque);

 private:
  const Opciones& m_op;
  std::FILE* m_out;
  int m_nNumero = 0;
};

// Analyses the lines of one poem and writes them to `out` in order.
void EscribePoema(const std::vector<std::string>& lineas, const Opciones& op, std::FILE* out);

// Control characters of a verse (Windows-1252) shown as "?", so that the
// table and TSV never pass terminal commands through.
std::string SinControles(std::string texto);

// The whole program; returns the exit status.
int Main(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, bool bTerminal);

}  // namespace metrova::scan
