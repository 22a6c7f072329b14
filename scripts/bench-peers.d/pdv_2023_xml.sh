# The VAT return 2023's XML button (the document made, checked against its
# schema and written) beside xmllint checking the same file against the same
# schema.
set -euo pipefail
. "$(dirname "$0")/_lib.sh"
file="$WORK/pdv_2023.xml"
IFS=$'\t' read -r prog schema _ < <(QT_QPA_PLATFORM=offscreen "$BUILD/bin/pdv_2023_xml_tool" "$file" "$RUNS" 2>/dev/null)
peer=()
for ((i = 0; i < RUNS; i++)); do
  peer+=("$(time_once xmllint --noout --schema "$schema" "$file")")
done
printf 'VAT 2023 XML button with its schema check vs xmllint --schema\t%s\t%s\t0.7\n' \
  "$prog" "$(printf '%s\n' "${peer[@]}" | median)"
