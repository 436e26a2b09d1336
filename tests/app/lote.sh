#!/usr/bin/env bash
# metrova --pdf/--xlsx end to end, with no display: the files come out, and
# bad input gives a message on standard error and exit status 1.
set -u
metrova=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir"
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }

printf 'Sobre la roca el faro se levanta,\r\ny gira su pupila sin descanso;\r\n\r\ncasa y amor\r\n' > "$dir/poema.txt"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$metrova" --pdf "$dir/poema.pdf" --xlsx "$dir/poema.xlsx" \
  --sin-hiato-coma --acento 6 "$dir/poema.txt" 2> "$dir/err.txt"
estado=$?
[[ $estado == 0 ]] || falla "exit $estado: $(cat "$dir/err.txt")"
pdfinfo "$dir/poema.pdf" 2>/dev/null | grep -qE 'Pages:\s+1$' || falla "the PDF has not one page"
read -r ancho alto < <(pdfinfo "$dir/poema.pdf" | sed -nE 's/Page size:\s+([0-9.]+) x ([0-9.]+).*/\1 \2/p')
awk -v a="$ancho" -v b="$alto" 'BEGIN { exit !(a > b) }' || falla "the page is not landscape ($ancho x $alto)"
pdftotext "$dir/poema.pdf" - | grep -q 'Sobre la roca el faro se levanta' || falla "the verse is not in the PDF"
/usr/bin/python3 - "$dir/poema.xlsx" <<'PY' || falla "the workbook does not hold the poem"
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
assert ws["B2"].value == "Sobre la roca el faro se levanta,", ws["B2"].value
assert ws["C2"].value == "11", ws["C2"].value
assert ws["C2"].quotePrefix
PY

# --ajustar: the printout shows every verse fitted to the poem's metre.
printf 'la luna sube lenta por el cielo\r\nel poeta sube al cielo y alta brilla\r\n' > "$dir/ajustar.txt"
env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --pdf "$dir/ajustar.pdf" --ajustar "$dir/ajustar.txt" 2> "$dir/err.txt" ||
  falla "--ajustar: $(cat "$dir/err.txt")"
pdftotext "$dir/ajustar.pdf" - | grep -q 'lo~y~al' || falla "--ajustar: the fitted synalepha is not in the PDF"
env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --pdf "$dir/sin-ajustar.pdf" "$dir/ajustar.txt" 2> "$dir/err.txt" ||
  falla "no --ajustar: $(cat "$dir/err.txt")"
pdftotext "$dir/sin-ajustar.pdf" - | grep -q 'lo~y~al' && falla "without --ajustar the verse was fitted"

# A poem that does not exist: a clear message, exit 1, no output file.
env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --pdf "$dir/nada.pdf" "$dir/no-esta.txt" 2> "$dir/err2.txt"
[[ $? == 1 ]] || falla "a missing poem does not exit 1"
grep -q 'no-esta.txt' "$dir/err2.txt" || falla "the message does not name the file: $(cat "$dir/err2.txt")"
[[ ! -e "$dir/nada.pdf" ]] || falla "a PDF was written for a missing poem"

# A bad option: usage, exit 2.
"$metrova" --pdf "$dir/x.pdf" --acento 12 "$dir/poema.txt" 2> "$dir/err3.txt"
[[ $? == 2 ]] || falla "a bad --acento does not exit 2"
grep -q 'acento' "$dir/err3.txt" || falla "no message for a bad --acento"
# The main accent takes 0 (none) or a syllable from 4 to 8, as the window's list does.
for n in 0 4 8 1 3 9 -1 x; do
  case $n in 0 | 4 | 8) esperado=0 ;; *) esperado=2 ;; esac
  env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --xlsx "$dir/acento.xlsx" --acento "$n" "$dir/poema.txt" 2> /dev/null
  estado=$?
  [[ $estado == "$esperado" ]] || falla "--acento $n exits $estado, not $esperado"
done

# An output that is the poem, or both outputs the same file (links
# followed): refused before anything is written.
cp "$dir/poema.txt" "$dir/copia.txt"
ln -s copia.txt "$dir/enlace.txt"
ln -s nuevo.pdf "$dir/al-nuevo.pdf"
mkdir -p "$dir/sub"
refusa() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" "$@" "$dir/copia.txt" 2> "$dir/err4.txt"
  local estado=$?
  [[ $estado == 1 ]] || falla "$*: exit $estado, not 1"
  grep -q 'no se escribe nada' "$dir/err4.txt" || falla "$*: no message: $(cat "$dir/err4.txt")"
  cmp -s "$dir/poema.txt" "$dir/copia.txt" || falla "$*: the poem was overwritten"
  [[ ! -e "$dir/nuevo.pdf" ]] || falla "$*: a PDF was written"
}
refusa --pdf "$dir/copia.txt"
refusa --xlsx "$dir/copia.txt"
refusa --pdf "$dir/enlace.txt"
refusa --pdf "$dir/sub/../copia.txt"
refusa --pdf "$dir/nuevo.pdf" --xlsx "$dir/nuevo.pdf"
refusa --pdf "$dir/al-nuevo.pdf" --xlsx "$dir/nuevo.pdf"

# A FIFO as output is refused with a reason, and stays a FIFO.
mkfifo "$dir/tuberia.pdf"
env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --pdf "$dir/tuberia.pdf" "$dir/poema.txt" 2> "$dir/err5.txt"
[[ $? == 1 ]] || falla "a FIFO as output does not exit 1"
grep -q 'FIFO' "$dir/err5.txt" || falla "no reason for the FIFO: $(cat "$dir/err5.txt")"
[[ -p "$dir/tuberia.pdf" ]] || falla "the FIFO was replaced"

# Both outputs: a PDF that cannot be written is the failure told, and no
# workbook is left; a workbook that cannot be written leaves no PDF either.
mkdir -p "$dir/ambas"
env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --pdf "$dir/ambas/no/hay.pdf" --xlsx "$dir/ambas/b.xlsx" \
  "$dir/poema.txt" 2> "$dir/err6.txt"
[[ $? == 1 ]] || falla "a failed PDF with a workbook does not exit 1"
grep -q 'hay.pdf' "$dir/err6.txt" || falla "the message does not name the PDF: $(cat "$dir/err6.txt")"
# The file and the reason, each said once.
grep -qxF "metrova: no se puede escribir «$dir/ambas/no/hay.pdf»: la carpeta no existe" "$dir/err6.txt" ||
  falla "the PDF's failure is not one plain sentence: $(cat "$dir/err6.txt")"
[[ -z "$(ls -A "$dir/ambas")" ]] || falla "a failed PDF left files: $(ls -A "$dir/ambas")"
mkdir "$dir/ambas/c.xlsx"
env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --pdf "$dir/ambas/c.pdf" --xlsx "$dir/ambas/c.xlsx" \
  "$dir/poema.txt" 2> "$dir/err7.txt"
[[ $? == 1 ]] || falla "a failed workbook does not exit 1"
grep -q 'c.xlsx' "$dir/err7.txt" || falla "the message does not name the workbook: $(cat "$dir/err7.txt")"
grep -qxF "metrova: no se puede escribir «$dir/ambas/c.xlsx»: es una carpeta" "$dir/err7.txt" ||
  falla "the workbook's failure is not one plain sentence: $(cat "$dir/err7.txt")"
[[ ! -e "$dir/ambas/c.pdf" ]] || falla "a PDF was written though the workbook failed"
grep -q 'tampoco se escribe .*c.pdf' "$dir/err7.txt" || falla "the PDF left unwritten is not told: $(cat "$dir/err7.txt")"

if [[ $fallos == 0 ]]; then echo "lote: 7 checks passed"; else exit 1; fi
