"""Verses per second through the Python module, against metrova-scan's own.

71,000 verses (bench/versos.txt over and over) analysed by
metrova.escande_lista, and by metrova-scan --format json on the same lines;
the module must keep within a factor two of the scanner.

    PYTHONPATH=BUILD/python /usr/bin/python3 bench/bench_python.py BUILD/cli/metrova-scan
"""
import os
import resource
import subprocess
import sys
import tempfile
import time

import metrova

N_VERSOS = 71_000
RONDAS = 3
FACTOR_MAXIMO = 2.0


def cpu():
    """Processor time of this process and of its finished children."""
    yo, hijos = resource.getrusage(resource.RUSAGE_SELF), resource.getrusage(resource.RUSAGE_CHILDREN)
    return yo.ru_utime + yo.ru_stime + hijos.ru_utime + hijos.ru_stime


def mejor_tiempo(funcion):
    """The best of a few rounds, in wall time and in processor time: on a
    busy machine the other work only adds to either."""
    mejor, mejor_cpu = float("inf"), float("inf")
    for _ in range(RONDAS):
        inicio, inicio_cpu = time.perf_counter(), cpu()
        funcion()
        mejor = min(mejor, time.perf_counter() - inicio)
        mejor_cpu = min(mejor_cpu, cpu() - inicio_cpu)
    return mejor, mejor_cpu


def main():
    scan = sys.argv[1]
    raiz = os.path.join(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(raiz, "versos.txt"), encoding="utf-8") as f:
        base = [l for l in f.read().splitlines() if l.strip()]
    versos = (base * (N_VERSOS // len(base) + 1))[:N_VERSOS]
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("\n".join(versos) + "\n")
        archivo = f.name
    try:
        python = mejor_tiempo(lambda: metrova.escande_lista(versos))
        escaner = mejor_tiempo(
            lambda: subprocess.run([scan, "--format", "json", archivo], stdout=subprocess.DEVNULL, check=True))
    finally:
        os.unlink(archivo)
    (python, python_cpu), (escaner, escaner_cpu) = python, escaner
    factor = python / escaner
    print(f"python: {N_VERSOS / python:,.0f} versos/s ({python:.3f} s para {N_VERSOS} versos, {python_cpu:.3f} s de CPU)")
    print(f"metrova-scan --format json: {N_VERSOS / escaner:,.0f} versos/s ({escaner:.3f} s, {escaner_cpu:.3f} s de CPU)")
    print(f"factor: {factor:.2f} (como mucho {FACTOR_MAXIMO}); en CPU {python_cpu / escaner_cpu:.2f}")
    return 0 if factor <= FACTOR_MAXIMO else 1


if __name__ == "__main__":
    sys.exit(main())
