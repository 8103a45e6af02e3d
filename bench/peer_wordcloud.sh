#!/usr/bin/env bash
# Side by side, whole processes: tagwisp-render against Python wordcloud's
# command line, both making a 99-word PNG of the same size from the same
# text, in turn (A B A B ...). Prints each run, the medians and their ratio.
#
# Usage: bench/peer_wordcloud.sh [TEXT] [RUNS]
#   TEXT defaults to the King James New Testament that the shared benchmark
#   texts script builds into build/bench-texts/texts/kjv_nt.txt.
# Python wordcloud is the Debian package python3-wordcloud, unpacked (not
# installed: it would pull in large font packages) into build/peers/root;
# its dependencies python3-numpy, python3-pil and python3-matplotlib come
# from the system. Its default font is a link into one of those font
# packages, so both programs get DejaVu Sans Bold.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
text=${1:-$root/build/bench-texts/texts/kjv_nt.txt}
runs=${2:-7}
size_w=662 size_h=462
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
peers=$root/build/peers
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if [ ! -x "$peers/root/usr/bin/wordcloud_cli" ]; then
    mkdir -p "$peers/debs"
    (cd "$peers/debs" && apt-get download python3-wordcloud)
    dpkg -x "$peers"/debs/python3-wordcloud_*.deb "$peers/root"
fi
cmake --preset release >/dev/null
cmake --build "$root/build/release" --target tagwisp-render >/dev/null
render=$root/build/release/tagwisp-render

tagwisp=("$render" -q --font "DejaVu Sans" --size ${size_w}x${size_h} --words 99
         -o "$out/tagwisp.png" "$text")
wordcloud=(env PYTHONPATH="$peers/root/usr/lib/python3/dist-packages" /usr/bin/python3
           "$peers/root/usr/bin/wordcloud_cli" --text "$text" --imagefile "$out/wordcloud.png"
           --width $size_w --height $size_h --max_words 99 --fontfile "$font")

# Wall seconds and peak resident kilobytes of one run.
measure() {
    /usr/bin/time -f "%e %M" -o "$out/time" "$@" >/dev/null 2>&1
    cat "$out/time"
}

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

"${tagwisp[@]}" >/dev/null 2>&1; "${wordcloud[@]}" >/dev/null 2>&1  # warm the file cache
: >"$out/a"; : >"$out/b"
for i in $(seq "$runs"); do
    a=$(measure "${tagwisp[@]}"); b=$(measure "${wordcloud[@]}")
    echo "run $i: tagwisp-render ${a% *} s (${a#* } KB)   wordcloud_cli ${b% *} s (${b#* } KB)"
    echo "${a% *}" >>"$out/a"; echo "${b% *}" >>"$out/b"
done
ma=$(median <"$out/a"); mb=$(median <"$out/b")
echo "median: tagwisp-render $ma s, wordcloud_cli $mb s, wordcloud / tagwisp-render = $(awk "BEGIN {printf \"%.1f\", $mb / $ma}")"
