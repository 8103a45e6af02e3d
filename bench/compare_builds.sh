#!/bin/sh
# Compares two builds' benchmarks side by side:
#   bench/compare_builds.sh OLD_BIN_DIR NEW_BIN_DIR [ROUNDS]
# For each benchmark binary present in both folders, every benchmark that both
# builds have runs in ROUNDS rounds (default 2), old then new in odd rounds and
# new then old in even ones, each run with three repetitions. Prints the Markdown
# table of the README's comparison: medians of the rounds' medians of real time,
# the median of the rounds' ratios (new / old) and their range.
# FILTER (an extended regular expression) narrows the benchmarks compared, e.g.
#   FILTER='TextToCountedWords|ImportIntoShownBox' bench/compare_builds.sh old new
# Run from the worktree's top folder so that the counting benchmarks find
# build/bench-texts (or set TAGWISP_BENCH_TEXTS).
set -eu

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 OLD_BIN_DIR NEW_BIN_DIR [ROUNDS]" >&2
    exit 2
fi
old=$1
new=$2
rounds=${3:-2}
case $rounds in '' | *[!0-9]* | 0) echo "ROUNDS must be a positive number" >&2; exit 2 ;; esac

export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for bin in bench_count_words bench_placement bench_render bench_ui_text_box; do
    if [ ! -x "$old/$bin" ] || [ ! -x "$new/$bin" ]; then
        echo "$bin: not in both folders, left out" >&2
        continue
    fi
    "$old/$bin" --benchmark_list_tests 2>/dev/null | sort >"$work/$bin.old.list"
    "$new/$bin" --benchmark_list_tests 2>/dev/null | sort >"$work/$bin.new.list"
    comm -12 "$work/$bin.old.list" "$work/$bin.new.list" | grep -E -- "${FILTER:-.}" \
        >"$work/$bin.common" || true
    [ -s "$work/$bin.common" ] || continue
    # One anchored alternative per name; the names' regex characters escaped.
    pattern="^($(sed 's/[].[()*+?{}|^$\\]/\\&/g' "$work/$bin.common" | paste -sd'|'))\$"
    round=1
    while [ "$round" -le "$rounds" ]; do
        if [ $((round % 2)) -eq 1 ]; then order="old new"; else order="new old"; fi
        for build in $order; do
            if [ "$build" = old ]; then dir=$old; else dir=$new; fi
            echo "$bin round $round: $build" >&2
            if ! "$dir/$bin" --benchmark_filter="$pattern" --benchmark_repetitions=3 \
                --benchmark_report_aggregates_only=true --benchmark_format=json \
                >"$work/$bin.$build.$round.json" 2>"$work/stderr"; then
                echo "$dir/$bin failed:" >&2
                tail -n 20 "$work/stderr" >&2
                exit 1
            fi
        done
        round=$((round + 1))
    done
done

python3 - "$work" "$rounds" <<'EOF'
import json, re, statistics, sys
from pathlib import Path

work, rounds = Path(sys.argv[1]), int(sys.argv[2])
SCALE = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}

def medians(path):
    """Median real time in ns of each benchmark that ran without error."""
    out = {}
    for b in json.loads(path.read_text())["benchmarks"]:
        if b.get("aggregate_name") == "median" and not b.get("error_occurred"):
            out[b["run_name"]] = b["real_time"] * SCALE[b["time_unit"]]
    return out

def shown(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            v = ns / scale
            return f"{v:.2f} {unit}" if unit == "s" and v < 10 else (
                f"{v:.1f} {unit}" if v < 10 else f"{v:.0f} {unit}")
    return f"{ns:.0f} ns"

def name(run_name):
    """The name without the run settings Google Benchmark appends."""
    return re.sub(r"(/(iterations|min_time|repeats):[^/]*|/real_time|/manual_time)+$", "", run_name)

print("| benchmark | now | before | now / before | range |")
print("|---|---|---|---|---|")
for bin in ("bench_count_words", "bench_placement", "bench_render", "bench_ui_text_box"):
    runs = {b: [medians(work / f"{bin}.{b}.{r}.json") for r in range(1, rounds + 1)
                if (work / f"{bin}.{b}.{r}.json").exists()] for b in ("old", "new")}
    if not runs["old"]:
        continue
    names = set.intersection(*(set(m) for m in runs["old"] + runs["new"]))
    for run in sorted(names, key=name):
        old = [m[run] for m in runs["old"]]
        new = [m[run] for m in runs["new"]]
        ratios = [n / o for n, o in zip(new, old)]
        print(f"| `{name(run)}` | {shown(statistics.median(new))} | "
              f"{shown(statistics.median(old))} | {statistics.median(ratios):.2f} | "
              f"{min(ratios):.2f} to {max(ratios):.2f} |")
EOF
