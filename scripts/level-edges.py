#!/usr/bin/env python3
"""Plays a level with each number field of it and of its templates at the lowest and at the
highest value the loader accepts, one field at a time, through the real program.

The limits are the loader's own: a field set far out of range is refused with a message that
names them ("must be from 0 to 100, got ..."), and the edges are read off that message.
Every run must end by itself within the time limit, with exit status 0 (played), 2 (refused
with a message) or 3 (the built-in player could not finish the level: a level at the edge of
its limits may be one nobody can win, such as a base of the greatest health); a signal, a run
over the limit or exit status 1 is a fault.

  scripts/level-edges.py --program build/siegedrop --assets assets --work DIR [--level 3]
                         [--jobs 4] [--timeout 20] [--max-fields N]
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

OBJECT_NUMBERS = {"position", "rotation", "scale"}


def number_leaves(node, pointer=""):
    """JSON pointers of the numbers a data file sets: component fields and object placement."""
    if isinstance(node, dict):
        for key, value in node.items():
            yield from number_leaves(value, f"{pointer}/{key.replace('~', '~0').replace('/', '~1')}")
    elif isinstance(node, list):
        for index, value in enumerate(node):
            yield from number_leaves(value, f"{pointer}/{index}")
    elif isinstance(node, (int, float)) and not isinstance(node, bool):
        parts = pointer.split("/")
        if "fields" in parts or "overrides" in parts or OBJECT_NUMBERS & set(parts):
            yield pointer, isinstance(node, int)


def templates_named(node):
    if isinstance(node, dict):
        for value in node.values():
            yield from templates_named(value)
    elif isinstance(node, list):
        for value in node:
            yield from templates_named(value)
    elif isinstance(node, str) and node.startswith("templates/") and node.endswith(".json"):
        yield node


def files_of_level(assets, level_file):
    """The level and every template it names, and they name in turn."""
    seen, queue = [], [level_file]
    while queue:
        file = queue.pop()
        if file in seen or not os.path.isfile(os.path.join(assets, file)):
            continue
        seen.append(file)
        with open(os.path.join(assets, file)) as f:
            queue.extend(templates_named(json.load(f)))
    return seen


def set_pointer(data, pointer, value):
    parts = [p.replace("~1", "/").replace("~0", "~") for p in pointer.split("/")[1:]]
    node = data
    for part in parts[:-1]:
        node = node[int(part)] if isinstance(node, list) else node[part]
    last = parts[-1]
    if isinstance(node, list):
        node[int(last)] = value
    else:
        node[last] = value


def run(program, assets, options, timeout):
    data = tempfile.mkdtemp(prefix="siegedrop-edges-data-")
    start = time.monotonic()
    try:
        done = subprocess.run([program, "--headless", "--data-dir", data, "--assets", assets] + options,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout, text=True,
                              errors="replace")
        return done.returncode, time.monotonic() - start, done.stderr.strip().splitlines()[-1:] or [""]
    except subprocess.TimeoutExpired:
        return "timeout", time.monotonic() - start, [""]
    finally:
        shutil.rmtree(data, ignore_errors=True)


LIMIT = re.compile(r"must be (?:a whole number )?(from (?P<lo>\S+) to (?P<hi>\S+)|above (?P<above>\S+) and at most "
                   r"(?P<hi2>\S+)|at least (?P<least>\S+)|at most (?P<most>\S+)|a finite number), got")


def parse_edges(message, whole):
    """The lowest and highest accepted values named by a refusal, or None."""
    m = LIMIT.search(message)
    if not m:
        return None
    if m.group("lo") is not None:
        lo, hi = float(m.group("lo").rstrip(",")), float(m.group("hi").rstrip(","))
    elif m.group("above") is not None:
        lo, hi = float(m.group("above")), float(m.group("hi2"))
        lo = lo + 1 if whole else (lo + max(abs(lo), 1.0) * 1e-6)
    elif m.group("least") is not None:
        lo, hi = float(m.group("least")), (2**31 - 1 if whole else 3.0e38)
    elif m.group("most") is not None:
        lo, hi = (-2**31 if whole else -3.0e38), float(m.group("most"))
    else:
        lo, hi = -3.0e38, 3.0e38
    if whole:
        return int(lo), int(hi)
    return lo, hi


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--level", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=float, default=20.0)
    parser.add_argument("--max-fields", type=int, default=0, help="only the first N fields (0: all)")
    args = parser.parse_args()

    with open(os.path.join(args.assets, "scenes.json")) as f:
        scenes = json.load(f)["scenes"]
    level_file = scenes[(args.level - 1) % len(scenes)]
    fields = []
    for file in files_of_level(args.assets, level_file):
        with open(os.path.join(args.assets, file)) as f:
            fields.extend((file, pointer, whole) for pointer, whole in number_leaves(json.load(f)))
    if args.max_fields:
        fields = fields[: args.max_fields]
    os.makedirs(args.work, exist_ok=True)

    def copy_with(file, pointer, value):
        folder = tempfile.mkdtemp(prefix="assets-", dir=args.work)
        shutil.copytree(args.assets, folder, dirs_exist_ok=True, symlinks=True)
        path = os.path.join(folder, file)
        with open(path) as f:
            data = json.load(f)
        set_pointer(data, pointer, value)
        with open(path, "w") as f:
            json.dump(data, f)
        return folder

    def probe_and_play(field):
        file, pointer, whole = field
        edges = []
        # The farthest values of the field's type: refused with the limits, or taken as they are.
        for far in ((2**31 - 1, -2**31) if whole else (3.0e38, -3.0e38)):
            folder = copy_with(file, pointer, far)
            status, _, last = run(args.program, folder, ["--level", str(args.level)], args.timeout)
            shutil.rmtree(folder, ignore_errors=True)
            found = parse_edges(last[0], whole)
            if status == 0:
                edges.append(far)
            elif found:
                edges.append(found[0] if far < 0 else found[1])
        results = []
        for value in sorted(set(edges)):
            folder = copy_with(file, pointer, value)
            status, seconds, last = run(args.program, folder,
                                        ["--level", str(args.level), "--autoplay", "--seed", "1"], args.timeout)
            shutil.rmtree(folder, ignore_errors=True)
            results.append((file, pointer, value, status, seconds, last[0]))
        return results

    started = time.monotonic()
    results = []
    # Written as the runs end, so that a sweep cut short keeps what it found.
    with open(os.path.join(args.work, "edges.jsonl"), "w") as out, \
            concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for batch in pool.map(probe_and_play, fields):
            results.extend(batch)
            for file, pointer, value, status, seconds, last in batch:
                out.write(json.dumps({"file": file, "field": pointer, "value": value, "status": status,
                                      "seconds": round(seconds, 2), "message": last}) + "\n")
            out.flush()
    faults = [r for r in results if r[3] not in (0, 2, 3)]
    played = sum(1 for r in results if r[3] == 0)
    refused = sum(1 for r in results if r[3] == 2)
    unfinished = sum(1 for r in results if r[3] == 3)
    slowest = max((r[4] for r in results), default=0.0)
    print(f"level-edges: level {args.level}, {len(fields)} number fields, {len(results)} runs: {played} played, "
          f"{refused} refused, {unfinished} not finished, {len(faults)} faults; slowest run {slowest:.1f} s; {time.monotonic() - started:.0f} s "
          f"in all (details in {args.work}/edges.jsonl)")
    for file, pointer, value, status, seconds, last in faults:
        print(f"  fault: {file} {pointer} = {value}: {status} after {seconds:.1f} s {last}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
