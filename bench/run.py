#!/usr/bin/env python3
"""Times whole-process conversions by pruneway against grep, sed -i.bak and a durable copy.

Builds the program (console mode, optimised) into build/bench, generates synthetic projects of
1, 10 and 100 MB and one of a single 100 MB line, and converts each real project of the corpus folder and each generated one
many times over with:

  pruneway    pruneway "w.vbp"                       (console mode: DISPLAY unset)
  grep        LC_ALL=C grep -v -E '^(Retained|...)' w.vbp > out.vbp
  sed         LC_ALL=C sed -i.bak -E '/^(Retained|...)/d' w.vbp
  dd          dd if=w.vbp of=out.vbp bs=1M conv=fsync   (a durable copy of the same bytes)
  replace     replace_floor w.vbp                    (the same bytes durably put in the project's
                                                     place: what any in-place rewrite costs)

Every run gets a fresh copy of the project, flushed to disk with sync(1) before the clock
starts, so that no run pays for writing back the one before; pruneway's time includes forcing
its own output to disk, grep's and sed's do not. grep and sed run with LC_ALL=C:
the projects are 8-bit text, which a UTF-8 locale makes grep treat as binary. Peak memory is
pruneway's maximum resident set size as GNU time reports it. Processor time is user + system
time of each tool. replace_floor.c, built beside the program, copies without looking at the
bytes to a new file beside the project, flushes it and renames it over the project, as pruneway
does; unlike dd it thereby frees the old file's pages and blocks.

Prints a table of medians and ratios and the targets met or missed, and writes results.csv,
results.json and plot.svg (time against size, both axes logarithmic) into the output folder.

    bench/run.py [--corpus DIR] [--out DIR] [--runs N] [--sizes MB,MB,...] [--long-line MB]
                 [--program PATH]
"""

import argparse
import csv
import hashlib
import json
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
HERE = Path(__file__).resolve().parent
REPO = HERE.parent
sys.path.insert(0, str(HERE))
import make_project  # noqa: E402
import svg_plot  # noqa: E402

KEYWORDS = ["Retained", "MaxNumberOfThreads", "ThreadsPerObject", "DebugStartup", "ThreadingModel"]
PATTERN = "^(" + "|".join(KEYWORDS) + ")"
TOOLS = ["pruneway", "grep", "sed", "dd", "replace"]
MB = 1_000_000

TARGETS = """\
Targets:
  100 MB, project flushed to disk: pruneway <= 0.8 x grep
  100 MB, against the durable copy: pruneway <= 1.2 x the wall time and <= 2 x the processor
                                   time of dd conv=fsync
  every generated size:            pruneway <= 2.5 x the durable copy (dd conv=fsync)
  time linear in size:             the time one more MB adds does not grow with size (the
                                   largest span's ms per MB within 1.25 x of the smallest's)
  peak memory:                     pruneway < 8 MB at every size, and for the long line
  every corpus file:               pruneway <= sed -i.bak"""


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", default=str(REPO.parent / "shared/corpus"),
                        help="folder of real .vbp files (default: shared/corpus beside the repository)")
    parser.add_argument("--out", default=str(REPO / "build/bench/results"), help="output folder")
    parser.add_argument("--runs", type=int, default=15, help="runs per tool and project (small ones)")
    parser.add_argument("--sizes", default="1,10,100", help="generated sizes in MB")
    parser.add_argument("--long-line", type=int, default=100,
                        help="size in MB of the one-line project (0: none)")
    parser.add_argument("--program", help="time this build of pruneway instead of building one")
    return parser.parse_args()


def build_program():
    build = REPO / "build/bench"
    # RelWithDebInfo is what the linux preset ships; the symbols help perf and callgrind.
    subprocess.run(["cmake", "-S", str(REPO), "-B", str(build), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DPRUNEWAY_TESTS=OFF",
                    "-DPRUNEWAY_GTK=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build), "--target", "pruneway"], check=True,
                   stdout=subprocess.DEVNULL)
    return build / "pruneway"


def build_replace_floor(work):
    floor = work / "replace_floor"
    subprocess.run(["cc", "-O2", "-o", str(floor), str(HERE / "replace_floor.c")], check=True)
    return floor


def run_timed(argv, env, stdout_path, stderr_path):
    """Runs argv to its end; returns its wall time and its processor time in seconds."""
    with open(stdout_path or os.devnull, "wb") as stdout, open(stderr_path, "wb") as stderr:
        start = time.perf_counter()
        child = subprocess.Popen(argv, env=env, stdout=stdout, stderr=stderr)
        _, wait_status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
    child.returncode = status = os.waitstatus_to_exitcode(wait_status)
    if status != 0:
        problem = Path(stderr_path).read_text(errors="replace")
        raise RuntimeError(f"{argv[0]} failed with status {status}: {problem}")
    return elapsed, usage.ru_utime + usage.ru_stime


def peak_memory_kb(argv, env, work):
    """The program's maximum resident set size, as GNU time reports it.

    Taken in a run of its own through /usr/bin/time: a child forked straight from this script
    would report the script's own, much larger, size.
    """
    report = work / "time.txt"
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", str(report)] + argv, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return int(report.read_text().split()[-1])


def digest(path):
    sha = hashlib.sha256()
    with open(path, "rb") as f:
        while chunk := f.read(1 << 20):
            sha.update(chunk)
    return sha.hexdigest()


class Bench:
    def __init__(self, program, floor, work):
        self.program = program
        self.floor = floor
        self.work = work
        self.project = work / "w.vbp"
        self.output = work / "out.vbp"
        config = work / "config"
        (config / "PRW").mkdir(parents=True, exist_ok=True)
        (config / "PRW" / "settings.ini").write_text("[Program]\nVB=novb\n")
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.env.update(XDG_CONFIG_HOME=str(config), LC_ALL="C")

    def fresh(self, source):
        for leftover in (self.project, self.output, self.work / "w.vbp.bak"):
            leftover.unlink(missing_ok=True)
        shutil.copyfile(source, self.project)
        os.sync()

    def command(self, tool):
        p, o = str(self.project), str(self.output)
        return {
            "pruneway": ([str(self.program), p], None),
            "grep": (["grep", "-v", "-E", PATTERN, p], o),
            "sed": (["sed", "-i.bak", "-E", f"/{PATTERN}/d", p], None),
            "dd": (["dd", f"if={p}", f"of={o}", "bs=1M", "conv=fsync", "status=none"], None),
            "replace": ([str(self.floor), p], None),
        }[tool]

    def result_digest(self, tool):
        return digest(self.output if tool in ("grep", "dd") else self.project)

    def measure(self, source, runs):
        """Medians of `runs` rounds, the tools taking turns; checks that all filters agree."""
        times = {tool: [] for tool in TOOLS}
        processor = {tool: [] for tool in TOOLS}
        outputs = {}
        for round_number in range(runs):
            for tool in TOOLS:
                self.fresh(source)
                argv, stdout_path = self.command(tool)
                wall, cpu = run_timed(argv, self.env, stdout_path, self.work / "stderr.txt")
                times[tool].append(wall)
                processor[tool].append(cpu)
                if round_number == 0 and tool not in ("dd", "replace"):
                    outputs[tool] = self.result_digest(tool)
        agree = outputs["pruneway"] == outputs["grep"] == outputs["sed"]
        self.fresh(source)
        peak = peak_memory_kb(self.command("pruneway")[0], self.env, self.work)
        medians = {tool: statistics.median(times[tool]) for tool in TOOLS}
        cpu = {tool: statistics.median(processor[tool]) for tool in TOOLS}
        return medians, cpu, peak, agree


def runs_for(size, small_runs):
    # Enough rounds for a steady median without spending minutes on the largest file.
    return small_runs if size < 50 * MB else min(small_runs, 7)


def human_size(size):
    return f"{size / MB:.0f} MB" if size >= MB else f"{size / 1000:.1f} kB"


def main():
    args = parse_args()
    if not Path("/usr/bin/time").exists():
        sys.exit("GNU time (/usr/bin/time, Debian package 'time') is needed for the peak memory")
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    program = Path(args.program).resolve() if args.program else build_program()
    work = REPO / "build/bench/work"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    bench = Bench(program, build_replace_floor(work), work)

    cases = [("corpus", p.name, p) for p in sorted(Path(args.corpus).glob("*.vbp"))]
    for megabytes in (int(s) for s in args.sizes.split(",")):
        path = work / f"generated-{megabytes}MB.vbp"
        make_project.write_project(megabytes * MB, path)
        cases.append(("generated", f"generated {megabytes} MB", path))
    if args.long_line:
        path = work / f"long-line-{args.long_line}MB.vbp"
        make_project.write_long_line(args.long_line * MB, path)
        cases.append(("long line", f"one {args.long_line} MB line", path))

    rows = []
    header = (f"{'project':<22}{'size':>9}{'pruneway':>10}{'(cpu)':>8}{'grep':>9}{'sed':>9}"
              f"{'dd sync':>9}{'(cpu)':>8}{'replace':>9}{'/grep':>7}{'/sed':>7}{'/dd':>7}"
              f"{'cpu/dd':>7}{'/repl':>7}"
              f"{'peak RSS':>10}  same")
    print("Medians of whole-process wall times in milliseconds, and of pruneway's and dd's")
    print("processor time (user + system); ratios are pruneway's times to the others'.")
    print(header)
    for kind, name, path in cases:
        size = path.stat().st_size
        medians, cpu, peak, agree = bench.measure(path, runs_for(size, args.runs))
        row = {"kind": kind, "name": name, "bytes": size, "agree": agree, "peak_kb": peak,
               **{f"{t}_s": medians[t] for t in TOOLS},
               **{f"{t}_cpu_s": cpu[t] for t in TOOLS}}
        rows.append(row)
        ms = {t: medians[t] * 1000 for t in TOOLS}
        print(f"{name:<22}{human_size(size):>9}{ms['pruneway']:>10.1f}"
              f"{cpu['pruneway'] * 1000:>8.1f}{ms['grep']:>9.1f}"
              f"{ms['sed']:>9.1f}{ms['dd']:>9.1f}{cpu['dd'] * 1000:>8.1f}{ms['replace']:>9.1f}"
              f"{medians['pruneway'] / medians['grep']:>7.2f}"
              f"{medians['pruneway'] / medians['sed']:>7.2f}"
              f"{medians['pruneway'] / medians['dd']:>7.2f}"
              f"{cpu['pruneway'] / max(cpu['dd'], 1e-6):>7.2f}"
              f"{medians['pruneway'] / medians['replace']:>7.2f}"
              f"{peak / 1024:>8.1f} MB  {'yes' if agree else 'NO'}", flush=True)

    report_targets(rows)
    write_results(out, rows)
    svg_plot.write(out / "plot.svg", rows, TOOLS)
    print(f"\nResults in {out}: results.csv, results.json, plot.svg")


def report_targets(rows):
    generated = sorted((r for r in rows if r["kind"] == "generated"), key=lambda r: r["bytes"])
    corpus = [r for r in rows if r["kind"] == "corpus"]
    print("\n" + TARGETS + "\n")

    def verdict(ok, text):
        print(f"  {'met   ' if ok else 'MISSED'}  {text}")

    largest = generated[-1] if generated else None
    if largest:
        ratio = largest["pruneway_s"] / largest["grep_s"]
        verdict(ratio <= 0.8, f"{largest['name']}: {ratio:.2f} x grep")
        wall = largest["pruneway_s"] / largest["dd_s"]
        cpu = largest["pruneway_cpu_s"] / max(largest["dd_cpu_s"], 1e-6)
        verdict(wall <= 1.2 and cpu <= 2.0,
                f"{largest['name']}: {wall:.2f} x dd's wall time, {cpu:.2f} x its processor time")
        # No target: how much of that any replace of the project costs, not only pruneway.
        floor_wall = largest["replace_s"] / largest["dd_s"]
        floor_cpu = largest["replace_cpu_s"] / max(largest["dd_cpu_s"], 1e-6)
        print(f"  note    {largest['name']}: a durable replace of the same bytes takes "
              f"{floor_wall:.2f} x dd's wall time and {floor_cpu:.2f} x its processor time; "
              f"pruneway {largest['pruneway_s'] / largest['replace_s']:.2f} x and "
              f"{largest['pruneway_cpu_s'] / max(largest['replace_cpu_s'], 1e-6):.2f} x the "
              f"replace's")
    for r in generated:
        ratio = r["pruneway_s"] / r["dd_s"]
        verdict(ratio <= 2.5, f"{r['name']}: {ratio:.2f} x dd conv=fsync")
    if len(generated) >= 2:
        # Start-up is a fixed cost, so it is the added time per added MB that must stay flat.
        slopes = [(b["pruneway_s"] - a["pruneway_s"]) * 1000 * MB / (b["bytes"] - a["bytes"])
                  for a, b in zip(generated, generated[1:])]
        spans = [f"{a['bytes'] // MB}->{b['bytes'] // MB} MB: {slope:.2f}"
                 for (a, b), slope in zip(zip(generated, generated[1:]), slopes)]
        verdict(slopes[-1] <= 1.25 * slopes[0], f"ms per added MB: {', '.join(spans)}")
    worst = max(rows, key=lambda r: r["peak_kb"])
    verdict(worst["peak_kb"] < 8 * 1024, f"peak {worst['peak_kb'] / 1024:.1f} MB ({worst['name']})")
    for r in corpus:
        ratio = r["pruneway_s"] / r["sed_s"]
        verdict(ratio <= 1.0, f"{r['name']}: {ratio:.2f} x sed -i.bak")
    if not all(r["agree"] for r in rows):
        print("  NOTE    pruneway, grep and sed disagreed on some output (column 'same')")


def write_results(out, rows):
    with open(out / "results.csv", "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=list(rows[0]))
        writer.writeheader()
        writer.writerows(rows)
    (out / "results.json").write_text(json.dumps(rows, indent=2) + "\n")


if __name__ == "__main__":
    main()
