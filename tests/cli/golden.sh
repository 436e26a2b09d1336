#!/usr/bin/env bash
# The golden check of the whole engine: metrova-scan's JSON output over the
# bench verses and the generated lines, with five option sets, must match
# the committed files byte for byte.
#
#   tests/cli/golden.sh SCAN check         compares (the test)
#   tests/cli/golden.sh SCAN bless         rewrites the committed files
#   tests/cli/golden.sh SCAN repeated N    the generated lines N times over in
#                                          one input, so that the scanner
#                                          shares them among its threads; the
#                                          output must be the golden one N times
#
# After an intended change of the analysis, bless (scripts/bless-golden) and
# review the diff of tests/cli/golden/ in the commit.
set -euo pipefail
scan=$1 mode=$2
raiz=$(cd "$(dirname "$0")/../.." && pwd)
dir=$raiz/tests/cli/golden

entradas=("versos:$raiz/bench/versos.txt" "generados:$dir/generados.txt")
# name and options of each set
opciones=("defecto:" "sin-coma:--sin-hiato-coma" "acento0:--acento 0" "acento4:--acento 4"
          "toggle:--toggle 2 --toggle 5")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [[ $mode == repeated ]]; then
  n=$3
  for ((i = 0; i < n; ++i)); do cat "$dir/generados.txt"; done > "$tmp/entrada.txt"
  for ((i = 0; i < n; ++i)); do cat "$dir/generados-toggle.json"; done > "$tmp/esperado.json"
  "$scan" --format json --toggle 2 --toggle 5 "$tmp/entrada.txt" > "$tmp/salida.json"
  if ! cmp -s "$tmp/salida.json" "$tmp/esperado.json"; then
    echo "the generated lines repeated $n times do not give the golden output $n times:"
    diff "$tmp/esperado.json" "$tmp/salida.json" | head -20
    exit 1
  fi
  echo "$(wc -l < "$tmp/entrada.txt") lines as expected"
  exit 0
fi

estado=0
for e in "${entradas[@]}"; do
  nombre=${e%%:*} archivo=${e#*:}
  for o in "${opciones[@]}"; do
    caso=$nombre-${o%%:*}
    read -ra args <<< "${o#*:}"
    "$scan" --format json "${args[@]}" "$archivo" > "$tmp/$caso.json"
    if [[ $mode == bless ]]; then
      cp "$tmp/$caso.json" "$dir/$caso.json"
    elif ! cmp -s "$tmp/$caso.json" "$dir/$caso.json"; then
      echo "DIFFERENT: $caso (metrova-scan --format json ${o#*:} $archivo)"
      diff "$dir/$caso.json" "$tmp/$caso.json" | head -20 || true
      estado=1
    fi
  done
done
if [[ $mode == bless ]]; then
  echo "golden files written in $dir; review the diff before committing"
elif [[ $estado == 0 ]]; then
  echo "identical"
fi
exit $estado
