// The poem's printout, through the print dialog or as a PDF file, alone or
// beside its workbook: drawn from the poem's table, as a window lays it out.
#include "app/PoemaImpresion.h"

#include <future>
#include <memory>
#include <system_error>
#include <utility>

#include "app/ExportaHoja.h"
#include "app/Poema.h"
#include "app/PoemaSalidas.h"
#include "platform/Impresion.h"
#include "platform/Hoja.h"

namespace {

// The poem's table and the print job over it, with the poem's margins.
struct CTrabajoPoema {
  CPoemaImpreso tabla;
  CImpresionTabla print;
  CTrabajoPoema(const CPoema& poema, const SDisposicionPoema& disposicion, QWidget* pParent = nullptr)
      : tabla(poema, disposicion), print(tabla, pParent) {
    SetPoemaPrintMargins(print);
  }
};

}  // namespace

metrova::CResultado ImprimePoema(const CPoema& poema, const SDisposicionPoema& disposicion, QWidget* pParent,
                                 QString* pArchivo) {
  CTrabajoPoema trabajo(poema, disposicion, pParent);
  metrova::CResultado impreso = trabajo.print.Print(DMORIENT_LANDSCAPE, kTituloImpresion, kDocumentoImpresion);
  if (pArchivo != nullptr) *pArchivo = trabajo.print.GetPrintFile();
  return impreso;
}

metrova::CResultado ImprimePoemaPdf(const CPoema& poema, const SDisposicionPoema& disposicion, const QString& strPath) {
  CTrabajoPoema trabajo(poema, disposicion);
  return trabajo.print.PrintToPdf(strPath, DMORIENT_LANDSCAPE, kTituloImpresion, kDocumentoImpresion);
}

metrova::CResultado ImprimePoemaPdf(const CPoema& poema, const SDisposicionPoema& disposicion,
                                    const std::string& strRuta, metrova::CArchivoNuevo* pPreparado) {
  CTrabajoPoema trabajo(poema, disposicion);
  return trabajo.print.PrintToPdfRuta(strRuta, pPreparado, DMORIENT_LANDSCAPE, kTituloImpresion, kDocumentoImpresion);
}

// The printout lays the poem out as a window would on a screen nHorzRes
// pixels wide.
metrova::CResultado CPoema::GuardaPdf(const std::string& strPath, int nHorzRes) const {
  return ImprimePoemaPdf(*this, DisposicionPoema(*this, nHorzRes), strPath, nullptr);
}

namespace {

// Runs f on a thread of its own, or, when the system gives no more threads
// (a limit on processes or on memory), later on the thread that asks for
// its result.
template <class F>
std::future<metrova::CResultado> EnOtroHilo(F f) {
  try {
    return std::async(std::launch::async, f);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, f);
  }
}

}  // namespace

CSalidasPoema CPoema::GuardaSalidas(const std::string& strPdf, const std::string& strXlsx, int nHorzRes) const {
  CSalidasPoema hechas;
  const bool bPdf = !strPdf.empty(), bHoja = !strXlsx.empty();
  // A poem longer than a sheet is turned away before it is laid out or
  // drawn: a great poem would take minutes and gigabytes to fail.
  if (bHoja && !metrova::CabeEnHoja(GetSize())) {
    hechas.hoja = metrova::CResultado::Falla(metrova::TextoNoCabeEnHoja());
    hechas.pdf = metrova::CResultado::Cancelado();
    return hechas;
  }
  const SDisposicionPoema disposicion = DisposicionPoema(*this, nHorzRes);
  if (!bHoja) {
    if (bPdf) hechas.pdf = ImprimePoemaPdf(*this, disposicion, strPdf, nullptr);
    return hechas;
  }

  // The workbook takes what it needs of the poem here, then is
  // made and written to its temporary file on a second thread while the PDF
  // is drawn to its own on this one: the thread owns what it was given and
  // touches nothing else. Both are put in place only once both are written.
  auto pFoto = std::make_shared<CPoemaHoja>();
  hechas.hoja = metrova::FotoHoja(*this, *pFoto, &hechas.nCeldasCortadas);
  if (!hechas.hoja) {
    hechas.pdf = metrova::CResultado::Cancelado();
    return hechas;
  }
  metrova::CArchivoNuevo archivoHoja, archivoPdf;  // each leaves nothing behind unless put in place
  std::future<metrova::CResultado> escrita = EnOtroHilo([pFoto, &archivoHoja, &strXlsx] {
    CHoja hoja;
    if (metrova::CResultado hecha = metrova::HojaDeFoto(std::move(*pFoto), hoja); !hecha) return hecha;
    return hoja.Prepara(archivoHoja, strXlsx);
  });
  pFoto.reset();
  if (bPdf) hechas.pdf = ImprimePoemaPdf(*this, disposicion, strPdf, &archivoPdf);
  if (!hechas.pdf) {
    hechas.hoja = metrova::CResultado::Cancelado();
    return hechas;  // the workbook's thread is waited for, its file removed
  }
  hechas.hoja = escrita.get();
  if (!hechas.hoja) {
    if (bPdf) hechas.pdf = metrova::CResultado::Cancelado();
    return hechas;
  }
  if (!bPdf) {
    hechas.hoja = CHoja::Coloca(archivoHoja);
    return hechas;
  }
  int nCual = 0;
  if (const metrova::CResultado colocados = metrova::ColocaJuntos(archivoPdf, archivoHoja, &nCual); !colocados) {
    metrova::CResultado& fallida = nCual == 0 ? hechas.pdf : hechas.hoja;
    metrova::CResultado& otra = nCual == 0 ? hechas.hoja : hechas.pdf;
    fallida = colocados;
    otra = metrova::CResultado::Cancelado();
  }
  return hechas;
}
