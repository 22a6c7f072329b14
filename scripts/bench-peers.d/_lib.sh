# Shared by the measurement scripts: sourced, never run on its own.

# now: seconds since the epoch with microseconds, read without a process.
now() { echo "${EPOCHREALTIME/,/.}"; }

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

# pair_medians "PROGRAM CMD" "PEER CMD": runs both alternately RUNS times,
# each command started directly by this shell (no shell around it), and
# prints "program_median<TAB>peer_median<TAB>median of the pairs' ratios".
pair_medians() {
  local a=() b=() r=() i
  for ((i = 0; i < ${RUNS:-9}; i++)); do
    a+=("$(eval "time_once $1")")
    b+=("$(eval "time_once $2")")
    r+=("$(awk -v p="${a[i]}" -v q="${b[i]}" 'BEGIN { printf "%.4f", (q > 0) ? p / q : 0 }')")
  done
  printf '%s\t%s\t%s\n' "$(printf '%s\n' "${a[@]}" | median)" \
    "$(printf '%s\n' "${b[@]}" | median)" "$(printf '%s\n' "${r[@]}" | median)"
}

# wall_cpu_once CMD...: prints the wall time of one run of CMD and the CPU
# time it took (user and system, its children included), its output dropped.
wall_cpu_once() {
  local TIMEFORMAT='%R %U %S' t
  t=$({ time "$@" >/dev/null 2>&1; } 2>&1)
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%.4f %.4f\n", a[1], a[2] + a[3] }'
}

# pair_wall_cpu "PROGRAM CMD" "PEER CMD": as pair_medians, from the same runs
# for wall and CPU time: two lines, the wall times' medians and ratio, then
# the CPU times'.
pair_wall_cpu() {
  local aw=() ac=() bw=() bc=() rw=() rc=() i w c
  for ((i = 0; i < ${RUNS:-9}; i++)); do
    read -r w c < <(eval "wall_cpu_once $1")
    aw+=("$w") ac+=("$c")
    read -r w c < <(eval "wall_cpu_once $2")
    bw+=("$w") bc+=("$c")
    rw+=("$(awk -v p="${aw[i]}" -v q="$w" 'BEGIN { printf "%.4f", (q > 0) ? p / q : 0 }')")
    rc+=("$(awk -v p="${ac[i]}" -v q="$c" 'BEGIN { printf "%.4f", (q > 0) ? p / q : 0 }')")
  done
  printf '%s\t%s\t%s\n' "$(printf '%s\n' "${aw[@]}" | median)" \
    "$(printf '%s\n' "${bw[@]}" | median)" "$(printf '%s\n' "${rw[@]}" | median)"
  printf '%s\t%s\t%s\n' "$(printf '%s\n' "${ac[@]}" | median)" \
    "$(printf '%s\n' "${bc[@]}" | median)" "$(printf '%s\n' "${rc[@]}" | median)"
}

# bench_median_s PROGRAM NAME: the median wall time, in seconds, of RUNS
# repetitions of the Google Benchmark NAME (matched whole) of PROGRAM.
bench_median_s() {
  "$1" --benchmark_filter="^$2\$" --benchmark_repetitions="${RUNS:-9}" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, -v n="\"$2_median\"" '$1 == n { u = $5; t = $3
      f = (u ~ /ms/) ? 1e-3 : (u ~ /us/) ? 1e-6 : (u ~ /ns/) ? 1e-9 : 1
      printf "%.4f\n", t * f }'
}
