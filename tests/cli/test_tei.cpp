// metrova-scan and TEI: the documents it writes (well formed, the corpora's
// structure, streamed across blocks), the documents it reads (verses,
// stanzas, what is left out), and malformed or hostile XML.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "Ejecuta.h"
#include "cli/Escaner.h"

using namespace metrova::scan;
using prueba::Ejecuta;

namespace {

// Two stanzas of our own: a quatrain ABBA and a tercet.
const char* const kPoema =
    "Camina el agua lenta por la sierra\n"
    "y deja en cada piedra su murmullo;\n"
    "el viento la acompa\xC3\xB1"
    "a con arrullo\n"
    "y el sol la dora al descender a tierra.\n"
    "\n"
    "Despu\xC3\xA9s la noche cubre los caminos,\n"
    "la luna pone plata en los pinares\n"
    "y cantan en la sombra los molinos.\n";

std::string Escribe(const std::string& nombre, const std::string& bytes) {
  const std::string ruta = testing::TempDir() + "metrova-tei-" + std::to_string(::getpid()) + "-" + nombre;
  std::ofstream(ruta, std::ios::binary) << bytes;
  return ruta;
}

// A parsed document and XPath over it, with the prefix t for TEI's namespace.
class CXml {
 public:
  explicit CXml(const std::string& texto)
      : m_doc(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, nullptr, XML_PARSE_NONET)) {
    if (m_doc != nullptr) {
      m_ctx = xmlXPathNewContext(m_doc);
      xmlXPathRegisterNs(m_ctx, BAD_CAST "t", BAD_CAST "http://www.tei-c.org/ns/1.0");
    }
  }
  ~CXml() {
    if (m_ctx != nullptr) xmlXPathFreeContext(m_ctx);
    if (m_doc != nullptr) xmlFreeDoc(m_doc);
  }
  bool BienFormado() const { return m_doc != nullptr; }

  // The string values of the nodes the expression selects.
  std::vector<std::string> Textos(const char* xpath) const {
    std::vector<std::string> v;
    if (m_ctx == nullptr) return v;
    xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST xpath, m_ctx);
    if (r != nullptr && r->nodesetval != nullptr)
      for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
        xmlChar* s = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
        v.emplace_back(s != nullptr ? reinterpret_cast<const char*>(s) : "");
        xmlFree(s);
      }
    xmlXPathFreeObject(r);
    return v;
  }
  size_t Cuenta(const char* xpath) const { return Textos(xpath).size(); }

 private:
  xmlDocPtr m_doc;
  xmlXPathContextPtr m_ctx = nullptr;
};

std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> v;
  size_t ini = 0;
  for (size_t fin; (fin = texto.find('\n', ini)) != std::string::npos; ini = fin + 1)
    v.push_back(texto.substr(ini, fin - ini));
  return v;
}

TEST(TeiSalida, PoemWithStanzasRhymesAndNumbers) {
  const std::string poema = Escribe("poema.txt", kPoema);
  const auto r = Ejecuta({"--format", "tei", "--poema", poema});
  ASSERT_EQ(r.estado, 0) << r.err;
  const CXml xml(r.out);
  ASSERT_TRUE(xml.BienFormado()) << r.out;
  EXPECT_EQ(xml.Cuenta("/t:TEI/t:teiHeader/t:fileDesc/t:titleStmt/t:title"), 1u);
  EXPECT_EQ(xml.Textos("/t:TEI/t:text/t:body/t:lg/@type"), (std::vector<std::string>{"cuarteto", "terceto"}));
  EXPECT_EQ(xml.Textos("/t:TEI/t:text/t:body/t:lg/@rhyme"), (std::vector<std::string>{"ABBA", "C-C"}));
  EXPECT_EQ(xml.Textos("//t:lg/t:l/@n"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  // The verse that rhymes with none has no letter.
  EXPECT_EQ(xml.Textos("//t:lg/t:l/@rhyme"), (std::vector<std::string>{"A", "B", "B", "A", "C", "C"}));
  EXPECT_EQ(xml.Cuenta("//t:l[@n = '6']/@rhyme"), 0u);
  EXPECT_EQ(xml.Textos("//t:lg[1]/t:l[3]")[0],
            "el viento la acompa\xC3\xB1"
            "a con arrullo");
  EXPECT_EQ(xml.Cuenta("//t:lg[2]/t:l"), 3u);
}

TEST(TeiSalida, WithoutPoemOptionsStanzasComeFromBlankLinesAndCarryNoReading) {
  const auto r = Ejecuta({"--format", "tei", Escribe("libre.txt", kPoema)});
  ASSERT_EQ(r.estado, 0);
  const CXml xml(r.out);
  ASSERT_TRUE(xml.BienFormado());
  EXPECT_EQ(xml.Cuenta("//t:lg"), 2u);
  EXPECT_EQ(xml.Cuenta("//t:lg/@*"), 0u);
  EXPECT_EQ(xml.Cuenta("//t:l/@rhyme"), 0u);
  EXPECT_EQ(xml.Cuenta("//t:l"), 7u);
}

TEST(TeiSalida, MarkupAndControlsInVersesStayText) {
  const auto r = Ejecuta({"--format", "tei",
                          Escribe("raro.txt",
                                  "el <b>pan</b> & \"vino\"\x01 del d\xC3\xAD"
                                  "a\n")});
  const CXml xml(r.out);
  ASSERT_TRUE(xml.BienFormado()) << r.out;
  EXPECT_EQ(xml.Textos("//t:l"), (std::vector<std::string>{"el <b>pan</b> & \"vino\"? del d\xC3\xAD"
                                                           "a"}));
}

// Verses stream through blocks of 32768 lines: the numbers and the stanzas
// carry on from one block to the next.
TEST(TeiSalida, StanzasAndNumbersRunAcrossBlocks) {
  std::string texto;
  int nVersos = 0;
  for (int e = 0; e < 9000; ++e) {
    for (int v = 0; v < 4; ++v, ++nVersos) texto += "la rama verde\n";
    texto += "\n";
  }
  const auto r = Ejecuta({"--format", "tei", Escribe("largo.txt", texto)});
  ASSERT_EQ(r.estado, 0);
  const CXml xml(r.out);
  ASSERT_TRUE(xml.BienFormado());
  EXPECT_EQ(xml.Cuenta("//t:lg"), 9000u);
  EXPECT_EQ(xml.Cuenta("//t:lg[count(t:l) = 4]"), 9000u);
  EXPECT_EQ(xml.Textos("(//t:l)[last()]/@n"), (std::vector<std::string>{std::to_string(nVersos)}));
}

TEST(TeiSalida, SeveralFilesMakeOneCorpusAndAFailedFileNone) {
  const std::string a = Escribe("a.txt", "uno\n"), b = Escribe("b.txt", "dos\n\ntres\n");
  const auto r = Ejecuta({"--format", "tei", a, "/no/existe.txt", b});
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.err.find("/no/existe.txt"), std::string::npos);
  const CXml xml(r.out);
  ASSERT_TRUE(xml.BienFormado()) << r.out;
  EXPECT_EQ(xml.Cuenta("/t:teiCorpus/t:teiHeader"), 1u);
  EXPECT_EQ(xml.Cuenta("/t:teiCorpus/t:TEI"), 2u);
  EXPECT_EQ(xml.Textos("/t:teiCorpus/t:TEI[2]//t:l"), (std::vector<std::string>{"dos", "tres"}));
  EXPECT_EQ(xml.Cuenta("/t:teiCorpus/t:TEI[2]//t:lg"), 2u);
}

// What the corpora hold beside the verses: none of it is a verse.
const char* const kCorpus =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<TEI xmlns=\"http://www.tei-c.org/ns/1.0\">\n"
    " <teiHeader><fileDesc><titleStmt><title>Prueba</title></titleStmt>\n"
    "  <sourceDesc><p><l>verso del encabezado</l></p></sourceDesc></fileDesc></teiHeader>\n"
    " <text><body>\n"
    "  <head>T\xEDtulo</head>\n"
    "  <lg type=\"poema\">\n"
    "   <lg type=\"cuarteto\">\n"
    "    <l n=\"1\">Por la <hi>ventana</hi>   abierta\n"
    "       entra el sol<note>nota del editor</note></l>\n"
    "    <l/>\n"
    "    <l>  </l>\n"
    "    <l>y el agua &amp; la <![CDATA[sal]]></l>\n"
    "   </lg>\n"
    "   <lg type=\"terceto\"><l>tercera l\xEDnea aqu\xED</l></lg>\n"
    "  </lg>\n"
    " </body></text>\n"
    "</TEI>\n";

TEST(TeiEntrada, VersesStanzasAndWhatIsLeftOut) {
  const auto r = Ejecuta({"--format", "tsv", Escribe("corpus.xml", kCorpus)});
  ASSERT_EQ(r.estado, 0) << r.err;
  std::vector<std::string> versos;
  for (const std::string& l : Lineas(r.out)) versos.push_back(l.substr(0, l.find('\t')));
  EXPECT_EQ(versos, (std::vector<std::string>{"verso", "Por la ventana abierta entra el sol", "y el agua & la sal", "",
                                              "tercera l\xC3\xADnea aqu\xC3\xAD"}));
}

TEST(TeiEntrada, WhichFilesAreReadAsTei) {
  const std::string tei = "<TEI xmlns=\"http://www.tei-c.org/ns/1.0\"><text><body><l>la casa</l></body></text></TEI>\n";
  const std::string sinEspacio =
      "<?xml version=\"1.0\"?>\n<!-- corpus -->\n<TEI><text><body><l>la casa</l></body></text></TEI>\n";
  const std::string corpus =
      "<teiCorpus xmlns=\"http://www.tei-c.org/ns/1.0\"><TEI><text><body><l>la casa</l></body>"
      "</text></TEI></teiCorpus>\n";
  const std::string otra = "<poema><l>la casa</l></poema>\n";
  const std::string ajena = "<TEI xmlns=\"urn:otra\"><l>la casa</l></TEI>\n";
  struct Caso {
    std::string bytes;
    std::vector<std::string> opciones;
    bool bTei;  // read as TEI: one verse, "la casa"
  } casos[] = {
      {tei, {}, true},
      {sinEspacio, {}, true},
      {corpus, {}, true},
      {otra, {}, false},
      {ajena, {}, false},
      {"<hola> dijo el ni\xC3\xB1o\n", {}, false},
      {tei, {"--entrada", "texto"}, false},
      {otra, {"--entrada", "tei"}, true},
  };
  for (const Caso& c : casos) {
    std::vector<std::string> args = c.opciones;
    args.insert(args.end(), {"--format", "tsv", Escribe("cual.xml", c.bytes)});
    const auto r = Ejecuta(args);
    const std::vector<std::string> lineas = Lineas(r.out);
    const bool bLeidoTei = r.estado == 0 && lineas.size() == 2 && lineas[1].rfind("la casa\t", 0) == 0;
    EXPECT_EQ(bLeidoTei, c.bTei) << c.bytes << r.out << r.err;
  }
}

TEST(TeiEntrada, MalformedXmlIsReportedWithItsLineAndTheOtherFilesAreScanned) {
  const std::string bien = Escribe("bien.txt", "la noche clara\n");
  std::string roto = "<TEI xmlns=\"http://www.tei-c.org/ns/1.0\"><text><body>\n<lg>\n";
  for (int i = 0; i < 400; ++i) roto += "<l>el r\xC3\xADo corre</l>\n";  // well past the reader's first piece
  roto += "<l>sin cerrar</lg>\n</body></text></TEI>\n";
  const int nLineaRota = 2 + 400 + 1;
  const std::string malo = Escribe("roto.xml", roto);
  const auto r = Ejecuta({"--format", "json", malo, bien});
  EXPECT_EQ(r.estado, 1);
  EXPECT_NE(r.err.find("metrova-scan: " + malo + ": l\xC3\xADnea " + std::to_string(nLineaRota) +
                       ": el XML est\xC3\xA1 mal formado"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("\"verso\":\"el r\xC3\xADo corre\""), std::string::npos);
  EXPECT_NE(r.out.find("\"verso\":\"la noche clara\""), std::string::npos);
  // The TEI written for it is still well formed.
  const auto t = Ejecuta({"--format", "tei", malo, bien});
  EXPECT_EQ(t.estado, 1);
  EXPECT_TRUE(CXml(t.out).BienFormado()) << t.out;
}

// An entity naming a file, or the network, brings nothing in.
TEST(TeiEntrada, ExternalEntitiesAreNotFetched) {
  const std::string secreto = Escribe("secreto.txt", "contenido secreto");
  const std::string doc =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE TEI [<!ENTITY x SYSTEM \"file://" + secreto +
      "\">]>\n<TEI xmlns=\"http://www.tei-c.org/ns/1.0\"><text><body><l>antes &x; despu\xC3\xA9s</l>"
      "</body></text></TEI>\n";
  const auto r = Ejecuta({"--format", "json", Escribe("entidad.xml", doc)});
  EXPECT_EQ(r.out.find("secreto"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("antes"), std::string::npos) << r.out << r.err;
}

// A poem through TEI and back: the same verses, stanzas and readings.
TEST(TeiIdaYVuelta, TextToTeiAndBackGivesTheSameAnalysis) {
  const std::string texto = Escribe("ida.txt", kPoema);
  const auto tei = Ejecuta({"--format", "tei", "--poema", texto});
  ASSERT_EQ(tei.estado, 0);
  const std::string xml = Escribe("ida.xml", tei.out);
  for (const std::vector<std::string>& opciones : {std::vector<std::string>{"--poema", "--format", "json"},
                                                   {"--ajustar", "--format", "tsv"},
                                                   {"--format", "text"}}) {
    std::vector<std::string> a = opciones, b = opciones;
    a.push_back(texto);
    b.push_back(xml);
    const auto desdeTexto = Ejecuta(a), desdeTei = Ejecuta(b);
    ASSERT_EQ(desdeTei.estado, 0) << desdeTei.err;
    // Only the file's name, in the poem's summary, differs.
    std::string esperado = desdeTexto.out;
    for (size_t p; (p = esperado.find(texto)) != std::string::npos;) esperado.replace(p, texto.size(), xml);
    EXPECT_EQ(desdeTei.out, esperado);
  }
  // TEI out of TEI in: the same document but for its title.
  auto otra = Ejecuta({"--format", "tei", "--poema", xml});
  std::string esperado = tei.out;
  for (size_t p; (p = esperado.find(texto)) != std::string::npos;) esperado.replace(p, texto.size(), xml);
  EXPECT_EQ(otra.out, esperado);
}

TEST(TeiOpciones, FormatAndInputAreParsed) {
  Opciones op;
  Orden orden = Orden::Ayuda;
  ASSERT_TRUE(ParseArgs({"--format", "tei", "--entrada=tei"}, op, orden));
  EXPECT_EQ(orden, Orden::Analizar);
  EXPECT_EQ(op.formato, Formato::Tei);
  EXPECT_EQ(op.entrada, Entrada::Tei);
  Opciones otra;
  const metrova::CResultado mala = ParseArgs({"--entrada", "xml"}, otra, orden);
  EXPECT_FALSE(mala);
  EXPECT_EQ(mala.GetRazon(), "--entrada necesita texto o tei");
}

}  // namespace
