# The opinions library: the resident memory that a loaded group of about
# 43 MB of RTF keeps, as the program leaves it (nothing given back to the
# system by the measurement), beside the size of the group's RTF: at most
# 2.5 times.
set -euo pipefail
out=$("$BUILD/bin/misljenja_bench" --benchmark_filter='^BM_MemorijaGrupe' \
  --benchmark_format=csv 2>/dev/null)
# The counters are the last columns of the CSV: MB, RTF_MB, puta_RTF.
head=$(printf '%s\n' "$out" | grep '^name,')
row=$(printf '%s\n' "$out" | grep '^"BM_MemorijaGrupe')
field() { awk -F, -v h="$head" -v r="$row" -v n="$1" 'BEGIN {
  k = split(h, a, ","); split(r, b, ","); for (i = 1; i <= k; i++) if (a[i] == "\"" n "\"") printf "%.1f", b[i] }'; }
printf 'opinions library: resident MB after loading a group vs its RTF MB\t%s\t%s\t2.5\n' \
  "$(field MB)" "$(field RTF_MB)"
