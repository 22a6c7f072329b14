#!/usr/bin/env bash
# Start of the program until its main window is shown and the event loop
# idle, and until a click on it, sent at that moment, has been answered (wall
# and CPU time), with 100,000 archive rows and 5,000 clients in the user's
# data folder, beside a bare Qt main window (bench/prazan_prozor.cpp) that
# ends the same way. Timed offscreen and, when xvfb-run is there, on an X
# server as well. A remark gives the time to make every start-up window too,
# which the program does only as each is first needed.
set -euo pipefail
. "$(dirname "$0")/_lib.sh"

prog="$BUILD/bin/veltrano"
peer="$BUILD/bin/prazan_prozor"

# measure PLATFORM LABEL: the result lines and one remark for that Qt platform.
measure() {
  export QT_QPA_PLATFORM="$1"
  local prog_s peer_s ratio t full=() i wall cpu
  # The variable tells both programs where to end.
  IFS=$'\t' read -r prog_s peer_s ratio \
    < <(export VELTRANO_IZLAZ_NAKON_POKRETANJA=1; pair_medians "'$prog'" "'$peer'")
  printf 'start to main window shown and idle (%s)\t%s\t%s\t1.5\t%s\n' "$2" "$prog_s" "$peer_s" "$ratio"
  { read -r wall; read -r cpu; } \
    < <(export VELTRANO_IZLAZ_NAKON_POKRETANJA=klik; pair_wall_cpu "'$prog'" "'$peer'")
  IFS=$'\t' read -r prog_s peer_s ratio <<<"$wall"
  printf 'start to first click accepted, wall (%s)\t%s\t%s\t1.2\t%s\n' "$2" "$prog_s" "$peer_s" "$ratio"
  IFS=$'\t' read -r prog_s peer_s ratio <<<"$cpu"
  printf 'start to first click accepted, CPU (%s)\t%s\t%s\t1.2\t%s\n' "$2" "$prog_s" "$peer_s" "$ratio"
  for ((i = 0; i < ${RUNS:-9}; i++)); do
    full+=("$(time_once env VELTRANO_IZLAZ_NAKON_POKRETANJA=sve "$prog")")
  done
  t="$(printf '%s\n' "${full[@]}" | median)"
  printf '# (%s) with every start-up window made as well: %s s\n' "$2" "$t"
}

if [ "${1:-}" = "--na-x-posluzitelju" ]; then
  measure xcb Xvfb
  exit 0
fi

export XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
"$BUILD/bin/pokretanje_podaci"
# The first start unpacks the tables archive into the user's folder, as on
# any machine; the timed starts come after it.
QT_QPA_PLATFORM=offscreen VELTRANO_IZLAZ_NAKON_POKRETANJA=sve "$prog" >/dev/null 2>&1

measure offscreen offscreen
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --na-x-posluzitelju
else
  echo "# xvfb-run is not installed: no measurement on an X server"
fi
