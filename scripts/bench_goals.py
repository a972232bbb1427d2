#!/usr/bin/env python3
"""Runs the goal rows of the benchmark binaries and prints their table.

A goal row is a benchmark named BM_Goal_<name>; it states its goal in
counters:
  goal_ms        its processor time per iteration, in milliseconds, at most;
  goal_ratio     its time over that of BM_GoalRef_<name> (same arguments), at most;
  goal_<counter> its counter <counter> at most (goal_cpu_ms with cpu_ms, ...).
Each row also reports "instructions" per iteration when the processor's
counter is there. Where it is not (a virtual machine), every row without a
count runs once more under callgrind, which counts the instructions of each
run's loop (bench/support/instructions.h), when valgrind is installed.

Usage: bench_goals.py [--cpu N] BINARY... [-- BENCHMARK ARGS...]
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "unknown"


def pinned(cpu, command):
    if cpu is not None and shutil.which("taskset"):
        return ["taskset", "-c", str(cpu)] + command
    return command


def goal_rows(binary, args):
    listed = subprocess.run([binary, "--benchmark_filter=BM_Goal", "--benchmark_list_tests=true"] +
                            args, capture_output=True, text=True)
    if listed.returncode != 0:
        return []
    return [line for line in listed.stdout.split("\n") if line]


def run_native(binary, args, cpu, folder):
    out = os.path.join(folder, os.path.basename(binary) + ".json")
    command = [binary, "--benchmark_filter=BM_Goal", "--benchmark_out=" + out,
               "--benchmark_out_format=json"] + args
    status = subprocess.run(pinned(cpu, command)).returncode
    if not os.path.exists(out):
        return status, []
    with open(out) as f:
        return status, json.load(f).get("benchmarks", [])


def callgrind_count(binary, row, cpu, folder):
    """Instructions per iteration of one row's final run under callgrind."""
    work = tempfile.mkdtemp(dir=folder)
    out = os.path.join(work, "row.json")
    command = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(work, "cg.%p"),
               binary, "--benchmark_filter=^" + re.escape(row) + "$",
               "--benchmark_min_time=1", "--benchmark_out=" + out, "--benchmark_out_format=json"]
    subprocess.run(pinned(cpu, command), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # A row that counts a process it starts reports the count itself.
    if os.path.exists(out):
        with open(out) as f:
            for b in json.load(f).get("benchmarks", []):
                if "instructions" in b:
                    return b["instructions"]
    best = None
    for name in os.listdir(work):
        m = re.match(r"cg\.\d+\.(\d+)$", name)
        if not m:
            continue
        iterations = ir = None
        with open(os.path.join(work, name)) as f:
            for line in f:
                t = re.match(r"desc: Trigger: Client Request: goal-row (\d+)", line)
                if t:
                    iterations = int(t.group(1))
                s = re.match(r"summary: (\d+)", line)
                if s:
                    ir = int(s.group(1))
        if iterations and ir is not None and (best is None or int(m.group(1)) > best[0]):
            best = (int(m.group(1)), ir / iterations)
    return best[1] if best else None


def median_rows(benchmarks):
    """One entry per row: its median aggregate, else its single run."""
    rows = {}
    for b in benchmarks:
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                rows[name] = b
        elif name not in rows or rows[name].get("run_type") != "aggregate":
            rows[name] = b
    return rows


UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def time_ms(b):
    return b["cpu_time"] * UNIT_MS.get(b.get("time_unit", "ns"), 1e-6)


def short(value):
    for unit, size in (("G", 1e9), ("M", 1e6), ("k", 1e3)):
        if value >= size:
            return "%.3g%s" % (value / size, unit)
    return "%.3g" % value


def judge(name, b, rows):
    """(goal text, measured text, met) for each goal of a row."""
    judged = []
    counters = {k: v for k, v in b.items() if isinstance(v, (int, float))}
    if "goal_ms" in counters:
        t = time_ms(b)
        judged.append(("<= %g ms" % counters["goal_ms"], "%.3g ms" % t, t <= counters["goal_ms"]))
    if "goal_ratio" in counters:
        ref = rows.get(name.replace("BM_Goal_", "BM_GoalRef_", 1))
        if ref:
            r = time_ms(b) / max(time_ms(ref), 1e-12)
            judged.append(("<= %gx ref" % counters["goal_ratio"],
                           "%.3gx (%.3g ms / %.3g ms)" % (r, time_ms(b), time_ms(ref)),
                           r <= counters["goal_ratio"]))
        else:
            judged.append(("<= %gx ref" % counters["goal_ratio"], "no reference row", False))
    for key, limit in counters.items():
        if key.startswith("goal_") and key not in ("goal_ms", "goal_ratio"):
            measured = key[len("goal_"):]
            if measured in counters:
                judged.append(("%s <= %g" % (measured, limit), "%s %.4g" % (measured,
                               counters[measured]), counters[measured] <= limit))
            else:
                judged.append(("%s <= %g" % (measured, limit), "no " + measured, False))
    return judged


def main(argv):
    cpu = None
    if len(argv) >= 2 and argv[0] == "--cpu":
        cpu = int(argv[1])
        argv = argv[2:]
    args = []
    if "--" in argv:
        i = argv.index("--")
        argv, args = argv[:i], argv[i + 1:]
    folder = tempfile.mkdtemp(prefix="bench-goals-")
    load_before = load_average()
    status = 0
    rows, origin = {}, {}
    for binary in argv:
        if not goal_rows(binary, args):
            continue
        print("== " + os.path.basename(binary), flush=True)
        code, benchmarks = run_native(binary, args, cpu, folder)
        status = status or code
        for name, b in median_rows(benchmarks).items():
            rows[name] = b
            origin[name] = binary
    load_after = load_average()
    missing = [n for n, b in rows.items() if "instructions" not in b]
    counted_by = "processor counter"
    if missing:
        if shutil.which("valgrind"):
            counted_by = "callgrind (no processor counter here)"
            print("counting instructions under callgrind for %d rows..." % len(missing), flush=True)
            for name in missing:
                ir = callgrind_count(origin[name], name, cpu, folder)
                if ir is not None:
                    rows[name]["instructions"] = ir
        else:
            counted_by = "not counted: no processor counter and no valgrind"
    shutil.rmtree(folder, ignore_errors=True)

    print()
    print("goal rows, times of one core%s; load average %s before, %s after; instructions: %s" %
          (" (cpu %d)" % cpu if cpu is not None else "", load_before, load_after, counted_by))
    header = ("row", "goal", "measured", "instructions", "verdict")
    lines = []
    missed = 0
    for name in sorted(rows):
        if not name.startswith("BM_Goal_"):
            continue
        b = rows[name]
        judged = judge(name, b, rows)
        ir = b.get("instructions")
        ok = bool(judged) and all(j[2] for j in judged)
        missed += 0 if ok else 1
        lines.append((name[len("BM_Goal_"):], "; ".join(j[0] for j in judged) or "none stated",
                      "; ".join(j[1] for j in judged), short(ir) if ir is not None else "n/a",
                      "met" if ok else "MISSED"))
        ref = rows.get(name.replace("BM_Goal_", "BM_GoalRef_", 1))
        if ref is not None:
            rir = ref.get("instructions")
            lines.append(("  reference", "", "%.3g ms" % time_ms(ref),
                          short(rir) if rir is not None else "n/a", ""))
    widths = [max(len(str(l[i])) for l in lines + [header]) for i in range(len(header))]
    for l in [header] + lines:
        print("  ".join(str(c).ljust(w) for c, w in zip(l, widths)).rstrip())
    print("%d of %d goals met" % (len([l for l in lines if l[4] == "met"]),
                                  len([l for l in lines if l[4]])))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
