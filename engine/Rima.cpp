// Rhyme keys and rhyme letters.
#include "engine/Rima.h"

#include <algorithm>
#include <map>

#include "engine/AlgoritMetrova.h"
#include "engine/Metro.h"
#include "engine/Ritmo.h"
#include "engine/Silaba.h"
#include "engine/Tablas.h"
#include "engine/Texto.h"

namespace metrova {

namespace {

// Letters of a syllable as written, lowercase, with the analysis's marks
// and dieresis notation taken off. A pronounced u (the notation's ü of a
// diphthong, or a written ü) becomes 'W', so that the silent u of que, qui,
// gue and gui, always plain, can be told apart.
std::string Letras(const std::string& marcado) {
  std::string out;
  for (char c : marcado) {
    switch (c) {
      case '[':
      case ']':
      case '.':
      case '~':
      case '-': break;
      case '\xE4': out += 'a'; break;  // ä
      case '\xEB': out += 'e'; break;  // ë
      case '\xEF': out += 'i'; break;  // ï
      case '\xF6': out += 'o'; break;  // ö
      case '\xFC':
      case '\xDC': out += 'W'; break;     // ü
      case '\xC7': out += '\xE7'; break;  // Ç
      default:
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
  }
  return out;
}

char Base(char c) {
  switch (c) {
    case '\xE1': return 'a';
    case '\xE9': return 'e';
    case '\xED': return 'i';
    case '\xF3': return 'o';
    case '\xFA': return 'u';
    case 'W': return 'u';
    default: return c;
  }
}

bool Fuerte(char c) {
  const char b = Base(c);
  return b == 'a' || b == 'e' || b == 'o';
}
bool Debil(char c) {
  const char b = Base(c);
  return b == 'i' || b == 'u';
}
bool EsFrontal(char c) { return Base(c) == 'e' || Base(c) == 'i'; }

// A plain u between q or g and e or i is not heard.
bool UMuda(const std::string& t, size_t i) {
  return t[i] == 'u' && i > 0 && (t[i - 1] == 'q' || t[i - 1] == 'g') && i + 1 < t.size() && EsFrontal(t[i + 1]);
}

// The vowels of a syllable that can carry its sound, by position; y counts
// only where no other vowel stands beside it.
std::vector<size_t> Vocales(const std::string& t) {
  std::vector<size_t> v;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if ((Fuerte(c) || Debil(c)) && !UMuda(t, i)) v.push_back(i);
  }
  if (v.empty()) {
    const size_t y = t.find('y');
    if (y != std::string::npos) v.push_back(y);
  }
  return v;
}

// The vowel that carries a syllable: the written accent, else a strong
// vowel, else the last of two weak ones (fui, cuida). npos when none.
size_t Nucleo(const std::string& t) {
  const std::vector<size_t> v = Vocales(t);
  for (size_t i : v)
    if (IsVocalAcentuada(t[i])) return i;
  for (size_t i : v)
    if (Fuerte(t[i])) return i;
  return v.empty() ? std::string::npos : v.back();
}

bool VocalEn(const std::string& t, size_t i) { return i < t.size() && (Fuerte(t[i]) || Debil(t[i]) || t[i] == 'y'); }

// The sounds of a stretch of letters, one character each: spellings of one
// sound made one (b/v; c, qu, k; c/z before e and i; g/j before e and i;
// ch, ll, rr), h silent, accents and the dieresis dropped.
std::string Sonidos(const std::string& t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    const char sig = i + 1 < t.size() ? t[i + 1] : '\0';
    switch (c) {
      case 'h': break;
      case 'c':
        if (sig == 'h') {
          out += 'C';
          ++i;
        } else {
          out += EsFrontal(sig) ? 'z' : 'k';
        }
        break;
      case '\xE7': out += 'z'; break;  // ç, the old spelling of z
      case 's':
        // ss, the old spelling of one s between vowels (passo, assí)
        if (sig == 's') ++i;
        out += 's';
        break;
      case 'q': out += 'k'; break;
      case 'k': out += 'k'; break;
      case 'z': out += 'z'; break;
      case 'g': out += EsFrontal(sig) ? 'j' : 'g'; break;
      case 'v': out += 'b'; break;
      case 'w': out += 'u'; break;
      case 'x': out += "ks"; break;
      case 'l':
        if (sig == 'l') {
          out += 'L';
          ++i;
        } else {
          out += 'l';
        }
        break;
      case 'r':
        if (sig == 'r') {
          out += 'R';
          ++i;
        } else {
          out += 'r';
        }
        break;
      case 'y': out += VocalEn(t, i + 1) ? 'y' : 'i'; break;
      case 'u':
        if (!UMuda(t, i)) out += 'u';
        break;
      default: {
        const char b = Base(c);
        const bool letra = (b >= 'a' && b <= 'z') || b == '\xF1';
        if (letra) out += b;
      }
    }
  }
  return out;
}

bool VocalLetra(char c) { return Fuerte(c) || Debil(c); }

// Learned words of today's spelling whose x stands between vowels and is
// still heard as ks (the old x of dixo, baxo or quexa is the j of today).
// The forms of "sexo" and the like; a list, since no rule of the letters
// tells them from the old spellings (dexo, lexos).
bool XCulta(const std::string& palabra) {
  static const char* const kCultas[] = {"sexo",  "nexo",     "anexo",    "anexa",      "convexo",    "convexa",
                                        "flexo", "ortodoxo", "ortodoxa", "heterodoxo", "heterodoxa", "paradoxo"};
  std::string w = palabra;
  if (!w.empty() && w.back() == 's') w.pop_back();
  for (const char* c : kCultas)
    if (w == c) return true;
  return false;
}

// The word as today's spelling writes what it sounds, or "" when it is
// written so already: ç is z (plaça), a u between vowels the consonant v
// (cauallo, nueuo), a v before a consonant the vowel u (avn), a y before a
// consonant the vowel i (ayre), ss one s (passo), and an x between vowels
// the j it became (dixo, quexa, lexos), except where it is still the learned
// ks: after a written accent (máximo, léxico), before i (taxi, galaxia), in
// the prefix ex- (exalta) and in the learned words above.
std::string GrafiaModerna(const std::string& escrita) {
  std::string w;
  for (char c : escrita) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    else if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
      c = static_cast<char>(u + 0x20);
    w += c;
  }
  const auto vocal = [&w](size_t i) { return i < w.size() && VocalLetra(w[i]); };
  const auto letra = [&w](size_t i) {
    const unsigned char u = i < w.size() ? static_cast<unsigned char>(w[i]) : 0;
    return (u >= 'a' && u <= 'z') || u >= 0xE0;
  };
  const bool culta = XCulta(w);
  std::string out;
  bool cambio = false;
  for (size_t i = 0; i < w.size(); ++i) {
    const char c = w[i];
    const bool entreVocales = i > 0 && vocal(i - 1) && vocal(i + 1);
    char nuevo = c;
    if (c == '\xE7') {
      nuevo = 'z';
    } else if (c == 'u' && entreVocales) {
      nuevo = 'v';
    } else if ((c == 'v' || c == 'y') && letra(i + 1) && !vocal(i + 1)) {
      nuevo = c == 'v' ? 'u' : 'i';
    } else if (c == 's' && i > 0 && w[i - 1] == 's') {
      cambio = true;
      continue;
    } else if (c == 'x' && entreVocales && !IsVocalAcentuada(w[i - 1]) && Base(w[i + 1]) != 'i' && !culta &&
               !(i == 1 && w[0] == 'e')) {
      nuevo = 'j';
    }
    cambio = cambio || nuevo != c;
    out += nuevo;
  }
  return cambio ? out : std::string();
}

// In the unstressed last syllable of a llana or esdrújula, i sounds with e
// and u with o for assonance (fácil with madre, Venus with cielo).
char VocalFinal(char c) {
  const char b = Base(c);
  return b == 'i' || c == 'y' ? 'e' : b == 'u' ? 'o' : b;
}

CRima Rima(const std::vector<std::string>& silabas, int nTonica, bool bDieresis) {
  CRima r;
  const int n = static_cast<int>(silabas.size());
  const int k = n - 1 - nTonica;
  if (n == 0 || k < 0 || k >= n) return r;
  std::vector<std::string> letras;
  for (const std::string& s : silabas) {
    letras.push_back(Letras(s));
    // The analysis reads ü as u; the written word tells whether it was.
    std::string& t = letras.back();
    for (size_t i = 1; bDieresis && i + 1 < t.size(); ++i)
      if (t[i] == 'u' && t[i - 1] == 'g' && EsFrontal(t[i + 1])) t[i] = 'W';
  }
  const std::string& tonica = letras[static_cast<size_t>(k)];
  const size_t v = Nucleo(tonica);
  if (v == std::string::npos) return r;

  std::string cola = tonica.substr(v);
  for (int i = k + 1; i < n; ++i) cola += letras[static_cast<size_t>(i)];
  r.consonante = Sonidos(cola);
  r.asonante = Base(tonica[v]);
  r.nAcento = nTonica;
  for (const std::string& s : letras) r.palabra += s;
  r.palabra = Sonidos(r.palabra);
  if (k < n - 1) {
    const std::string& ultima = letras.back();
    const size_t u = Nucleo(ultima);
    if (u != std::string::npos) r.asonante += VocalFinal(ultima[u]);
  }
  if (r.consonante.empty()) r = CRima();
  return r;
}

// The last word of the verse as written.
std::string UltimaPalabra(const std::string& verso) {
  size_t fin = verso.size();
  auto letra = [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0xC0;
  };
  while (fin > 0 && !letra(verso[fin - 1])) --fin;
  size_t ini = fin;
  while (ini > 0 && letra(verso[ini - 1])) --ini;
  return verso.substr(ini, fin - ini);
}

// The last word of the verse as written has a ü.
bool DieresisFinal(const std::string& verso) {
  const std::string w = UltimaPalabra(verso);
  return w.find('\xFC') != std::string::npos || w.find('\xDC') != std::string::npos;
}

// The rhyme of a verse whose last word is written in an old spelling, read
// from that word as today's spelling writes it: the verse's analysis may
// have split its syllables or dropped a letter it does not know (ç).
// False when the word is written as today.
bool RimaModerna(const std::string& verso, CRima& r) {
  thread_local bool leyendo = false;  // the modern word is never read again
  if (leyendo) return false;
  const std::string moderna = GrafiaModerna(UltimaPalabra(verso));
  if (moderna.empty()) return false;
  CAlgoritMetrova b;
  b.ProcessVerso(moderna, false, 5);
  leyendo = true;
  r = RimaDeVerso(b);
  leyendo = false;
  return true;
}

// Verses a and b end in different words (a word not known differs from all).
bool OtraPalabra(const std::vector<int>& palabras, size_t a, size_t b) {
  return palabras[a] < 0 || palabras[a] != palabras[b];
}

// How far apart two verses of an imperfect rhyme may stand: a rhyme answers
// within a stanza or the next (a sonnet's quatrains rhyme 1 with 8).
constexpr int kVecindad = 10;

// The verses that rhyme with no other in full, in a poem that rhymes in
// full: each takes the group of the nearest verse it rhymes imperfectly
// with (the earlier of two as near), or makes a group with it.
void UneImperfectas(const std::vector<int>& metros, const std::vector<int>& consonantes,
                    const std::vector<int>& asonantes, const std::vector<int>& palabras, const CClaves& claves,
                    std::vector<int>& clave, std::vector<TipoRima>& tipos, std::vector<char>& imperfectas,
                    const std::vector<char>& refranes) {
  const int n = static_cast<int>(metros.size());
  const auto rima = [&](int i) {
    return metros[static_cast<size_t>(i)] > 0 && consonantes[static_cast<size_t>(i)] >= 0;
  };
  const auto pareja = [&](int i, int j) {
    const size_t a = static_cast<size_t>(i), b = static_cast<size_t>(j);
    return j >= 0 && j < n && rima(j) && asonantes[a] == asonantes[b] && OtraPalabra(palabras, a, b) &&
           RimaImperfecta(claves.Texto(consonantes[a]), claves.Texto(consonantes[b]));
  };
  thread_local std::vector<char> suelto;
  thread_local std::vector<int> miembros;
  suelto.assign(static_cast<size_t>(n), 0);
  // A refrain's verses look for no partner (and a long poem may have many).
  for (int i = 0; i < n; ++i)
    suelto[static_cast<size_t>(i)] =
        rima(i) && clave[static_cast<size_t>(i)] == -1 && !refranes[static_cast<size_t>(i)];
  for (int i = 0; i < n; ++i) {
    if (!suelto[static_cast<size_t>(i)]) continue;
    int j = -1;
    for (int d = 1; d <= kVecindad && j == -1; ++d) j = pareja(i, i - d) ? i - d : pareja(i, i + d) ? i + d : -1;
    if (j == -1) continue;
    // A later verse with no group yet finds this one in its turn.
    const int g = clave[static_cast<size_t>(j)];
    clave[static_cast<size_t>(i)] = g != -1 ? g : i;
    tipos[static_cast<size_t>(i)] = TipoRima::Asonante;
    imperfectas[static_cast<size_t>(i)] = 1;
  }
  // A group begun for a partner that went to a nearer verse is no group.
  miembros.assign(static_cast<size_t>(n), 0);
  for (int i = 0; i < n; ++i)
    if (clave[static_cast<size_t>(i)] != -1) ++miembros[static_cast<size_t>(clave[static_cast<size_t>(i)])];
  for (int i = 0; i < n; ++i) {
    const int g = clave[static_cast<size_t>(i)];
    if (g != -1 && miembros[static_cast<size_t>(g)] < 2) {
      clave[static_cast<size_t>(i)] = -1;
      tipos[static_cast<size_t>(i)] = TipoRima::Ninguna;
      imperfectas[static_cast<size_t>(i)] = 0;
    }
  }
}

}  // namespace

bool RimaImperfecta(const std::string& a, const std::string& b) {
  // An edit distance in halves. A final s, an s for a z (seseo) or ll for y
  // (yeísmo) cost a half each; a sound more or less a whole; any other sound
  // for another is past the limit: with the same vowels, that is assonance
  // (cielo, reflejo), not a rhyme a poet bent.
  const size_t la = a.size(), lb = b.size();
  if (la > lb + 2 || lb > la + 2) return false;
  const auto quita = [](const std::string& t, size_t i) { return i + 1 == t.size() && t[i] == 's' ? 1 : 2; };
  const auto cambia = [](char x, char y) {
    const auto par = [&](char p, char q) { return (x == p && y == q) || (x == q && y == p); };
    return x == y ? 0 : par('s', 'z') || par('L', 'y') ? 1 : 3;
  };
  thread_local std::vector<int> fila, sig;  // asked for often while a person types
  fila.assign(lb + 1, 0);
  sig.assign(lb + 1, 0);
  for (size_t j = 1; j <= lb; ++j) fila[j] = fila[j - 1] + quita(b, j - 1);
  for (size_t i = 1; i <= la; ++i) {
    sig[0] = fila[0] + quita(a, i - 1);
    for (size_t j = 1; j <= lb; ++j)
      sig[j] =
          std::min({fila[j] + quita(a, i - 1), sig[j - 1] + quita(b, j - 1), fila[j - 1] + cambia(a[i - 1], b[j - 1])});
    std::swap(fila, sig);
  }
  return fila[lb] <= 2;
}

CRima RimaDePalabra(const std::vector<std::string>& silabas, int nTonica) { return Rima(silabas, nTonica, false); }

CRima RimaDeVerso(const CAlgoritMetrova& a) {
  if (a.m_nPalabras == 0) return CRima();
  if (CRima r; RimaModerna(a.m_strVerso, r)) return r;
  const int p = a.m_nPalabras - 1;
  // The last word's syllables, as the stress pass gathers them; read from
  // the syllable list, which outlives the per-word lists.
  std::vector<const CSilaba*> w;
  for (const CSilaba* s : a.m_arrSilaba)
    if (s->m_nFirstPalabra == p || s->m_nMiddlePalabra == p || s->m_nLastPalabra == p) w.push_back(s);
  std::vector<std::string> silabas;
  int tonica = -1;
  // The stress as a reader hears it, which the last word always carries:
  // a final "es", "fue" or "oh" rhymes, "estoy" is aguda.
  const std::vector<bool> acentos = AcentosRitmicos(a);
  for (int i = 0; i < static_cast<int>(w.size()); ++i) {
    const CSilaba* s = w[static_cast<size_t>(i)];
    std::string t = s->m_strSilaba;
    if (s->m_nFirstPalabra != p && s->m_nFirstPalabra != -1) {
      // The word starts inside a synalepha: only the part after it is its own.
      const size_t m = t.rfind('~');
      if (m != std::string::npos) t = t.substr(m + 1);
    }
    silabas.push_back(t);
    if (acentos[static_cast<size_t>(s->m_nIndex)]) tonica = i;
  }
  if (tonica < 0) return CRima();
  // An adverb in -mente keeps the stress of "mente" as well: at the end of a
  // verse that is the one heard (súbitamente rhymes with frente).
  if (silabas.size() >= 3 && Letras(silabas[silabas.size() - 2]) == "men" && Letras(silabas.back()) == "te")
    tonica = static_cast<int>(silabas.size()) - 2;
  return Rima(silabas, static_cast<int>(silabas.size()) - 1 - tonica, DieresisFinal(a.m_strVerso));
}

std::string LetraDeGrupo(int g, bool bMayor) {
  std::string s(1, static_cast<char>((bMayor ? 'A' : 'a') + g % 26));
  if (g >= 26) s += std::to_string(g / 26 + 1);
  return s;
}

CLetras AsignaGrupos(const std::vector<int>& metros, const std::vector<int>& consonantes,
                     const std::vector<int>& asonantes, const std::vector<int>& palabras, const CClaves& claves,
                     bool bLetras) {
  const size_t n = metros.size();
  CLetras l;
  if (bLetras) l.letras.assign(n, std::string());
  l.tipos.assign(n, TipoRima::Ninguna);
  l.grupos.assign(n, -1);
  l.imperfectas.assign(n, 0);
  int nClaves = 0;
  for (size_t i = 0; i < n; ++i) nClaves = std::max(nClaves, std::max(consonantes[i], asonantes[i]) + 1);
  auto rima = [&](size_t i) { return metros[i] > 0 && consonantes[i] >= 0; };

  // Working arrays kept per thread: a window asks again on every keystroke.
  thread_local std::vector<int> cuantos, primero, clave, porAsonancia, grupo;
  thread_local std::vector<char> variadas;    // per key: two different words end in it
  thread_local std::vector<char> estribillo;  // per key: one word, three times or more
  thread_local std::vector<char> refranes;    // per verse: a refrain's, taken out of its group
  const size_t nIds = static_cast<size_t>(nClaves);

  // Consonant groups first: verses sharing every sound. A group is known by
  // the line of its first verse until letters are given; variadas: the key ends two different words (else the verses
  // repeat one word, as a refrain does).
  cuantos.assign(nIds, 0);
  primero.assign(nIds, -1);
  variadas.assign(nIds, 0);
  for (size_t i = 0; i < n; ++i) {
    if (!rima(i)) continue;
    const size_t c = static_cast<size_t>(consonantes[i]);
    if (cuantos[c]++ == 0)
      primero[c] = static_cast<int>(i);
    else if (OtraPalabra(palabras, static_cast<size_t>(primero[c]), i))
      variadas[c] = 1;
  }
  estribillo.assign(nIds, 0);
  for (size_t c = 0; c < nIds; ++c) estribillo[c] = cuantos[c] >= 3 && !variadas[c];
  clave.assign(n, -1);
  porAsonancia.assign(nIds, -1);  // the first consonant group of each assonance, a refrain's apart
  for (size_t i = 0; i < n; ++i) {
    if (!rima(i) || cuantos[static_cast<size_t>(consonantes[i])] < 2) continue;
    clave[i] = primero[static_cast<size_t>(consonantes[i])];
    l.tipos[i] = TipoRima::Consonante;
    int& a = porAsonancia[static_cast<size_t>(asonantes[i])];
    if (a == -1 && variadas[static_cast<size_t>(consonantes[i])]) a = clave[i];
  }
  // The rest by assonance.
  std::fill(cuantos.begin(), cuantos.end(), 0);
  for (size_t i = 0; i < n; ++i) {
    if (!rima(i) || clave[i] != -1) continue;
    const size_t a = static_cast<size_t>(asonantes[i]);
    if (cuantos[a]++ == 0) primero[a] = static_cast<int>(i);
  }
  // Which of the two a poem is, by its verses (see the header); a word
  // repeated does not make it one that rhymes in full.
  int enConsonante = 0, soloAsonantes = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!rima(i)) continue;
    if (clave[i] != -1) {
      if (variadas[static_cast<size_t>(consonantes[i])]) ++enConsonante;
    } else if (cuantos[static_cast<size_t>(asonantes[i])] >= 2) {
      ++soloAsonantes;
    }
  }
  if (enConsonante > soloAsonantes) {
    // A word a sonnet repeats at its rhyme is a rhyme, if a poor one (the
    // rima idéntica): its group stands. A word that returns three times or
    // more, and no other word with it, is a refrain.
    refranes.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      if (clave[i] == -1 || !estribillo[static_cast<size_t>(consonantes[i])]) continue;
      clave[i] = -1;
      l.tipos[i] = TipoRima::Ninguna;
      refranes[i] = 1;
    }
    UneImperfectas(metros, consonantes, asonantes, palabras, claves, clave, l.tipos, l.imperfectas, refranes);
  } else {
    // In a poem that rhymes in assonance, a word repeated at verse end is a
    // refrain (Lorca's "verde"): its repetitions make no rhyme, in full or
    // in assonance, and only join one that other words make. (A poem with
    // no assonance at all keeps a repeated word as its rhyme.)
    if (soloAsonantes > 0) {
      for (size_t i = 0; i < n; ++i) {
        if (clave[i] == -1 || variadas[static_cast<size_t>(consonantes[i])]) continue;
        clave[i] = -1;
        l.tipos[i] = TipoRima::Ninguna;
      }
      std::fill(cuantos.begin(), cuantos.end(), 0);
      for (size_t i = 0; i < n; ++i) {
        if (!rima(i) || clave[i] != -1) continue;
        const size_t a = static_cast<size_t>(asonantes[i]);
        if (cuantos[a] == 0) {
          primero[a] = static_cast<int>(i);
          cuantos[a] = 1;
        } else if (OtraPalabra(palabras, static_cast<size_t>(primero[a]), i)) {
          ++cuantos[a];
        }
      }
    }
    for (size_t i = 0; i < n; ++i) {
      if (!rima(i) || clave[i] != -1) continue;
      const size_t a = static_cast<size_t>(asonantes[i]);
      if (porAsonancia[a] != -1) {
        clave[i] = porAsonancia[a];
      } else if (cuantos[a] >= 2) {
        clave[i] = primero[a];
      } else {
        continue;
      }
      l.tipos[i] = TipoRima::Asonante;
    }
  }
  // Letters in order of first appearance.
  grupo.assign(n, -1);
  int nGrupos = 0;
  for (size_t i = 0; i < n; ++i) {
    if (metros[i] <= 0) continue;
    if (clave[i] == -1) {
      if (bLetras) l.letras[i].assign(1, '-');
      continue;
    }
    int& g = grupo[static_cast<size_t>(clave[i])];
    if (g == -1) g = nGrupos++;
    l.grupos[i] = g;
    if (bLetras) l.letras[i] = LetraDeGrupo(g, EsArteMayor(metros[i]));
  }
  return l;
}

void RenumeraGrupos(const std::vector<int>& metros, CLetras& l) {
  std::vector<int> nuevo;  // per old group
  int nGrupos = 0;
  for (size_t i = 0; i < l.grupos.size(); ++i) {
    int& g = l.grupos[i];
    if (g < 0) continue;
    if (static_cast<size_t>(g) >= nuevo.size()) nuevo.resize(static_cast<size_t>(g) + 1, -1);
    int& n = nuevo[static_cast<size_t>(g)];
    if (n == -1) n = nGrupos++;
    g = n;
  }
  if (l.letras.size() != l.grupos.size()) return;
  for (size_t i = 0; i < l.grupos.size(); ++i) {
    if (metros[i] <= 0) continue;
    l.letras[i] = l.grupos[i] < 0 ? std::string(1, '-') : LetraDeGrupo(l.grupos[i], EsArteMayor(metros[i]));
  }
}

int CClaves::Id(const std::string& clave) {
  const auto [it, nueva] = m_ids.emplace(clave, static_cast<int>(m_ids.size()));
  if (nueva) m_textos.push_back(&it->first);
  return it->second;
}

CLetras AsignaRimas(const std::vector<CVersoRima>& versos) {
  CClaves claves, clavesPalabras;  // apart, so that the rhyme keys' numbers stay few
  std::vector<int> metros, consonantes, asonantes, palabras;
  for (const CVersoRima& v : versos) {
    metros.push_back(v.nMetro);
    consonantes.push_back(v.rima.Vacia() ? -1 : claves.Id(v.rima.consonante));
    asonantes.push_back(v.rima.Vacia() ? -1 : claves.Id(v.rima.asonante));
    palabras.push_back(v.rima.Vacia() || v.rima.palabra.empty() ? -1 : clavesPalabras.Id(v.rima.palabra));
  }
  return AsignaGrupos(metros, consonantes, asonantes, palabras, claves);
}

TipoRima TipoDelPoema(const CLetras& l) {
  const auto grupo = [&l](size_t i) { return i < l.grupos.size() ? l.grupos[i] : -1; };
  return TipoDeLosVersos(l.tipos.size(), grupo, [&l](size_t i) { return l.tipos[i]; });
}

const char* NombreTipoRima(TipoRima t) {
  switch (t) {
    case TipoRima::Consonante: return "consonante";
    case TipoRima::Asonante: return "asonante";
    case TipoRima::Ninguna: break;
  }
  return "";
}

const char* NombreTipoVerso(const CLetras& l, size_t i) {
  return i < l.imperfectas.size() && l.imperfectas[i] ? "imperfecta" : NombreTipoRima(l.tipos[i]);
}

}  // namespace metrova
