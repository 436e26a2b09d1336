#!/usr/bin/env bash
# `cmake --install` into a scratch prefix brings what the package brings: the
# programs, manual pages, completions, AppStream data, documentation, and a
# Python module that Debian's Python finds under that prefix.
#
#   tests/paquete/instala.sh BUILD_DIR
set -euo pipefail
build=$1
prefijo=$(mktemp -d)
trap 'rm -rf "$prefijo"' EXIT
cmake --install "$build" --prefix "$prefijo" >/dev/null
fallos=0
for f in bin/metrova bin/metrova-scan share/man/man1/metrova.1.gz share/man/man1/metrova-scan.1.gz \
         share/bash-completion/completions/metrova share/bash-completion/completions/metrova-scan \
         share/metainfo/org.metrova.Metrova.metainfo.xml share/applications/metrova.desktop \
         share/doc/metrova/copyright share/doc/metrova/changelog.gz; do
  [[ -f $prefijo/$f ]] || { echo "FALLO: $f is not installed"; fallos=$((fallos + 1)); }
done
# The manual page as installed, compressed, is read by man.
man -l "$prefijo/share/man/man1/metrova-scan.1.gz" 2>/dev/null | grep -q -- "--format" ||
  { echo "FALLO: the installed metrova-scan.1.gz does not read"; fallos=$((fallos + 1)); }
version=$(/usr/bin/python3 -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
modulos=("$prefijo"/lib/python$version/dist-packages/metrova*.so)
[[ -f ${modulos[0]} ]] || { echo "FALLO: no Python module under lib/python$version/dist-packages"; fallos=$((fallos + 1)); }
if ((fallos)); then exit 1; fi
echo "cmake --install brings every file"
