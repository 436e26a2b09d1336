// The Python module `metrova`: the engine of metrova-scan for notebooks and
// scripts. Each call returns what the scanner's JSON output gives, as dicts
// with the same keys:
//
//   metrova.escande(verso, ajustar=False, sin_hiato_coma=False, acento=6, ritmo=False)
//   metrova.escande_lista(versos, ajustar=False, sin_hiato_coma=False, acento=6, hilos=0, ritmo=False)
//   metrova.poema(texto, ajustar=False, metro=0, sin_hiato_coma=False, acento=6, ritmo=False)
//
// escande_lista is escande over many verses: the verses are analysed with
// the interpreter's lock released, on several threads (the analysis objects
// share nothing), and the dicts are made afterwards, in the list's order.
#include <Python.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/AlgoritMetrova.h"
#include "engine/LecturaPoema.h"
#include "engine/Metro.h"
#include "engine/Ritmo.h"
#include "platform/Encoding.h"

namespace py = pybind11;

namespace metrova::python {
namespace {

// One verse's analysis as plain values (UTF-8), made without the
// interpreter's lock and turned into a dict with it.
struct CVerso {
  std::string verso, marcado;
  std::vector<std::string> silabas;
  std::vector<char> acentuadas;
  int cuentas[8] = {};  // total, final, palabras, sinalefas, dieresis, sineresis, min, max
  bool bAjuste = false;
  CAjuste ajuste;
  bool bRima = false;  // with a poem's reading:
  std::string rima, tipoRima;
  int nEstrofa = 0;
  bool bRitmo = false;  // with ritmo=True: the stress pattern as heard
  CRitmo ritmo;
};

const char* const kCuentas[8] = {"total", "final", "palabras", "sinalefas", "dieresis", "sineresis", "min", "max"};

void Lee(const CAlgoritMetrova& a, CVerso& v) {
  v.verso = Cp1252ToUtf8(a.m_strVerso);
  v.marcado = Cp1252ToUtf8(a.m_strMarcado);
  const int n = a.m_arrSilaba.GetSize();
  v.silabas.resize(n);
  v.acentuadas.resize(n);
  for (int i = 0; i < n; ++i) {
    v.silabas[i] = Cp1252ToUtf8(a.m_arrSilaba[i]->m_strTexto);
    v.acentuadas[i] = a.m_arrSilaba[i]->IsAcentuada();
  }
  const int cuentas[8] = {a.m_nTotal,    a.m_nFinal,     a.m_nPalabras, a.m_nSinalefas,
                          a.m_nDieresis, a.m_nSineresis, a.m_nMin,      a.m_nMax};
  std::copy(std::begin(cuentas), std::end(cuentas), v.cuentas);
}

// A Python string (any Unicode, so valid UTF-8) as the engine's text, read
// as the scanner reads a line: composed (NFC), then Windows-1252, characters
// it cannot hold as "?". As in files, the text ends at a NUL.
std::string Texto(const std::string& utf8) { return DecodeLine(std::string_view(utf8).substr(0, utf8.find('\0'))); }

// The main accent's syllable when the caller names none, as the program starts.
constexpr int kSilabaInicial = SilabaDeAcento(kAcentoInicial);

COpcionesAnalisis Opciones(bool bSinHiatoComa, int nAcento) {
  const std::optional<int> acento = AcentoDeSilaba(nAcento);
  if (!acento) throw py::value_error("acento: 0 (ninguno) o una s\u00edlaba de 4 a 8");
  return COpcionesAnalisis{bSinHiatoComa, *acento};
}

// The rhythm of `a`, in the metre it was fitted to when it was fitted, as
// metrova-scan --ritmo reads it.
void LeeRitmoDe(const CAlgoritMetrova& a, CVerso& v) {
  v.bRitmo = true;
  v.ritmo = v.bAjuste ? LeeRitmo(a, v.ajuste.nMetro, v.ajuste.nCesura) : LeeRitmo(a);
}

// One verse on its own, as the scanner reads a file of one line.
void Escande(const std::string& verso, const COpcionesAnalisis& op, bool bAjustar, bool bRitmo, CVerso& v) {
  CAlgoritMetrova a;
  if (bAjustar) {
    const CLecturaPoema l = LeePoema({verso}, op, true, 0, false);
    ApplyAjuste(a, verso, op, l.ajustes[0]);
    v.bAjuste = true;
    v.ajuste = l.ajustes[0];
  } else {
    a.ProcessVerso(verso, op.bIgnoreComas, op.nAcento);
  }
  Lee(a, v);
  if (bRitmo) LeeRitmoDe(a, v);
}

// --- dicts, made with the interpreter's lock held ---
//
// A batch makes hundreds of thousands of small dicts, so they are made with
// the C API and keys made once, not through pybind11's item proxies.

// A reference owned here, released on every path.
struct CRef {
  PyObject* p;
  explicit CRef(PyObject* o) : p(o) {
    if (p == nullptr) throw py::error_already_set();
  }
  ~CRef() { Py_XDECREF(p); }
  CRef(const CRef&) = delete;
  CRef& operator=(const CRef&) = delete;
  PyObject* Suelta() {
    PyObject* o = p;
    p = nullptr;
    return o;
  }
};

struct CClaves {
  PyObject *verso, *marcado, *silabas, *texto, *acentuada;
  PyObject* cuentas[8];
  PyObject *metro, *nombreMetro, *ajustado, *toggles, *rima, *tipoRima, *estrofa;
  PyObject *ritmo, *acentos, *tipoRitmo;
};

PyObject* Clave(const char* s) { return PyUnicode_InternFromString(s); }

// Made once, kept as long as the interpreter.
const CClaves& Claves() {
  static const CClaves claves = [] {
    CClaves k{Clave("verso"),     Clave("marcado"),      Clave("silabas"),
              Clave("texto"),     Clave("acentuada"),    {},
              Clave("metro"),     Clave("nombre_metro"), Clave("ajustado"),
              Clave("toggles"),   Clave("rima"),         Clave("tipo_rima"),
              Clave("estrofa"),   Clave("ritmo"),        Clave("acentos"),
              Clave("tipo_ritmo")};
    for (int i = 0; i < 8; ++i) k.cuentas[i] = Clave(kCuentas[i]);
    return k;
  }();
  return claves;
}

PyObject* Cadena(const std::string& utf8) {
  return PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "replace");
}

// Sets d[clave] to a new reference, which it takes.
void Pon(PyObject* d, PyObject* clave, PyObject* valor) {
  CRef v(valor);
  if (PyDict_SetItem(d, clave, v.p) != 0) throw py::error_already_set();
}

// The syllables' texts repeat a great deal ("la", "de", "con"): within one
// call each text is made once and shared, as Python shares equal strings it
// interns. Holds its references until the call ends.
class CTextos {
 public:
  CTextos() = default;
  CTextos(const CTextos&) = delete;
  CTextos& operator=(const CTextos&) = delete;
  ~CTextos() {
    for (auto& [texto, objeto] : m_hechos) Py_DECREF(objeto);
  }
  // A new reference to the string of this text.
  PyObject* Da(const std::string& utf8) {
    auto [it, nuevo] = m_hechos.try_emplace(utf8, nullptr);
    if (nuevo) {
      it->second = Cadena(utf8);
      if (it->second == nullptr) {
        m_hechos.erase(it);
        throw py::error_already_set();
      }
    }
    Py_INCREF(it->second);
    return it->second;
  }

 private:
  std::unordered_map<std::string, PyObject*> m_hechos;
};

// While a call makes its dicts the cycle collector is kept off: they hold
// only strings, numbers and lists of such dicts, so there is no cycle to
// find, and a batch would otherwise start it thousands of times.
class CSinRecolector {
 public:
  CSinRecolector() : m_bEstaba(PyGC_Disable() != 0) {}
  ~CSinRecolector() {
    if (m_bEstaba) PyGC_Enable();
  }
  CSinRecolector(const CSinRecolector&) = delete;
  CSinRecolector& operator=(const CSinRecolector&) = delete;

 private:
  bool m_bEstaba;
};

py::object Dict(const CVerso& v, CTextos& textos) {
  const CClaves& k = Claves();
  CRef d(PyDict_New());
  Pon(d.p, k.verso, Cadena(v.verso));
  Pon(d.p, k.marcado, Cadena(v.marcado));
  CRef silabas(PyList_New(static_cast<Py_ssize_t>(v.silabas.size())));
  for (size_t i = 0; i < v.silabas.size(); ++i) {
    CRef s(PyDict_New());
    Pon(s.p, k.texto, textos.Da(v.silabas[i]));
    Pon(s.p, k.acentuada, PyBool_FromLong(v.acentuadas[i]));
    PyList_SET_ITEM(silabas.p, static_cast<Py_ssize_t>(i), s.Suelta());
  }
  Pon(d.p, k.silabas, silabas.Suelta());
  for (int i = 0; i < 8; ++i) Pon(d.p, k.cuentas[i], PyLong_FromLong(v.cuentas[i]));
  if (v.bAjuste) {
    Pon(d.p, k.metro, PyLong_FromLong(v.ajuste.nMetro));
    Pon(d.p, k.nombreMetro, Cadena(Cp1252ToUtf8(NombreMetro(v.ajuste.nMetro))));
    Pon(d.p, k.ajustado, PyBool_FromLong(v.ajuste.bAjustado));
    CRef toggles(PyList_New(static_cast<Py_ssize_t>(v.ajuste.toggles.size())));
    for (size_t i = 0; i < v.ajuste.toggles.size(); ++i)  // 1-based, as --toggle takes them
      PyList_SET_ITEM(toggles.p, static_cast<Py_ssize_t>(i), CRef(PyLong_FromLong(v.ajuste.toggles[i] + 1)).Suelta());
    Pon(d.p, k.toggles, toggles.Suelta());
  }
  if (v.bRima) {
    Pon(d.p, k.rima, Cadena(v.rima));
    Pon(d.p, k.tipoRima, Cadena(v.tipoRima));
    Pon(d.p, k.estrofa, PyLong_FromLong(v.nEstrofa));
  }
  if (v.bRitmo) {
    Pon(d.p, k.ritmo, Cadena(v.ritmo.strPatron));
    CRef acentos(PyList_New(static_cast<Py_ssize_t>(v.ritmo.acentos.size())));
    for (size_t i = 0; i < v.ritmo.acentos.size(); ++i)
      PyList_SET_ITEM(acentos.p, static_cast<Py_ssize_t>(i), CRef(PyLong_FromLong(v.ritmo.acentos[i])).Suelta());
    Pon(d.p, k.acentos, acentos.Suelta());
    Pon(d.p, k.tipoRitmo, Cadena(Cp1252ToUtf8(v.ritmo.strTipo)));
  }
  return py::reinterpret_steal<py::object>(d.Suelta());
}

py::str Texto8(const std::string& utf8) { return py::reinterpret_steal<py::str>(CRef(Cadena(utf8)).Suelta()); }

// --- the calls ---

py::object EscandeVerso(const std::string& verso, bool ajustar, bool sinHiatoComa, int acento, bool ritmo) {
  const COpcionesAnalisis op = Opciones(sinHiatoComa, acento);
  const std::string texto = Texto(verso);
  CVerso v;
  {
    py::gil_scoped_release libre;
    Escande(texto, op, ajustar, ritmo, v);
  }
  CTextos textos;
  return Dict(v, textos);
}

py::list EscandeLista(const std::vector<std::string>& versos, bool ajustar, bool sinHiatoComa, int acento, int hilos,
                      bool ritmo) {
  const COpcionesAnalisis op = Opciones(sinHiatoComa, acento);
  if (hilos < 0) throw py::value_error("hilos: 0 para tantos como n\u00facleos, o cu\u00e1ntos");
  const size_t n = versos.size();
  std::vector<CVerso> hechos(n);
  {
    py::gil_scoped_release libre;
    size_t nHilos = hilos > 0 ? static_cast<size_t>(hilos) : std::max(1u, std::thread::hardware_concurrency());
    nHilos = std::min({nHilos, size_t{64}, std::max<size_t>(1, n / 64)});
    std::atomic<bool> sinMemoria = false;
    auto tramo = [&](size_t desde, size_t hasta) {
      try {
        for (size_t i = desde; i < hasta && !sinMemoria; ++i) Escande(Texto(versos[i]), op, ajustar, ritmo, hechos[i]);
      } catch (const std::bad_alloc&) {
        sinMemoria = true;
      }
    };
    if (nHilos == 1) {
      tramo(0, n);
    } else {
      std::vector<std::thread> trabajo;
      for (size_t h = 0; h < nHilos; ++h) trabajo.emplace_back(tramo, n * h / nHilos, n * (h + 1) / nHilos);
      for (std::thread& t : trabajo) t.join();
    }
    if (sinMemoria) throw std::bad_alloc();
  }
  CSinRecolector sinRecolector;
  CTextos textos;
  py::list out(n);
  for (size_t i = 0; i < n; ++i) {
    PyList_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(i), Dict(hechos[i], textos).release().ptr());
    hechos[i] = CVerso();  // the strings go as their dict is made
  }
  return out;
}

// The lines of a poem's text; a final line end starts no line.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas = SplitLines(texto);
  for (std::string& l : lineas) l = Texto(l);
  return lineas;
}

py::dict Poema(const std::string& texto, bool ajustar, int metro, bool sinHiatoComa, int acento, bool ritmo) {
  const COpcionesAnalisis op = Opciones(sinHiatoComa, acento);
  if (metro < 0 || metro > 40) throw py::value_error("metro: de 1 a 40 s\u00edlabas, 0 para el del poema");
  const std::vector<std::string> lineas = Lineas(texto);
  const bool bAjuste = ajustar || metro > 0;
  std::vector<CVerso> versos(lineas.size());
  CLecturaPoema l;
  {
    py::gil_scoped_release libre;
    l = LeePoema(lineas, op, bAjuste, metro, true);
    CAlgoritMetrova a;
    for (size_t i = 0; i < lineas.size(); ++i) {
      if (bAjuste)
        ApplyAjuste(a, lineas[i], op, l.ajustes[i]);
      else
        a.ProcessVerso(lineas[i], op.bIgnoreComas, op.nAcento);
      CVerso& v = versos[i];
      Lee(a, v);
      v.bAjuste = bAjuste;
      if (bAjuste) v.ajuste = l.ajustes[i];
      v.bRima = true;
      v.rima = Cp1252ToUtf8(l.letras.letras[i]);
      v.tipoRima = NombreTipoVerso(l.letras, i);
      v.nEstrofa = l.esquema.estrofaDe[i] + 1;
      if (ritmo) LeeRitmoDe(a, v);
    }
  }
  CSinRecolector sinRecolector;
  CTextos textos;
  py::list lista;
  for (const CVerso& v : versos) lista.append(Dict(v, textos));
  py::dict resumen;
  resumen["forma"] = Texto8(Cp1252ToUtf8(l.esquema.forma));
  resumen["metros"] = py::cast(l.metros);
  resumen["esquema"] = Texto8(Cp1252ToUtf8(l.esquema.esquema));
  resumen["rima"] = py::str(NombreTipoRima(l.esquema.rima));
  // The fields metrova-scan --poema writes, in its order.
  if (!l.esquema.tiradas.empty()) {
    py::list asonancias;
    for (const auto& t : l.esquema.tiradas) asonancias.append(Texto8(Cp1252ToUtf8(t.asonancia)));
    resumen["asonancias"] = std::move(asonancias);
  }
  resumen["terminaciones"] = Texto8(Cp1252ToUtf8(l.acentos));
  py::list estrofas;
  for (const CEstrofa& e : l.esquema.estrofas) {
    py::dict de;
    de["primero"] = e.nPrimero + 1;
    de["ultimo"] = e.nUltimo + 1;
    de["forma"] = Texto8(Cp1252ToUtf8(e.forma));
    de["esquema"] = Texto8(Cp1252ToUtf8(e.esquema));
    estrofas.append(std::move(de));
  }
  resumen["estrofas"] = std::move(estrofas);
  py::dict out;
  out["versos"] = std::move(lista);
  out["poema"] = std::move(resumen);
  return out;
}

}  // namespace
}  // namespace metrova::python

PYBIND11_MODULE(metrova, m) {
  using namespace metrova::python;
  m.doc() = "An\u00e1lisis m\u00e9trico de versos en espa\u00f1ol: el motor de metrova-scan.";
  m.attr("__version__") = METROVA_VERSION;
  m.def("escande", &EscandeVerso, py::arg("verso"), py::kw_only(), py::arg("ajustar") = false,
        py::arg("sin_hiato_coma") = false, py::arg("acento") = kSilabaInicial, py::arg("ritmo") = false,
        "Analiza un verso: un dict con las claves de la salida JSON de metrova-scan (verso, marcado,\n"
        "silabas, total, final, palabras, sinalefas, dieresis, sineresis, min, max); con ajustar,\n"
        "tambi\u00e9n metro, nombre_metro, ajustado y toggles. acento: s\u00edlaba del acento principal\n"
        "(de 4 a 8, 0 ninguno). Con ritmo, tambi\u00e9n ritmo (el patr\u00f3n de acentos, \"--+--+---+-\"),\n"
        "acentos (sus posiciones) y tipo_ritmo, como metrova-scan --ritmo.");
  m.def("escande_lista", &EscandeLista, py::arg("versos"), py::kw_only(), py::arg("ajustar") = false,
        py::arg("sin_hiato_coma") = false, py::arg("acento") = kSilabaInicial, py::arg("hilos") = 0,
        py::arg("ritmo") = false,
        "escande sobre una lista de versos, en varios hilos y sin el cerrojo del int\u00e9rprete;\n"
        "la lista que devuelve sigue el orden de la de entrada. hilos: 0 para tantos como n\u00facleos.");
  m.def("poema", &Poema, py::arg("texto"), py::kw_only(), py::arg("ajustar") = false, py::arg("metro") = 0,
        py::arg("sin_hiato_coma") = false, py::arg("acento") = kSilabaInicial, py::arg("ritmo") = false,
        "Lee un poema entero (un verso por l\u00ednea, las estrofas separadas por l\u00edneas en blanco):\n"
        "{'versos': [un dict por l\u00ednea, con rima, tipo_rima y estrofa], 'poema': {forma, metros,\n"
        "esquema, rima, estrofas}}, como metrova-scan --poema --format json. ajustar ajusta cada\n"
        "verso al metro del poema; metro, a ese n\u00famero de s\u00edlabas.");
}
