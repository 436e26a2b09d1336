#!/usr/bin/env bash
# The real program on a real X server with a window manager, driven by the
# keyboard as a person drives it: what is typed at once after start-up goes
# into the first verse (and Save writes it), and the whole window, frame and
# caption included, is on the screen. Needs Xvfb, openbox, xdotool, xprop
# and xwininfo (scripts/install-deps installs them); without them the test
# is skipped.
set -u
metrova=$1 dir=$2
for programa in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$programa" > /dev/null || { echo "escritorio: skipped, $programa is not installed"; exit 77; }
done
rm -rf "$dir" && mkdir -p "$dir/home/Documents"
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
pids=()
limpia() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2> /dev/null; done
  wait 2> /dev/null
}
trap limpia EXIT
# Waits up to $1 tenths of a second for the command that follows to succeed.
espera() {
  local n=$1
  shift
  for ((; n > 0; n--)); do "$@" > /dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# A screen of 1600 x 900 on a free display number, and a window manager.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3> "$dir/display" > "$dir/xvfb.log" 2>&1 &
pids+=($!)
espera 100 test -s "$dir/display" || { echo "FALLO: Xvfb did not start: $(cat "$dir/xvfb.log")"; exit 1; }
export DISPLAY=":$(head -n 1 "$dir/display")"
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_CACHE_HOME="$dir/home/.cache"
openbox > "$dir/openbox.log" 2>&1 &
pids+=($!)
espera 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  { echo "FALLO: openbox did not start: $(cat "$dir/openbox.log")"; exit 1; }

"$metrova" > "$dir/metrova.log" 2>&1 &
pids+=($!)
ventana=$(timeout 20 xdotool search --sync --name 'Quirlen' | head -n 1)
[[ -n "$ventana" ]] || { echo "FALLO: no window: $(cat "$dir/metrova.log")"; exit 1; }
espera 100 sh -c "[ \"\$(xdotool getactivewindow)\" = '$ventana' ]" || falla "the window manager did not activate the window"

# Typed at once: it goes into the first verse. Save (Ctrl+G) shows it.
xdotool type --delay 40 'Hola'
xdotool key ctrl+g
if timeout 10 xdotool search --sync --name 'Salvar poema' > /dev/null; then
  xdotool key ctrl+a
  xdotool type --delay 20 "$dir/home/Documents/tecleado.txt"
  xdotool key Return
  espera 50 test -s "$dir/home/Documents/tecleado.txt" || falla "Save wrote nothing"
  [[ "$(od -An -c "$dir/home/Documents/tecleado.txt" 2> /dev/null | tr -s ' ')" == ' H o l a \r \n' ]] ||
    falla "what was typed at start-up is not the first verse: $(od -An -c "$dir/home/Documents/tecleado.txt" 2> /dev/null)"
else
  falla "Ctrl+G showed no save dialog"
fi

# The frame: inside the screen, with a caption above the client area.
read -r x y < <(xwininfo -id "$ventana" | sed -nE 's/ *Absolute upper-left X: *(-?[0-9]+)/\1/p; s/ *Absolute upper-left Y: *(-?[0-9]+)/\1/p' | tr '\n' ' ')
read -r ancho alto < <(xwininfo -id "$ventana" | sed -nE 's/ *Width: *([0-9]+)/\1/p; s/ *Height: *([0-9]+)/\1/p' | tr '\n' ' ')
read -r izq der arriba abajo < <(xprop -id "$ventana" _NET_FRAME_EXTENTS | sed -nE 's/.*= *([0-9]+), *([0-9]+), *([0-9]+), *([0-9]+).*/\1 \2 \3 \4/p')
if [[ -z "${abajo:-}" ]]; then
  falla "the window manager gave no frame extents"
else
  ((arriba > 0)) || falla "no caption above the window"
  ((x - izq >= 0 && y - arriba >= 0)) || falla "the frame starts off the screen: client at $x,$y, frame $izq,$der,$arriba,$abajo"
  ((x + ancho + der <= 1600 && y + alto + abajo <= 900)) ||
    falla "the frame ends off the screen: client $ancho x $alto at $x,$y, frame $izq,$der,$arriba,$abajo"
fi

if [[ $fallos == 0 ]]; then echo "escritorio: 4 checks passed"; else exit 1; fi
