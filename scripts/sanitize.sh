#!/usr/bin/env bash
# Builds Brevio with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and runs
# every test headless. Any report of either, from a test or from a program a test starts, fails
# the run. Usage: bash scripts/sanitize.sh [ctest arguments, e.g. -R tst_db]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${SANITIZE_JOBS:-$(nproc)}

bash scripts/packages.sh libasan8 libubsan1

# Address and leak reports go to a file per process under reports/, so that a test reading only
# a child's exit status cannot hide one. Undefined behaviour stops the process at its first
# report, on standard error; both exit with a status no program here uses.
reports=$root/build-sanitize/reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:exitcode=86:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The build runs the sanitized database tool, which reports like the tests.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags"
cmake --build build-sanitize -j"$jobs"

status=0
(
  cd build-sanitize
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --timeout 1800 "$@"
) 2>&1 | tee "$reports/../ctest.log" || status=$?

found=0
if compgen -G "$reports/*" >/dev/null; then
  for f in "$reports"/*; do
    echo "==== $f" >&2
    cat "$f" >&2
  done
  found=1
fi
if grep -q "runtime error:" "$reports/../ctest.log"; then
  found=1
fi
if [ "$found" -ne 0 ]; then
  echo "sanitize.sh: sanitizer reports found (above)" >&2
  exit 1
fi
exit "$status"
