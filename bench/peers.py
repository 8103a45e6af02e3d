#!/usr/bin/env python3
"""Side-by-side layout of one word list by Tagwisp and three other word-cloud programs.

    bench/peers.py WORD_LIST [--runs N] [--build FOLDER]

WORD_LIST holds one word a line, a tab, and its count, most frequent first (the 1,000
most frequent words of the King James New Testament are the list the README's table
comes from). Every program gets the same scenes: the first 1,000 words at 590 x 280
and 1200 x 800 and the first 99 at 590 x 280, sized 8 to 48 pixels linear in the
count, DejaVu Sans, 1 pixel of padding around each word (Tagwisp: word margins 1,
no edge margin), no rotation. The script prints each program's words placed and
milliseconds per scene (median of N runs, the placed counts' range) and the ratios
of Tagwisp to the best peer, and leaves each program's picture of every scene in
FOLDER/pictures.

The programs:
- d3-cloud and wordcloud2.js (npm `d3-cloud`, `wordcloud`) in Debian's headless
  Chromium, driven through npm `puppeteer-core`. The npm packages are installed into
  FOLDER/node at every run from bench/peers/package.json; nothing is kept in the
  source tree.
- Python `wordcloud` from Debian's python3-wordcloud, fetched with apt-get download
  and unpacked into FOLDER/python (not installed), run by Debian's python3 with its
  numpy, PIL and matplotlib (which it loads at start), font file DejaVuSans.ttf. It sizes words its own way (it shrinks a
  word that does not fit and stops at the first word that fits nowhere at the
  smallest size); the counts here give it the same largest and smallest size.
- Tagwisp: build/release/bench_layout (built here when missing), the
  `Layout/tight/...` benchmarks, which read the same word list.

Debian packages this needs and installs when missing (as root or through sudo):
chromium, python3-numpy, python3-pil, python3-matplotlib, fonts-dejavu-core, and nodejs and npm when
there is no node or npm command.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PEERS = Path(__file__).resolve().parent / "peers"
FONT = "DejaVu Sans"
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SCENES = [("1000@590x280", 1000, 590, 280), ("1000@1200x800", 1000, 1200, 800),
          ("99@590x280", 99, 590, 280)]
DEBIAN_PACKAGES = ["chromium", "python3-numpy", "python3-pil", "python3-matplotlib",
                   "fonts-dejavu-core"]


def run(command, **options):
    """Runs a program from an argument list; its failure ends the script."""
    return subprocess.run(command, check=True, **options)


def read_words(path):
    words = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 2 and fields[1].strip().isdigit():
                words.append((fields[0], int(fields[1])))
    if not words:
        sys.exit(f"{path}: no lines of a word, a tab and a count")
    return words


def sized(words, count):
    """The first `count` words with sizes of 8 to 48 pixels, linear in the count."""
    chosen = words[:count]
    high, low = chosen[0][1], chosen[-1][1]
    span = max(high - low, 1)
    return [(text, round(8 + 40 * (n - low) / span)) for text, n in chosen]


def ensure_debian_packages():
    missing = [p for p in DEBIAN_PACKAGES
               if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p],
                                 capture_output=True, text=True).stdout != "install ok installed"]
    # Node and npm may come from elsewhere; Debian's are installed only when there are none.
    if not (shutil.which("node") and shutil.which("npm")):
        missing += ["nodejs", "npm"]
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    run(sudo + ["apt-get", "-o", "DPkg::Lock::Timeout=600", "install", "-y",
                "--no-install-recommends"] + missing)


def install_node_packages(folder):
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copy(PEERS / "package.json", folder / "package.json")
    shutil.copy(PEERS / "browser_peers.js", folder / "browser_peers.js")
    run(["npm", "install", "--no-audit", "--no-fund", "--no-package-lock"], cwd=folder,
        stdout=subprocess.DEVNULL)


def unpack_python_wordcloud(folder):
    """python3-wordcloud unpacked, not installed; returns its module folder."""
    modules = folder / "usr" / "lib" / "python3" / "dist-packages"
    if (modules / "wordcloud").is_dir():
        return modules
    folder.mkdir(parents=True, exist_ok=True)
    run(["apt-get", "download", "python3-wordcloud"], cwd=folder, stdout=subprocess.DEVNULL)
    for deb in folder.glob("python3-wordcloud_*.deb"):
        run(["dpkg", "-x", str(deb), str(folder)])
    return modules


PYTHON_PEER = r"""
import json, sys, time
from wordcloud import WordCloud
job = json.load(open(sys.argv[1]))
for scene in job["scenes"]:
    # Frequencies in proportion to the wanted sizes: with relative_scaling 1 the
    # program sizes each word in proportion to its frequency.
    frequencies = {text: size / 48 for text, size in scene["words"]}
    for n in range(job["runs"]):
        cloud = WordCloud(width=scene["width"], height=scene["height"], font_path=job["font"],
                          prefer_horizontal=1.0, margin=2, max_words=len(frequencies),
                          min_font_size=8, max_font_size=48, relative_scaling=1.0,
                          background_color="white", color_func=lambda *a, **k: "black",
                          random_state=n)
        start = time.perf_counter()
        cloud.generate_from_frequencies(frequencies)
        ms = 1000 * (time.perf_counter() - start)
        if n == 0:
            cloud.to_file(f"{job['pictures']}/python-wordcloud-{scene['name']}.png")
        print(json.dumps({"program": "Python wordcloud", "scene": scene["name"],
                          "placed": len(cloud.layout_), "ms": ms}), flush=True)
"""


def tagwisp_runs(word_list, runs, pictures):
    build = ROOT / "build" / "release"
    program = build / "bench_layout"
    if not program.exists():
        run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja",
             "-DCMAKE_BUILD_TYPE=Release", "-DTAGWISP_TESTS=OFF"], stdout=subprocess.DEVNULL)
    run(["cmake", "--build", str(build), "--target", "bench_layout", "--parallel", "6"],
        stdout=subprocess.DEVNULL)
    environment = dict(os.environ, TAGWISP_WORD_LIST=str(word_list),
                       TAGWISP_LAYOUT_PICTURES=str(pictures), QT_QPA_PLATFORM="offscreen")
    names = "|".join(name for name, *_ in SCENES)
    output = run([str(program), f"--benchmark_filter=^Layout/tight/({names})$",
                  f"--benchmark_repetitions={runs}", "--benchmark_format=json"],
                 env=environment, capture_output=True, text=True).stdout
    results = []
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("run_type") != "iteration":
            continue
        scene = entry["run_name"].split("/")[-1]
        factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry["time_unit"]]
        results.append({"program": "Tagwisp", "scene": scene, "placed": int(entry["placed"]),
                        "ms": entry["real_time"] * factor})
    for picture in pictures.glob("tagwisp-tight-*.png"):
        picture.rename(pictures / picture.name.replace("tagwisp-tight-", "Tagwisp-").replace(
            "-590x280", "@590x280").replace("-1200x800", "@1200x800"))
    return results


def lines_of_json(text):
    return [json.loads(line) for line in text.splitlines() if line.startswith("{")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("word_list", type=Path)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--build", type=Path, default=ROOT / "build" / "peers")
    options = parser.parse_args()
    words = read_words(options.word_list)
    build = options.build.resolve()
    pictures = build / "pictures"
    pictures.mkdir(parents=True, exist_ok=True)
    ensure_debian_packages()
    install_node_packages(build / "node")
    modules = unpack_python_wordcloud(build / "python")

    job = {"runs": options.runs, "font": FONT_FILE, "pictures": str(pictures),
           "scenes": [{"name": name, "width": w, "height": h, "font": FONT,
                       "words": sized(words, count)} for name, count, w, h in SCENES]}
    with tempfile.TemporaryDirectory() as scratch:
        scenes = Path(scratch) / "scenes.json"
        scenes.write_text(json.dumps(job))
        results = []
        browser = run(["node", str(build / "node" / "browser_peers.js"), str(scenes),
                       str(pictures), shutil.which("chromium") or "/usr/bin/chromium",
                       str(Path(scratch) / "chromium-profile")],
                      capture_output=True, text=True)
        results += lines_of_json(browser.stdout)
        python = run(["/usr/bin/python3", "-c", PYTHON_PEER, str(scenes)],
                     env=dict(os.environ, PYTHONPATH=str(modules)), capture_output=True,
                     text=True)
        results += lines_of_json(python.stdout)
    results += tagwisp_runs(options.word_list.resolve(), options.runs, pictures)
    report(results)
    print(f"\nPictures: {pictures}")


def report(results):
    programs = ["Tagwisp", "d3-cloud", "wordcloud2.js", "Python wordcloud"]
    print(f"{'scene':<15} {'program':<17} {'placed':>11} {'ms (median)':>12}")
    for name, *_ in SCENES:
        best_peer = 0
        tagwisp = None
        for program in programs:
            runs = [r for r in results if r["program"] == program and r["scene"] == name]
            if not runs:
                continue
            placed = [r["placed"] for r in runs]
            ms = statistics.median(r["ms"] for r in runs)
            counts = f"{min(placed)}" if min(placed) == max(placed) else \
                f"{min(placed)}-{max(placed)}"
            print(f"{name:<15} {program:<17} {counts:>11} {ms:>12.1f}")
            if program == "Tagwisp":
                tagwisp = (min(placed), ms)
            elif program in ("d3-cloud", "wordcloud2.js"):
                best_peer = max(best_peer, max(placed))
        if tagwisp and best_peer:
            print(f"{name:<15} {'Tagwisp / best':<17} {tagwisp[0] / best_peer:>10.2f}x")
        print()


if __name__ == "__main__":
    main()
