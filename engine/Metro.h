// The metre of a poem, and each verse read against it.
//
// The analysis of a verse alone (CAlgoritMetrova) never changes here. On top
// of it this module names the metres, finds the metre or metres a poem is
// written in from the counts of its verses, and fits a verse whose count is
// not one of them: it looks for the fewest junction toggles (the same
// ToggleSilaba a double-click makes) that bring the verse to the nearest of
// the poem's metres, preferring the readings a reader prefers.
//
// Counts here are metrical counts: syllables plus the verse-end adjustment,
// so an endecasílabo is 11 whether it ends in a llana, aguda or esdrújula.
// Texts are Windows-1252, like everything inside the engine.
#pragma once

#include <string>
#include <vector>

#include "engine/AcentoPrincipal.h"

class CAlgoritMetrova;
class CSilaba;

namespace metrova {

// Syllables with the verse-end adjustment; 0 for a verse without syllables.
int CuentaMetrica(const CAlgoritMetrova& a);

// "endecasílabo", "alejandrino", ...; for lengths without a name of their own
// "verso de N sílabas". Empty below 2 syllables.
std::string NombreMetro(int n);
// The plural as a title: "Endecasílabos", "Heptasílabos y endecasílabos".
// Empty for no metres.
std::string NombreMetros(const std::vector<int>& metros);
// Arte mayor from 9 syllables on; arte menor up to 8.
inline bool EsArteMayor(int n) { return n >= 9; }
// The length of each hemistich of a compound metre (12 -> 6, 14 -> 7,
// 16 -> 8, 18 -> 9), 0 for a simple metre.
int Hemistiquio(int n);

// One verse as the poem's metre needs it.
struct CCuentaVerso {
  int nCuenta = 0;  // metrical count of the verse alone; 0 for no syllables
  int nMin = 0;     // the least and most its junctions allow, adjusted
  int nMax = 0;
  int nCompuesto = 0;  // the compound metre its hemistichs make as analysed, or 0
  int nSinComas = 0;   // the count with synalephas across its commas, or 0 when the same
};

// The compound metre (12, 14, 16, 18) whose two hemistichs the analysed verse
// makes as it stands, or 0. The caesura falls between words; a synalepha
// across it does not count (it is undone), and the first hemistich is
// adjusted for its last stress like a verse end.
int CuentaCompuesta(const CAlgoritMetrova& a);

// Options the verse was analysed with.
struct COpcionesAnalisis {
  bool bIgnoreComas = false;
  int nAcento = kAcentoInicial;
};

// The counts of verse `a` (analysed from its m_strVerso with `op`) for
// MetrosDelPoema. A verse with a comma the options respect is analysed once
// more without it, unless bSinComas is false: nSinComas is then left 0 for
// the caller to fill with CuentaSinComas when it matters (see
// DecidenLasComas).
CCuentaVerso CuentaVerso(const CAlgoritMetrova& a, const COpcionesAnalisis& op, bool bSinComas = true);

// Whether CuentaVerso would analyse the verse again without its commas.
bool TieneComas(const std::string& verso, const COpcionesAnalisis& op);

// CCuentaVerso::nSinComas of a verse whose count is nCuenta.
int CuentaSinComas(const std::string& verso, const COpcionesAnalisis& op, int nCuenta);

// The poem's metres, ascending, from its verses' counts (verses without
// syllables are ignored). The main metre is the count that most verses reach
// exactly (as a whole, or by hemistichs for a compound metre), a verse that
// reaches it over a comma, or is one syllable off, counting half (a miscounted verse is
// usually one junction away). Further metres join only when they are at
// least two syllables from every metre chosen before and at least
// max(2, 15 %) of the verses count them exactly and cannot be brought to a
// chosen metre by their junctions: a few miscounted verses never make a
// metre. Empty when the poem has no verse with syllables.
std::vector<int> MetrosDelPoema(const std::vector<CCuentaVerso>& versos);
// The same from the distinct counts of a poem, each with how many verses
// have it (veces[i] for cuentas[i]): a poem kept as a tally of its counts
// is read without going over every verse.
std::vector<int> MetrosDelPoema(const std::vector<CCuentaVerso>& cuentas, const std::vector<int>& veces);

// Whether the counts over commas of nPendientes verses (whose nSinComas is
// still 0) could change what MetrosDelPoema gives for `versos`. They only
// weigh in the choice of the main metre, each for one metre; when one metre
// leads every other by more than all of them together, they cannot.
bool DecidenLasComas(const std::vector<CCuentaVerso>& versos, int nPendientes);

// How much a reader resists the toggle of syllable s: the lower, the sooner
// it is made. A synalepha is formed before a syneresis, a syneresis before a
// hiatus, and a dieresis, the rarest licence, comes last. -1 when s has no
// junction to toggle.
int CosteToggle(const CSilaba& s);

// Licences a reader takes that the toggles cannot express; fitting may use
// them, the analysis of a verse alone never does.
enum : int {
  kLicenciaComa = 1,     // a synalepha across a comma ("Hiato entre coma" lifted)
  kLicenciaHache = 2,    // a silent h between vowels of a word joins them (a-ho-ra: aho-ra)
  kLicenciaIguales = 4,  // two like vowels of a word make one syllable (cre-er: creer)
  // A written dieresis (ï, ü before a vowel: ruïdo, süave) splits the
  // diphthong it stands on. It is the text's own reading: fitting takes it
  // before any other change and does not count it as one.
  kLicenciaDieresis = 8,
};

// The verse as the licences read it: the text the analysis is run on.
std::string TextoConLicencias(const std::string& verso, int nLicencias);

// How a verse was read against the poem's metres.
struct CAjuste {
  int nMetro = 0;            // the metre reached (or the count kept)
  bool bAjustado = false;    // toggles, or a reading of the verse as hemistichs, were needed
  bool bAjustable = true;    // false when no reading reaches any metre
  int nLicencias = 0;        // the licences beyond the toggles it needed (kLicencia...)
  int nCesura = -1;          // compound metres: the first syllable of the second hemistich
  std::vector<int> toggles;  // 0-based syllable indices, in the order they are applied
};

// Fits one verse to the nearest of `metros`. The verse is analysed afresh;
// when the result is ajustado, ApplyAjuste gives its reading. Among readings
// with as many changes and the same cost, one whose rhythm carries the
// metre's obligatory stresses (LlevaAcentosDelMetro) is taken. With
// `pLectura`, the search leaves that reading there (the same ApplyAjuste
// would make), so that a caller who shows it need not analyse it again.
CAjuste AjustaVerso(const std::string& verso, const COpcionesAnalisis& op, const std::vector<int>& metros,
                    CAlgoritMetrova* pLectura = nullptr);

// Analyses `verso` into `a` as the fitted reading: the text as its licences
// read it, with the options (commas ignored when a licence asks for it),
// then the toggles in order.
void ApplyAjuste(CAlgoritMetrova& a, const std::string& verso, const COpcionesAnalisis& op, const CAjuste& aj);

}  // namespace metrova
