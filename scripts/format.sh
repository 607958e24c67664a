#!/usr/bin/env bash
# Formats C++ sources as the root .clang-format says: the files given, else every file changed
# against HEAD (staged, unstaged and new). Only C++ files (.h, .hpp, .cpp, .cc) are handed to
# clang-format, which takes any other file (Markdown, language packs, CMake) for C++ and mangles
# it; docs/.clang-format also keeps it off the pages there.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <({ git diff --name-only HEAD; git ls-files --others --exclude-standard; } | sort -u)
fi
cxx=()
for f in "${files[@]}"; do
    case "$f" in
        *.h | *.hpp | *.cpp | *.cc) [ -f "$f" ] && cxx+=("$f") ;;
        *) ;;
    esac
done
[ ${#cxx[@]} -gt 0 ] || exit 0
clang-format -i "${cxx[@]}"
printf 'formatted %s\n' "${cxx[@]}"
