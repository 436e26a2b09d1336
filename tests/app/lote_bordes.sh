#!/usr/bin/env bash
# metrova --pdf/--xlsx at its edges: odd bytes in the poem, names that are
# not text, outputs that cannot be written, interruptions, a system that
# gives no threads, and two runs writing the same pair at once.
set -u
metrova=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir"
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
m() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$metrova" "$@"; }
# The temporary files a save leaves in a folder, if any.
temporales() { find "$1" -maxdepth 1 -name '.metrova-*' | sort; }
celda() {  # celda LIBRO CELDA: the cell's text
  /usr/bin/python3 -c 'import sys, openpyxl; print(openpyxl.load_workbook(sys.argv[1]).active[sys.argv[2]].value)' \
    "$@" 2> /dev/null
}
# Waits (up to 60 s) until the command given succeeds.
espera() {
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

printf 'Sobre la roca el faro se levanta,\r\ny gira su pupila sin descanso;\r\n' > "$dir/poema.txt"

# --- The scanner's edge rules: a NUL is told, a long line is cut and told.
printf 'la luna sube\r\nverso\0resto\r\n' > "$dir/nul.txt"
m --pdf "$dir/nul.pdf" "$dir/nul.txt" 2> "$dir/err.txt" || falla "NUL: exit $?: $(cat "$dir/err.txt")"
grep -q 'nul.txt: línea 2: un byte NUL termina el texto' "$dir/err.txt" || falla "NUL: no warning: $(cat "$dir/err.txt")"
{
  printf 'primero\r\n'
  for _ in $(seq 30000); do printf 'la '; done
  printf '\r\n'
} > "$dir/larga.txt"
m --xlsx "$dir/larga.xlsx" "$dir/larga.txt" 2> "$dir/err.txt" || falla "long line: exit $?: $(cat "$dir/err.txt")"
grep -q 'larga.txt: línea 2: pasa de 65536 bytes' "$dir/err.txt" || falla "long line: no warning: $(cat "$dir/err.txt")"
# 65536 bytes of "la " are 21846 syllables; the whole line would be 30000.
cuenta=$(celda "$dir/larga.xlsx" C3)
[[ $cuenta == 2184[56] ]] || falla "long line: the count is $cuenta, not that of its first 64 KB"

# --- The chat-log filter keeps verses whole and tells what it did.
printf 'el r\xc3\xado -> mar\r\nverso con <i>etiqueta</i> final\r\n' > "$dir/flechas.txt"
m --xlsx "$dir/flechas.xlsx" "$dir/flechas.txt" 2> "$dir/err.txt" || falla "arrows: exit $?"
[[ "$(celda "$dir/flechas.xlsx" B2)" == 'el río -> mar' ]] || falla "arrows: B2 is $(celda "$dir/flechas.xlsx" B2)"
[[ "$(celda "$dir/flechas.xlsx" B3)" == 'verso con <i>etiqueta</i> final' ]] || falla "arrows: B3 changed"
[[ ! -s "$dir/err.txt" ]] || falla "arrows: a warning for a poem: $(cat "$dir/err.txt")"
printf '<ana> Verde que te quiero\r\n* luis has joined #poes\xc3\xada\r\n<luis> verde viento\r\n' > "$dir/chat.txt"
m --xlsx "$dir/chat.xlsx" "$dir/chat.txt" 2> "$dir/err.txt" || falla "chat: exit $?"
grep -q 'chat.txt: .*apodo a 2 línea.*fuera 1 línea' "$dir/err.txt" || falla "chat: not told: $(cat "$dir/err.txt")"
[[ "$(celda "$dir/chat.xlsx" B3)" == 'verde viento' ]] || falla "chat: B3 is $(celda "$dir/chat.xlsx" B3)"

# --- A tab prints as the grid shows it: blank room, no "?", no stretching.
printf '\tla luna llena\r\nla luna llena\r\n' > "$dir/tab.txt"
m --pdf "$dir/tab.pdf" "$dir/tab.txt" 2> "$dir/err.txt" || falla "tab: exit $?"
pdftotext "$dir/tab.pdf" - | grep -q '?' && falla "tab: a '?' in the PDF"
# The word "llena" is as wide in both verses.
anchos=$(pdftotext -bbox "$dir/tab.pdf" - | sed -nE 's/.*xMin="([0-9.]+)".*xMax="([0-9.]+)".*>llena<.*/\1 \2/p' |
  awk '{ print $2 - $1 }')
[[ $(wc -l <<< "$anchos") == 2 ]] || falla "tab: 'llena' is not twice in the PDF: $anchos"
awk 'NR == 1 { a = $1 } NR == 2 { b = $1 } END { exit !(a > 0 && b > 0 && a / b < 1.05 && b / a < 1.05) }' \
  <<< "$anchos" || falla "tab: the verse with a tab is stretched: widths $(echo $anchos)"

# --- File names that are not UTF-8 go through as the bytes they are;
# control characters in a name are shown escaped.
cp "$dir/poema.txt" "$dir/p"$'\xf1'".txt"
m --pdf "$dir/de-latin1.pdf" "$dir/p"$'\xf1'".txt" 2> "$dir/err.txt" ||
  falla "a Latin-1 poem name: exit $?: $(cat "$dir/err.txt")"
[[ -s "$dir/de-latin1.pdf" ]] || falla "a Latin-1 poem name: no PDF"
mkdir "$dir/nombres"
m --pdf "$dir/nombres/o"$'\xf1'".pdf" "$dir/poema.txt" 2> "$dir/err.txt" || falla "a Latin-1 PDF name: exit $?"
[[ -f "$dir/nombres/o"$'\xf1'".pdf" && $(ls "$dir/nombres" | wc -l) == 1 ]] ||
  falla "a Latin-1 PDF name: not written under that very name: $(ls "$dir/nombres" | od -c | head -2)"
m --pdf "$dir/x.pdf" "$dir/no"$'\x1b'"[31m.txt" 2> "$dir/err.txt"
grep -q $'\x1b' "$dir/err.txt" && falla "an escape sequence in a name reached standard error"
grep -qF 'no\x1B[31m.txt' "$dir/err.txt" || falla "the name is not shown escaped: $(cat -v "$dir/err.txt")"

# --- Small ones.
m --help > /dev/full 2> /dev/null && falla "--help into a full disk exits 0"
m --pdf '' "$dir/poema.txt" 2> "$dir/err.txt"
[[ $? == 2 ]] || falla "--pdf '' is no usage error"
m --xlsx '' "$dir/poema.txt" 2> /dev/null
[[ $? == 2 ]] || falla "--xlsx '' is no usage error"
env -u XDG_RUNTIME_DIR TMPDIR="$dir" "$metrova" --pdf "$dir/xdg.pdf" "$dir/poema.txt" 2> "$dir/err.txt" ||
  falla "without XDG_RUNTIME_DIR: exit $?"
grep -q 'XDG_RUNTIME_DIR' "$dir/err.txt" && falla "Qt's XDG_RUNTIME_DIR warning: $(cat "$dir/err.txt")"
m --pdf /dev/stdout "$dir/poema.txt" 2> "$dir/err.txt" | cat > /dev/null
grep -q 'FIFO' "$dir/err.txt" || falla "--pdf /dev/stdout into a pipe: $(cat "$dir/err.txt")"
{
  printf 'antes\r\n'
  for _ in $(seq 13000); do printf 'sol '; done
  printf '\r\ndespu\xc3\xa9s\r\n'
} > "$dir/celda.txt"
m --pdf "$dir/celda.pdf" --xlsx "$dir/celda.xlsx" "$dir/celda.txt" 2> "$dir/err.txt" ||
  falla "a verse longer than a cell: exit $?: $(cat "$dir/err.txt")"
# Two cells: the verse, and its rhythm's positions (1-2-3-… for 13,000 words).
grep -q 'celda.xlsx: 2 celda(s) pasan de los 32.767 caracteres' "$dir/err.txt" ||
  falla "a verse longer than a cell: not told: $(cat "$dir/err.txt")"
/usr/bin/python3 - "$dir/celda.xlsx" <<'PY' || falla "a verse longer than a cell: the workbook is wrong"
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
assert len(ws["B3"].value) == 32767, len(ws["B3"].value)
assert ws["B2"].value == "antes" and ws["B4"].value == "después", (ws["B2"].value, ws["B4"].value)
PY

# --- Both outputs or neither. The workbook's folder is a full 64 KB tmpfs:
# its failure leaves the old PDF as it was, and no temporary file.
mkdir -p "$dir/ambas" "$dir/lleno"
if mount -t tmpfs -o size=64k tmpfs "$dir/lleno" 2> /dev/null; then
  echo 'viejo pdf' > "$dir/ambas/o.pdf"
  echo 'viejo libro' > "$dir/lleno/o.xlsx"
  cat /dev/zero > "$dir/lleno/relleno" 2> /dev/null  # until it is full
  m --pdf "$dir/ambas/o.pdf" --xlsx "$dir/lleno/o.xlsx" "$dir/poema.txt" 2> "$dir/err.txt"
  [[ $? == 1 ]] || falla "a full disk for the workbook does not exit 1"
  grep -q 'o.xlsx' "$dir/err.txt" || falla "the workbook's failure is not told: $(cat "$dir/err.txt")"
  grep -qx 'viejo pdf' "$dir/ambas/o.pdf" || falla "the PDF was replaced though the workbook failed"
  grep -qx 'viejo libro' "$dir/lleno/o.xlsx" || falla "the old workbook is lost"
  [[ -z "$(temporales "$dir/ambas")$(temporales "$dir/lleno")" ]] || falla "temporary files left on a full disk"
  umount "$dir/lleno"
else
  echo "SALTADO: no tmpfs can be mounted here (needs root); a full disk is not tried"
fi
# A poem longer than a sheet is refused before anything is drawn.
echo 'viejo pdf' > "$dir/ambas/largo.pdf"
yes 'a' | head -n 1048576 > "$dir/filas.txt"
timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --pdf "$dir/ambas/largo.pdf" --xlsx "$dir/ambas/largo.xlsx" \
  "$dir/filas.txt" 2> "$dir/err.txt"
[[ $? == 1 ]] || falla "a poem longer than a sheet does not fail at once: $(cat "$dir/err.txt")"
grep -q 'no cabe en una hoja' "$dir/err.txt" || falla "no reason for a poem longer than a sheet"
grep -qx 'viejo pdf' "$dir/ambas/largo.pdf" && [[ ! -e "$dir/ambas/largo.xlsx" ]] ||
  falla "a poem longer than a sheet changed the outputs"

# --- No threads to be had: the export still works, or says why in Spanish
# and leaves nothing. A stack limit of 1 TB makes every new thread's stack
# impossible to map.
mkdir -p "$dir/hilos"
prlimit --stack=1099511627776 env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --pdf "$dir/hilos/o.pdf" \
  --xlsx "$dir/hilos/o.xlsx" "$dir/poema.txt" 2> "$dir/err.txt"
estado=$?
if [[ $estado == 0 ]]; then
  pdfinfo "$dir/hilos/o.pdf" > /dev/null 2>&1 || falla "no threads: exit 0 without a PDF"
  [[ "$(celda "$dir/hilos/o.xlsx" B2)" == 'Sobre la roca el faro se levanta,' ]] || falla "no threads: no workbook"
else
  [[ $estado == 1 ]] || falla "no threads: exit $estado: $(cat "$dir/err.txt")"
  grep -q 'hilo' "$dir/err.txt" || falla "no threads: no Spanish reason: $(cat "$dir/err.txt")"
fi
[[ -z "$(temporales "$dir/hilos")" ]] || falla "no threads: temporary files left"
# Tight limits on memory, around where a thread's stack no longer fits:
# never an abort, never a file left. (Below them the loader itself fails.)
for kb in 90000 100000 110000 120000 140000; do
  prlimit --as=$((kb * 1024)) env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --pdf "$dir/hilos/as.pdf" \
    --xlsx "$dir/hilos/as.xlsx" "$dir/poema.txt" > /dev/null 2> "$dir/err.txt"
  estado=$?
  [[ $estado == 0 || $estado == 1 || $estado == 127 ]] || falla "--as=${kb}K: exit $estado: $(cat "$dir/err.txt")"
  [[ $estado == 1 ]] && ! grep -q 'memoria\|hilo' "$dir/err.txt" && falla "--as=${kb}K: $(cat "$dir/err.txt")"
  [[ -z "$(temporales "$dir/hilos")" ]] || falla "--as=${kb}K: temporary files left"
  rm -f "$dir"/hilos/.metrova-*
done

# --- Interrupted: Ctrl+C, SIGTERM and SIGHUP remove the temporary files.
# The poem is long enough to be still drawing when the signal comes; the
# signal is sent once its temporary files are there.
for _ in $(seq 6000); do
  printf 'En tanto que de rosa y azucena\r\nse muestra la color en vuestro gesto,\r\n'
done > "$dir/largo.txt"
/usr/bin/python3 - "$metrova" "$dir" <<'PY' || falla "interrupting an export left files behind"
import os, signal, subprocess, sys, time
metrova, base = sys.argv[1], sys.argv[2]
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
ok = True
for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    carpeta = os.path.join(base, "senal-%d" % sig)
    os.makedirs(carpeta)
    # Ctrl+C reaches a program that does not ignore it: undo what a
    # background shell does to its jobs.
    p = subprocess.Popen([metrova, "--pdf", carpeta + "/o.pdf", "--xlsx", carpeta + "/o.xlsx",
                          os.path.join(base, "largo.txt")], env=env, stderr=subprocess.DEVNULL,
                         preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    limite = time.time() + 60
    while p.poll() is None and time.time() < limite:
        if sum(n.startswith(".metrova-") for n in os.listdir(carpeta)) >= 2:
            break
        time.sleep(0.02)
    if p.poll() is not None:
        print("SALTADO: the export of %s ended before it could be interrupted" % sig.name)
        continue
    p.send_signal(sig)
    p.wait(60)
    quedan = [n for n in os.listdir(carpeta) if n.startswith(".metrova-")]
    if p.returncode == 0 and not quedan:
        # It finished between the look at its files and the signal.
        print("SALTADO: the export of %s ended as it was interrupted" % sig.name)
        continue
    if quedan or p.returncode != -sig:
        print("FALLO: %s: exit %s, left %s" % (sig.name, p.returncode, quedan))
        ok = False
sys.exit(0 if ok else 1)
PY

# --- Two runs writing the same pair at once: each puts its pair in place
# while it holds a lock on the folder, so the pair is never mixed. Here the
# test holds the lock: the export waits with both files ready, and writes
# them once the lock is free.
mkdir -p "$dir/par"
rm -f "$dir/soltar" "$dir/tomado"
flock "$dir/par" -c "touch '$dir/tomado'; while [ ! -e '$dir/soltar' ]; do sleep 0.05; done" &
cerrojo=$!
espera test -e "$dir/tomado" || falla "flock did not take the folder"
m --pdf "$dir/par/o.pdf" --xlsx "$dir/par/o.xlsx" "$dir/poema.txt" 2> "$dir/err.txt" &
exporta=$!
listos() { [[ $(temporales "$dir/par" | wc -l) -ge 2 ]]; }
if espera listos; then
  sleep 0.5
  [[ ! -e "$dir/par/o.pdf" && ! -e "$dir/par/o.xlsx" ]] || falla "the pair was put in place while the folder was locked"
else
  falla "the export did not wait for the lock with its files ready"
fi
touch "$dir/soltar"
wait $cerrojo
wait $exporta || falla "after the lock: exit $?: $(cat "$dir/err.txt")"
[[ -s "$dir/par/o.pdf" && -s "$dir/par/o.xlsx" ]] || falla "after the lock: the pair is not there"

if [[ $fallos == 0 ]]; then echo "lote_bordes: all checks passed"; else exit 1; fi
