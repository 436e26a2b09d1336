#!/usr/bin/env python3
"""metrova-scan's peak memory and throughput on inputs of any size: 1 GB of
verses on standard input, a 10 MB line, endless zeros, and many small files
of one long word each (what the scanner remembers of words must not grow with
the number of files). The input is made in a temporary folder from
bench/versos.txt and deleted afterwards.
   bench/scan_memoria.py SCAN [MB [FILES]]"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

LIMITE_MB = 64

scan = sys.argv[1]
megas = int(sys.argv[2]) if len(sys.argv) > 2 else 1024
archivos = int(sys.argv[3]) if len(sys.argv) > 3 else 3000
aqui = os.path.dirname(os.path.abspath(__file__))
versos = open(os.path.join(aqui, 'versos.txt'), 'rb').read()


def mide(nombre, args, entrada, bytes_entrada):
    """Runs the scanner in a child of its own, so that its peak RSS is the
    only one the rusage of children can report."""
    codigo = (
        'import resource, subprocess, sys, time\n'
        'e = open(sys.argv[1], "rb") if sys.argv[1] != "-" else None\n'
        't = time.monotonic()\n'
        'r = subprocess.run(sys.argv[2:], stdin=e, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)\n'
        'print(r.returncode, time.monotonic() - t, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n')
    salida = subprocess.run([sys.executable, '-c', codigo, entrada, scan] + args, check=True,
                            capture_output=True, text=True).stdout.split()
    estado, segundos, kb = int(salida[0]), float(salida[1]), int(salida[2])
    mb = kb / 1024
    ritmo = f'{bytes_entrada / segundos / 1e6:7.2f} MB/s' if bytes_entrada else ' ' * 12
    veredicto = 'ok' if mb < LIMITE_MB else f'OVER {LIMITE_MB} MB'
    print(f'{nombre:34} exit {estado}  {segundos:7.1f} s  {ritmo}  peak {mb:6.1f} MB  {veredicto}', flush=True)
    return mb < LIMITE_MB


carpeta = tempfile.mkdtemp(prefix='metrova-bench-')
try:
    libro = os.path.join(carpeta, 'libro.txt')
    with open(libro, 'wb') as f:
        escritos = 0
        while escritos < megas * 1024 * 1024:
            f.write(versos)
            escritos += len(versos)
    linea = os.path.join(carpeta, 'linea.txt')
    with open(linea, 'wb') as f:
        f.write(b'amor ' * (2 * 1024 * 1024) + b'\n')
    # One word of 60 KB in each file, a different one in each: a line holds
    # at most 64 KB.
    pequenos = []
    for i in range(archivos):
        nombre = os.path.join(carpeta, f'palabra{i:05d}.txt')
        with open(nombre, 'wb') as f:
            f.write((b'%d' % i).translate(bytes.maketrans(b'0123456789', b'bcdfglmnpr')))
            f.write(b'ta' * (30 * 1024) + b'\n')
        pequenos.append(nombre)
    ok = True
    ok &= mide(f'{megas} MB of verses, json, stdin', ['--format', 'json', '-'], libro, escritos)
    ok &= mide('one 10 MB line, json', ['--format', 'json', linea], '-', 0)
    ok &= mide('/dev/zero, tsv', ['--format', 'tsv', '/dev/zero'], '-', 0)
    ok &= mide(f'{archivos} files of one 60 KB word, tsv', ['--format', 'tsv'] + pequenos, '-',
               archivos * 60 * 1024)
finally:
    shutil.rmtree(carpeta)
sys.exit(0 if ok else 1)
