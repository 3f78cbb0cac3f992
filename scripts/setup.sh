#!/usr/bin/env bash
# Installs what Brevio needs on Debian and builds it into build/ (program folder: build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/packages.sh

# BREVIO_WERROR=ON (the CI build) turns every compiler warning into an error.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVIO_WERROR="${BREVIO_WERROR:-OFF}"
cmake --build build -j"$(nproc)"
