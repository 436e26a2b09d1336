#include "cli/Escaner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <thread>

#include "cli/Hilos.h"
#include "cli/Salidas.h"
#include "engine/Analisis.h"
#include "engine/AlgoritMetrova.h"
#include "engine/LecturaPoema.h"
#include "engine/Presentacion.h"
#include "engine/Reparto.h"
#include "engine/Ritmo.h"
#include "platform/Archivos.h"
#include "platform/Encoding.h"
#include "platform/EncodingStream.h"

namespace metrova::scan {
namespace {

bool ParseEntero(const std::string& s, int minimo, int& valor) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  valor = std::atoi(s.c_str());
  return valor >= minimo;
}

// Width on screen of a UTF-8 string: one column per code point.
size_t Ancho(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Pad(const std::string& s, size_t ancho, bool derecha) {
  const size_t a = Ancho(s);
  if (a >= ancho) return s;
  const std::string relleno(ancho - a, ' ');
  return derecha ? relleno + s : s + relleno;
}

// Pad(s, ancho, derecha) appended to `out`, with no string in between.
void AppendPad(std::string& out, const std::string& s, size_t ancho, bool derecha) {
  const size_t a = Ancho(s);
  const size_t relleno = a >= ancho ? 0 : ancho - a;
  if (derecha) out.append(relleno, ' ');
  out += s;
  if (!derecha) out.append(relleno, ' ');
}

// The table's columns: number, syllables, words, synalephas, dieresis,
// syneresis, minimum, maximum, then the syllables themselves.
constexpr size_t kAnchoNumero = 5;
constexpr size_t kAnchos[] = {7, 5, 7, 6, 6, 7, 7};

constexpr size_t kAnchoRima = 6;
// The stressed positions: "2-4-6-8-10" fits, longer ones push the syllables.
constexpr size_t kAnchoRitmo = 12;

std::string Fila(const std::string& numero, const std::string (&cuentas)[7], const std::string& silabas,
                 const std::string* rima = nullptr, const std::string* ritmo = nullptr) {
  std::string linea;
  linea.reserve(96 + silabas.size());
  AppendPad(linea, numero, kAnchoNumero, true);
  linea += "  ";
  AppendPad(linea, cuentas[0], kAnchos[0], false);
  for (int i = 1; i < 7; ++i) AppendPad(linea, cuentas[i], kAnchos[i], true);
  if (rima != nullptr) AppendPad(linea, *rima, kAnchoRima, true);
  if (ritmo != nullptr) {
    linea += "   ";
    AppendPad(linea, *ritmo, kAnchoRitmo, false);
  }
  linea += "   ";
  linea += silabas;
  // No trailing blanks on verses without syllables.
  while (!linea.empty() && linea.back() == ' ') linea.pop_back();
  linea += '\n';
  return linea;
}

char Mayuscula(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xE0 && u != 0xF7 && u != 0xFF) return static_cast<char>(u - 32);
  if (u == 0xFF) return '\x9F';
  return c;
}

// A JSON string of valid UTF-8. The C0 and C1 controls (U+0000 to U+001F,
// U+0080 to U+009F) are escaped, so that none reaches a terminal that shows
// the output.
void AppendJsonUtf8(std::string& out, const std::string& utf8) {
  static const char* hex = "0123456789abcdef";
  auto escapa = [&](unsigned u) {
    out += "\\u00";
    out += hex[u >> 4];
    out += hex[u & 15];
  };
  out += '"';
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    const unsigned char u = static_cast<unsigned char>(c);
    const unsigned char sig = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      escapa(u);
    } else if (u == 0xC2 && sig >= 0x80 && sig <= 0x9F) {
      escapa(sig);  // U+0080 to U+009F, two bytes in UTF-8
      ++i;
    } else {
      out += c;
    }
  }
  out += '"';
}

// What AppendJsonString writes for each Windows-1252 byte: the character in
// UTF-8, or its JSON escape. Made once from the code page, so that every
// syllable of every verse costs a table look-up per byte, not a conversion.
struct CJsonByte {
  char n = 0;  // bytes used of `s`
  char s[6] = {};
};

std::array<CJsonByte, 256> TablaJson() {
  static const char* hex = "0123456789abcdef";
  std::array<CJsonByte, 256> t{};
  for (unsigned b = 0; b < 256; ++b) {
    const char32_t u = Cp1252ToUnicode(static_cast<unsigned char>(b));
    std::string out;
    if (u == '"' || u == '\\') {
      out = {'\\', static_cast<char>(b)};
    } else if (u < 0x20 || (u >= 0x80 && u <= 0x9F)) {
      out = {'\\', 'u', '0', '0', hex[u >> 4], hex[u & 15]};
    } else if (u < 0x80) {
      out = {static_cast<char>(b)};
    } else if (u < 0x800) {
      out = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
    } else {
      out = {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
             static_cast<char>(0x80 | (u & 0x3F))};
    }
    t[b].n = static_cast<char>(out.size());
    std::copy(out.begin(), out.end(), t[b].s);
  }
  return t;
}

// AppendJsonUtf8 of the text in UTF-8, written straight from Windows-1252:
// every syllable of every verse goes through here. Runs of plain ASCII, most
// of a Spanish text, are copied whole.
void AppendJsonString(std::string& out, const std::string& cp1252) {
  static const std::array<CJsonByte, 256> tabla = TablaJson();
  out += '"';
  const char* p = cp1252.data();
  const char* const fin = p + cp1252.size();
  while (p < fin) {
    const char* q = p;
    while (q < fin) {
      const unsigned char u = static_cast<unsigned char>(*q);
      if (u < 0x20 || u >= 0x80 || u == '"' || u == '\\') break;
      ++q;
    }
    out.append(p, q);
    if (q == fin) break;
    const CJsonByte& j = tabla[static_cast<unsigned char>(*q)];
    out.append(j.s, static_cast<size_t>(j.n));
    p = q + 1;
  }
  out += '"';
}

// File names are the system's bytes, UTF-8 on this system; a name that is
// not valid UTF-8 (made on another system) is read as Windows-1252, as a
// line of input would be. The result is the name as UTF-8 text.
std::string NombreUtf8(const std::string& nombre) { return IsValidUtf8(nombre) ? nombre : Cp1252ToUtf8(nombre); }

// A file name for the table's "== name" line and for messages: UTF-8 with
// its control characters (C0, DEL, C1) shown as "?", as verses are, so that
// a name cannot send commands to the terminal.
std::string NombreVisible(const std::string& nombre) {
  const std::string utf8 = NombreUtf8(nombre);
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char u = static_cast<unsigned char>(utf8[i]);
    const unsigned char sig = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (u < 0x20 || u == 0x7F) {
      out += '?';
    } else if (u == 0xC2 && sig >= 0x80 && sig <= 0x9F) {
      out += '?';
      ++i;
    } else {
      out += utf8[i];
    }
  }
  return out;
}

void AppendJsonCampo(std::string& out, const char* clave, int valor) {
  out += ",\"";
  out += clave;
  out += "\":";
  out += std::to_string(valor);
}

void AppendJsonTexto(std::string& out, const char* clave, const std::string& cp1252) {
  out += ",\"";
  out += clave;
  out += "\":";
  AppendJsonString(out, cp1252);
}

void AppendJsonPoema(std::string& out, const CVersoLeido& extra) {
  if (const CAjuste* aj = extra.pAjuste) {
    AppendJsonCampo(out, "metro", aj->nMetro);
    AppendJsonTexto(out, "nombre_metro", NombreMetro(aj->nMetro));
    out += aj->bAjustado ? ",\"ajustado\":true" : ",\"ajustado\":false";
    out += ",\"toggles\":[";
    for (size_t i = 0; i < aj->toggles.size(); ++i) {
      if (i > 0) out += ',';
      out += std::to_string(aj->toggles[i] + 1);
    }
    out += ']';
  }
  if (extra.bRima && extra.bHuecoRima) {
    out += kHuecoRima;
  } else if (extra.bRima) {
    AppendJsonTexto(out, "rima", extra.rima);
    AppendJsonTexto(out, "tipo_rima", extra.tipoRima);
    AppendJsonCampo(out, "estrofa", extra.nEstrofa);
  }
  if (const CRitmo* r = extra.pRitmo) {
    AppendJsonTexto(out, "ritmo", r->strPatron);
    out += ",\"acentos\":[";
    for (size_t i = 0; i < r->acentos.size(); ++i) {
      if (i > 0) out += ',';
      out += std::to_string(r->acentos[i]);
    }
    out += ']';
    AppendJsonTexto(out, "tipo_ritmo", r->strTipo);
  }
}

// Line i of `salida`: verse `a` in the output's format. JSON, the longest,
// is made in a string each thread keeps, so that it costs no allocation.
void Formatea(CSalidas& salida, size_t i, const CAlgoritMetrova& a, const Opciones& op, const CVersoLeido* extra) {
  switch (op.formato) {
    case Formato::Texto: salida.Pon(i, FormatTexto(a, op.bColor, extra)); break;
    case Formato::Tsv: salida.Pon(i, FormatTsv(a, extra)); break;
    case Formato::Json: {
      thread_local std::string texto;
      texto.clear();
      AppendJson(texto, a, extra);
      salida.Pon(i, texto);
      break;
    }
    case Formato::Tei: salida.Pon(i, FormatTei(a, extra)); break;
  }
}

// Analyses and formats lines [desde, hasta) into `salida`. Memory running
// out on a worker thread is handed back to the caller through `sinMemoria`.
void AnalizaTramo(const std::vector<std::string>& lineas, size_t desde, size_t hasta, const Opciones& op,
                  CSalidas& salida, std::vector<char>& numerada, std::atomic<bool>& sinMemoria) {
  try {
    for (size_t i = desde; i < hasta && !sinMemoria; ++i) {
      CAlgoritMetrova a;
      AnalizaVerso(a, lineas[i], op);
      numerada[i] = a.m_nTotal != 0;
      CRitmo ritmo;
      CVersoLeido extra;
      if (op.bRitmo) {
        ritmo = LeeRitmo(a);
        extra.pRitmo = &ritmo;
      }
      Formatea(salida, i, a, op, op.bRitmo ? &extra : nullptr);
    }
  } catch (const std::bad_alloc&) {
    sinMemoria = true;
  }
}

// Lines and bytes of verse in one block: enough to keep the cores busy,
// little enough that memory stays small whatever the input.
constexpr size_t kBloque = 1 << 15;
constexpr size_t kBytesBloque = 1 << 20;

// Why a write failed, in Spanish.
std::string RazonEscritura(int error) {
  switch (error) {
    case EPIPE: return "la salida se ha cerrado";
    case EFBIG: return "el archivo ha llegado al tama\xC3\xB1o m\xC3\xA1ximo";
    case EBADF: return "la salida no admite escritura";
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EIO:
    case EACCES:
    case EPERM:
    case ENOMEM: return RazonError(error);
    default: return "error " + std::to_string(error) + " del sistema";
  }
}

}  // namespace

bool Escrito(std::FILE* out, std::FILE* err) {
  errno = 0;
  if (std::fflush(out) == 0 && !std::ferror(out)) return true;
  const int error = errno;
  std::fprintf(err, "metrova-scan: no se pudo escribir la salida: %s\n", RazonEscritura(error).c_str());
  return false;
}

namespace {

enum class Resultado { Bien, Fallo, SalidaRota };

// Whether the input is the regular file that standard output writes to
// (`metrova-scan f.txt >> f.txt`): reading it would read back what is
// written, and it would grow until the disk is full. Terminals and pipes
// may well be both.
bool EsLaSalida(int fd, std::FILE* out) {
  const int fdSalida = fileno(out);
  struct stat entrada, salida;
  if (fdSalida < 0 || ::fstat(fd, &entrada) != 0 || ::fstat(fdSalida, &salida) != 0) return false;
  return S_ISREG(entrada.st_mode) && entrada.st_dev == salida.st_dev && entrada.st_ino == salida.st_ino;
}

// One input file, read, analysed and written block by block.
// cabecera: what opens the output (the table's header, TEI's opening tags)
// while no input has been read yet; it is written only once an input proves
// readable, so that an input refused as the output never gets even that.
Resultado AnalizaArchivo(const std::string& nombre, const Opciones& op, std::FILE* out, std::FILE* err,
                         std::string& cabecera) {
  const bool bEntrada = nombre == "-";
  const int fd = bEntrada ? STDIN_FILENO : ::open(nombre.c_str(), O_RDONLY | O_CLOEXEC);
  const std::string visible = NombreVisible(nombre);
  auto falla = [&](const std::string& razon) {
    std::fflush(out);
    std::fprintf(err, "metrova-scan: %s: %s\n", visible.c_str(), razon.c_str());
    return Resultado::Fallo;
  };
  if (fd < 0) return falla(RazonError(errno));
  struct Cierra {
    int fd;
    ~Cierra() {
      if (fd != STDIN_FILENO) ::close(fd);
    }
  } cierra{fd};
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return falla(RazonError(EISDIR));
  if (EsLaSalida(fd, out)) return falla("es tambi\xC3\xA9n la salida; no se lee lo que se est\xC3\xA1 escribiendo");
  std::fputs(cabecera.c_str(), out);
  cabecera.clear();

  if (op.formato == Formato::Texto && op.archivos.size() > 1) std::fprintf(out, "== %s\n", visible.c_str());
  std::optional<CDocumentoTei> tei;  // closed when the file is done, whatever happened
  if (op.formato == Formato::Tei) tei.emplace(out, nombre);
  if (EsEntradaTei(op, fd, st)) {
    switch (AnalizaTei(nombre, fd, op, out, err, tei ? &*tei : nullptr)) {
      case ResultadoTei::Bien: return Resultado::Bien;
      case ResultadoTei::Fallo: return Resultado::Fallo;
      case ResultadoTei::SalidaRota: return Resultado::SalidaRota;
    }
  }

  // Each file is one poem. Its verses go out block by block as soon as they
  // are analysed; a pass over a whole poem would gather the blocks here.
  CLectorLineas lector(fd);
  CEscritorPoema escritor(op, out, tei ? &*tei : nullptr);
  std::vector<std::string> bloque, avisos, poema;
  std::string linea;
  for (bool bMas = true; bMas;) {
    bloque.clear();
    size_t bytes = 0;
    while (bloque.size() < kBloque && bytes < kBytesBloque && (bMas = lector.Lee(linea))) {
      if (lector.Cortada())
        avisos.push_back("l\xC3\xADnea " + std::to_string(lector.Numero()) + ": pasa de " +
                         std::to_string(CLectorLineas::kMaxLinea) + " bytes; solo se analiza el principio");
      bytes += linea.size();
      bloque.push_back(std::move(linea));
    }
    if (!bMas && lector.LineaNul() != 0)
      avisos.push_back("l\xC3\xADnea " + std::to_string(lector.LineaNul()) +
                       ": un byte NUL termina el texto; lo que sigue no se analiza");
    if (op.PorPoema()) {
      // The poem options need the whole poem before its first verse.
      for (std::string& l : bloque) poema.push_back(std::move(l));
    } else {
      escritor.Escribe(bloque);
    }
    if (!Escrito(out, err)) return Resultado::SalidaRota;
    for (const std::string& aviso : avisos) std::fprintf(err, "metrova-scan: %s: %s\n", visible.c_str(), aviso.c_str());
    avisos.clear();
  }
  if (op.PorPoema()) {
    EscribePoemaEntero(poema, nombre, op, out, tei ? &*tei : nullptr);
    if (!Escrito(out, err)) return Resultado::SalidaRota;
  }
  if (lector.Error() != 0) return falla(RazonError(lector.Error()));
  if (lector.Acortado())
    return falla(
        "se ha acortado mientras se le\xC3\xAD"
        "a (se leyeron " +
        std::to_string(lector.Leidos()) + " de " + std::to_string(lector.Tamano()) + " bytes)");
  return Resultado::Bien;
}

// One file, with memory running out costing that file alone: what it held is
// freed on the way out, the message names it, and the files after it still
// get their turn.
Resultado AnalizaArchivoAparte(const std::string& nombre, const Opciones& op, std::FILE* out, std::FILE* err,
                               std::string& cabecera) {
  try {
    return AnalizaArchivo(nombre, op, out, err, cabecera);
  } catch (const std::bad_alloc&) {
    std::fflush(out);
    std::fprintf(err, "metrova-scan: %s: %s\n", NombreVisible(nombre).c_str(), RazonError(ENOMEM).c_str());
    return Resultado::Fallo;
  }
}

}  // namespace

std::string Uso() {
  return "Uso: metrova-scan [opciones] [ARCHIVO...]\n"
         "Analiza la m\xC3\xA9trica de cada verso (un verso por l\xC3\xADnea) de los archivos dados,\n"
         "o de la entrada est\xC3\xA1ndar cuando no se da ninguno o el archivo es \"-\".\n"
         "\n"
         "Opciones:\n"
         "  --sin-hiato-coma   quita las comas antes del an\xC3\xA1lisis: la sinalefa se forma\n"
         "                     tambi\xC3\xA9n entre comas\n"
         "  --acento N         acento principal en la s\xC3\xADlaba N (de 4 a 8; 0 ninguno;\n"
         "                     por omisi\xC3\xB3n 6)\n"
         "  --toggle N         tras el an\xC3\xA1lisis, fuerza o deshace la uni\xC3\xB3n en la s\xC3\xADlaba N\n"
         "                     de cada verso; se puede repetir\n"
         "  --ajustar          ajusta cada verso al metro del poema (cada archivo es un poema)\n"
         "                     con las uniones que un lector har\xC3\xAD"
         "a\n"
         "  --metro N          ajusta cada verso a N s\xC3\xADlabas en vez de al metro del poema\n"
         "  --poema            a\xC3\xB1"
         "ade la rima de cada verso, las estrofas y la forma del poema\n"
         "                     (con --ajustar, --metro o --poema cada archivo se lee entero)\n"
         "  --ritmo            a\xC3\xB1"
         "ade los acentos del verso como se oye: el patr\xC3\xB3n (--+--+---+-), las\n"
         "                     posiciones acentuadas (3-6-10) y el nombre del ritmo\n"
         "  --format FORMATO   text (tabla), tsv, json o tei (un documento TEI por archivo);\n"
         "                     por omisi\xC3\xB3n text\n"
         "  --entrada TIPO     texto (un verso por l\xC3\xADnea) o tei (cada <l> un verso, cada <lg>\n"
         "                     una estrofa); por omisi\xC3\xB3n tei si la ra\xC3\xADz del archivo es TEI\n"
         "  --help             muestra esta ayuda\n"
         "  --version          muestra la versi\xC3\xB3n\n";
}

CResultado ParseArgs(const std::vector<std::string>& args, Opciones& op, Orden& orden) {
  orden = Orden::Analizar;
  bool bSoloArchivos = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (bSoloArchivos || arg == "-" || arg.empty() || arg[0] != '-') {
      op.archivos.push_back(arg);
      continue;
    }
    if (arg == "--") {
      bSoloArchivos = true;
      continue;
    }
    std::string valor;
    bool bTieneValor = false;
    const size_t igual = arg.find('=');
    if (arg.rfind("--", 0) == 0 && igual != std::string::npos) {
      valor = arg.substr(igual + 1);
      arg = arg.substr(0, igual);
      bTieneValor = true;
    }
    auto siguiente = [&]() -> bool {
      if (bTieneValor) return true;
      if (i + 1 >= args.size()) return false;
      valor = args[++i];
      return true;
    };
    int n = 0;
    if (arg == "--help" || arg == "-h") {
      orden = Orden::Ayuda;
      return CResultado::Bien();
    } else if (arg == "--version") {
      orden = Orden::Version;
      return CResultado::Bien();
    } else if (arg == "--sin-hiato-coma" && !bTieneValor) {
      op.bIgnoreComas = true;
    } else if (arg == "--acento") {
      std::optional<int> acento;
      if (siguiente() && ParseEntero(valor, 0, n)) acento = AcentoDeSilaba(n);
      if (!acento)
        return CResultado::Falla("--acento admite 0 (ninguno) o una s\xC3\xADlaba de " +
                                 std::to_string(kSilabaAcentoMin) + " a " + std::to_string(kSilabaAcentoMax));
      op.nAcento = *acento;
    } else if (arg == "--toggle") {
      if (!siguiente() || !ParseEntero(valor, 1, n))
        return CResultado::Falla("--toggle necesita un n\xC3\xBAmero de s\xC3\xADlaba (1 es la primera)");
      op.toggles.push_back(n - 1);
    } else if (arg == "--ajustar" && !bTieneValor) {
      op.bAjustar = true;
    } else if (arg == "--poema" && !bTieneValor) {
      op.bPoema = true;
    } else if (arg == "--ritmo" && !bTieneValor) {
      op.bRitmo = true;
    } else if (arg == "--metro") {
      if (!siguiente() || !ParseEntero(valor, 1, n) || n > 40)
        return CResultado::Falla("--metro necesita un n\xC3\xBAmero de s\xC3\xADlabas entre 1 y 40");
      op.nMetro = n;
    } else if (arg == "--format") {
      if (!siguiente() || (valor != "text" && valor != "tsv" && valor != "json" && valor != "tei"))
        return CResultado::Falla("--format necesita text, tsv, json o tei");
      op.formato = valor == "text"  ? Formato::Texto
                   : valor == "tsv" ? Formato::Tsv
                   : valor == "tei" ? Formato::Tei
                                    : Formato::Json;
    } else if (arg == "--entrada") {
      if (!siguiente() || (valor != "texto" && valor != "tei"))
        return CResultado::Falla("--entrada necesita texto o tei");
      op.entrada = valor == "tei" ? Entrada::Tei : Entrada::Texto;
    } else
      return CResultado::Falla("opci\xC3\xB3n desconocida: " + args[i]);
  }
  if (!op.toggles.empty() && (op.bAjustar || op.nMetro > 0))
    return CResultado::Falla("--toggle no se combina con --ajustar ni con --metro, que eligen sus propias uniones");
  if (op.archivos.empty()) op.archivos.push_back("-");
  return CResultado::Bien();
}

void AnalizaVerso(CAlgoritMetrova& a, const std::string& verso, const Opciones& op) {
  a.ProcessVerso(verso, op.bIgnoreComas, op.nAcento);
  for (int n : op.toggles)
    if (n < a.m_arrSilaba.GetSize()) a.ToggleSilaba(a.m_arrSilaba[n]);
}

std::string Cabecera(Formato formato, bool bRima, bool bRitmo) {
  switch (formato) {
    case Formato::Texto: {
      const std::string cuentas[7] = {"S\xC3\xADl.",   "Pal.",        "Sinal.",     "Di\xC3\xA9r.",
                                      "Sin\xC3\xA9r.", "M\xC3\xADn.", "M\xC3\xA1x."};
      const std::string rima = "Rima", ritmo = "Ritmo";
      return Fila("N\xC2\xBA", cuentas, "S\xC3\xADlabas", bRima ? &rima : nullptr, bRitmo ? &ritmo : nullptr);
    }
    case Formato::Tsv:
      return std::string("verso\tsilabas\ttotal\tpalabras\tsinalefas\tdieresis\tsineresis\tmin\tmax") +
             (bRima ? "\trima" : "") + (bRitmo ? "\tritmo\n" : "\n");
    case Formato::Json:
    case Formato::Tei: break;
  }
  return std::string();
}

std::string FormatTexto(const CAlgoritMetrova& a, bool bColor, const CVersoLeido* extra) {
  if (a.m_nTotal == 0) return "\n";
  std::string silabas;
  if (!bColor) {
    // Without colour the whole line is converted at once: the steps below
    // go byte by byte, so this gives the same text.
    for (const CSilaba* s : a.m_arrSilaba) {
      if (!silabas.empty()) silabas += '/';
      const size_t desde = silabas.size();
      silabas += s->m_strTexto;
      if (s->IsAcentuada())
        std::transform(silabas.begin() + static_cast<long>(desde), silabas.end(),
                       silabas.begin() + static_cast<long>(desde), Mayuscula);
    }
    silabas = Cp1252ToUtf8(SinControles(std::move(silabas)));
  } else {
    for (const CSilaba* s : a.m_arrSilaba) {
      if (!silabas.empty()) silabas += '/';
      // Stressed syllables in capitals; in colour also bold, with the grid's
      // red for synalephas and green for dieresis and syneresis.
      std::string t = s->m_strTexto;
      if (s->IsAcentuada()) std::transform(t.begin(), t.end(), t.begin(), Mayuscula);
      const Union u = UnionDe(s->m_strTexto);
      std::string color = s->IsAcentuada() ? "1;" : "";
      color += HaySinalefa(u) ? "31" : HayVocales(u) ? "32" : s->IsAcentuada() ? "96" : "";
      if (color == "1;") color = "1";
      if (!color.empty()) silabas += "\x1b[" + color + "m";
      silabas += Cp1252ToUtf8(SinControles(t));
      if (!color.empty()) silabas += "\x1b[0m";
    }
  }
  const std::string cuentas[7] = {TextoCuenta(a.m_nTotal, a.m_nFinal), TextoValor(a.m_nPalabras),
                                  TextoValor(a.m_nSinalefas),          TextoValor(a.m_nDieresis),
                                  TextoValor(a.m_nSineresis),          TextoCuenta(a.m_nMin, a.m_nFinal),
                                  TextoCuenta(a.m_nMax, a.m_nFinal)};
  // The number column is the caller's.
  const std::string hueco(1, kHuecoRima);
  const std::string* rima = extra == nullptr || !extra->bRima ? nullptr : extra->bHuecoRima ? &hueco : &extra->rima;
  std::string posiciones;
  if (extra != nullptr && extra->pRitmo != nullptr) posiciones = Cp1252ToUtf8(extra->pRitmo->Posiciones());
  const std::string* ritmo = extra != nullptr && extra->pRitmo != nullptr ? &posiciones : nullptr;
  std::string fila = Fila("", cuentas, silabas, rima, ritmo);
  fila.erase(0, kAnchoNumero);
  return fila;
}

void RellenaHuecoRima(std::string& linea, Formato formato, const CVersoLeido& extra) {
  const size_t p = linea.find(kHuecoRima);
  if (p == std::string::npos) return;
  switch (formato) {
    case Formato::Texto: {
      // The mark stands right-aligned in the column, as the letters will.
      const size_t desde = p + 1 - std::min(p + 1, kAnchoRima);
      linea.replace(desde, p + 1 - desde, Pad(extra.rima, kAnchoRima, true));
      break;
    }
    case Formato::Tsv: linea.replace(p, 1, extra.rima); break;
    case Formato::Json: {
      std::string campos;
      AppendJsonTexto(campos, "rima", extra.rima);
      AppendJsonTexto(campos, "tipo_rima", extra.tipoRima);
      AppendJsonCampo(campos, "estrofa", extra.nEstrofa);
      linea.replace(p, 1, campos);
      break;
    }
    case Formato::Tei: break;
  }
}

std::string FormatTsv(const CAlgoritMetrova& a, const CVersoLeido* extra) {
  std::string verso = a.m_strVerso;
  std::replace(verso.begin(), verso.end(), '\t', ' ');
  std::string silabas;
  for (const CSilaba* s : a.m_arrSilaba) {
    if (!silabas.empty()) silabas += '/';
    silabas += s->m_strTexto;
  }
  std::string out = Cp1252ToUtf8(SinControles(std::move(verso)));
  out += '\t';
  out += Cp1252ToUtf8(SinControles(std::move(silabas)));
  for (const std::string& c : {TextoCuenta(a.m_nTotal, a.m_nFinal), TextoValor(a.m_nPalabras),
                               TextoValor(a.m_nSinalefas), TextoValor(a.m_nDieresis), TextoValor(a.m_nSineresis),
                               TextoCuenta(a.m_nMin, a.m_nFinal), TextoCuenta(a.m_nMax, a.m_nFinal)}) {
    out += '\t';
    out += c;
  }
  if (extra != nullptr && extra->bRima) out += '\t' + (extra->bHuecoRima ? std::string(1, kHuecoRima) : extra->rima);
  if (extra != nullptr && extra->pRitmo != nullptr) out += '\t' + extra->pRitmo->strPatron;
  out += '\n';
  return out;
}

std::string FormatJson(const CAlgoritMetrova& a, const CVersoLeido* extra) {
  std::string out;
  AppendJson(out, a, extra);
  return out;
}

void AppendJson(std::string& out, const CAlgoritMetrova& a, const CVersoLeido* extra) {
  out += "{\"verso\":";
  AppendJsonString(out, a.m_strVerso);
  out += ",\"marcado\":";
  AppendJsonString(out, a.m_strMarcado);
  out += ",\"silabas\":[";
  for (int i = 0; i < a.m_arrSilaba.GetSize(); ++i) {
    const CSilaba* s = a.m_arrSilaba[i];
    out += i == 0 ? "{\"texto\":" : ",{\"texto\":";
    AppendJsonString(out, s->m_strTexto);
    out += s->IsAcentuada() ? ",\"acentuada\":true}" : ",\"acentuada\":false}";
  }
  out += ']';
  AppendJsonCampo(out, "total", a.m_nTotal);
  AppendJsonCampo(out, "final", a.m_nFinal);
  AppendJsonCampo(out, "palabras", a.m_nPalabras);
  AppendJsonCampo(out, "sinalefas", a.m_nSinalefas);
  AppendJsonCampo(out, "dieresis", a.m_nDieresis);
  AppendJsonCampo(out, "sineresis", a.m_nSineresis);
  AppendJsonCampo(out, "min", a.m_nMin);
  AppendJsonCampo(out, "max", a.m_nMax);
  if (extra != nullptr) AppendJsonPoema(out, *extra);
  out += "}\n";
}

namespace {

// The threads a file is read on: the cores, up to eight.
size_t NumeroDeHilos() { return std::max(1u, std::min(8u, std::thread::hardware_concurrency())); }

}  // namespace

std::string SinControles(std::string texto) {
  for (char& c : texto) {
    const unsigned char u = static_cast<unsigned char>(c);
    // C0 controls, DEL, and the five bytes Windows-1252 leaves to the C1 controls.
    if (u < 0x20 || u == 0x7F || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) c = '?';
  }
  return texto;
}

void CEscritorPoema::Escribe(const std::vector<std::string>& bloque) {
  constexpr size_t kMinimoParaHilos = 2048;
  constexpr size_t kBytesParaHilos = 1 << 16;
  const size_t nHilos = NumeroDeHilos();
  const size_t n = bloque.size();
  size_t bytes = 0;
  for (const std::string& l : bloque) bytes += l.size();
  CSalidas salida(n);
  std::vector<char> numerada(n, 0);
  std::atomic<bool> sinMemoria = false;
  if (nHilos == 1 || n < 2 || (n < kMinimoParaHilos && bytes < kBytesParaHilos)) {
    AnalizaTramo(bloque, 0, n, m_op, salida, numerada, sinMemoria);
  } else {
    // The calling thread takes the first share. When the system refuses a
    // thread, it takes that share and all after it as well: fewer threads,
    // the same output.
    const size_t nUsados = std::min(nHilos, n);
    auto tramo = [&](size_t desde, size_t hasta) {
      AnalizaTramo(bloque, desde, hasta, m_op, salida, numerada, sinMemoria);
    };
    CHilos hilos;
    size_t h = 1;
    while (h < nUsados && hilos.Lanza([&tramo, n, h, nUsados] { tramo(n * h / nUsados, n * (h + 1) / nUsados); })) ++h;
    tramo(0, n / nUsados);
    if (h < nUsados) tramo(n * h / nUsados, n);
    hilos.Espera();
  }
  if (sinMemoria) throw std::bad_alloc();
  Vuelca(salida, numerada);
}

void CEscritorPoema::Vuelca(const CSalidas& salida, const std::vector<char>& numerada,
                            const std::vector<std::string>* estrofas) {
  for (size_t i = 0; i < salida.size(); ++i) {
    const std::string_view linea = salida[i];
    if (m_pTei != nullptr) {
      const std::string* estrofa = estrofas != nullptr && !(*estrofas)[i].empty() ? &(*estrofas)[i] : nullptr;
      m_pTei->Verso(std::string(linea), estrofa);
      continue;
    }
    // Only verses with syllables are numbered, as in the grid.
    if (m_op.formato == Formato::Texto) {
      const std::string num = numerada[i] ? std::to_string(++m_nNumero) : std::string();
      if (numerada[i] || linea != "\n") std::fputs(Pad(num, kAnchoNumero, true).c_str(), m_out);
    }
    std::fwrite(linea.data(), 1, linea.size(), m_out);
  }
}

void EscribePoema(const std::vector<std::string>& lineas, const Opciones& op, std::FILE* out) {
  CEscritorPoema escritor(op, out);
  std::vector<std::string> bloque;
  for (size_t inicio = 0; inicio < lineas.size(); inicio += kBloque) {
    const size_t fin = std::min(lineas.size(), inicio + kBloque);
    bloque.assign(lineas.begin() + static_cast<long>(inicio), lineas.begin() + static_cast<long>(fin));
    escritor.Escribe(bloque);
  }
}

namespace {

// The poem's summary object of the JSON output.
std::string JsonPoema(const std::string& archivo, const CLecturaPoema& l) {
  std::string out = "{\"poema\":{\"archivo\":";
  // The file name as it is, not squeezed through Windows-1252.
  AppendJsonUtf8(out, NombreUtf8(archivo));
  AppendJsonTexto(out, "forma", l.esquema.forma);
  out += ",\"metros\":[";
  for (size_t i = 0; i < l.metros.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(l.metros[i]);
  }
  out += ']';
  AppendJsonTexto(out, "esquema", l.esquema.esquema);
  AppendJsonTexto(out, "rima", NombreTipoRima(l.esquema.rima));
  // A romance's assonance, one per run: "á-a".
  if (!l.esquema.tiradas.empty()) {
    out += ",\"asonancias\":[";
    for (size_t i = 0; i < l.esquema.tiradas.size(); ++i) {
      if (i > 0) out += ',';
      AppendJsonString(out, l.esquema.tiradas[i].asonancia);
    }
    out += ']';
  }
  AppendJsonTexto(out, "terminaciones", l.acentos);
  out += ",\"estrofas\":[";
  for (size_t i = 0; i < l.esquema.estrofas.size(); ++i) {
    const CEstrofa& e = l.esquema.estrofas[i];
    out += i > 0 ? ",{" : "{";
    out += "\"primero\":" + std::to_string(e.nPrimero + 1);
    AppendJsonCampo(out, "ultimo", e.nUltimo + 1);
    AppendJsonTexto(out, "forma", e.forma);
    AppendJsonTexto(out, "esquema", e.esquema);
    out += '}';
  }
  return out + "]}}\n";
}

}  // namespace

namespace {

// Line i's rhyme as the poem's reading gives it.
CVersoLeido ExtraDeRima(const CLecturaPoema& l, size_t i) {
  CVersoLeido extra;
  extra.bRima = true;
  extra.rima = l.letras.letras[i];
  extra.tipoRima = NombreTipoVerso(l.letras, i);
  extra.nEstrofa = l.esquema.estrofaDe[i] + 1;
  return extra;
}

bool MismoAjuste(const CAjuste& x, const CAjuste& y) {
  return x.nMetro == y.nMetro && x.bAjustado == y.bAjustado && x.bAjustable == y.bAjustable &&
         x.nLicencias == y.nLicencias && x.nCesura == y.nCesura && x.toggles == y.toggles;
}

}  // namespace

void EscribePoemaEntero(const std::vector<std::string>& lineas, const std::string& archivo, const Opciones& op,
                        std::FILE* out, CDocumentoTei* tei) {
  const COpcionesAnalisis opciones{op.bIgnoreComas, op.nAcento};
  const bool bAjuste = op.bAjustar || op.nMetro > 0;
  const size_t n = lineas.size();
  CSalidas salida(n);
  std::vector<char> numerada(n, 0);
  std::vector<std::string> estrofas;  // TEI: the <lg> each line opens
  if (tei != nullptr && op.bPoema) estrofas.resize(n);
  CLecturaPoema l;
  // Line i read as `a`, fitted as `aj` when fitted, into its output.
  auto formatea = [&](size_t i, const CAlgoritMetrova& a, const CAjuste* aj, bool bHueco = false) {
    CVersoLeido extra;
    extra.bHuecoRima = bHueco;
    extra.pAjuste = aj;
    CRitmo ritmo;
    if (op.bRitmo) {
      ritmo = aj != nullptr ? LeeRitmo(a, aj->nMetro, aj->nCesura) : LeeRitmo(a);
      extra.pRitmo = &ritmo;
    }
    if (op.bPoema) {
      extra.bRima = true;
      // The poem's reading is not made yet while a verse is read.
      if (!bHueco) {
        const CVersoLeido rima = ExtraDeRima(l, i);
        extra.rima = rima.rima;
        extra.tipoRima = rima.tipoRima;
        extra.nEstrofa = rima.nEstrofa;
        const int e = l.esquema.estrofaDe[i];
        if (!estrofas.empty() && e >= 0 && (i == 0 || l.esquema.estrofaDe[i - 1] != e))
          estrofas[i] = AtributosEstrofa(l.esquema.estrofas[e].forma, l.esquema.estrofas[e].esquema);
      }
    }
    numerada[i] = a.m_nTotal != 0;
    Formatea(salida, i, a, op, &extra);
  };

  // Most verses of a poem are read as they stand. Their output is written
  // from the analysis the poem's reading makes of them anyway, as though
  // none were fitted, and again from the fitted reading the search leaves
  // for the verses it fitted; it is made below only for a verse whose
  // fitting changed after that. The rhyme letters come after every verse is
  // read: with them, every line is written at the end.
  CRepartoPoema reparto;
  reparto.nHilos = NumeroDeHilos();
  std::vector<CAjuste> propios;
  // With the poem's reading too, each verse is written as it is read, with
  // its rhyme's place marked (the letters come last), so that no verse is
  // analysed twice. Toggles asked for on the command line change what the
  // reading saw, and TEI opens its stanzas around the lines: those verses
  // are written at the end.
  std::vector<char> conHueco;
  if (op.bPoema && op.toggles.empty() && op.formato != Formato::Tei) {
    propios.resize(n);
    conHueco.assign(n, 0);
    reparto.alLeer = [&](size_t i, const CAlgoritMetrova& a) {
      if (a.m_nTotal == 0) return;  // an empty line costs nothing to write again
      propios[i].nMetro = CuentaMetrica(a);
      formatea(i, a, bAjuste ? &propios[i] : nullptr, true);
      conHueco[i] = 1;
    };
    if (bAjuste)
      reparto.alAjustar = [&](size_t i, const CAlgoritMetrova& a, const CAjuste& aj) {
        propios[i] = aj;
        formatea(i, a, &propios[i], true);
        conHueco[i] = 1;
      };
  } else if (bAjuste && !op.bPoema) {
    propios.resize(n);
    reparto.alLeer = [&](size_t i, const CAlgoritMetrova& a) {
      propios[i].nMetro = CuentaMetrica(a);
      formatea(i, a, &propios[i]);
    };
    reparto.alAjustar = [&](size_t i, const CAlgoritMetrova& a, const CAjuste& aj) {
      propios[i] = aj;
      formatea(i, a, &propios[i]);
    };
  }
  l = LeePoema(lineas, opciones, bAjuste, op.nMetro, op.bPoema, reparto);
  ParaTramos(n, reparto.nHilos, 256, [&](size_t desde, size_t hasta) {
    CAlgoritMetrova a;
    for (size_t i = desde; i < hasta; ++i) {
      if (!conHueco.empty()) {
        if (conHueco[i] && (!bAjuste || MismoAjuste(propios[i], l.ajustes[i]))) {
          thread_local std::string linea;
          linea.assign(salida[i]);
          RellenaHuecoRima(linea, op.formato, ExtraDeRima(l, i));
          salida.Pon(i, linea);
          continue;
        }
      } else if (!propios.empty() && MismoAjuste(propios[i], l.ajustes[i])) {
        continue;
      }
      if (bAjuste)
        ApplyAjuste(a, lineas[i], opciones, l.ajustes[i]);
      else
        AnalizaVerso(a, lineas[i], op);
      formatea(i, a, bAjuste ? &l.ajustes[i] : nullptr);
    }
  });
  CEscritorPoema(op, out, tei).Vuelca(salida, numerada, estrofas.empty() ? nullptr : &estrofas);
  if (!op.bPoema) return;
  const std::string resumen = ResumenDeLectura(l);
  switch (op.formato) {
    case Formato::Texto: std::fprintf(out, "\n%s\n", Cp1252ToUtf8(resumen).c_str()); break;
    case Formato::Tsv: std::fprintf(out, "# %s\n", Cp1252ToUtf8(resumen).c_str()); break;
    case Formato::Json: std::fputs(JsonPoema(archivo, l).c_str(), out); break;
    case Formato::Tei: break;  // the stanzas' <lg> carry their forms and schemes
  }
}

int Main(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, bool bTerminal) {
  Opciones op;
  Orden orden;
  if (const CResultado leidas = ParseArgs(args, op, orden); !leidas) {
    std::fprintf(err, "metrova-scan: %s\n\n%s", leidas.GetRazon().c_str(), Uso().c_str());
    return 2;
  }
  switch (orden) {
    case Orden::Ayuda: std::fputs(Uso().c_str(), out); return Escrito(out, err) ? 0 : 1;
    case Orden::Version: std::fputs("metrova-scan " METROVA_VERSION "\n", out); return Escrito(out, err) ? 0 : 1;
    case Orden::Analizar: break;
  }
  const char* noColor = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  op.bColor = bTerminal && op.formato == Formato::Texto && noColor == nullptr &&
              !(term != nullptr && std::strcmp(term, "dumb") == 0);

  int estado = 0;
  try {
    std::string cabecera = Cabecera(op.formato, op.bPoema, op.bRitmo);
    if (op.formato == Formato::Tei) cabecera += AbreSalidaTei(op.archivos.size());
    for (const std::string& nombre : op.archivos) {
      switch (AnalizaArchivoAparte(nombre, op, out, err, cabecera)) {
        case Resultado::Bien: break;
        case Resultado::Fallo: estado = 1; break;
        case Resultado::SalidaRota: return 1;
      }
    }
    // Closed only where it was opened: nothing at all when no input was read.
    if (op.formato == Formato::Tei && cabecera.empty()) std::fputs(CierraSalidaTei(op.archivos.size()).c_str(), out);
  } catch (const std::bad_alloc&) {
    // What was analysed before is already written.
    std::fflush(out);
    std::fprintf(err, "metrova-scan: %s\n", RazonError(ENOMEM).c_str());
    return 1;
  }
  return Escrito(out, err) ? estado : 1;
}

}  // namespace metrova::scan
