#!/usr/bin/env bash
# Installs, builds and starts Brevio from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/bin/brevio "$@"
