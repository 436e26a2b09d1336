#!/usr/bin/env bash
# The manual pages render without a warning and name every option that the
# programs' --help lists; the bash completions offer each of them; the
# AppStream data is valid.
#
#   tests/paquete/documentos.sh MAN_DIR METROVA_SCAN METROVA SOURCE_DIR
set -uo pipefail
man_dir=$1 scan=$2 metrova=$3 raiz=$4
export LC_ALL=C.UTF-8 MANWIDTH=80
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }

for par in "metrova-scan:$scan" "metrova:$metrova"; do
  orden=${par%%:*} programa=${par#*:}
  pagina=$man_dir/$orden.1
  avisos=$(man --warnings -l "$pagina" 2>&1 >/dev/null)
  [[ -z $avisos ]] || falla "$orden.1 renders with warnings: $avisos"
  texto=$(man -l "$pagina" 2>/dev/null | col -b)
  for seccion in SINOPSIS OPCIONES "ESTADO DE SALIDA" CODIFICACIÓN EJEMPLOS; do
    grep -q "^$seccion" <<< "$texto" || falla "$orden.1 has no section $seccion"
  done
  opciones=$("$programa" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u)
  [[ -n $opciones ]] || falla "$orden --help lists no option"
  # The completion, asked to complete "--".
  ofrecidas=$(bash -c 'source "$1"; COMP_WORDS=("$2" --); COMP_CWORD=1; "$3"; printf "%s\n" "${COMPREPLY[@]}"' _ \
    "$raiz/resources/completions/$orden" "$orden" "_${orden//-/_}")
  for op in $opciones; do
    grep -qe "$op" <<< "$texto" || falla "$orden.1 does not document $op"
    grep -qx -e "$op" <<< "$ofrecidas" || falla "the completion of $orden does not offer $op"
  done
done

# The values the scanner's completion offers after --format are the formats
# its help lists.
formatos=$(bash -c 'source "$1"; COMP_WORDS=(metrova-scan --format ""); COMP_CWORD=2; _metrova_scan; echo "${COMPREPLY[*]}"' _ \
  "$raiz/resources/completions/metrova-scan")
[[ $formatos == "text tsv json tei" ]] || falla "--format completes to '$formatos'"

appstreamcli validate --no-net "$raiz/resources/org.metrova.Metrova.metainfo.xml" >/dev/null ||
  falla "the AppStream data is not valid: $(appstreamcli validate --no-net "$raiz/resources/org.metrova.Metrova.metainfo.xml")"

if ((fallos)); then
  echo "$fallos fallos"
  exit 1
fi
echo "manual pages, completions and AppStream data agree with the programs"
