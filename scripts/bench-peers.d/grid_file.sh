# The grid text file: a table of 100,001 rows (about 20 MB) loaded into a grid
# beside iconv decoding the same CP1250 bytes, and the archive list of 100,000
# rows written after a form's save (the program's own time of one save), and
# the first such save of a freshly started program.
set -euo pipefail
. "$(dirname "$0")/_lib.sh"
tool="$BUILD/bin/grid_file_tool"
table="$WORK/tablica.csv"
archive="$WORK/Arhiva.csv"
"$tool" make-table "$table"
"$tool" make-archive "$archive"

IFS=$'\t' read -r prog peer ratio < <(pair_medians "'$tool' load '$table'" \
  "iconv -f cp1250 -t utf-8 '$table'")
printf 'grid text file: load 100,001 rows vs iconv\t%s\t%s\t2\t%s\n' "$prog" "$peer" "$ratio"

if [ -x /usr/bin/time ]; then
  mib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.0f", $1 / 1024 }'; }
  file_mib=$(stat -c %s "$table" | awk '{ printf "%.1f", $1 / 1048576 }')
  prog_mib=$(mib "$tool" load "$table")
  peer_mib=$(mib iconv -f cp1250 -t utf-8 "$table")
  ratio=$(awk -v p="$prog_mib" -v f="$file_mib" 'BEGIN { printf "%.1f", p / f }')
  echo "# grid load peak memory ${prog_mib} MiB = ${ratio}x the ${file_mib} MiB file (target <= 4x); iconv ${peer_mib} MiB"
  # Pages touched for the first time: on a busy machine a steadier measure
  # than the time, which they mostly make.
  faults() { /usr/bin/time -f %R "$@" 2>&1 >/dev/null | tail -n 1; }
  echo "# grid load first-touch page faults $(faults "$tool" load "$table"); iconv $(faults iconv -f cp1250 -t utf-8 "$table")"
fi

save=$("$tool" save-archive "$archive" "$RUNS")
printf 'archive list: written after a form save, 100,000 rows\t%s\t-\t0.01s\n' "$save"

# The first save after the program starts, each in a fresh process whose
# list was only named at start-up, as the program's is.
first=()
for ((i = 0; i < RUNS; i++)); do first+=("$("$tool" first-save "$archive")"); done
printf 'archive list: first save after start, 100,000 rows\t%s\t-\t0.01s\n' \
  "$(printf '%s\n' "${first[@]}" | median)"
