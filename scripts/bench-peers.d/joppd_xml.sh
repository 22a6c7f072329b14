# The payroll report's XML button on 10,000 page-B lines (the document made,
# checked against its schema and written) beside xmllint checking the same
# file against the same schema, alternately: each run of the tool makes the
# document three times and gives the median of one, as a user's second
# export costs (the schema is read once per process); then xmllint runs once.
# Wall and CPU time (user and system), each with the median of the pairs'
# ratios.
set -euo pipefail
. "$(dirname "$0")/_lib.sh"
file="$WORK/joppd.xml"
ratio() { awk -v p="$1" -v q="$2" 'BEGIN { printf "%.4f", (q > 0) ? p / q : 0 }'; }
aw=() ac=() bw=() bc=() rw=() rc=()
for ((i = 0; i < RUNS; i++)); do
  IFS=$'\t' read -r w schema c < <(QT_QPA_PLATFORM=offscreen "$BUILD/bin/joppd_xml_tool" "$file" 3 2>/dev/null)
  aw+=("$w") ac+=("$c")
  read -r w c < <(wall_cpu_once xmllint --noout --schema "$schema" "$file")
  bw+=("$w") bc+=("$c")
  rw+=("$(ratio "${aw[i]}" "$w")") rc+=("$(ratio "${ac[i]}" "$c")")
done
med() { printf '%s\n' "$@" | median; }
printf 'JOPPD XML of 10,000 lines with its schema check vs xmllint --schema\t%s\t%s\t1.2\t%s\n' \
  "$(med "${aw[@]}")" "$(med "${bw[@]}")" "$(med "${rw[@]}")"
printf 'the same, CPU time (user and system)\t%s\t%s\t1.2\t%s\n' \
  "$(med "${ac[@]}")" "$(med "${bc[@]}")" "$(med "${rc[@]}")"
