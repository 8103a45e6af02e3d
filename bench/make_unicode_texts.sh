#!/bin/bash
# Builds the Cyrillic and Chinese benchmark texts from Debian's fortune packages
# (downloaded with apt-get and unpacked, never installed):
#   $WORK/utf8_cyrillic_100MB.txt  the Russian fortunes, cycled to 100 MB
#   $WORK/utf8_chinese_10MB.txt    the Chinese fortunes, colour codes removed and the
#                                  lines of one paragraph joined, cycled to 10 MB
# Usage: WORK=build/bench-texts bash bench/make_unicode_texts.sh
set -euo pipefail
WORK="${WORK:-$PWD/build/bench-texts}"
mkdir -p "$WORK/debs" "$WORK/x"
WORK=$(cd "$WORK" && pwd)
cd "$WORK/debs"
for p in fortunes-ru fortunes-zh; do
  ls ${p}_*.deb >/dev/null 2>&1 || apt-get download "$p" 2>&1 | grep -v '^W:' || true
done
for f in fortunes-ru_*.deb fortunes-zh_*.deb; do dpkg -x "$f" "$WORK/x"; done
F="$WORK/x/usr/share/games/fortunes"

# Repeats $1 until $3 bytes, then cuts at the last whole line.
cycle() {
  : > "$2.tmp"
  while [ "$(stat -c %s "$2.tmp")" -lt "$3" ]; do cat "$1" >> "$2.tmp"; done
  head -c "$3" "$2.tmp" | sed '$d' > "$2"
  rm -f "$2.tmp"
}

find "$F/ru" -type f ! -name '*.dat' ! -name '*.u8' | sort | xargs cat | grep -v '^%$' > "$WORK/ru.txt"
sed 's/\x1b\[[0-9;]*m//g' "$F/chinese" | grep -v '^%$' |
  perl -CSD -0pe 's/(?<=[\p{Han}\p{Hiragana}\p{Katakana}\p{P}])\n(?=[\p{Han}\p{Hiragana}\p{Katakana}])//g' > "$WORK/zh.txt"
cycle "$WORK/ru.txt" "$WORK/utf8_cyrillic_100MB.txt" 100000000
cycle "$WORK/zh.txt" "$WORK/utf8_chinese_10MB.txt" 10000000
ls -l "$WORK"/utf8_*.txt
