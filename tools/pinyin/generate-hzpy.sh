#!/usr/bin/env bash
# Regenerates formula/pinyin/HZPYTable.cpp from the Unihan readings of
# Debian's unicode-data and core/util/PinyinRankTable.cpp. Installs
# unicode-data when missing (the build of the system does not need it).
set -euo pipefail
dpkg-query -W -f='${Status}' unicode-data 2>/dev/null | grep -q "install ok installed" ||
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq unicode-data >/dev/null; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bzcat /usr/share/unicode/Unihan_Readings.txt.bz2 >"$work/Unihan_Readings.txt"
bzcat /usr/share/unicode/Unihan_OtherMappings.txt.bz2 >"$work/Unihan_OtherMappings.txt"
g++ -std=c++20 -O1 -I"$root" "$here/GenerateHZPYTable.cpp" "$root/core/util/PinyinRankTable.cpp" -o "$work/generate"
"$work/generate" "$work/Unihan_Readings.txt" "$work/Unihan_OtherMappings.txt" "$work/HZPYTable.cpp"
mv "$work/HZPYTable.cpp" "$root/formula/pinyin/HZPYTable.cpp"
