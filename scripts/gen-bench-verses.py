#!/usr/bin/env python3
"""Writes bench/versos.txt: a fixed set of varied Spanish verses for the
benchmarks, put together from our own word lists and verse patterns. The
seed is fixed, so the file is the same on every run."""
import random
import sys

rng = random.Random(1613)

sujetos = ["la luna", "el alba", "mi alma", "tu voz", "la hiedra", "el hielo", "una ola", "la aurora",
           "el viento", "la noche", "el río", "la higuera", "un ave", "la espuma", "el olvido", "mi huella",
           "la hoguera", "el eco", "tu aliento", "la ciudad", "el héroe", "la poesía", "el océano", "la idea",
           "un árbol", "la ausencia", "el aire", "la herida", "el pájaro", "tu sombra", "la hierba", "el oído",
           "la guerra", "el guía", "la canción", "el reloj", "la ceniza", "el ciprés", "la lluvia", "el jazmín"]
verbos = ["canta", "amaba", "huía", "espera", "oía", "respira", "se aleja", "ilumina", "recuerda", "arde",
          "habita", "olvida", "deshoja", "envuelve", "acaricia", "ahuyenta", "persigue", "aúlla", "veía",
          "creía", "sueña", "murmura", "atraviesa", "enciende", "hiere", "guarda", "rehúye", "prohíbe", "oculta",
          "desnuda"]
complementos = ["a la orilla", "en el agua", "y el alba", "sobre el hielo", "hacia el oeste", "entre ecos",
                "y hoy es eterno", "con su huella", "en la hierba húmeda", "sin ayer ni mañana",
                "y aún no sabe", "bajo la higuera", "de oro y humo", "a orillas del océano", "en la aurora",
                "y yo la espero", "ante el ara", "hasta el alba", "junto al ahuehuete", "en la aldea antigua",
                "con ahínco", "y huye", "o nunca", "y el oído", "en el país", "tras la ventana",
                "sobre el maíz", "y a veces llora", "con ira", "en la noche oscura"]
adjetivos = ["eterna", "hermosa", "azul", "herida", "antigua", "oscura", "aérea", "leal", "feliz", "íntima",
             "áurea", "triste", "insomne", "heroica", "ebria", "úmbrica", "cautiva", "ahogada", "ígnea", "náufraga"]
sueltos = ["¡Oh, dulce amor!", "¿Quién vendrá?", "Y yo, ¿qué haré?", "Ay, Dios, ¿dónde estás?",
           "—Ven, ven—, dijo el eco.", "Pingüinos, grullas y ruiseñores,", "cantaba mi alma sola,",
           "reír, llorar, huir, volver,", "de mi alma a tu alma,", "muy lejos, hoy, sin ti,",
           "El búho oyó la ola", "y el águila huyó", "—¡Ahí está!— gritó Raúl.", "leía, leía, leía...",
           "Érase una nariz superlativa,", "construir, destruir, concluir", "cuidado, ciudad, ruido,",
           "la aeronave aérea", "poeta, teatro, océano,", "aguante el buey del Paraguay"]

def titular(v):
    return v[0].upper() + v[1:]

patrones = [
    lambda: f"{rng.choice(sujetos)} {rng.choice(verbos)} {rng.choice(complementos)}",
    lambda: f"{rng.choice(sujetos)} {rng.choice(adjetivos)} {rng.choice(verbos)}",
    lambda: f"{rng.choice(verbos)} {rng.choice(sujetos)}, {rng.choice(complementos)},",
    lambda: f"y {rng.choice(sujetos)} {rng.choice(verbos)} a {rng.choice(sujetos)}",
    lambda: f"{titular(rng.choice(sujetos))}, {rng.choice(adjetivos)}, {rng.choice(verbos)} {rng.choice(complementos)}.",
    lambda: f"¡Oh {rng.choice(sujetos)} {rng.choice(adjetivos)}!",
    lambda: f"{rng.choice(complementos)} {rng.choice(verbos)} {rng.choice(sujetos)} {rng.choice(adjetivos)}",
    lambda: rng.choice(sueltos),
]

versos = set()
lista = []
while len(lista) < 1200:
    v = rng.choice(patrones)()
    if v not in versos:
        versos.add(v)
        lista.append(v)
    if len(lista) % 14 == 0 and lista[-1] != "":
        lista.append("")  # stanza breaks

sys.stdout.write("\n".join(lista) + "\n")
