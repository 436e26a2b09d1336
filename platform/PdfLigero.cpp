#include "platform/PdfLigero.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTextItem>

#include "platform/PdfAnchos.h"
#include "platform/QtText.h"

namespace {

// Content streams count in 1/1200 inch whatever the device's resolution:
// whole numbers, fine enough for any printer.
constexpr double kUnidadesPorPulgada = 1200.0;
// zlib level of the page streams. Measured on a 513-page printout: level 1
// makes 13.3 MB in 1.8 s all told, level 6 10.0 MB in 2.5 s.
constexpr int kNivelZlib = 1;
constexpr QPaintEngine::Type kTipoMotor = static_cast<QPaintEngine::Type>(QPaintEngine::User + 12);

// Fixed objects; the pages' follow them.
constexpr int kObjCatalogo = 1;
constexpr int kObjPaginas = 2;
constexpr int kObjRecursos = 3;
constexpr int kObjInfo = 4;
constexpr int kPrimerObjLibre = 5;

void PonEntero(std::string& s, long long n) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  s.append(buf, r.ptr);
}

// v with at most nDecimales decimals, without trailing zeros.
void PonNumero(std::string& s, double v, int nDecimales = 2) {
  static constexpr long long kEscala[] = {1, 10, 100, 1000, 10000};
  const long long nEscala = kEscala[nDecimales];
  long long n = std::llround(v * static_cast<double>(nEscala));
  if (n < 0) {
    s += '-';
    n = -n;
  }
  PonEntero(s, n / nEscala);
  long long nFraccion = n % nEscala;
  if (nFraccion == 0) return;
  char buf[8];
  int nCifras = nDecimales;
  while (nFraccion % 10 == 0) {
    nFraccion /= 10;
    --nCifras;
  }
  for (int i = nCifras - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + nFraccion % 10);
    nFraccion /= 10;
  }
  s += '.';
  s.append(buf, static_cast<size_t>(nCifras));
}

// A text string of the file's information dictionary, any character kept:
// UTF-16BE with its byte-order mark, in hexadecimal.
std::string CadenaInfo(const QString& s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "<FEFF";
  for (const QChar c : s) {
    const unsigned u = c.unicode();
    for (int nShift = 12; nShift >= 0; nShift -= 4) out += kHex[(u >> nShift) & 0xF];
  }
  out += '>';
  return out;
}

// The standard font that stands in for a Qt font: its family's kind, bold
// from demibold up, italic for any slanted style.
int FuenteEstandar(const QFont& font) {
  const QString strFamilia = font.family().toLower();
  int nFamilia = 0;  // Helvetica
  if (font.fixedPitch() || strFamilia.contains(u"courier") || strFamilia.contains(u"mono"))
    nFamilia = 2;
  else if (strFamilia.contains(u"times") || strFamilia.contains(u"roman") ||
           (strFamilia.contains(u"serif") && !strFamilia.contains(u"sans")))
    nFamilia = 1;
  const bool bNegrita = font.weight() >= QFont::DemiBold;
  const bool bCursiva = font.style() != QFont::StyleNormal;
  return nFamilia * 4 + (bNegrita ? 1 : 0) + (bCursiva ? 2 : 0);
}

// The WinAnsiEncoding byte of each Windows-1252 byte: codes the encoding
// has no character for become "?".
unsigned char CodigoWinAnsi(unsigned char c) {
  if (c < 32 || c == 127) return '?';
  if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return '?';
  return c;
}

bool SoloEscala(const QTransform& t) { return t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0; }

}  // namespace

// --- The engine

class CMotorPdf : public QPaintEngine {
 public:
  CMotorPdf(const QPageLayout& layout, int nResolution);

  void SetTitulo(const QString& s) { m_strTitulo = s; }
  void SetCreador(const QString& s) { m_strCreador = s; }
  const std::string& GetDocumento() const { return m_strDocumento; }
  const QString& GetError() const { return m_strError; }
  bool NewPage();

  // QPaintEngine
  bool begin(QPaintDevice* pDevice) override;
  bool end() override;
  void updateState(const QPaintEngineState& state) override;
  void drawRects(const QRect* pRects, int nCount) override;
  void drawRects(const QRectF* pRects, int nCount) override;
  void drawPath(const QPainterPath& path) override;
  void drawPolygon(const QPointF* pPoints, int nCount, PolygonDrawMode mode) override;
  void drawPolygon(const QPoint* pPoints, int nCount, PolygonDrawMode mode) override;
  void drawPoints(const QPointF* pPoints, int nCount) override;
  void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override;
  void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& s) override;
  Type type() const override { return kTipoMotor; }

  void Fill(const QTransform& t, const QRectF& rc, QRgb cr, int nAlpha = 255);
  // The ascent of a Qt font: from a text's top to its baseline.
  double Ascent(const QFont& font) { return FuenteDe(font).dAscent; }
  // A line of text from its baseline's left end at ptBase.
  void Text(const QTransform& t, const QFont& font, const QString& text, const QPointF& ptBase, double dWidth, QRgb cr,
            const QRectF* pClip);

 private:
  void TextoConTabuladores(const QTransform& t, const QFont& font, const QString& text, const QPointF& ptBase,
                           double dWidth, QRgb cr, const QRectF* pClip);
  // A Qt font as drawn here: its standard font, size and ascent.
  struct Fuente {
    QFont font;
    int nEstandar;
    double dPixeles;
    double dAscent;
  };
  const Fuente& FuenteDe(const QFont& font);

  void Falla(const QString& strPorque);
  void EmpiezaPagina();
  void TerminaPagina();
  int NuevoObjeto();
  void EscribeObjeto(int nObj, const std::string& strCuerpo);
  // A page's stream is compressed on another thread while the next page
  // is drawn; its object is written when it is ready, or at the latest
  // when the next page ends.
  void ComprimePagina(int nObj, std::string strDatos);
  void EscribeComprimida();

  // Device pixels to content units, y up.
  long long X(double x) const { return std::llround(x * m_dUnidades); }
  long long Y(double y) const { return std::llround((m_dAltoDev - y) * m_dUnidades); }
  // Ends a text object left open.
  void CierraTexto() {
    if (!m_bEnTexto) return;
    m_strPagina += "ET\n";
    m_bEnTexto = false;
  }
  void Color(QRgb cr, int nAlpha);
  // What a "Q" undoes: the colour, alpha and text state written since "q".
  void OlvidaEstado();
  void AplicaRecorte();
  // A path in device pixels, filled with cr.
  void RellenaRuta(const QPainterPath& rutaDev, QRgb cr, int nAlpha);
  void PonRuta(const QPainterPath& rutaDev);
  // The painter's current path filled with its brush and stroked with its pen.
  void PintaRuta(const QPainterPath& ruta);
  bool PuedePintar(const QBrush& brush, const char* pszQue);
  int AlphaDe(const QColor& c) const {
    return static_cast<int>(std::lround(c.alpha() * std::clamp(m_dOpacidad, 0.0, 1.0)));
  }

  QPageLayout m_layout;
  int m_nResolution;
  double m_dUnidades;  // content units per device pixel
  double m_dAltoDev;   // the printable area's height in device pixels
  QString m_strTitulo, m_strCreador;

  // The painter's state.
  QTransform m_t;
  QPen m_pen;
  QBrush m_brush;
  double m_dOpacidad = 1.0;
  bool m_bRecorte = false;
  QPainterPath m_recorteDev;  // in device pixels
  bool m_bRecorteEscrito = false;

  // The page being written and what its stream holds now.
  std::string m_strPagina;
  bool m_bEnPagina = false;
  bool m_bEnTexto = false;
  QRgb m_crActual = 0;
  bool m_bColorConocido = false;
  int m_nAlphaActual = 255;
  int m_nFuenteActual = -1;
  double m_dTamanoActual = 0;
  double m_dEscalaActual = 100;
  double m_dLineaX = 0, m_dLineaY = 0;  // where the open text object's line starts

  // The file.
  std::string m_strDocumento;
  std::string m_strCuerpo;            // the file while pages are written
  std::vector<size_t> m_arrPosicion;  // offset of each object, by number
  std::vector<int> m_arrPaginas;      // page objects
  std::array<bool, metrova::pdf::kFuentesEstandar> m_arrFuenteUsada{};
  std::map<int, bool> m_mapAlphas;  // alpha values given a graphics state
  std::future<std::optional<std::string>> m_comprimida;
  int m_nObjComprimida = 0;
  std::vector<Fuente> m_arrFuentes;
  int m_nUltimaFuente = -1;
  QString m_strError;
};

CMotorPdf::CMotorPdf(const QPageLayout& layout, int nResolution)
    : QPaintEngine(QPaintEngine::AllFeatures), m_layout(layout), m_nResolution(std::max(1, nResolution)) {
  m_dUnidades = kUnidadesPorPulgada / m_nResolution;
  m_dAltoDev = m_layout.paintRectPixels(m_nResolution).height();
}

void CMotorPdf::Falla(const QString& strPorque) {
  if (m_strError.isEmpty()) m_strError = strPorque;
}

int CMotorPdf::NuevoObjeto() {
  m_arrPosicion.push_back(0);
  return static_cast<int>(m_arrPosicion.size() - 1);
}

void CMotorPdf::EscribeObjeto(int nObj, const std::string& strCuerpo) {
  m_arrPosicion[static_cast<size_t>(nObj)] = m_strCuerpo.size();
  PonEntero(m_strCuerpo, nObj);
  m_strCuerpo += " 0 obj\n";
  m_strCuerpo += strCuerpo;
  m_strCuerpo += "\nendobj\n";
}

void CMotorPdf::ComprimePagina(int nObj, std::string strDatos) {
  EscribeComprimida();
  m_nObjComprimida = nObj;
  auto pDatos = std::make_shared<const std::string>(std::move(strDatos));
  auto comprime = [pDatos]() -> std::optional<std::string> {
    uLongf nLargo = compressBound(static_cast<uLong>(pDatos->size()));
    std::string strZ(nLargo, '\0');
    if (compress2(reinterpret_cast<Bytef*>(strZ.data()), &nLargo, reinterpret_cast<const Bytef*>(pDatos->data()),
                  static_cast<uLong>(pDatos->size()), kNivelZlib) != Z_OK)
      return std::nullopt;
    strZ.resize(nLargo);
    return strZ;
  };
  try {
    m_comprimida = std::async(std::launch::async, comprime);
  } catch (const std::system_error&) {
    // No thread to be had (a limit on processes or on memory): the page is
    // compressed on this thread when it is written.
    m_comprimida = std::async(std::launch::deferred, comprime);
  }
}

void CMotorPdf::EscribeComprimida() {
  if (!m_comprimida.valid()) return;
  const std::optional<std::string> z = m_comprimida.get();
  if (!z) {
    Falla(QStringLiteral("una p\u00E1gina que no se pudo comprimir"));
    return;
  }
  const std::string& strZ = *z;
  m_arrPosicion[static_cast<size_t>(m_nObjComprimida)] = m_strCuerpo.size();
  PonEntero(m_strCuerpo, m_nObjComprimida);
  m_strCuerpo += " 0 obj\n<< /Length ";
  PonEntero(m_strCuerpo, static_cast<long long>(strZ.size()));
  m_strCuerpo += " /Filter /FlateDecode >>\nstream\n";
  m_strCuerpo += strZ;
  m_strCuerpo += "\nendstream\nendobj\n";
}

bool CMotorPdf::begin(QPaintDevice* /*pDevice*/) {
  m_strDocumento.clear();
  m_strError.clear();
  m_strCuerpo = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  m_arrPosicion.assign(kPrimerObjLibre, 0);
  m_arrPaginas.clear();
  m_arrFuenteUsada.fill(false);
  m_mapAlphas.clear();
  m_t = QTransform();
  m_pen = QPen();
  m_brush = QBrush();
  m_dOpacidad = 1.0;
  m_bRecorte = false;
  m_recorteDev = QPainterPath();
  EmpiezaPagina();
  return true;
}

void CMotorPdf::EmpiezaPagina() {
  m_strPagina.clear();
  m_bEnPagina = true;
  m_bEnTexto = false;
  m_bRecorteEscrito = false;
  m_bColorConocido = false;
  m_nAlphaActual = 255;
  m_nFuenteActual = -1;
  m_dTamanoActual = 0;
  m_dEscalaActual = 100;
  // Content units onto the paper: points, from the printable area's
  // bottom-left corner.
  const QRectF rcPapel = m_layout.fullRect(QPageLayout::Point);
  const QRectF rcArea = m_layout.paintRect(QPageLayout::Point);
  const double dEscala = 72.0 / kUnidadesPorPulgada;
  const double dAbajo = rcPapel.height() - rcArea.top() - m_dAltoDev * 72.0 / m_nResolution;
  PonNumero(m_strPagina, dEscala, 4);
  m_strPagina += " 0 0 ";
  PonNumero(m_strPagina, dEscala, 4);
  m_strPagina += ' ';
  PonNumero(m_strPagina, rcArea.left(), 3);
  m_strPagina += ' ';
  PonNumero(m_strPagina, dAbajo, 3);
  m_strPagina += " cm\n";
}

void CMotorPdf::TerminaPagina() {
  if (!m_bEnPagina) return;
  CierraTexto();
  if (m_bRecorteEscrito) m_strPagina += "Q\n";
  m_bRecorteEscrito = false;
  m_bEnPagina = false;
  const int nContenido = NuevoObjeto();
  const size_t nReserva = m_strPagina.size();
  ComprimePagina(nContenido, std::move(m_strPagina));
  const int nPagina = NuevoObjeto();
  const QRectF rcPapel = m_layout.fullRect(QPageLayout::Point);
  std::string s = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
  PonNumero(s, rcPapel.width(), 3);
  s += ' ';
  PonNumero(s, rcPapel.height(), 3);
  s += "] /Resources 3 0 R /Contents ";
  PonEntero(s, nContenido);
  s += " 0 R >>";
  EscribeObjeto(nPagina, s);
  m_arrPaginas.push_back(nPagina);
  // The next page is much like this one.
  m_strPagina = std::string();
  m_strPagina.reserve(nReserva);
}

bool CMotorPdf::NewPage() {
  if (!isActive()) return false;
  TerminaPagina();
  EmpiezaPagina();
  // The painter's clip carries on to the new page.
  AplicaRecorte();
  return true;
}

bool CMotorPdf::end() {
  TerminaPagina();
  EscribeComprimida();
  std::string s;
  // The fonts and transparencies used, then the dictionaries that list them.
  std::string strFuentes, strAlphas;
  for (int i = 0; i < metrova::pdf::kFuentesEstandar; ++i) {
    if (!m_arrFuenteUsada[static_cast<size_t>(i)]) continue;
    const int nObj = NuevoObjeto();
    s = "<< /Type /Font /Subtype /Type1 /BaseFont /";
    s += metrova::pdf::kNombreFuente[i];
    s += " /Encoding /WinAnsiEncoding >>";
    EscribeObjeto(nObj, s);
    strFuentes += " /F";
    PonEntero(strFuentes, i);
    strFuentes += ' ';
    PonEntero(strFuentes, nObj);
    strFuentes += " 0 R";
  }
  for (const auto& [nAlpha, _] : m_mapAlphas) {
    const int nObj = NuevoObjeto();
    s = "<< /Type /ExtGState /ca ";
    PonNumero(s, nAlpha / 255.0, 3);
    s += " /CA ";
    PonNumero(s, nAlpha / 255.0, 3);
    s += " >>";
    EscribeObjeto(nObj, s);
    strAlphas += " /GA";
    PonEntero(strAlphas, nAlpha);
    strAlphas += ' ';
    PonEntero(strAlphas, nObj);
    strAlphas += " 0 R";
  }
  s = "<< /ProcSet [/PDF /Text] /Font <<" + strFuentes + " >>";
  if (!strAlphas.empty()) s += " /ExtGState <<" + strAlphas + " >>";
  s += " >>";
  EscribeObjeto(kObjRecursos, s);
  s = "<< /Type /Pages /Kids [";
  for (const int nPagina : m_arrPaginas) {
    PonEntero(s, nPagina);
    s += " 0 R ";
  }
  s += "] /Count ";
  PonEntero(s, static_cast<long long>(m_arrPaginas.size()));
  s += " >>";
  EscribeObjeto(kObjPaginas, s);
  EscribeObjeto(kObjCatalogo, "<< /Type /Catalog /Pages 2 0 R >>");
  s = "<< /Title " + CadenaInfo(m_strTitulo) + " /Creator " + CadenaInfo(m_strCreador) + " /Producer " +
      CadenaInfo(m_strCreador) + " >>";
  EscribeObjeto(kObjInfo, s);

  const size_t nXref = m_strCuerpo.size();
  m_strCuerpo += "xref\n0 ";
  PonEntero(m_strCuerpo, static_cast<long long>(m_arrPosicion.size()));
  m_strCuerpo += "\n0000000000 65535 f \n";
  char szEntrada[24];
  for (size_t i = 1; i < m_arrPosicion.size(); ++i) {
    std::snprintf(szEntrada, sizeof szEntrada, "%010zu 00000 n \n", m_arrPosicion[i]);
    m_strCuerpo += szEntrada;
  }
  m_strCuerpo += "trailer\n<< /Size ";
  PonEntero(m_strCuerpo, static_cast<long long>(m_arrPosicion.size()));
  m_strCuerpo += " /Root 1 0 R /Info 4 0 R >>\nstartxref\n";
  PonEntero(m_strCuerpo, static_cast<long long>(nXref));
  m_strCuerpo += "\n%%EOF\n";

  if (m_strError.isEmpty())
    m_strDocumento = std::move(m_strCuerpo);
  else
    m_strDocumento.clear();
  m_strCuerpo = std::string();
  m_arrFuentes.clear();
  m_nUltimaFuente = -1;
  return m_strError.isEmpty();
}

void CMotorPdf::updateState(const QPaintEngineState& state) {
  const DirtyFlags flags = state.state();
  if (flags & DirtyTransform) m_t = state.transform();
  if (flags & DirtyPen) m_pen = state.pen();
  if (flags & DirtyBrush) m_brush = state.brush();
  if (flags & DirtyOpacity) m_dOpacidad = state.opacity();
  if ((flags & DirtyCompositionMode) && state.compositionMode() != QPainter::CompositionMode_SourceOver)
    Falla(QStringLiteral("un modo de composici\u00F3n que el PDF no tiene"));
  if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
    bool bRecorte = state.isClipEnabled() && state.clipOperation() != Qt::NoClip;
    QPainterPath nuevo;
    if (bRecorte && (flags & (DirtyClipPath | DirtyClipRegion))) {
      if (flags & DirtyClipPath) {
        nuevo = m_t.map(state.clipPath());
      } else {
        QPainterPath ruta;
        ruta.addRegion(state.clipRegion());
        nuevo = m_t.map(ruta);
      }
      if (state.clipOperation() == Qt::IntersectClip && m_bRecorte) nuevo = m_recorteDev.intersected(nuevo);
      m_recorteDev = nuevo;
    }
    if (!(flags & (DirtyClipPath | DirtyClipRegion)) && bRecorte && m_recorteDev.isEmpty()) bRecorte = false;
    m_bRecorte = bRecorte;
    if (m_bEnPagina) AplicaRecorte();
  }
}

void CMotorPdf::OlvidaEstado() {
  m_bColorConocido = false;
  m_nAlphaActual = 255;
  m_nFuenteActual = -1;
  m_dTamanoActual = 0;
  m_dEscalaActual = 100;
}

void CMotorPdf::AplicaRecorte() {
  CierraTexto();
  if (m_bRecorteEscrito) {
    m_strPagina += "Q\n";
    m_bRecorteEscrito = false;
    OlvidaEstado();
  }
  if (!m_bRecorte) return;
  m_strPagina += "q\n";
  PonRuta(m_recorteDev);
  m_strPagina += m_recorteDev.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
  m_bRecorteEscrito = true;
}

void CMotorPdf::Color(QRgb cr, int nAlpha) {
  if (nAlpha != m_nAlphaActual) {
    m_mapAlphas[nAlpha] = true;
    m_strPagina += "/GA";
    PonEntero(m_strPagina, nAlpha);
    m_strPagina += " gs\n";
    m_nAlphaActual = nAlpha;
  }
  cr &= RGB_MASK;
  if (m_bColorConocido && cr == m_crActual) return;
  m_crActual = cr;
  m_bColorConocido = true;
  // Greys, most of a printout's colours, in the shorter grey operator.
  if (qRed(cr) == qGreen(cr) && qGreen(cr) == qBlue(cr)) {
    PonNumero(m_strPagina, qRed(cr) / 255.0, 3);
    m_strPagina += " g\n";
    return;
  }
  PonNumero(m_strPagina, qRed(cr) / 255.0, 3);
  m_strPagina += ' ';
  PonNumero(m_strPagina, qGreen(cr) / 255.0, 3);
  m_strPagina += ' ';
  PonNumero(m_strPagina, qBlue(cr) / 255.0, 3);
  m_strPagina += " rg\n";
}

void CMotorPdf::Fill(const QTransform& t, const QRectF& rc, QRgb cr, int nAlpha) {
  if (!m_bEnPagina || rc.isEmpty() || nAlpha <= 0) return;
  if (!SoloEscala(t)) {
    QPainterPath ruta;
    ruta.addRect(rc);
    RellenaRuta(t.map(ruta), cr, nAlpha);
    return;
  }
  const QRectF r = t.mapRect(rc);
  const long long x0 = X(r.left()), x1 = X(r.right());
  const long long y0 = Y(r.bottom()), y1 = Y(r.top());
  CierraTexto();
  Color(cr, nAlpha);
  // A fill thinner than a unit still shows, as on any printer.
  PonEntero(m_strPagina, x0);
  m_strPagina += ' ';
  PonEntero(m_strPagina, y0);
  m_strPagina += ' ';
  PonEntero(m_strPagina, std::max(1LL, x1 - x0));
  m_strPagina += ' ';
  PonEntero(m_strPagina, std::max(1LL, y1 - y0));
  m_strPagina += " re f\n";
}

const CMotorPdf::Fuente& CMotorPdf::FuenteDe(const QFont& font) {
  if (m_nUltimaFuente >= 0 && m_arrFuentes[static_cast<size_t>(m_nUltimaFuente)].font == font)
    return m_arrFuentes[static_cast<size_t>(m_nUltimaFuente)];
  for (size_t i = 0; i < m_arrFuentes.size(); ++i) {
    if (m_arrFuentes[i].font == font) {
      m_nUltimaFuente = static_cast<int>(i);
      return m_arrFuentes[i];
    }
  }
  Fuente f;
  f.font = font;
  f.nEstandar = FuenteEstandar(font);
  f.dPixeles = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_nResolution / 72.0;
  QFont enPixeles = font;
  enPixeles.setPixelSize(std::max(1, static_cast<int>(std::lround(f.dPixeles))));
  f.dAscent = QFontMetricsF(enPixeles).ascent();
  m_arrFuentes.push_back(f);
  m_nUltimaFuente = static_cast<int>(m_arrFuentes.size() - 1);
  return m_arrFuentes.back();
}

// A tab draws nothing and takes the room Qt's layout gives it, as on the
// screen: each run of text between tabs goes where that layout of the whole
// line puts it, scaled to the width the caller laid the line out in.
//
// The caller measured the line with the font as the screen has it; the font
// here was made for this device, whose resolution widens Qt's tab stops
// (not the glyphs of a font sized in pixels). The line is measured again
// with a font of the same description made for no device.
void CMotorPdf::TextoConTabuladores(const QTransform& t, const QFont& font, const QString& text, const QPointF& ptBase,
                                    double dWidth, QRgb cr, const QRectF* pClip) {
  QFont plana;
  plana.setFamilies(font.families());
  plana.setFamily(font.family());
  if (font.pixelSize() > 0)
    plana.setPixelSize(font.pixelSize());
  else
    plana.setPointSizeF(font.pointSizeF());
  plana.setWeight(font.weight());
  plana.setStyle(font.style());
  plana.setStretch(font.stretch());
  plana.setHintingPreference(font.hintingPreference());
  const QFontMetricsF fm(plana);
  const double dTotal = fm.horizontalAdvance(text);
  const double dEscala = dTotal > 0 ? dWidth / dTotal : 1.0;
  qsizetype nIni = 0;
  while (nIni < text.size()) {
    qsizetype nFin = text.indexOf(QLatin1Char('\t'), nIni);
    if (nFin < 0) nFin = text.size();
    if (nFin > nIni) {
      const double x0 = fm.horizontalAdvance(text.left(nIni));
      const double x1 = fm.horizontalAdvance(text.left(nFin));
      Text(t, font, text.mid(nIni, nFin - nIni), ptBase + QPointF(x0 * dEscala, 0), (x1 - x0) * dEscala, cr, pClip);
    }
    nIni = nFin + 1;
  }
}

void CMotorPdf::Text(const QTransform& t, const QFont& font, const QString& text, const QPointF& ptBase, double dWidth,
                     QRgb cr, const QRectF* pClip) {
  if (!m_bEnPagina || text.isEmpty()) return;
  const Fuente& f = FuenteDe(font);
  if (!SoloEscala(t)) {
    // Turned or slanted: the glyphs' outlines, as Qt shapes them.
    QPainterPath ruta;
    ruta.addText(ptBase, font, text);
    if (pClip) {
      QPainterPath recorte;
      recorte.addRect(*pClip);
      ruta = ruta.intersected(recorte);
    }
    RellenaRuta(t.map(ruta), cr, 255);
    return;
  }
  if (text.contains(QLatin1Char('\t'))) {
    TextoConTabuladores(t, font, text, ptBase, dWidth, cr, pClip);
    return;
  }
  const std::string strBytes = metrova::FromQString(text);
  const unsigned short* pAnchos = metrova::pdf::kAnchoFuente[f.nEstandar];
  long long nMiles = 0;
  std::string strCadena;
  strCadena.reserve(strBytes.size() + 4);
  for (const char ch : strBytes) {
    const unsigned char c = CodigoWinAnsi(static_cast<unsigned char>(ch));
    nMiles += pAnchos[c - 32];
    if (c == '(' || c == ')' || c == '\\') strCadena += '\\';
    strCadena += static_cast<char>(c);
  }

  // The size in content units, from the font's height; the width Qt gave
  // the text sets the horizontal scale.
  const double dTamano = f.dPixeles * t.m22() * m_dUnidades;
  const double dNatural = static_cast<double>(nMiles) * dTamano / 1000.0;
  const double dQuerido = dWidth * t.m11() * m_dUnidades;
  const double dEscala = dNatural > 0 && dQuerido > 0 ? 100.0 * dQuerido / dNatural : 100.0;
  const QPointF pt = t.map(ptBase);
  const long long x = X(pt.x()), y = Y(pt.y());

  if (pClip) {
    CierraTexto();
    const QRectF r = t.mapRect(*pClip);
    m_strPagina += "q ";
    PonEntero(m_strPagina, X(r.left()));
    m_strPagina += ' ';
    PonEntero(m_strPagina, Y(r.bottom()));
    m_strPagina += ' ';
    PonEntero(m_strPagina, X(r.right()) - X(r.left()));
    m_strPagina += ' ';
    PonEntero(m_strPagina, Y(r.top()) - Y(r.bottom()));
    m_strPagina += " re W n\n";
  }
  Color(cr, 255);
  if (!m_bEnTexto) {
    m_strPagina += "BT\n";
    m_bEnTexto = true;
    m_dLineaX = m_dLineaY = 0;
  }
  m_arrFuenteUsada[static_cast<size_t>(f.nEstandar)] = true;
  const double dTamanoEscrito = std::round(dTamano * 100) / 100;
  if (f.nEstandar != m_nFuenteActual || dTamanoEscrito != m_dTamanoActual) {
    m_strPagina += "/F";
    PonEntero(m_strPagina, f.nEstandar);
    m_strPagina += ' ';
    PonNumero(m_strPagina, dTamanoEscrito);
    m_strPagina += " Tf\n";
    m_nFuenteActual = f.nEstandar;
    m_dTamanoActual = dTamanoEscrito;
  }
  const double dEscalaEscrita = std::round(dEscala * 100) / 100;
  if (dEscalaEscrita != m_dEscalaActual) {
    PonNumero(m_strPagina, dEscalaEscrita);
    m_strPagina += " Tz\n";
    m_dEscalaActual = dEscalaEscrita;
  }
  // Td moves from the start of the previous line.
  PonEntero(m_strPagina, x - static_cast<long long>(m_dLineaX));
  m_strPagina += ' ';
  PonEntero(m_strPagina, y - static_cast<long long>(m_dLineaY));
  m_strPagina += " Td (";
  m_strPagina += strCadena;
  m_strPagina += ") Tj\n";
  m_dLineaX = static_cast<double>(x);
  m_dLineaY = static_cast<double>(y);
  if (pClip) {
    CierraTexto();
    m_strPagina += "Q\n";
    OlvidaEstado();
  }
}

void CMotorPdf::PonRuta(const QPainterPath& ruta) {
  for (int i = 0; i < ruta.elementCount(); ++i) {
    const QPainterPath::Element e = ruta.elementAt(i);
    auto punto = [&](const QPainterPath::Element& p) {
      PonEntero(m_strPagina, X(p.x));
      m_strPagina += ' ';
      PonEntero(m_strPagina, Y(p.y));
      m_strPagina += ' ';
    };
    switch (e.type) {
      case QPainterPath::MoveToElement:
        if (i > 0) m_strPagina += "h\n";
        punto(e);
        m_strPagina += "m\n";
        break;
      case QPainterPath::LineToElement:
        punto(e);
        m_strPagina += "l\n";
        break;
      case QPainterPath::CurveToElement:
        if (i + 2 < ruta.elementCount()) {
          punto(e);
          punto(ruta.elementAt(i + 1));
          punto(ruta.elementAt(i + 2));
          m_strPagina += "c\n";
          i += 2;
        }
        break;
      case QPainterPath::CurveToDataElement: break;
    }
  }
  if (ruta.elementCount() > 0) m_strPagina += "h\n";
}

void CMotorPdf::RellenaRuta(const QPainterPath& rutaDev, QRgb cr, int nAlpha) {
  if (!m_bEnPagina || rutaDev.isEmpty() || nAlpha <= 0) return;
  CierraTexto();
  Color(cr, nAlpha);
  PonRuta(rutaDev);
  m_strPagina += rutaDev.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n";
}

bool CMotorPdf::PuedePintar(const QBrush& brush, const char* pszQue) {
  if (brush.style() == Qt::NoBrush) return false;
  if (brush.style() == Qt::SolidPattern) return true;
  Falla(QStringLiteral("%1 con un relleno que no es un color liso").arg(QString::fromUtf8(pszQue)));
  return false;
}

void CMotorPdf::PintaRuta(const QPainterPath& ruta) {
  if (PuedePintar(m_brush, "una figura")) RellenaRuta(m_t.map(ruta), m_brush.color().rgb(), AlphaDe(m_brush.color()));
  if (m_pen.style() == Qt::NoPen || !PuedePintar(m_pen.brush(), "una l\xC3\xADnea")) return;
  QPainterPathStroker trazo(m_pen);
  QPainterPath rutaDev;
  if (m_pen.isCosmetic()) {
    // A cosmetic pen is as wide on the device whatever the transform.
    trazo.setWidth(std::max(1.0, m_pen.widthF()));
    rutaDev = trazo.createStroke(m_t.map(ruta));
  } else {
    trazo.setWidth(m_pen.widthF() > 0 ? m_pen.widthF() : 1.0);
    rutaDev = m_t.map(trazo.createStroke(ruta));
  }
  rutaDev.setFillRule(Qt::WindingFill);
  RellenaRuta(rutaDev, m_pen.color().rgb(), AlphaDe(m_pen.color()));
}

void CMotorPdf::drawRects(const QRect* pRects, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    const QRectF r(pRects[i]);
    drawRects(&r, 1);
  }
}

void CMotorPdf::drawRects(const QRectF* pRects, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    if (m_pen.style() == Qt::NoPen && m_brush.style() == Qt::SolidPattern) {
      Fill(m_t, pRects[i], m_brush.color().rgb(), AlphaDe(m_brush.color()));
      continue;
    }
    QPainterPath ruta;
    ruta.addRect(pRects[i]);
    PintaRuta(ruta);
  }
}

void CMotorPdf::drawPath(const QPainterPath& path) { PintaRuta(path); }

void CMotorPdf::drawPolygon(const QPointF* pPoints, int nCount, PolygonDrawMode mode) {
  if (nCount <= 0) return;
  QPainterPath ruta(pPoints[0]);
  for (int i = 1; i < nCount; ++i) ruta.lineTo(pPoints[i]);
  if (mode == PolylineMode) {
    // An open line: stroked, never filled.
    const QBrush brush = m_brush;
    m_brush = QBrush();
    PintaRuta(ruta);
    m_brush = brush;
    return;
  }
  ruta.closeSubpath();
  ruta.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
  PintaRuta(ruta);
}

void CMotorPdf::drawPolygon(const QPoint* pPoints, int nCount, PolygonDrawMode mode) {
  std::vector<QPointF> puntos(pPoints, pPoints + std::max(0, nCount));
  drawPolygon(puntos.data(), nCount, mode);
}

void CMotorPdf::drawPoints(const QPointF* pPoints, int nCount) {
  if (m_pen.style() == Qt::NoPen || !PuedePintar(m_pen.brush(), "un punto")) return;
  // Each point a square as wide as the pen, centred on it.
  const double dAncho = m_pen.widthF() > 0 ? m_pen.widthF() : 1.0;
  for (int i = 0; i < nCount; ++i) {
    QPainterPath ruta;
    if (m_pen.isCosmetic()) {
      const QPointF p = m_t.map(pPoints[i]);
      ruta.addRect(QRectF(p.x() - dAncho / 2, p.y() - dAncho / 2, dAncho, dAncho));
    } else {
      QPainterPath cuadro;
      cuadro.addRect(QRectF(pPoints[i].x() - dAncho / 2, pPoints[i].y() - dAncho / 2, dAncho, dAncho));
      ruta = m_t.map(cuadro);
    }
    RellenaRuta(ruta, m_pen.color().rgb(), AlphaDe(m_pen.color()));
  }
}

void CMotorPdf::drawTextItem(const QPointF& p, const QTextItem& textItem) {
  if (m_pen.style() == Qt::NoPen) return;
  const QString text = textItem.text();
  if (text.isEmpty()) {
    // Glyphs handed over without their characters (a glyph run) cannot be
    // written in a standard font; the painter hands no empty text over.
    Falla(QStringLiteral("un texto dado solo por sus glifos"));
    return;
  }
  if (!PuedePintar(m_pen.brush(), "un texto")) return;
  if (AlphaDe(m_pen.color()) != 255) {
    Falla(QStringLiteral("un texto transparente"));
    return;
  }
  const QFont font = textItem.font();
  Text(m_t, font, text, p, textItem.width(), m_pen.color().rgb(), nullptr);
}

void CMotorPdf::drawPixmap(const QRectF& /*r*/, const QPixmap& /*pm*/, const QRectF& /*sr*/) {
  Falla(QStringLiteral("una imagen"));
}

void CMotorPdf::drawImage(const QRectF& /*r*/, const QImage& /*image*/, const QRectF& /*sr*/,
                          Qt::ImageConversionFlags /*flags*/) {
  Falla(QStringLiteral("una imagen"));
}

void CMotorPdf::drawTiledPixmap(const QRectF& /*r*/, const QPixmap& /*pixmap*/, const QPointF& /*s*/) {
  Falla(QStringLiteral("una imagen"));
}

// --- The device

CPdfLigero::CPdfLigero(const QPageLayout& layout, int nResolution)
    : m_layout(layout),
      m_nResolution(std::max(1, nResolution)),
      m_pMotor(std::make_unique<CMotorPdf>(layout, m_nResolution)) {}

CPdfLigero::~CPdfLigero() = default;

void CPdfLigero::SetTitulo(const QString& strTitulo) { m_pMotor->SetTitulo(strTitulo); }

void CPdfLigero::SetCreador(const QString& strCreador) { m_pMotor->SetCreador(strCreador); }

QPaintEngine* CPdfLigero::paintEngine() const { return m_pMotor.get(); }

bool CPdfLigero::NewPage() { return m_pMotor->NewPage(); }

const std::string& CPdfLigero::GetDocumento() const { return m_pMotor->GetDocumento(); }

metrova::CResultado CPdfLigero::GetResultado() const {
  const QString& strQue = m_pMotor->GetError();
  if (strQue.isEmpty()) return metrova::CResultado::Bien();
  return metrova::CResultado::Falla(QStringLiteral("el PDF no puede llevar %1").arg(strQue).toStdString());
}

CPdfLigero* CPdfLigero::De(QPainter& painter) {
  QPaintEngine* pMotor = painter.paintEngine();
  return pMotor && pMotor->type() == kTipoMotor ? static_cast<CPdfLigero*>(pMotor->paintDevice()) : nullptr;
}

void CPdfLigero::Fill(const QTransform& t, const QRectF& rc, QRgb cr) { m_pMotor->Fill(t, rc, cr); }

void CPdfLigero::Text(const QTransform& t, const QFont& font, const QString& text, const QPointF& pt, double dWidth,
                      QRgb cr, const QRectF* pClip) {
  // Top-left corner to baseline, by Qt's font.
  m_pMotor->Text(t, font, text, QPointF(pt.x(), pt.y() + m_pMotor->Ascent(font)), dWidth, cr, pClip);
}

int CPdfLigero::metric(PaintDeviceMetric metric) const {
  const QRect rcPixeles = m_layout.paintRectPixels(m_nResolution);
  const QRectF rcMm = m_layout.paintRect(QPageLayout::Millimeter);
  switch (metric) {
    case PdmWidth: return rcPixeles.width();
    case PdmHeight: return rcPixeles.height();
    case PdmWidthMM: return static_cast<int>(std::lround(rcMm.width()));
    case PdmHeightMM: return static_cast<int>(std::lround(rcMm.height()));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_nResolution;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
  }
}
