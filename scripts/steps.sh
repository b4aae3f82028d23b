# Sourced by scripts/run, scripts/test and scripts/package: a line per step,
# a command's whole output kept in a log file instead of on the terminal, a
# build's progress in a few lines, and the tests' progress and summary.

step() { printf '==> %s\n' "$*"; }

# Prints where the whole output is and the end of it, after a failure.
show_failure() {
  local log=$1 status=$2
  printf '    failed (status %s); the end of %s:\n' "$status" "$log"
  tail -n 40 "$log" | sed 's/^/    | /'
}

# quietly LOG COMMAND...: runs the command with its output in LOG.
quietly() {
  local log=$1 status=0
  shift
  "$@" >"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || show_failure "$log" "$status"
  return "$status"
}

# build_with_progress LOG COMMAND...: runs a Ninja build with its output in
# LOG, printing a line at each quarter of the steps; on failure the
# compiler's errors are printed from LOG.
build_with_progress() {
  local log=$1 status=0
  shift
  set +e
  "$@" 2>&1 | tee "$log" | awk '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), n, "/")
      quarter = int(n[1] * 4 / n[2])
      if (quarter > shown) { shown = quarter; printf "    %3d%% (%d of %d steps)\n", quarter * 25, n[1], n[2]; fflush() }
    }
    END { if (!shown) print "    up to date" }'
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 0 ]; then
    printf '    the build failed (status %s); its errors (the whole log is %s):\n' "$status" "$log"
    grep -E -A 6 'error:|FAILED:|Error ' "$log" | head -n 80 | sed 's/^/    | /'
  fi
  return "$status"
}

# run_tests LOG TESTING_DIR COMMAND...: runs ctest with its output in LOG,
# printing a line at each tenth of the tests and each failure as it comes;
# then the skipped tests with the reason each gave, the failures' output,
# and ctest's own summary line last. The counts are added to TESTS_PASSED
# and TESTS_FAILED for tests_total.
run_tests() {
  local log=$1 testing=$2 status=0
  shift 2
  set +e
  "$@" 2>&1 | tee "$log" | awk '
    match($0, /^ *[0-9]+\/[0-9]+ Test +#/) {
      split($1, n, "/")
      if ($0 ~ /\*\*\*(Failed|Timeout|Exception)|Not Run/) {
        name = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name); sub(/ \.\.\..*$/, "", name)
        printf "    FAILED: %s\n", name; fflush()
      }
      tenth = int(n[1] * 10 / n[2])
      if (tenth > shown) { shown = tenth; printf "    %3d%% (%d of %d tests)\n", tenth * 10, n[1], n[2]; fflush() }
    }'
  status=${PIPESTATUS[0]}
  set -e
  if grep -q '\*\*\*Skipped' "$log"; then
    echo "Skipped, with the reason each gave:"
    # A skipped GoogleTest prints "FILE:LINE: Skipped" and the reason on
    # the line after it; a script that skips prints its reason last.
    awk '
      FNR == NR {
        if ($0 ~ /\*\*\*Skipped/) { n = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", n); sub(/ \.+\*\*\*Skipped.*$/, "", n); wanted[n] = 1 }
        next
      }
      /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); last = ""; next }
      take { reason[name] = $0; take = 0; next }
      / Skipped$/ { take = 1; next }
      /^<end of output>$/ { if (!(name in reason) && last != "") reason[name] = last; next }
      NF { last = $0 }
      END { for (n in wanted) printf "    %s: %s\n", n, (n in reason) ? reason[n] : "(no reason given)" }
    ' "$log" "$testing/LastTest.log" | sort
  fi
  if [ "$status" -ne 0 ]; then
    echo "Failed; their output (the whole log is $log):"
    sed -n '/^The following tests FAILED:/,$p' "$log" | sed 's/^/    /'
    awk '/^[0-9]+\/[0-9]+ Test: /{ name = $0; out = "" } { out = out "\n" $0 }
         /^Test (Failed|Timeout|Exception|Not Run)/ { print out }' "$testing/LastTest.log" \
      | grep -v '^\[ *\(OK\|RUN\) *\]' | tail -n 200 | sed 's/^/    | /'
  fi
  local summary
  summary=$(grep -E '^[0-9]+% tests passed' "$log") || summary=""
  if [ -n "$summary" ]; then
    echo "$summary"
    # "P% tests passed, F tests failed out of N": kept for the total.
    local failed total
    failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    TESTS_FAILED=$((${TESTS_FAILED:-0} + failed))
    TESTS_PASSED=$((${TESTS_PASSED:-0} + total - failed))
  else
    echo "0 passed, 1 failed: ctest did not finish (see $log)"
    TESTS_FAILED=$((${TESTS_FAILED:-0} + 1))
  fi
  return "$status"
}

# The closing line of a run of several test sets: "N passed, N failed".
tests_total() { printf '%d passed, %d failed\n' "${TESTS_PASSED:-0}" "${TESTS_FAILED:-0}"; }
