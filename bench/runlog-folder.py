#!/usr/bin/env python3
"""What a folder's long run log costs a run, against the same run into an empty folder.

    bench/runlog-folder.py [--pairs N] [--make-log RUNS] [--count N --size BYTES] CLI LONG_FOLDER [CLI_OPTION...]

Runs CLI on new reports (N of BYTES each, written by rtf-genreports beside CLI's build with a
seed of their own for each pair, so that no earlier run converted them), in interleaved pairs
(the order switching each pair): once into a fresh empty folder, once into LONG_FOLDER, whose run log (and digest index) stay
while everything else in it is removed before each run. Each run of the long folder is told by
what it did to the index beside the log, as the segments' trailers show: "lookup" (left it),
"piece" (appended a piece), "merge K (N MiB)" (merged its last K pieces and the new one into N
MiB), "merge all" (wrote it anew as one) or "scan" (none to look through). Prints each run, then per kind the medians of
wall time and peak RSS with their spread (min..max), against the empty runs' medians.

Each pair's reports come from rtf-genreports with the seed --seed + 1 + pair (default: the
time): give each build a seed of its own when comparing two on one folder, or the second
converts what the first just did, and warns of every report as converted before.

--make-log RUNS first writes LONG_FOLDER's log anew: RUNS lines like the one a run into an
empty folder writes, each with its digests changed so that none matches another run's, then
runs CLI into it until its index covers it (these runs are not counted). The log is as big as
RUNS such lines (1,000 runs of 10,000 reports of 2 KiB: about 3.9 GB); put it on a real disk.
Not a test: run by hand.
"""
import argparse
import glob
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

LOG = "RTF2Qastor11-runs.jsonl"
INDEX = "RTF2Qastor11-runs.index"


def run(cli, reports, folder, options):
    """One run: wall seconds and peak RSS in KiB."""
    # /usr/bin/time tells the peak RSS: a child of this process would start from its own.
    with tempfile.NamedTemporaryFile("r") as rss:
        args = ["/usr/bin/time", "-f", "%M", "-o", rss.name, cli, *options, "--report-folder", folder, *reports]
        start = time.perf_counter()
        status = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        seconds = time.perf_counter() - start
        if status not in (0, 1):
            sys.exit(f"{cli} ended with status {status}")
        return seconds, int(rss.read().split()[-1])


def clear_but_log(folder):
    for name in os.listdir(folder):
        if name not in (LOG, INDEX):
            path = os.path.join(folder, name)
            shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)


def index_state(folder):
    """The index file's inode and its segments, oldest first, each as (from, to, bytes)."""
    path = os.path.join(folder, INDEX)
    try:
        with open(path, "rb") as f:
            ino = os.fstat(f.fileno()).st_ino
            end = os.fstat(f.fileno()).st_size
            segments = []
            while end >= 104:
                f.seek(end - 104)
                words = struct.unpack("<13Q", f.read(104))
                if words[0] != 0x3158444951325452 or words[9] > end:
                    return (ino, None)
                segments.append((words[3], words[4], words[9]))
                end -= words[9]
                if words[3] == 0:
                    break
            return (ino, tuple(reversed(segments)) if end == 0 else None)
    except FileNotFoundError:
        return None


def kind_of(before, after):
    """lookup, piece, merge K (K pieces and the new one merged, and the size of what was written) or scan."""
    if after is None or after[1] is None:
        return "scan"
    if before is None or before[1] is None:
        return "scan"
    old, new = before[1], after[1]
    if old == new:
        return "lookup"
    if new[:-1] == old:
        return "piece"
    kept = 0
    while kept < min(len(old), len(new)) and old[kept] == new[kept]:
        kept += 1
    if kept == 0:
        return f"merge all ({new[-1][2] / 2**20:.0f} MiB)"
    return f"merge {len(old) - kept} ({sum(s[2] for s in new[kept:]) / 2**20:.0f} MiB)"


def make_log(cli, reports, folder, runs, options):
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    with tempfile.TemporaryDirectory(dir=folder) as one:
        run(cli, reports, one, [])
        with open(os.path.join(one, LOG)) as f:
            line = f.read()
    parts = re.split(r'("xxh3":")([0-9a-f]{32})', line)
    mask = (1 << 128) - 1
    with open(os.path.join(folder, LOG), "w") as out:
        for i in range(runs):
            factor = (0x9E3779B97F4A7C15 * (2 * i + 1)) | 1
            pieces = list(parts)
            for j in range(2, len(pieces), 3):
                pieces[j] = "%032x" % ((int(pieces[j], 16) * factor + i * 0xC2B2AE3D27D4EB4F + 1) & mask)
            out.write("".join(pieces))
        out.flush()
        os.fsync(out.fileno())
    # Runs until the index covers the log: the first ones look through all of it.
    for _ in range(1000):
        before = index_state(folder)
        clear_but_log(folder)
        run(cli, reports, folder, [o for o in options if o != "--allow-repeat"])
        after = index_state(folder)
        if before is not None and after == before and after[1] is not None:
            break
    clear_but_log(folder)
    os.sync()


def spread(values, scale, unit):
    return f"{statistics.median(values) * scale:.1f} {unit} ({min(values) * scale:.1f}..{max(values) * scale:.1f})"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pairs", type=int, default=9)
    parser.add_argument("--make-log", type=int, default=0)
    parser.add_argument("--count", default="10000")
    parser.add_argument("--size", default="2K")
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("cli")
    parser.add_argument("folder")
    parser.add_argument("options", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    generator = os.path.join(os.path.dirname(os.path.abspath(args.cli)), "..", "tools", "rtf-genreports")
    empty_times, empty_rss = [], []
    by_kind = {}
    with tempfile.TemporaryDirectory(dir=os.path.dirname(os.path.abspath(args.folder))) as scratch:

        def new_reports(seed):
            folder = os.path.join(scratch, "reports")
            shutil.rmtree(folder, ignore_errors=True)
            subprocess.run([generator, "--out", folder, "--count", args.count, "--size", args.size, "--seed",
                            str(seed)], check=True, stdout=subprocess.DEVNULL)
            return sorted(glob.glob(os.path.join(folder, "*.rtf")))

        if args.make_log:
            make_log(args.cli, new_reports(args.seed), args.folder, args.make_log, args.options)
        for pair in range(args.pairs):
            reports = new_reports(args.seed + 1 + pair)
            for which in (("empty", "long") if pair % 2 == 0 else ("long", "empty")):
                if which == "empty":
                    empty = os.path.join(scratch, "empty")
                    shutil.rmtree(empty, ignore_errors=True)
                    os.mkdir(empty)
                    seconds, rss = run(args.cli, reports, empty, args.options)
                    empty_times.append(seconds)
                    empty_rss.append(rss)
                    print(f"empty   {seconds * 1000:8.1f} ms {rss / 1024:6.1f} MiB", flush=True)
                else:
                    clear_but_log(args.folder)
                    before = index_state(args.folder)
                    seconds, rss = run(args.cli, reports, args.folder, args.options)
                    kind = kind_of(before, index_state(args.folder))
                    by_kind.setdefault(kind, []).append((seconds, rss))
                    print(f"{kind:7} {seconds * 1000:8.1f} ms {rss / 1024:6.1f} MiB", flush=True)
    clear_but_log(args.folder)
    base_time = statistics.median(empty_times)
    base_rss = statistics.median(empty_rss)
    print(f"empty:  {spread(empty_times, 1000, 'ms')}, {spread(empty_rss, 1 / 1024, 'MiB')}, n={len(empty_times)}")
    for kind, values in sorted(by_kind.items()):
        times = [v[0] for v in values]
        rss = [v[1] for v in values]
        print(f"{kind}: {spread(times, 1000, 'ms')}, {spread(rss, 1 / 1024, 'MiB')}, n={len(values)}: "
              f"{statistics.median(times) / base_time:.3f}x, "
              f"{(statistics.median(rss) - base_rss) / 1024:+.1f} MiB")


if __name__ == "__main__":
    main()
