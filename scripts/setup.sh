#!/usr/bin/env bash
# Installs what Brevio needs on Debian and builds it into build/ (program folder: build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/packages.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
