# Shared by the measurement scripts: sourced, never run on its own.

# now: seconds since the epoch with nanoseconds.
now() { date +%s.%N; }

# time_once CMD...: prints the wall time of one run of CMD, its output dropped.
time_once() {
  local t0 t1
  t0=$(now)
  "$@" >/dev/null 2>&1
  t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f\n", b - a }'
}

# median: the median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# pair_medians "PROGRAM CMD" "PEER CMD": runs both alternately RUNS times and
# prints "program_median<TAB>peer_median".
pair_medians() {
  local a=() b=() i
  for ((i = 0; i < ${RUNS:-5}; i++)); do
    a+=("$(time_once bash -c "$1")")
    b+=("$(time_once bash -c "$2")")
  done
  printf '%s\t%s\n' "$(printf '%s\n' "${a[@]}" | median)" "$(printf '%s\n' "${b[@]}" | median)"
}
