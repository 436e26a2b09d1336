// Poems of the Golden Age and after, read whole as the scanner reads them
// (every verse fitted to the poem's metres): the form a scholar names. The
// poems are files in poemas/, each with a note on what it shows, given
// without blank lines as most editions on the web give them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "Apoyo.h"
#include "engine/LecturaPoema.h"

using prueba::U8;

namespace {

// The file's verses in Windows-1252; its "#" lines are the fixture's note.
std::vector<std::string> Poema(const std::string& nombre) {
  std::ifstream in(std::string(METROVA_SOURCE_DIR) + "/tests/engine/poemas/" + nombre);
  EXPECT_TRUE(in.good()) << nombre;
  std::vector<std::string> lineas;
  for (std::string l; std::getline(in, l);)
    if (l.empty() || l[0] != '#') lineas.push_back(metrova::L1(l));
  return lineas;
}

metrova::CLecturaPoema Lee(const std::string& nombre) { return metrova::LeePoema(Poema(nombre), {}, true, 0, true); }

TEST(Poemas, EachNamedAsAScholarNamesIt) {
  const struct {
    const char* archivo;
    const char* forma;
    const char* esquema;
  } casos[] = {
      {"octavas-ercilla.txt", "octavas reales", "ABABABCC DEDEDEFF"},
      {"liras-fray-luis.txt", "liras", "aBabB cDcdD eFefF"},
      {"liras-san-juan.txt", "liras", "aBabB aBabB"},
      {"decimas-calderon.txt", "décimas", "abbaaccddc effeegghhg"},
      {"redondillas-sor-juana.txt", "redondillas", "abba cddc effe"},
      {"romance-conde-arnaldos.txt", "romance", "-a-a-a-a-a-a"},
      {"coplas-manrique.txt", "coplas de pie quebrado", "abcabc defdef"},
      {"letrilla-gongora.txt", "letrilla", ""},
      {"seguidillas.txt", "seguidillas con bordón", "-a-ab-b -c-cd-d"},
      {"seguidillas-al-azar.txt", "seguidillas con bordón", "-a-ab-b -c-cd-d"},
      {"cancion-del-rio.txt", "canción", "AbbAAcCdD EffEEgGhH -II"},
      {"sextetos-lira.txt", "sextetos-lira", "aBaBcC dEdEfF gHgHiI"},
      {"endecha.txt", "endecha", "-a-a-a-a-a-a"},
      {"pareados-fabula.txt", "pareados", "aa bb cc dd ee"},
      {"soneto-estrambote.txt", "soneto con estrambote", "ABBA ABBA CDC DCD cEE"},
      {"safica-villegas.txt", "estrofas sáficas", "---- ----"},
      {"ovillejo-cervantes.txt", "ovillejo", "aabbcccddc"},
  };
  for (const auto& c : casos) {
    const metrova::CLecturaPoema l = Lee(c.archivo);
    EXPECT_EQ(U8(l.esquema.forma), c.forma) << c.archivo;
    if (*c.esquema != '\0') {
      EXPECT_EQ(l.esquema.esquema, c.esquema) << c.archivo;
    }
  }
}

TEST(Poemas, WithTheirBlankLinesTheyReadTheSame) {
  const struct {
    const char* archivo;
    size_t estrofa;  // verses a stanza
  } casos[] = {
      {"octavas-ercilla.txt", 8},        {"liras-fray-luis.txt", 5}, {"decimas-calderon.txt", 10},
      {"redondillas-sor-juana.txt", 4},  {"coplas-manrique.txt", 6}, {"seguidillas.txt", 7},
      {"romance-conde-arnaldos.txt", 4},  // a romance set in quatrains
      {"cancion-del-rio.txt", 9},         // two estancias and the envío
      {"sextetos-lira.txt", 6},
  };
  for (const auto& c : casos) {
    const std::vector<std::string> seguidas = Poema(c.archivo);
    std::vector<std::string> apartadas;
    for (size_t i = 0; i < seguidas.size(); ++i) {
      if (i > 0 && i % c.estrofa == 0) apartadas.emplace_back();
      apartadas.push_back(seguidas[i]);
    }
    const metrova::CLecturaPoema sin = metrova::LeePoema(seguidas, {}, true, 0, true);
    const metrova::CLecturaPoema con = metrova::LeePoema(apartadas, {}, true, 0, true);
    EXPECT_EQ(con.esquema.forma, sin.esquema.forma) << c.archivo;
    EXPECT_EQ(con.esquema.estrofas.size(), (seguidas.size() + c.estrofa - 1) / c.estrofa) << c.archivo;
    std::string letras = sin.esquema.esquema, conBlancos = con.esquema.esquema;
    std::erase(letras, ' ');
    std::erase(conBlancos, ' ');
    EXPECT_EQ(conBlancos, letras) << c.archivo;
  }
}

TEST(Poemas, TheRomancesOddVersesGetNoLetterAndItsAssonanceIsNamed) {
  const metrova::CLecturaPoema l = Lee("romance-conde-arnaldos.txt");
  // caza (verse 5) and plata (11) share á-a, galera (7) and sedas (9) é-a.
  for (size_t i : {4u, 6u, 8u, 10u}) {
    EXPECT_EQ(l.letras.letras[i], "-") << i;
    EXPECT_EQ(l.letras.tipos[i], metrova::TipoRima::Ninguna) << i;
  }
  EXPECT_EQ(l.letras.letras[1], "a");
  EXPECT_EQ(U8(metrova::ResumenDelPoema(l.esquema, l.metros)),
            "Romance \xC2\x97 octos\xC3\xADlabos \xC2\x97 asonante en \xC3\xA1");
}

TEST(Poemas, TheSeguidillasFreeVersesGetNoLetterForVowelsSharedByChance) {
  const metrova::CLecturaPoema l = Lee("seguidillas-al-azar.txt");
  // plata (verse 1) shares á-a with alba and plaza of the next seguidilla,
  // escucha (6) u-a with luna and ninguna of its own.
  for (size_t i : {0u, 5u, 7u, 9u, 12u}) {
    EXPECT_EQ(l.letras.letras[i], "-") << i;
    EXPECT_EQ(l.letras.tipos[i], metrova::TipoRima::Ninguna) << i;
  }
  for (size_t i : {1u, 3u}) EXPECT_EQ(l.letras.letras[i], "a") << i;
  for (size_t i : {8u, 10u}) EXPECT_EQ(l.letras.letras[i], "c") << i;
}

TEST(Poemas, TheWindowReadsTheSameAsTheScanner) {
  // The live reader (each verse's own count, no toggles searched) names
  // the forms the whole reading names.
  for (const char* archivo :
       {"octavas-ercilla.txt", "liras-fray-luis.txt", "romance-conde-arnaldos.txt", "seguidillas-al-azar.txt"}) {
    const std::vector<std::string> lineas = Poema(archivo);
    std::vector<metrova::CAporteVerso> aportes;
    CAlgoritMetrova a;
    for (const std::string& l : lineas) {
      a.ProcessVerso(l, false, 5);
      aportes.push_back(metrova::AporteDe(a, {}));
    }
    metrova::CLectorPoema lector;
    lector.Reset(aportes);
    const metrova::CLecturaPoema l = Lee(archivo);
    EXPECT_EQ(lector.Esquema().forma, l.esquema.forma) << archivo;
    for (size_t i = 0; i < lineas.size(); ++i) EXPECT_EQ(lector.Letra(i), l.letras.letras[i]) << archivo << " " << i;
  }
}

// The live reader after a run of edits, against one made afresh from the
// lines as they then stand: what it keeps between keystrokes (the lines'
// keys, the stanza forms already looked up) changes no result.
struct CEdicion {
  const char* nombre;
  std::function<void(std::vector<std::string>&, std::vector<size_t>& cambiadas, std::vector<size_t>& nuevas,
                     std::vector<size_t>& quitadas)>
      aplica;
};

// Everything the reader gives, written out: the band's line, the metres,
// the form and each stanza, and per line its letter, heading mark, metre,
// rhyme group and kind as the letters and the form read them.
std::string Lectura(metrova::CLectorPoema& lector) {
  std::string s = lector.Resumen(400) + "\n";
  for (int m : lector.Metros()) s += std::to_string(m) + " ";
  s += "\n";
  const metrova::CEsquema& e = lector.Esquema();
  s += e.forma + " " + metrova::NombreTipoRima(e.rima) + "\n";
  for (const metrova::CEstrofa& x : e.estrofas)
    s += std::to_string(x.nPrimero) + "-" + std::to_string(x.nUltimo) + " " + x.forma + "\n";
  for (const metrova::CTirada& t : e.tiradas)
    s += "tirada " + std::to_string(t.nPrimero) + "-" + std::to_string(t.nUltimo) + " " + t.asonancia + "\n";
  const metrova::CLetras& l = lector.Letras();
  for (size_t i = 0; i < lector.Size(); ++i) {
    s += lector.Letra(i) + (lector.EsEncabezado(i) ? "*" : "") + std::to_string(lector.MetroDe(i));
    s += "/" + std::to_string(l.grupos[i]) + metrova::NombreTipoVerso(l, i);
    s += "/" + std::to_string(e.estrofaDe[i]) + " ";
  }
  return s;
}

// The lines of a few fixtures one after the other, a blank line between
// two poems.
std::vector<std::string> Poemas(std::initializer_list<const char*> archivos) {
  std::vector<std::string> lineas;
  for (const char* archivo : archivos) {
    if (!lineas.empty()) lineas.emplace_back();
    for (const std::string& l : Poema(archivo)) lineas.push_back(l);
  }
  return lineas;
}

metrova::CAporteVerso AporteDeVerso(const std::string& verso) {
  CAlgoritMetrova a;
  a.ProcessVerso(verso, false, 6);
  return metrova::AporteDe(a, {});
}

// A reader made afresh from the lines as they stand.
std::string LecturaNueva(const std::vector<std::string>& lineas) {
  std::vector<metrova::CAporteVerso> aportes;
  for (const std::string& l : lineas) aportes.push_back(AporteDeVerso(l));
  metrova::CLectorPoema nuevo;
  nuevo.Reset(aportes);
  return Lectura(nuevo);
}

TEST(Poemas, TheLiveReaderAfterEditsReadsAsAFreshOne) {
  // Three poems one after the other, with a blank line between them.
  std::vector<std::string> lineas =
      Poemas({"liras-fray-luis.txt", "decimas-calderon.txt", "romance-conde-arnaldos.txt"});
  const auto aporte = AporteDeVerso;
  std::vector<metrova::CAporteVerso> aportes;
  for (const std::string& l : lineas) aportes.push_back(aporte(l));
  metrova::CLectorPoema vivo;
  vivo.Reset(aportes);
  Lectura(vivo);  // read once, so that what it keeps is there before the edits

  using V = std::vector<std::string>;
  using I = std::vector<size_t>;
  const CEdicion ediciones[] = {
      {"type a letter", [](V& l, I& c, I&, I&) { l[3] += "s", c = {3}; }},
      {"type a word", [](V& l, I& c, I&, I&) { l[7] += " y la mar", c = {7}; }},
      {"take the letter back", [](V& l, I& c, I&, I&) { l[3].pop_back(), c = {3}; }},
      {"split a verse",
       [](V& l, I& c, I& n, I&) {
         const size_t k = l[12].rfind(' ');
         l.insert(l.begin() + 13, l[12].substr(k + 1));
         l[12].erase(k);
         c = {12}, n = {13};
       }},
      {"join it again",
       [](V& l, I& c, I&, I& q) {
         l[12] += " " + l[13];
         l.erase(l.begin() + 13);
         c = {12}, q = {13};
       }},
      {"delete a verse", [](V& l, I&, I&, I& q) { l.erase(l.begin() + 20), q = {20}; }},
      {"a blank line in a stanza", [](V& l, I&, I& n, I&) { l.insert(l.begin() + 2, ""), n = {2}; }},
      {"paste three verses",
       [](V& l, I&, I& n, I&) {
         const V pegadas = {"la tarde se va muriendo", "sobre el agua del molino", "y el viento calla en la torre"};
         l.insert(l.begin() + 30, pegadas.begin(), pegadas.end());
         n = {30, 31, 32};
       }},
      {"clear a verse", [](V& l, I& c, I&, I&) { l[0].clear(), c = {0}; }},
      {"a heading typed on top",
       [](V& l, I& c, I& n, I&) {
         l[0] = "Tres poemas";
         l.insert(l.begin() + 1, "");
         c = {0}, n = {1};
       }},
      {"delete the last line", [](V& l, I&, I&, I& q) { l.pop_back(), q = {l.size()}; }},
      // "Apurar, cielos, pretendo" ends on the décima's first rhyme; with
      // "jamás" it takes the last one's, with "luna" none.
      {"a verse changes its rhyme to another group's",
       [](V& l, I& c, I&, I&) {
         const size_t k = l[14].rfind(' ');
         l[14] = l[14].substr(0, k) + " jam\xE1s", c = {14};
       }},
      {"a verse changes its rhyme to none", [](V& l, I& c, I&, I&) { l[15] += " de la luna", c = {15}; }},
      {"a verse changes its count", [](V& l, I& c, I&, I&) { l[16] = "y la noche del campo se calla", c = {16}; }},
      {"a blank line typed over", [](V& l, I& c, I&, I&) { l[2] = "la sombra en el agua", c = {2}; }},
      {"the heading taken back", [](V& l, I&, I&, I& q) { l.erase(l.begin()), q = {0}; }},
  };
  for (const CEdicion& e : ediciones) {
    std::vector<size_t> cambiadas, nuevas, quitadas;
    e.aplica(lineas, cambiadas, nuevas, quitadas);
    for (size_t i : quitadas) vivo.Erase(i);
    for (size_t i : nuevas) vivo.Insert(i, aporte(lineas[i]));
    for (size_t i : cambiadas) vivo.Set(i, aporte(lineas[i]));
    ASSERT_EQ(vivo.Size(), lineas.size()) << e.nombre;
    EXPECT_EQ(Lectura(vivo), LecturaNueva(lineas)) << e.nombre;
  }
}

// Many edits in a row, each anywhere in a poem of every kind of stanza, the
// reader asked after some of them only (the window reads the poem once for
// many keys): after each reading it reads as one made afresh.
TEST(Poemas, TheLiveReaderFollowsARunOfRandomEdits) {
  std::vector<std::string> lineas = Poemas({"octavas-ercilla.txt", "redondillas-sor-juana.txt", "cancion-del-rio.txt",
                                            "endecha.txt", "coplas-manrique.txt", "sextetos-lira.txt"});
  // Verses and ends a person might type: rhymes already in the poem, new
  // ones, other counts, blank lines.
  const std::vector<std::string> piezas = {"",
                                           "la tarde se va muriendo",
                                           "y el viento calla en la torre",
                                           "sobre las aguas del puerto",
                                           "que nunca vuelve a su orilla",
                                           "mar",
                                           " y la mar",
                                           " del cielo",
                                           " que olvido"};
  std::vector<metrova::CAporteVerso> aportes;
  for (const std::string& l : lineas) aportes.push_back(AporteDeVerso(l));
  metrova::CLectorPoema vivo;
  vivo.Reset(aportes);
  Lectura(vivo);
  uint32_t semilla = 12345;
  const auto azar = [&semilla](size_t n) {
    semilla = semilla * 1103515245u + 12345u;
    return static_cast<size_t>((semilla >> 8) % n);
  };
  for (int paso = 0; paso < 60; ++paso) {
    const size_t i = azar(lineas.size());
    const std::string& pieza = piezas[azar(piezas.size())];
    std::string que;
    switch (azar(5)) {
      case 0:  // a verse replaced
        lineas[i] = pieza, vivo.Set(i, AporteDeVerso(pieza)), que = "set";
        break;
      case 1:  // an end typed on
        lineas[i] += pieza, vivo.Set(i, AporteDeVerso(lineas[i])), que = "type";
        break;
      case 2:  // a line inserted
        lineas.insert(lineas.begin() + static_cast<long>(i), pieza), vivo.Insert(i, AporteDeVerso(pieza));
        que = "insert";
        break;
      case 3:  // a line deleted
        if (lineas.size() < 10) continue;
        lineas.erase(lineas.begin() + static_cast<long>(i)), vivo.Erase(i), que = "erase";
        break;
      default:  // a verse split at its last word
        if (const size_t k = lineas[i].rfind(' '); k != std::string::npos) {
          lineas.insert(lineas.begin() + static_cast<long>(i) + 1, lineas[i].substr(k + 1));
          lineas[i].erase(k);
          vivo.Set(i, AporteDeVerso(lineas[i]));
          vivo.Insert(i + 1, AporteDeVerso(lineas[i + 1]));
        }
        que = "split";
        break;
    }
    if (azar(3) == 0) continue;  // more keys before the poem is read
    ASSERT_EQ(vivo.Size(), lineas.size());
    ASSERT_EQ(Lectura(vivo), LecturaNueva(lineas)) << "step " << paso << ": " << que << " at " << i;
  }
  EXPECT_EQ(Lectura(vivo), LecturaNueva(lineas));
}

}  // namespace
