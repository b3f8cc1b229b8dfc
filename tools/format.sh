#!/usr/bin/env bash
# The tree's C++ layout, as .clang-format describes it, over the tracked sources of src, platform,
# tests, tools, bench and fuzz.
#   tools/format.sh check   lists the files that differ from it and exits 1 when there is any
#   tools/format.sh apply   formats those files in place
# clang-format 14 is the one the layout was written for (clang-format-14 first, then clang-format);
# with another version both modes stop with exit status 2 and say which version they found.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-}"
case "$mode" in
  check|apply) ;;
  *) echo "usage: tools/format.sh check|apply" >&2; exit 2 ;;
esac
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
  echo "tools/format.sh: clang-format is not installed (bash tools/deps.sh installs it)" >&2
  exit 2
fi
# Another major version breaks lines its own way, so its verdict on the tree would be wrong either way.
version="$("$format" --version | sed -n 's/.*clang-format version \([0-9][0-9.]*\).*/\1/p')"
if [ "${version%%.*}" != 14 ]; then
  echo "tools/format.sh: $format is clang-format ${version:-of an unknown version}; the layout was written for" \
    "clang-format 14 (bash tools/deps.sh installs clang-format-14)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files -- src platform tests tools bench fuzz | grep -E '\.(c|cc|cpp|cxx|h|hh|hpp)$')
unformatted=()
for file in "${files[@]}"; do
  if ! "$format" --style=file "$file" | cmp -s - "$file"; then unformatted+=("$file"); fi
done
if [ "$mode" = apply ]; then
  [ ${#unformatted[@]} -eq 0 ] || "$format" --style=file -i "${unformatted[@]}"
  echo "formatted ${#unformatted[@]} of ${#files[@]} files"
  exit 0
fi
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "not formatted (bash tools/format.sh apply formats them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "all ${#files[@]} files formatted"
