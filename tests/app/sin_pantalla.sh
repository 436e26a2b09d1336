#!/usr/bin/env bash
# metrova's command line: without a display it says so in Spanish, with the
# way to export without one, and exits 1 (not Qt's English abort); a wrong
# option exits 2 with the usage, which --help prints.
set -u
metrova=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir"
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
printf 'casa y amor\r\n' > "$dir/poema.txt"

# No display at all.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$metrova" "$dir/poema.txt" > "$dir/out1.txt" 2> "$dir/err1.txt"
estado=$?
[[ $estado == 1 ]] || falla "no display: exit $estado, not 1: $(cat "$dir/err1.txt")"
grep -q 'no hay pantalla' "$dir/err1.txt" || falla "no display: no Spanish message: $(cat "$dir/err1.txt")"
grep -q -- '--pdf' "$dir/err1.txt" && grep -q -- '--xlsx' "$dir/err1.txt" ||
  falla "no display: the message does not tell how to export: $(cat "$dir/err1.txt")"

# A display that cannot be opened.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9999 "$metrova" "$dir/poema.txt" > "$dir/out2.txt" 2> "$dir/err2.txt"
estado=$?
[[ $estado == 1 ]] || falla "a display that does not answer: exit $estado, not 1: $(cat "$dir/err2.txt")"
grep -q 'no se puede abrir la pantalla' "$dir/err2.txt" ||
  falla "a display that does not answer: no Spanish message: $(cat "$dir/err2.txt")"
grep -q -- '--pdf' "$dir/err2.txt" || falla "a display that does not answer: no way out given"

# A wrong option: usage on standard error, exit 2, no window tried.
env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --no-existe "$dir/poema.txt" > "$dir/out3.txt" 2> "$dir/err3.txt"
estado=$?
[[ $estado == 2 ]] || falla "a wrong option: exit $estado, not 2"
grep -q 'opci' "$dir/err3.txt" && grep -q '^Uso: metrova' "$dir/err3.txt" ||
  falla "a wrong option: no message and usage: $(cat "$dir/err3.txt")"

# --help: the usage on standard output, exit 0.
env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --help > "$dir/out4.txt" 2> "$dir/err4.txt"
estado=$?
[[ $estado == 0 ]] || falla "--help: exit $estado, not 0: $(cat "$dir/err4.txt")"
grep -q '^Uso: metrova' "$dir/out4.txt" || falla "--help prints no usage"
grep -q -- '--help' "$dir/out4.txt" || falla "the usage does not list --help"

# --version: one line, as metrova-scan gives it, exit 0; a version that
# cannot be written is a failure.
env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --version > "$dir/out5.txt" 2> "$dir/err5.txt"
estado=$?
[[ $estado == 0 ]] || falla "--version: exit $estado, not 0: $(cat "$dir/err5.txt")"
[[ $(wc -l < "$dir/out5.txt") == 1 ]] && grep -Eq '^metrova [0-9]+\.[0-9]+\.[0-9]+$' "$dir/out5.txt" ||
  falla "--version prints: $(cat "$dir/out5.txt")"
[[ -s "$dir/err5.txt" ]] && falla "--version says on stderr: $(cat "$dir/err5.txt")"
grep -q -- '--version' "$dir/out4.txt" || falla "the usage does not list --version"
if [[ -w /dev/full ]]; then
  env -u DISPLAY -u WAYLAND_DISPLAY "$metrova" --version > /dev/full 2> "$dir/err6.txt"
  estado=$?
  [[ $estado == 1 ]] || falla "--version into a full device: exit $estado, not 1"
  grep -q 'no se pudo escribir' "$dir/err6.txt" || falla "--version into a full device says: $(cat "$dir/err6.txt")"
fi

if [[ $fallos == 0 ]]; then echo "sin_pantalla: 5 checks passed"; else exit 1; fi
