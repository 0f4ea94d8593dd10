#!/usr/bin/env bash
# Every tracked file that starts with "#!" is tracked as executable (mode
# 100755), so that it runs as the README writes it in any clone.
#
#   executable_bits.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"
if ! git rev-parse --is-inside-work-tree >/dev/null; then
  echo "SKIP: not a git work tree"
  exit 77
fi
failed=0
while IFS= read -r -d '' entry; do
  mode=${entry%% *} path=${entry#*$'\t'}
  [ "$mode" = 100644 ] || continue  # executable already, or a link
  start=
  IFS= read -r -n 2 start < "$path" 2>/dev/null || true
  if [ "$start" = '#!' ]; then
    echo "FAIL: $path starts with #! but is not executable (git update-index --chmod=+x $path)" >&2
    failed=1
  fi
done < <(git ls-files -s -z)
[ "$failed" -eq 0 ] || exit 1
echo "PASS"
