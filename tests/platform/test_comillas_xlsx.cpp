// The quote-prefix step on its own: archives made here with libzip, marked,
// and read back part by part.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/ComillasXlsx.h"

namespace {

// Marks the workbook, the reason of a failure kept in strRazon.
bool Marca(std::string& strLibro, std::string& strRazon) {
  // The reason is copied whether the call succeeds or fails, so a caller's earlier text, like the
  // "stale" below, is always overwritten.
  const metrova::CResultado r = metrova::MarcaComillasXlsx(strLibro);
  strRazon = r.GetRazon();
  return r.IsOk();
}

using Partes = std::vector<std::pair<std::string, std::string>>;  // name, content

// An archive of the given parts, in that order, deflated.
std::string Archivo(const Partes& partes) {
  // The archive is built in memory: an empty growable buffer source, opened with ZIP_TRUNCATE so
  // libzip starts a new archive in it.
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* pFuente = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* pZip = pFuente ? zip_open_from_source(pFuente, ZIP_TRUNCATE, &error) : nullptr;
  zip_error_fini(&error);
  if (!pZip) {
    ADD_FAILURE() << "no archive";
    return {};
  }
  // zip_close frees the source it was opened from; this extra reference keeps the finished bytes
  // readable after closing, and zip_source_free below releases it.
  zip_source_keep(pFuente);
  for (const auto& [nombre, contenido] : partes) {
    // With 0 as the last argument libzip does not free the content, which it reads at zip_close;
    // the parts passed in outlive that call.
    zip_source_t* p = zip_source_buffer(pZip, contenido.data(), contenido.size(), 0);
    const zip_int64_t n = zip_file_add(pZip, nombre.c_str(), p, 0);
    EXPECT_GE(n, 0) << nombre;
    // A fixed modification time keeps the archive's bytes independent of when the test runs.
    zip_file_set_mtime(pZip, static_cast<zip_uint64_t>(n), 1700000000, 0);
  }
  std::string strBytes;
  // After a successful close the source holds the whole archive: its size comes from the stat and
  // the bytes are read back in one call.
  if (zip_close(pZip) == 0) {
    zip_stat_t st;
    zip_source_stat(pFuente, &st);
    strBytes.resize(st.size);
    zip_source_open(pFuente);
    EXPECT_EQ(zip_source_read(pFuente, strBytes.data(), st.size), static_cast<zip_int64_t>(st.size));
    zip_source_close(pFuente);
  } else {
    ADD_FAILURE() << "archive not written";
    // On failure the handle is dropped without writing, and an empty string is returned.
    zip_discard(pZip);
  }
  zip_source_free(pFuente);
  return strBytes;
}

// The parts of an archive, checked strictly, as stored (bCrudo: the
// compressed bytes) or as content.
struct CLeido {
  // False when the archive would not open or when any part failed to open or read.
  bool m_bOk = false;
  Partes m_partes;
};

CLeido Lee(const std::string& strBytes, bool bCrudo = false) {
  CLeido leido;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* pFuente = zip_source_buffer_create(strBytes.data(), strBytes.size(), 0, &error);
  // ZIP_CHECKCONS makes libzip check the archive's consistency on opening, so damaged archives are
  // refused here rather than half read.
  zip_t* pZip = pFuente ? zip_open_from_source(pFuente, ZIP_CHECKCONS | ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (!pZip) {
    // When opening fails the source is still ours to free; when it succeeds, zip_discard below
    // frees it together with the archive.
    if (pFuente) zip_source_free(pFuente);
    return leido;
  }
  leido.m_bOk = true;
  for (zip_int64_t i = 0; i < zip_get_num_entries(pZip, 0); ++i) {
    const auto n = static_cast<zip_uint64_t>(i);
    // ZIP_FL_COMPRESSED gives the deflated bytes as stored, so two archives can be compared part
    // by part without inflating.
    zip_file_t* f = zip_fopen_index(pZip, n, bCrudo ? ZIP_FL_COMPRESSED : 0);
    std::string s;
    char buf[4096];
    // Starting at -1 makes a part that could not be opened count as a failure; after the loop 0
    // means the end was reached and a negative value a read error.
    zip_int64_t r = -1;
    while (f && (r = zip_fread(f, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(r));
    if (f) zip_fclose(f);
    if (r < 0) leido.m_bOk = false;
    // A failed part is still listed, with what was read, so the order and the count of parts stay
    // comparable.
    leido.m_partes.emplace_back(zip_get_name(pZip, n, 0), s);
  }
  zip_discard(pZip);
  return leido;
}

const std::string kTipos = "<?xml version=\"1.0\"?><Types><Override PartName=\"/xl/styles.xml\"/></Types>";
const std::string kHoja =
    "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>";

// A style sheet in the shape libxlsxwriter writes, with two styles in the
// text format (one empty tag, one with children) among ordinary ones, and
// the text format also in the list of named styles, which is not touched.
const std::string kEstilos =
    "<styleSheet><cellStyleXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"4\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" "
    "applyAlignment=\"1\"><alignment horizontal=\"center\"/></xf>"
    "</cellXfs><cellStyles count=\"1\"/></styleSheet>";
// Only the styles in cellXfs with numFmtId 49 change: the format becomes 0, applyNumberFormat goes
// and quotePrefix="1" is added last; cellStyleXfs and the format 164 style stay as they were.
const std::string kEstilosMarcados =
    "<styleSheet><cellStyleXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"4\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" quotePrefix=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"0\" xfId=\"0\" "
    "applyAlignment=\"1\" quotePrefix=\"1\"><alignment horizontal=\"center\"/></xf>"
    "</cellXfs><cellStyles count=\"1\"/></styleSheet>";

// Parts in a fixed order, types, styles, sheet: the tests below reach them by index 0, 1 and 2.
Partes Libro(const std::string& strEstilos = kEstilos) {
  return {{"[Content_Types].xml", kTipos}, {"xl/styles.xml", strEstilos}, {"xl/worksheets/sheet1.xml", kHoja}};
}

TEST(ComillasXlsx, MarksTheTextStylesAndCarriesEveryOtherPartOver) {
  const std::string strAntes = Archivo(Libro());
  std::string strLibro = strAntes;
  std::string strRazon = "stale";
  ASSERT_TRUE(Marca(strLibro, strRazon)) << strRazon;
  EXPECT_NE(strLibro, strAntes);

  const CLeido despues = Lee(strLibro);
  ASSERT_TRUE(despues.m_bOk);
  Partes esperadas = Libro(kEstilosMarcados);
  EXPECT_EQ(despues.m_partes, esperadas);

  // The untouched parts keep their compressed bytes too.
  const CLeido crudoAntes = Lee(strAntes, true), crudoDespues = Lee(strLibro, true);
  ASSERT_EQ(crudoDespues.m_partes.size(), 3u);
  EXPECT_EQ(crudoDespues.m_partes[0], crudoAntes.m_partes[0]);
  EXPECT_EQ(crudoDespues.m_partes[2], crudoAntes.m_partes[2]);
}

// Success with the parts' content unchanged is what is checked here; the archive's bytes are not
// compared.
TEST(ComillasXlsx, AWorkbookWithoutTextStylesComesOutWithTheSameContent) {
  const std::string strEstilos =
      "<styleSheet><cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\"/></cellXfs></styleSheet>";
  std::string strLibro = Archivo(Libro(strEstilos));
  std::string strRazon;
  ASSERT_TRUE(Marca(strLibro, strRazon)) << strRazon;
  const CLeido leido = Lee(strLibro);
  ASSERT_TRUE(leido.m_bOk);
  EXPECT_EQ(leido.m_partes, Libro(strEstilos));
}

TEST(ComillasXlsx, RefusesWhatItCannotMarkAndLeavesTheBytesAsTheyWere) {
  const std::string strBueno = Archivo(Libro());
  ASSERT_FALSE(strBueno.empty());
  const std::string kNoZip = "el libro escrito no es un archivo zip";
  const std::string kDanado =
      "el libro escrito est\xC3\xA1 da\xC3\xB1"
      "ado";

  // The style sheet's compressed bytes, found by their place in the archive
  // (after its local header and name), damaged in the middle.
  std::string strDanado = strBueno;
  {
    const CLeido crudo = Lee(strBueno, true);
    const std::string& strComprimido = crudo.m_partes[1].second;
    // The deflated stream sits in the archive after its local header, so finding those bytes finds
    // it; XOR with 0x5A always changes the byte, breaking the stream or its checksum.
    const size_t p = strBueno.find(strComprimido);
    ASSERT_NE(p, std::string::npos);
    strDanado[p + strComprimido.size() / 2] ^= 0x5A;
  }

  struct Caso {
    const char* nombre;
    std::string bytes;
    // Which check fails first depends on how much of the archive survives, so each case accepts
    // any reason in its list.
    std::vector<std::string> razones;  // any of these
  };
  const Caso casos[] = {
      {"empty", "", {kNoZip, "el libro escrito no tiene hoja de estilos"}},
      {"plain text", "Verde que te quiero verde.\r\n", {kNoZip}},
      {"half an archive", strBueno.substr(0, strBueno.size() / 2), {kNoZip, kDanado}},
      {"the end record cut short", strBueno.substr(0, strBueno.size() - 5), {kNoZip, kDanado}},
      {"the first bytes missing", strBueno.substr(30), {kNoZip, kDanado}},
      {"a damaged style sheet", strDanado, {kDanado}},
      {"no style sheet",
       Archivo({{"[Content_Types].xml", kTipos}, {"xl/worksheets/sheet1.xml", kHoja}}),
       {"el libro escrito no tiene hoja de estilos"}},
      {"a style sheet named otherwise",
       Archivo({{"xl/Styles.xml", kEstilos}}),
       {"el libro escrito no tiene hoja de estilos"}},
      {"no list of cell styles",
       Archivo(Libro("<styleSheet><cellStyleXfs/></styleSheet>")),
       {"la hoja de estilos del libro escrito no tiene la lista de estilos de celda"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string strLibro = c.bytes;
    std::string strRazon;
    EXPECT_FALSE(Marca(strLibro, strRazon));
    EXPECT_NE(std::find(c.razones.begin(), c.razones.end(), strRazon), c.razones.end()) << strRazon;
    // Every refused workbook must come back byte for byte as it went in.
    EXPECT_EQ(strLibro, c.bytes);
  }
}

// The XML edit on its own: it returns whether it could mark, and on false the text must be left
// untouched.
TEST(ComillasXlsx, TheStyleSheetEditAlone) {
  struct Caso {
    const char* nombre;
    std::string antes;
    bool bOk;
    std::string despues;
  };
  const Caso casos[] = {
      {"the sheet above", kEstilos, true, kEstilosMarcados},
      {"no list of cell styles", "<styleSheet><xf numFmtId=\"49\"/></styleSheet>", false, ""},
      {"a list never closed", "<styleSheet><cellXfs><xf numFmtId=\"49\"/>", false, ""},
      {"a text style after the list", "<cellXfs></cellXfs><dxfs><xf numFmtId=\"49\"/></dxfs>", true,
       "<cellXfs></cellXfs><dxfs><xf numFmtId=\"49\"/></dxfs>"},
      {"a format that only starts with 49", "<cellXfs><xf numFmtId=\"490\"/></cellXfs>", true,
       "<cellXfs><xf numFmtId=\"490\"/></cellXfs>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string xml = c.antes;
    EXPECT_EQ(metrova::MarcaComillasEstilos(xml), c.bOk);
    EXPECT_EQ(xml, c.bOk ? c.despues : c.antes);
  }
}

}  // namespace
