#!/usr/bin/env bash
# Fails when a C++ file of the repository is not as clang-format (.clang-format) writes it.
# Reformat with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
MOBSTAT_WITH_FORMAT=1 bash scripts/install-deps.sh
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h'
else
  find src tools tests bench -name '*.cpp' -print0 -o -name '*.h' -print0
fi | xargs -0 clang-format --dry-run -Werror
echo "clang-format: all files formatted"
