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

# A poem that does not exist: a clear message, exit 1, no output file.
env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --pdf "$dir/nada.pdf" "$dir/no-esta.txt" 2> "$dir/err2.txt"
[[ $? == 1 ]] || falla "a missing poem does not exit 1"
grep -q 'no-esta.txt' "$dir/err2.txt" || falla "the message does not name the file: $(cat "$dir/err2.txt")"
[[ ! -e "$dir/nada.pdf" ]] || falla "a PDF was written for a missing poem"

# A bad option: usage, exit 1.
"$metrova" --pdf "$dir/x.pdf" --acento 12 "$dir/poema.txt" 2> "$dir/err3.txt"
[[ $? == 1 ]] || falla "a bad --acento does not exit 1"
grep -q 'acento' "$dir/err3.txt" || falla "no message for a bad --acento"

if [[ $fallos == 0 ]]; then echo "lote: 4 checks passed"; else exit 1; fi
