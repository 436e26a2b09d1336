#!/usr/bin/env python3
"""Writes tests/cli/golden/generados.txt: lines built from syllable pieces
(onsets, runs of vowels with and without accents, h between vowels, final
consonants) and from the verb endings and learned names where runs of vowels
meet consonants the tables do not expect. Together with bench/versos.txt it
is the input of the golden check of metrova-scan. The seed is fixed, so the
file comes out the same on every run."""
import random
import sys

rng = random.Random(20261215)

ataques = ["", "", "", "b", "c", "d", "f", "g", "h", "j", "l", "ll", "m", "n", "ñ", "p", "qu", "r", "rr",
           "s", "t", "v", "y", "z", "br", "cl", "cr", "dr", "fl", "gr", "gu", "pl", "pr", "tr", "ps", "x"]
vocales = ["a", "e", "i", "o", "u", "á", "é", "í", "ó", "ú", "ü", "y",
           "ai", "au", "ei", "eu", "oi", "ou", "ia", "ie", "io", "iu", "ua", "ue", "ui", "uo",
           "aí", "aú", "eí", "eú", "oí", "oú", "ía", "íe", "ío", "úa", "úe", "úo",
           "ae", "ea", "eo", "oa", "oe", "aa", "ee", "oo", "uu", "ii",
           "iai", "iei", "uai", "uei", "uay", "uey", "ahi", "ahu", "ehí", "ohí", "aho", "ehe"]
finales = ["", "", "", "", "s", "n", "d", "l", "r", "z", "j", "x", "c", "t", "b", "p", "m", "ns", "bs", "ys"]
formas = ["oíd", "creed", "leed", "huid", "criad", "liad", "fiad", "roed", "oíste", "huís", "reíd",
          "reíame", "leíamos", "creíamos", "oíamos", "traíamos", "caíais", "leíais", "huíais", "sonreíamos",
          "Isaac", "Lyda", "Cypro", "Ysabel", "trayste", "sustituirá", "construía", "destruid", "argüid",
          "Ruy", "Moysés", "Ayax", "Eneas", "Aarón", "Noé", "Jehová", "Ezequiel", "Israel", "Leah", "Creusa"]
llanas = ["la", "el", "y", "a", "de", "en", "mi", "tu", "su", "que", "o", "u", "e", "al", "un", "una", "ha",
          "hay", "muy", "con", "sin", "por", "mas", "hoy", "sus", "alma", "agua", "huella", "hielo", "aire",
          "oído", "poesía", "aún", "raíz", "ahí", "búho", "reloj", "psique", "buey", "rey", "ley", "Paraguay"]


def palabra():
    n = rng.choice([1, 1, 2, 2, 2, 3, 3, 4])
    w = "".join(rng.choice(ataques) + rng.choice(vocales) for _ in range(n))
    return w + rng.choice(finales)


def verso():
    partes = []
    for _ in range(rng.randint(1, 7)):
        r = rng.random()
        if r < 0.45:
            partes.append(palabra())
        elif r < 0.65:
            partes.append(rng.choice(formas))
        else:
            partes.append(rng.choice(llanas))
        if rng.random() < 0.1:
            partes[-1] += ","
    v = " ".join(partes)
    if rng.random() < 0.3:
        v = v[0].upper() + v[1:]
    return v


salida = sys.argv[1] if len(sys.argv) > 1 else "tests/cli/golden/generados.txt"
with open(salida, "w", encoding="utf-8", newline="\n") as f:
    for _ in range(1500):
        f.write(verso() + "\n")
