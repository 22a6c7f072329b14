# The payroll report's XML button on 10,000 page-B lines (the document made,
# checked against its schema and written) beside xmllint checking the same
# file against the same schema.
set -euo pipefail
. "$(dirname "$0")/_lib.sh"
file="$WORK/joppd.xml"
IFS=$'\t' read -r prog schema < <(QT_QPA_PLATFORM=offscreen "$BUILD/bin/joppd_xml_tool" "$file" "$RUNS" 2>/dev/null)
peer=()
for ((i = 0; i < RUNS; i++)); do
  peer+=("$(time_once xmllint --noout --schema "$schema" "$file")")
done
printf 'JOPPD XML of 10,000 lines with its schema check vs xmllint --schema\t%s\t%s\t1.2\n' \
  "$prog" "$(printf '%s\n' "${peer[@]}" | median)"
