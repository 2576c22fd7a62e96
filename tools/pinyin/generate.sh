#!/usr/bin/env bash
# Regenerates core/util/PinyinRankTable.cpp from ICU's pinyin collation and
# fixups.txt. Installs libicu-dev when missing (the build of the system does
# not need it).
set -euo pipefail
dpkg-query -W -f='${Status}' libicu-dev 2>/dev/null | grep -q "install ok installed" ||
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libicu-dev >/dev/null; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -I"$root" "$here/GeneratePinyinRanks.cpp" -o "$work/generate" $(pkg-config --cflags --libs icu-i18n icu-uc)
"$work/generate" "$here/fixups.txt" "$work/PinyinRankTable.cpp"
mv "$work/PinyinRankTable.cpp" "$root/core/util/PinyinRankTable.cpp"
