#!/usr/bin/env python3
"""Compile-time cost of `#[derive(tessivar::Display)]` against hand-written impls, `thiserror`
and a do-nothing derive (the floor).

  python3 bench/run.py --smoke      build every flavour at N = 50 and check they print the same
  python3 bench/run.py              the full measurement (5 runs of everything, interleaved)

Measurements, each a median over the runs:
  1. clean build of the macro crate and what it pulls in (wall, CPU = user + sys)
  2. rebuild of the user crate alone after a touch (N = 1000 and 4000)
  3. `expand_crate` from rustc's own accounting (-Z time-passes)
  4. peak memory (max RSS) of the compiler during the rebuild
  5. scaling: one enum of many variants, one struct of many fields, time per element
Thiserror comes from Debian's registry (`apt-get install librust-thiserror-dev`).
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen  # noqa: E402

MACRO_PACKAGE = {"tessivar": "tessivar", "thiserror": "thiserror", "floor": "tessivar-floor"}
TIME_PASS = re.compile(r"^time:\s+([0-9.]+);.*?\s(\w+)\s*$")


def log(*a):
    print(*a, file=sys.stderr, flush=True)


class Result:
    def __init__(self, wall, cpu, maxrss_kb, rc, out, err):
        self.wall, self.cpu, self.maxrss_kb = wall, cpu, maxrss_kb
        self.rc, self.out, self.err = rc, out, err


class Runner:
    def __init__(self, args):
        self.args = args
        self.work = args.work
        self.env = dict(os.environ)
        self.env.update({"CARGO_INCREMENTAL": "0", "CARGO_TERM_COLOR": "never"})
        self.env.pop("RUSTC_WRAPPER", None)

    def target(self, crate, toolchain="stable"):
        """One target dir per toolchain and flavour, shared by that flavour's crates so that
        their dependencies are built once; a clean build gets a dir of its own."""
        return os.path.join(self.work, "target", toolchain, os.path.basename(crate).split("-")[-1])

    def exec(self, cmd, cwd, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        start = time.monotonic()
        proc = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        # Read both pipes without deadlock, then reap with wait4 for the tree's usage.
        chunks = {"out": [], "err": []}

        def pump(stream, key):
            for line in stream:
                chunks[key].append(line)

        threads = [threading.Thread(target=pump, args=(proc.stdout, "out")),
                   threading.Thread(target=pump, args=(proc.stderr, "err"))]
        for t in threads:
            t.start()
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.monotonic() - start
        for t in threads:
            t.join()
        proc.returncode = os.waitstatus_to_exitcode(status)
        return Result(wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, proc.returncode,
                      "".join(chunks["out"]), "".join(chunks["err"]))

    def cargo(self, crate, subcommand, *rest, toolchain="stable", check=True, target=None):
        """toolchain: "stable" (the default one), "bootstrap" (the same compiler with
        RUSTC_BOOTSTRAP=1, so that it takes -Z flags) or a rustup toolchain name."""
        plain = toolchain in ("stable", "bootstrap")
        cmd = ["cargo"] + ([] if plain else ["+" + toolchain])
        cmd += [subcommand, "--offline", *rest]
        env = {"CARGO_TARGET_DIR": target or self.target(crate, toolchain)}
        if toolchain == "bootstrap":
            env["RUSTC_BOOTSTRAP"] = "1"
        res = self.exec(cmd, crate, env)
        if check and res.rc != 0:
            raise BuildError(crate, " ".join([subcommand, *rest]), res.err)
        return res

    def crate(self, kind, n, flavour):
        return gen.write_crate(self.work, f"{kind}-{n}-{flavour}", kind, n, flavour,
                               self.args.tessivar)


class BuildError(Exception):
    def __init__(self, crate, what, err):
        super().__init__(f"{os.path.basename(crate)}: cargo {what} failed\n{tail(err)}")


def tail(text, lines=25):
    return "\n".join(text.strip().splitlines()[-lines:])


def touch(crate):
    path = os.path.join(crate, "src", "main.rs")
    now = time.time()
    os.utime(path, (now, now))


def med(xs):
    return statistics.median(xs) if xs else float("nan")


def ratio(a, b):
    return a / b if b else float("nan")


def fmt_s(x):
    return f"{x:.3f} s" if x == x else "n/a"


# ---------------------------------------------------------------------------------------------


RUST_TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|\w+|\S')


def expanded_source(r, crate):
    """`-Zunpretty=expanded` of the crate's binary, as a list of tokens (layout ignored)."""
    touch(crate)
    res = r.cargo(crate, "rustc", "--profile", "check", "--bin", os.path.basename(crate), "--",
                  "-Zunpretty=expanded", toolchain=r.args.zflags_toolchain)
    return RUST_TOKEN.findall(res.out)


def same_expansion(r, n):
    """The `expanded` flavour is the derive's output written out: rustc's expansion of the two
    crates is the same once layout is ignored."""
    ours = expanded_source(r, r.crate("mix", n, "tessivar"))
    written = expanded_source(r, r.crate("mix", n, "expanded"))
    if ours == written:
        return True
    at = next((i for i, (a, b) in enumerate(zip(ours, written)) if a != b),
              min(len(ours), len(written)))
    log("FAIL -Zunpretty=expanded of the derive and of the expanded flavour differ:")
    log("  derive:   " + " ".join(ours[max(0, at - 12):at + 12]))
    log("  expanded: " + " ".join(written[max(0, at - 12):at + 12]))
    return False


def smoke(r):
    """N = 50, every flavour builds and runs; all but the floor print the same text, and the
    expanded flavour is the derive's output."""
    outputs = {}
    ok = True
    for fl in gen.FLAVOURS:
        crate = r.crate("mix", 50, fl)
        try:
            r.cargo(crate, "build")
        except BuildError as e:
            log(f"FAIL build {fl}\n{e}")
            ok = False
            continue
        exe = os.path.join(r.target(crate), "debug", os.path.basename(crate))
        res = r.exec([exe], crate)
        if res.rc != 0:
            log(f"FAIL run {fl}: exit {res.rc}\n{tail(res.err)}")
            ok = False
            continue
        outputs[fl] = res.out
        log(f"ok   {fl}: builds and runs")
    printed = {fl: out for fl, out in outputs.items() if fl != "floor"}
    if "hand" in printed and not printed["hand"].strip():
        log("FAIL hand-written flavour printed nothing")
        ok = False
    for fl, out in printed.items():
        if fl != "hand" and "hand" in printed and out != printed["hand"]:
            log(f"FAIL {fl} prints different text from the hand-written impls:")
            for a, b in zip(printed["hand"].splitlines(), out.splitlines()):
                if a != b:
                    log(f"  hand: {a!r}\n  {fl}: {b!r}")
                    break
            else:
                log("  (one output is a prefix of the other)")
            ok = False
    if "tessivar" in outputs and "expanded" in outputs:
        try:
            ok = same_expansion(r, 50) and ok
        except BuildError as e:
            log(f"FAIL -Zunpretty=expanded\n{e}")
            ok = False
    if ok:
        log("smoke: all flavours build and print the same text; the expanded flavour is the "
            "derive's output")
    return 0 if ok else 1


def tessivar_works(r):
    """True when a documented struct and enum derive and print their messages, the flavours
    that stand for its output print the same, and `expanded` is what the derive writes."""
    printed = {}
    for fl in ("hand", "tessivar", "expanded", "floor_expanded"):
        crate = r.crate("mix", 10, fl)
        try:
            r.cargo(crate, "build")
        except BuildError as e:
            log(f"{fl} flavour unavailable:\n{e}")
            return False
        exe = os.path.join(r.target(crate), "debug", os.path.basename(crate))
        printed[fl] = r.exec([exe], crate).out
    for fl, out in printed.items():
        if out != printed["hand"]:
            log(f"{fl} flavour prints different text from the hand-written impls")
            return False
    try:
        return same_expansion(r, 10)
    except BuildError as e:
        log(f"-Zunpretty=expanded failed:\n{e}")
        return False


def bench_clean(r, flavours, runs):
    """1. Clean build of each macro crate with everything it pulls in."""
    res = {fl: {"wall": [], "cpu": []} for fl in flavours}
    crates = {fl: r.crate("mix", 10, fl) for fl in flavours}
    for i in range(runs):
        for fl in flavours:
            target = os.path.join(r.work, "target", "clean", fl)
            shutil.rmtree(target, ignore_errors=True)
            m = r.cargo(crates[fl], "build", "-p", MACRO_PACKAGE[fl], target=target)
            res[fl]["wall"].append(m.wall)
            res[fl]["cpu"].append(m.cpu)
            log(f"  clean {fl} run {i + 1}: {m.wall:.2f} s wall, {m.cpu:.2f} s cpu")
    return {fl: {k: med(v) for k, v in d.items()} for fl, d in res.items()}


def time_passes(stderr):
    passes = {}
    for line in stderr.splitlines():
        m = TIME_PASS.match(line.strip())
        if m:
            passes[m.group(2)] = float(m.group(1))
    return passes


def bench_rebuild(r, flavours, sizes, runs):
    """2 and 4. Rebuild of the user crate alone after a touch; max RSS of the compiler."""
    out = {}
    for n in sizes:
        crates = {fl: r.crate("mix", n, fl) for fl in flavours}
        for fl in flavours:
            r.cargo(crates[fl], "build")
        res = {fl: {"wall": [], "cpu": [], "rss": []} for fl in flavours}
        for i in range(runs):
            for fl in flavours:
                touch(crates[fl])
                m = r.cargo(crates[fl], "build")
                res[fl]["wall"].append(m.wall)
                res[fl]["cpu"].append(m.cpu)
                res[fl]["rss"].append(m.maxrss_kb / 1024)
                log(f"  rebuild N={n} {fl} run {i + 1}: {m.wall:.2f} s, {m.maxrss_kb // 1024} MiB")
        out[n] = {fl: {k: med(v) for k, v in d.items()} for fl, d in res.items()}
    return out


def expand_once(r, crate, toolchain):
    touch(crate)
    m = r.cargo(crate, "rustc", "--profile", "check", "--bin", os.path.basename(crate), "--",
                "-Ztime-passes", toolchain=toolchain)
    passes = time_passes(m.err)
    if "expand_crate" not in passes:
        raise BuildError(crate, "rustc -Ztime-passes gave no expand_crate", m.err)
    return passes


def bench_expand(r, flavours, n, runs, toolchain):
    """3. rustc's `expand_crate` for the whole N-item crate."""
    crates = {fl: r.crate("mix", n, fl) for fl in flavours}
    res = {fl: [] for fl in flavours}
    for fl in flavours:
        expand_once(r, crates[fl], toolchain)  # builds the dependencies
    for i in range(runs):
        for fl in flavours:
            t = expand_once(r, crates[fl], toolchain)["expand_crate"]
            res[fl].append(t)
            log(f"  expand N={n} {fl} run {i + 1}: {t:.3f} s")
    return {fl: med(v) for fl, v in res.items()}


def bench_scaling(r, flavours, runs, toolchain, enum_sizes, struct_sizes):
    """5. One big enum, one wide struct: `expand_crate` per element."""
    out = {}
    for kind, sizes in (("enum", enum_sizes), ("struct", struct_sizes)):
        for n in sizes:
            crates = {fl: r.crate(kind, n, fl) for fl in flavours}
            for fl in flavours:
                expand_once(r, crates[fl], toolchain)
            res = {fl: [] for fl in flavours}
            for i in range(runs):
                for fl in flavours:
                    res[fl].append(expand_once(r, crates[fl], toolchain)["expand_crate"])
            out[(kind, n)] = {fl: med(v) for fl, v in res.items()}
            log(f"  scaling {kind} {n}: " + ", ".join(
                f"{fl} {t:.3f} s" for fl, t in out[(kind, n)].items()))
    return out


def verdict(value, limit):
    if value != value:
        return "n/a"
    return "met" if value <= limit else "MISSED"


def report(results, args):
    lines = []
    p = lines.append
    p(f"runs per figure: {args.runs} (median); {os.cpu_count()} CPUs; "
      f"CARGO_INCREMENTAL=0; dev profile")
    p("")
    clean = results.get("clean", {})
    if clean:
        p("1. Clean build of the macro crate and what it pulls in")
        p("")
        p("| macro crate | wall | CPU (user+sys) |")
        p("| --- | ---: | ---: |")
        names = {"tessivar": "tessivar (build script, C++ core, bridge)",
                 "thiserror": "thiserror (proc-macro2, quote, syn, thiserror-impl)",
                 "floor": "floor (empty proc-macro crate)"}
        for fl, v in clean.items():
            p(f"| {names[fl]} | {fmt_s(v['wall'])} | {fmt_s(v['cpu'])} |")
        p("")
    rebuild = results.get("rebuild", {})
    if rebuild:
        p("2. Rebuild of the user crate alone (touch, cargo build); 4. peak RSS of the compiler")
        p("")
        p("| N | flavour | wall | CPU | vs hand | vs floor_expanded | vs thiserror | max RSS |")
        p("| ---: | --- | ---: | ---: | ---: | ---: | ---: | ---: |")
        for n, per in rebuild.items():
            for fl, v in per.items():
                vs = {other: ratio(v["wall"], per[other]["wall"]) if other in per
                      else float("nan") for other in ("hand", "floor_expanded", "thiserror")}
                p(f"| {n} | {fl} | {fmt_s(v['wall'])} | {fmt_s(v['cpu'])} | {vs['hand']:.2f}x | "
                  f"{vs['floor_expanded']:.2f}x | {vs['thiserror']:.2f}x | {v['rss']:.0f} MiB |")
        p("")
    expand = results.get("expand", {})
    if expand:
        n = results["expand_n"]
        p(f"3. `expand_crate` (rustc -Z time-passes), N = {n}")
        p("")
        p("| flavour | expand_crate | vs hand | vs floor_expanded | vs thiserror | "
          "per derive above hand |")
        p("| --- | ---: | ---: | ---: | ---: | ---: |")
        for fl, t in expand.items():
            per = (t - expand.get("hand", float("nan"))) / n * 1e6
            p(f"| {fl} | {fmt_s(t)} | {ratio(t, expand.get('hand', 0)):.2f}x | "
              f"{ratio(t, expand.get('floor_expanded', 0)):.2f}x | "
              f"{ratio(t, expand.get('thiserror', 0)):.2f}x | {per:.1f} us |")
        p("")
    scaling = results.get("scaling", {})
    if scaling:
        p("5. Scaling: `expand_crate` of one item, time per element (variant or field)")
        p("")
        fls = list(next(iter(scaling.values())).keys())
        p("| item | size | " + " | ".join(f"{fl} total | {fl} per element" for fl in fls) + " |")
        p("| --- | ---: |" + " ---: | ---: |" * len(fls))
        for (kind, n), per in scaling.items():
            cells = " | ".join(f"{fmt_s(per[fl])} | {per[fl] / n * 1e6:.2f} us" for fl in fls)
            p(f"| {kind} | {n} | {cells} |")
        p("")
    checks = results.get("checks", {})
    if checks:
        p("Targets")
        p("")
        p("| target | measured | limit | verdict |")
        p("| --- | ---: | ---: | --- |")
        for name, (value, limit) in checks.items():
            shown = f"{value:.2f}x" if value == value else "n/a"
            p(f"| {name} | {shown} | {limit}x | {verdict(value, limit)} |")
        p("")
    return "\n".join(lines)


def checks_of(results):
    c = {}
    clean = results.get("clean", {})
    if "tessivar" in clean and "thiserror" in clean:
        c["clean build vs thiserror (wall)"] = (
            ratio(clean["tessivar"]["wall"], clean["thiserror"]["wall"]), 0.7)
        c["clean build vs thiserror (CPU)"] = (
            ratio(clean["tessivar"]["cpu"], clean["thiserror"]["cpu"]), 1.0)
    rb = results.get("rebuild", {}).get(4000, {})
    if "tessivar" in rb and "floor_expanded" in rb:
        c["rebuild N=4000 vs floor_expanded"] = (
            ratio(rb["tessivar"]["wall"], rb["floor_expanded"]["wall"]), 1.05)
    if "tessivar" in rb and "hand" in rb:
        c["rebuild N=4000 vs hand"] = (ratio(rb["tessivar"]["wall"], rb["hand"]["wall"]), 1.10)
    ex = results.get("expand", {})
    if "tessivar" in ex:
        c["expand_crate vs hand"] = (ratio(ex["tessivar"], ex.get("hand", 0)), 1.3)
        c["expand_crate vs thiserror"] = (ratio(ex["tessivar"], ex.get("thiserror", 0)), 0.3)
    for kind in ("enum", "struct"):
        pts = [(n, v["tessivar"]) for (k, n), v in results.get("scaling", {}).items()
               if k == kind and "tessivar" in v]
        if len(pts) >= 2:
            (n0, t0), (n1, t1) = min(pts), max(pts)
            c[f"scaling {kind}: per element at {n1} / at {n0}"] = (
                ratio(t1 / n1, t0 / n0), 1.5)
    return c


def snapshot(package, dest):
    """Copies the tessivar package (modification times kept, so an unchanged copy stays built),
    so that edits made to the tree while the measurement runs do not rebuild it mid-way."""
    shutil.rmtree(dest, ignore_errors=True)
    os.makedirs(dest)
    for name in os.listdir(package):
        src = os.path.join(package, name)
        if name in ("target", "bench", ".git") or name.startswith("."):
            continue
        if os.path.isdir(src):
            shutil.copytree(src, os.path.join(dest, name), copy_function=shutil.copy2)
        else:
            shutil.copy2(src, os.path.join(dest, name))
    return dest


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--smoke", action="store_true", help="N = 50, build and compare only")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--scale-runs", type=int, default=3)
    ap.add_argument("--work", default=None, help="generated crates and target dirs "
                    "(default /tmp/bench-work, or /tmp/bench-smoke with --smoke)")
    ap.add_argument("--tessivar", default=gen.REPO_DIR, help="path of the tessivar package")
    ap.add_argument("--zflags-toolchain", default="bootstrap",
                    help="toolchain for -Z time-passes: 'bootstrap' (default: the stable "
                    "compiler with RUSTC_BOOTSTRAP=1; Debian's proc-macro2 1.0.47 does not "
                    "build on a current nightly) or a rustup toolchain name")
    ap.add_argument("--only", default="clean,rebuild,expand,scaling",
                    help="comma-separated subset of clean,rebuild,expand,scaling")
    ap.add_argument("--sizes", default="1000,4000", help="N of the rebuild measurement")
    ap.add_argument("--enum-sizes", default="2500,5000,10000,20000")
    ap.add_argument("--struct-sizes", default="250,500,1000,2000")
    ap.add_argument("--skip-tessivar", action="store_true",
                    help="measure the other flavours only")
    ap.add_argument("--json", default=None, help="also write the figures here")
    args = ap.parse_args()
    if args.work is None:
        args.work = "/tmp/bench-smoke" if args.smoke else "/tmp/bench-work"
    if not args.smoke and not args.skip_tessivar:
        args.tessivar = snapshot(args.tessivar, os.path.join(args.work, "tessivar-src"))
    if not any(name.startswith("thiserror-") for name in
               (os.listdir(gen.DEBIAN_REGISTRY) if os.path.isdir(gen.DEBIAN_REGISTRY) else [])):
        log(f"thiserror is not in {gen.DEBIAN_REGISTRY}: apt-get install -y librust-thiserror-dev")
        return 2
    r = Runner(args)
    if args.smoke:
        return smoke(r)

    ours = not args.skip_tessivar and tessivar_works(r)
    if not ours:
        log("measuring without the tessivar flavour")
    with_ours = (lambda fls: fls) if ours else (lambda fls: [f for f in fls if f != "tessivar"])
    only = set(args.only.split(","))
    results = {}
    if "clean" in only:
        log("1. clean build of the macro crates")
        results["clean"] = bench_clean(r, with_ours(["tessivar", "thiserror", "floor"]),
                                       args.runs)
    if "rebuild" in only:
        log("2. rebuild of the user crate")
        sizes = [int(s) for s in args.sizes.split(",")]
        results["rebuild"] = bench_rebuild(r, with_ours(list(gen.FLAVOURS)), sizes, args.runs)
    if "expand" in only:
        log("3. expand_crate")
        n = max(int(s) for s in args.sizes.split(","))
        results["expand_n"] = n
        results["expand"] = bench_expand(r, with_ours(list(gen.FLAVOURS)), n, args.runs,
                                         args.zflags_toolchain)
    if "scaling" in only:
        log("5. scaling")
        results["scaling"] = bench_scaling(
            r, with_ours(["tessivar", "hand", "thiserror"]), args.scale_runs, args.zflags_toolchain,
            [int(s) for s in args.enum_sizes.split(",")],
            [int(s) for s in args.struct_sizes.split(",")])
    results["checks"] = checks_of(results)
    print(report(results, args))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({k: (v if k != "scaling" else {f"{a}-{b}": x for (a, b), x in v.items()})
                       for k, v in results.items()}, f, indent=1, default=str)
    return 0


if __name__ == "__main__":
    sys.exit(main())
