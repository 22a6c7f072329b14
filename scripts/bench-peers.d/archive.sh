# Packing 2,001 documents of about 20 KB (40 MB) into an archive beside
# `zip -1 -r`, and unpacking that archive into an empty folder beside
# `unzip`; both tools deflate at the fastest level.
set -euo pipefail
. "$(dirname "$0")/_lib.sh"

tool="$BUILD/bin/archive_tool"
docs="$WORK/dokumenti"
"$tool" generate "$docs" 2001

pack=() zip=() unpack=() unz=()
for ((i = 0; i < RUNS; i++)); do
  rm -f "$WORK/program.zip" "$WORK/zip.zip"
  pack+=("$(time_once "$tool" pack "$WORK/program.zip" "$docs")")
  zip+=("$(time_once bash -c "cd '$docs' && exec zip -1 -r -q '$WORK/zip.zip' .")")
  unpack+=("$(time_once "$tool" unpack "$WORK/program.zip" "$WORK/van_program")")
  unz+=("$(time_once unzip -q "$WORK/program.zip" -d "$WORK/van_unzip")")
  # Both must have unpacked every document.
  for d in van_program van_unzip; do
    n=$(find "$WORK/$d" -type f | wc -l)
    [ "$n" -eq 2001 ] || { echo "# $d holds $n files, not 2001" >&2; exit 1; }
  done
  rm -rf "$WORK/van_program" "$WORK/van_unzip"
done

med() { printf '%s\n' "$@" | median; }
printf 'pack 2,001 documents (40 MB) vs zip -1 -r\t%s\t%s\t1.1\n' "$(med "${pack[@]}")" "$(med "${zip[@]}")"
printf 'unpack them into an empty folder vs unzip\t%s\t%s\t1.5\n' "$(med "${unpack[@]}")" "$(med "${unz[@]}")"
printf '# archive sizes: program %s bytes, zip %s bytes\n' \
  "$(stat -c %s "$WORK/program.zip")" "$(stat -c %s "$WORK/zip.zip")"
