# Packing 2,001 documents of about 20 KB (40 MB) into an archive beside
# `zip -1 -r`, and unpacking that archive into an empty folder beside
# `unzip`; both tools deflate at the fastest level. The program's unpack
# makes its files durable before it ends; unzip leaves them to the system.
set -euo pipefail
. "$(dirname "$0")/_lib.sh"

tool="$BUILD/bin/archive_tool"
docs="$WORK/dokumenti"
"$tool" generate "$docs" 2001

ratio() { awk -v p="$1" -v q="$2" 'BEGIN { printf "%.4f", (q > 0) ? p / q : 0 }'; }
pack=() zip=() unpack=() unz=() rpack=() runpack=()
for ((i = 0; i < RUNS; i++)); do
  rm -f "$WORK/program.zip" "$WORK/zip.zip"
  pack+=("$(time_once "$tool" pack "$WORK/program.zip" "$docs")")
  zip+=("$(time_once bash -c "cd '$docs' && exec zip -1 -r -q '$WORK/zip.zip' .")")
  rpack+=("$(ratio "${pack[i]}" "${zip[i]}")")
  # Each unpack gets a folder never used before, and starts once the disk
  # has taken what was written before it, so that neither pays for the
  # other's unwritten data.
  sync
  unpack+=("$(time_once "$tool" unpack "$WORK/program.zip" "$WORK/van_program_$i")")
  sync
  unz+=("$(time_once unzip -q "$WORK/program.zip" -d "$WORK/van_unzip_$i")")
  runpack+=("$(ratio "${unpack[i]}" "${unz[i]}")")
  # Both must have unpacked every document.
  for d in "van_program_$i" "van_unzip_$i"; do
    n=$(find "$WORK/$d" -type f | wc -l)
    [ "$n" -eq 2001 ] || { echo "# $d holds $n files, not 2001" >&2; exit 1; }
  done
  rm -rf "$WORK/van_program_$i" "$WORK/van_unzip_$i"
done

med() { printf '%s\n' "$@" | median; }
printf 'pack 2,001 documents (40 MB) vs zip -1 -r\t%s\t%s\t1.1\t%s\n' "$(med "${pack[@]}")" \
  "$(med "${zip[@]}")" "$(med "${rpack[@]}")"
printf 'unpack them durably into a new folder vs unzip\t%s\t%s\t1.3\t%s\n' \
  "$(med "${unpack[@]}")" "$(med "${unz[@]}")" "$(med "${runpack[@]}")"
printf '# archive sizes: program %s bytes, zip %s bytes\n' \
  "$(stat -c %s "$WORK/program.zip")" "$(stat -c %s "$WORK/zip.zip")"
