"""The Python module against metrova-scan: the same analysis, as dicts."""
import json
import os
import subprocess
import sys
import threading
import time
import unicodedata

import pytest

import metrova

SCAN = os.environ.get("METROVA_SCAN")
RAIZ = os.environ.get("METROVA_RAIZ", os.path.join(os.path.dirname(__file__), "..", ".."))

# Our own verses, with what the engine cares about: synalephas, dieresis,
# stressed endings, a verse ending in an esdrújula, marks it must ignore.
VERSOS = [
    "Camina el agua lenta por la sierra",
    "y deja en cada piedra su murmullo;",
    "¡Qué cielo aquel, qué rúbrica de aves!",
    "el pájaro escondido en la ventana",
    "la luz del sol",
    "pingüino, ruido, suave y cruel",
    "",
    "   ",
    "— ¿Quién llama? — dijo el héroe, y calló.",
    "Ü ñ ¿? 1234 ∂ emoji 🙂",  # characters Windows-1252 cannot hold become "?"
]

POEMA = """Camina el agua lenta por la sierra
y deja en cada piedra su murmullo;
el viento la acompaña con arrullo
y el sol la dora al descender a tierra.

Después la noche cubre los caminos,
la luna pone plata en los pinares
y cantan en la sombra los molinos.
"""


def escanea(lineas, *opciones):
    """metrova-scan's JSON output for these lines, one object a line."""
    if not SCAN:
        pytest.skip("METROVA_SCAN no está definido: se ejecuta desde ctest")
    entrada = "".join(l + "\n" for l in lineas).encode("utf-8")
    salida = subprocess.run([SCAN, "--format", "json", *opciones], input=entrada, capture_output=True, check=True)
    return [json.loads(l) for l in salida.stdout.decode("utf-8").splitlines()]


def escanea_archivo(archivo, *opciones):
    if not SCAN:
        pytest.skip("METROVA_SCAN no está definido: se ejecuta desde ctest")
    salida = subprocess.run([SCAN, "--format", "json", *opciones, str(archivo)], capture_output=True, check=True)
    return [json.loads(l) for l in salida.stdout.decode("utf-8").splitlines()]


@pytest.mark.parametrize(
    "opciones,kwargs",
    [
        ([], {}),
        (["--sin-hiato-coma"], {"sin_hiato_coma": True}),
        (["--acento", "0"], {"acento": 0}),
        (["--acento", "4"], {"acento": 4}),
        (["--ritmo"], {"ritmo": True}),
        (["--ritmo", "--acento", "0"], {"ritmo": True, "acento": 0}),
    ],
)
def test_escande_gives_the_scanners_json(opciones, kwargs):
    esperado = escanea(VERSOS, *opciones)
    assert [metrova.escande(v, **kwargs) for v in VERSOS] == esperado


def test_escande_ajustar_is_the_scanner_on_a_poem_of_one_verse(tmp_path):
    for verso in VERSOS[:6]:
        (esperado,) = escanea([verso], "--ajustar")
        obtenido = metrova.escande(verso, ajustar=True)
        assert obtenido == esperado
        assert {"metro", "nombre_metro", "ajustado", "toggles"} <= obtenido.keys()
        # The rhythm of the fitted reading, as the scanner gives it.
        (esperado,) = escanea([verso], "--ajustar", "--ritmo")
        assert metrova.escande(verso, ajustar=True, ritmo=True) == esperado


def test_escande_ritmo_fields():
    d = metrova.escande("Camina el agua lenta por la sierra", ritmo=True)
    assert d["ritmo"] == "-+-+-+---+-" and d["acentos"] == [2, 4, 6, 10]
    assert d["tipo_ritmo"] == "heroico"
    assert "ritmo" not in metrova.escande("Camina el agua lenta por la sierra")


def test_escande_fields_of_a_verse():
    d = metrova.escande("Camina el agua lenta por la sierra")
    assert d["total"] == 11 and d["final"] == 0
    assert len(d["silabas"]) == 11 and d["silabas"][9]["acentuada"]  # the stress of a hendecasyllable's 10th
    assert d["silabas"][2]["texto"] == "na~el"  # a synalepha
    assert isinstance(d["verso"], str) and isinstance(d["silabas"][0]["acentuada"], bool)


def test_decomposed_accents_read_as_the_letters_they_are():
    compuesto = "el camión llegó"
    descompuesto = unicodedata.normalize("NFD", compuesto)
    assert descompuesto != compuesto
    assert metrova.escande(descompuesto) == metrova.escande(compuesto)


def test_text_ends_at_a_nul_as_in_files():
    assert metrova.escande("la casa\0 blanca") == metrova.escande("la casa")


@pytest.mark.parametrize("hilos", [0, 1, 3])
def test_escande_lista_is_escande_in_order(hilos):
    with open(os.path.join(RAIZ, "bench", "versos.txt"), encoding="utf-8") as f:
        versos = f.read().splitlines()
    versos = (versos + VERSOS) * 3
    assert metrova.escande_lista(versos, hilos=hilos) == [metrova.escande(v) for v in versos]
    assert metrova.escande_lista(versos[:50], ajustar=True, acento=0, hilos=hilos) == [
        metrova.escande(v, ajustar=True, acento=0) for v in versos[:50]
    ]
    assert metrova.escande_lista(versos[:200], ajustar=True, ritmo=True, hilos=hilos) == [
        metrova.escande(v, ajustar=True, ritmo=True) for v in versos[:200]
    ]


def test_escande_lista_of_nothing():
    assert metrova.escande_lista([]) == []


def test_escande_lista_releases_the_interpreter_lock():
    # With a long switch interval the interpreter never takes the lock from
    # a running call: another thread runs during the batch only if the call
    # itself lets it go.
    versos = ["Camina el agua lenta por la sierra"] * 20000
    pasos = [0]
    fin = threading.Event()

    def cuenta():
        while not fin.is_set():
            pasos[0] += 1
            time.sleep(0.0005)

    anterior = sys.getswitchinterval()
    hilo = threading.Thread(target=cuenta)
    hilo.start()
    try:
        sys.setswitchinterval(30)
        antes = pasos[0]
        metrova.escande_lista(versos)
        durante = pasos[0] - antes
    finally:
        sys.setswitchinterval(anterior)
        fin.set()
        hilo.join()
    assert durante >= 3


def test_poema_gives_the_scanners_poem_reading(tmp_path):
    archivo = tmp_path / "poema.txt"
    archivo.write_text(POEMA, encoding="utf-8")
    for opciones, kwargs in [(["--poema"], {}), (["--poema", "--ajustar"], {"ajustar": True}),
                             (["--poema", "--metro", "10"], {"metro": 10}),
                             (["--poema", "--ajustar", "--ritmo"], {"ajustar": True, "ritmo": True})]:
        objetos = escanea_archivo(archivo, *opciones)
        resumen = objetos.pop()["poema"]
        del resumen["archivo"]
        obtenido = metrova.poema(POEMA, **kwargs)
        assert obtenido["versos"] == objetos
        assert obtenido["poema"] == resumen
    leido = metrova.poema(POEMA)["poema"]
    assert leido["esquema"] == "ABBA C-C"
    assert [e["forma"] for e in leido["estrofas"]] == ["cuarteto", "terceto"]


def test_poema_reads_every_line_end():
    crlf = metrova.poema(POEMA.replace("\n", "\r\n"))
    assert crlf == metrova.poema(POEMA)
    assert metrova.poema("")["versos"] == []


@pytest.mark.parametrize(
    "llamada,error",
    [
        (lambda: metrova.escande("verso", acento=-1), ValueError),
        (lambda: metrova.escande("verso", acento=3), ValueError),
        (lambda: metrova.poema("verso", acento=12), ValueError),
        (lambda: metrova.poema("verso", metro=41), ValueError),
        (lambda: metrova.escande_lista(["verso"], hilos=-2), ValueError),
        (lambda: metrova.escande_lista(["bien", 3]), TypeError),
        (lambda: metrova.escande("verso", True), TypeError),  # options are named
    ],
)
def test_wrong_arguments_raise(llamada, error):
    with pytest.raises(error):
        llamada()


def test_version_is_the_programs():
    if not SCAN:
        pytest.skip("sin metrova-scan")
    salida = subprocess.run([SCAN, "--version"], capture_output=True, check=True, text=True).stdout
    assert salida.split() == ["metrova-scan", metrova.__version__]
