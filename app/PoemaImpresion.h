// The program's print command and its PDF: the poem's table printed on
// landscape pages under the program's heading (platform/Impresion.h), laid
// out as the window that asks lays it out.
#pragma once

#include <string>

#include "app/PoemaImpreso.h"
#include "platform/GuardaArchivo.h"
#include "platform/Resultado.h"

class QString;
class QWidget;

// After the print dialog. A failure when nothing printed, with a reason
// unless the user cancelled. pArchivo, when given, receives the file the
// dialog chose to print into (empty for a printer), so that a failure can
// name it.
metrova::CResultado ImprimePoema(const CPoema& poema, const SDisposicionPoema& disposicion, QWidget* pParent,
                                 QString* pArchivo = nullptr);
// The same printout into a PDF file, without a dialog.
metrova::CResultado ImprimePoemaPdf(const CPoema& poema, const SDisposicionPoema& disposicion, const QString& strPath);
// The same by the system's file-name bytes; with pPreparado the PDF is left
// in its temporary file there, for the caller to put in place.
metrova::CResultado ImprimePoemaPdf(const CPoema& poema, const SDisposicionPoema& disposicion,
                                    const std::string& strRuta, metrova::CArchivoNuevo* pPreparado);
