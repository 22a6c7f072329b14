# The payroll report of 10,000 page-B lines saved as its ".jpe" document,
# the written document read back and compared before it replaces the last
# good one; no peer.
set -euo pipefail
. "$(dirname "$0")/_lib.sh"
printf 'JOPPD document of 10,000 lines saved with its read-back check\t%s\t-\t0.15s\n' \
  "$(bench_median_s "$BUILD/bin/joppd_bench" Spremanje)"
