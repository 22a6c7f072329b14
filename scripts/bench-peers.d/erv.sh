# The working-time records of 200 workers (a month of 6,200 rows): the month
# opened for all workers on one day, and "Zbroji kolone" summing each
# worker's saved month. Both within one frame at 60 Hz; no peer.
set -euo pipefail
. "$(dirname "$0")/_lib.sh"
printf 'working-time records: open a month of 200 workers\t%s\t-\t0.0167s\n' \
  "$(bench_median_s "$BUILD/bin/erv_bench" BM_OtvoriMjesec)"
printf 'working-time records: "Ukupno" for 200 workers\t%s\t-\t0.0167s\n' \
  "$(bench_median_s "$BUILD/bin/erv_bench" BM_Ukupno)"
