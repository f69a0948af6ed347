#!/usr/bin/env python3
"""Runs the gts7-import.exe of two builds over the same books with the same
options and compares what they show: standard output, standard error, the
exit code, and every file a run leaves in its folder (the plans' SVG, the
settings file). For a change of the reference host that must change no
output: the same arguments, absolute paths, settings and Wine prefix for
both, so that the programs are the only difference.

Usage: scripts/compare-hosts.py BEFORE_BUILD AFTER_BUILD [OUT_DIR]
  Each build folder holds bin/gts7-import.exe with its gts7import.dll.
  OUT_DIR (default build/compare-hosts) gets the outputs of both (before/,
  after/) and the diffs (diffs/), and keeps a Wine prefix of its own.

What runs, as jobs: one or a few runs of each program in a folder of its
own, the same path for both, with a fresh settings file there.
  books    every bundled sample, the host's fixtures, the plan's books and
           the real-world books (read in place; said when absent), each on
           its own with every option set the tests use;
  fuzz     the fuzz corpus, --group books (100) to a run, the same sets;
  special  refusals, errors, settings kept from run to run, device names,
           several books in one run, control characters, other encodings;
  paths    books named as users type them: relative, POSIX absolute and
           Windows (Z:\\...), with --plan and --settings in the same form.
Where the outputs differ only in that one program shows a path as Wine's
Z:\\... and the other as it was typed, the job counts apart ("paths only"),
and OUT_DIR/path-lines.txt shows the kinds of lines that differ so, with
the path as PATH and numbers as N.

A job that differs is run again; one that is identical the second time
counts as "flaky" (a program or Wine that is not deterministic).

Exit: 0 all identical; 3 differences of the paths' form only; 4 flaky jobs
(and no other difference); 1 any other difference (or a job that could not
run); 2 bad arguments or no Wine.
"""
import argparse
import concurrent.futures
import difflib
import os
import re
import shutil
import subprocess
import sys
import time
from collections import Counter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAMPLES = os.path.join(ROOT, "samples")
FIXTURES = os.path.join(ROOT, "tests", "host", "fixtures")
PLAN_BOOKS = os.path.join(ROOT, "tests", "plan", "books")
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")

# The option sets the tests use (tests/host/HostProgram_test.cpp,
# HostGuard_test.cpp, tests/plan/PlanProgram_test.cpp and the golden
# names); P is the plan's path.
OPTION_SETS = [
    ("listing", []),
    ("json", ["--format", "json"]),
    ("trace", ["--trace"]),
    ("strict", ["--strict"]),
    ("strict-json", ["--strict", "--format", "json"]),
    ("berger", ["--device", "berger"]),
    ("berger-json", ["--device", "berger", "--format", "json"]),
    ("berger-trace", ["--device", "berger", "--trace"]),
    ("cp1251", ["--code-page", "1251"]),
    ("cp1251-json", ["--code-page", "1251", "--format", "json"]),
    ("cp1252-json", ["--code-page", "1252", "--format", "json"]),
    ("plan", ["--plan", "P"]),
    ("plan-json", ["--plan", "P", "--format", "json"]),
    ("plan-codes", ["--plan", "P", "--plan-codes"]),
    ("plan-north-y", ["--plan", "P", "--north", "Y"]),
    ("plan-north-y-json", ["--plan", "P", "--north", "y", "--format", "json"]),
    ("plan-strict", ["--plan", "P", "--strict"]),
    ("plan-trace", ["--trace", "--plan", "P"]),
    ("plan-berger-json", ["--plan", "P", "--device", "berger", "--format", "json"]),
    ("gross-ratio-5", ["--plan", "P", "--strict", "--gross-ratio", "5"]),
    ("gross-angle-901-json", ["--plan", "P", "--format", "json", "--gross-ratio", "100", "--gross-angle", "901"]),
    ("gross-angle-899-strict", ["--plan", "P", "--strict", "--gross-ratio", "100", "--gross-angle", "899"]),
]

# The sets a book runs with in each typed form of its path.
PATH_SETS = [
    ("listing", []),
    ("json", ["--format", "json"]),
    ("trace", ["--trace"]),
    ("strict", ["--strict"]),
    ("plan", ["--plan", "P"]),
    ("plan-json", ["--format", "json", "--plan", "P"]),
]

BOOK = b"STN A1,1.500,\nBS B1,1.600,CP\nSD 12.3000,90.1500,100.000\n"


def settings_holding(value):
    return b"[{285D9577-8A1E-46DB-971D-5598BC65F75B}]\nDeviceType=" + value + b"\n"


def windows(path):
    """The Windows form of a POSIX path, as Wine's drive Z: shows it."""
    return "Z:" + path.replace("/", "\\")


class Job:
    """Steps run in order for each program: ("cd", folder), ("run", args),
    ("write", name, bytes) and ("mkdir", name), names in the job's folder."""

    def __init__(self, out, name):
        self.name = name
        self.folder = os.path.join(out, "work", name)
        self.steps = []

    def here(self, folder):
        self.steps.append(("cd", folder))
        return self

    def run(self, *args):
        self.steps.append(("run", [self.plan() if a == "P" else a for a in args]))
        return self

    def write(self, name, data):
        self.steps.append(("write", name, data))
        return self

    def mkdir(self, name):
        self.steps.append(("mkdir", name))
        return self

    def plan(self, form="windows", name="plan.svg"):
        return self.path(form, name)

    def path(self, form, name):
        """A file of the job's folder as the form types it (relative: from the checkout)."""
        full = os.path.join(self.folder, name)
        if form == "relative":
            return os.path.relpath(full, ROOT)
        return full if form == "posix" else windows(full)

    def runs(self):
        return sum(1 for step in self.steps if step[0] == "run")


def typed(form, path):
    if form == "relative":
        return os.path.relpath(path, ROOT)
    return path if form == "posix" else windows(path)


def files_of(folder):
    return sorted(n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n)) and not n.endswith(".md"))


def make_jobs(out, before, group, realworld):
    jobs = []

    def job(name):
        made = Job(out, name)
        jobs.append(made)
        return made

    book_folders = [("samples", SAMPLES), ("fixtures", FIXTURES), ("plan", PLAN_BOOKS)]
    if realworld:
        book_folders.append(("realworld", realworld))
    for kind, folder in book_folders:
        for book in files_of(folder):
            for set_name, options in OPTION_SETS:
                job(f"books-{kind}-{book}--{set_name}").here(folder).run(book, *options)

    corpus = files_of(CORPUS)
    for start in range(0, len(corpus), group):
        chunk = corpus[start:start + group]
        for set_name, options in OPTION_SETS:
            job(f"fuzz-{start // group + 1:02d}--{set_name}").here(CORPUS).run(*chunk, *options)

    # Refusals, errors, and runs that depend on an earlier one.
    job("special-help").run("--help")
    job("special-no-arguments").run()
    job("special-bad-format").here(FIXTURES).run("--format", "xml", "overview.txt")
    job("special-bad-device").here(FIXTURES).run("--device", "leica", "overview.txt")
    job("special-empty-device").here(FIXTURES).run("--device", "", "overview.txt")
    job("special-code-page-866").here(FIXTURES).run("cp1251.txt", "--code-page", "866")
    job("special-code-page-abc").here(FIXTURES).run("overview.txt", "--code-page", "abc")
    job("special-trace-and-json").here(FIXTURES).run("overview.txt", "--trace", "--format", "json")
    job("special-plan-without-file").run("--plan", "plan.svg")
    job("special-north-without-plan").here(SAMPLES).run("closed-traverse.txt", "--north", "Y")
    job("special-north-z").here(SAMPLES).run("closed-traverse.txt", "--plan", "P", "--north", "Z")
    job("special-gross-without-plan").here(PLAN_BOOKS).run("gross-leg.txt", "--gross-ratio", "5")
    job("special-gross-angle-0").here(PLAN_BOOKS).run("gross-leg.txt", "--plan", "P", "--gross-angle", "0")
    for name, extra in [("listing", []), ("json", ["--format", "json"]), ("plan", ["--plan", "P"]),
                        ("plan-json", ["--plan", "P", "--format", "json"]), ("trace", ["--trace"])]:
        job(f"special-missing-file-{name}").here(FIXTURES).run("absent.txt", "overview.txt", *extra)
        job(f"special-samples-together-{name}").here(SAMPLES).run(*files_of(SAMPLES), "absent.txt", *extra)
        job(f"special-plan-books-together-{name}").here(PLAN_BOOKS).run(*files_of(PLAN_BOOKS), *extra)
    job("special-folder-as-file").mkdir("book.txt").run("book.txt", "--format", "json").run("book.txt")
    job("special-plan-folder-missing").write("overview.txt", BOOK).run(
        "overview.txt", "--plan", "no-such-folder\\plan.svg")
    job("special-plan-folder-is-file").write("overview.txt", BOOK).write("taken", b"a file\n").run(
        "overview.txt", "--plan", "taken\\plan.svg")
    job("special-plan-is-folder").write("overview.txt", BOOK).mkdir("plan.svg").run(
        "overview.txt", "--plan", "plan.svg")
    made = job("special-plan-missing-folder-samples").here(SAMPLES)
    made.run("closed-traverse.txt", "--plan", made.plan(name="no-such-folder/plan.svg"))
    job("special-plugin-absent").here(FIXTURES).run("--plugin", "absent.dll", "overview.txt")
    job("special-plugin-text").here(FIXTURES).run("--plugin", "overview.txt", "overview.txt")
    job("special-plugin-program").here(FIXTURES).run(
        "--plugin", windows(os.path.join(before, "bin", "gts7-import.exe")), "overview.txt")
    leaky = os.path.join(before, "bin", "leaky_plugin.dll")
    if os.path.exists(leaky):
        job("special-plugin-leaky").here(FIXTURES).run("--plugin", windows(leaky), "overview.txt")
    made = job("special-settings-unwritable").here(FIXTURES)
    unwritable = made.path("windows", "no/such/settings.ini")
    made.run("--device", "topcon", "overview.txt", "--settings", unwritable, "--format", "json")
    made.run("--device", "topcon", "overview.txt", "--settings", unwritable)
    job("special-device-kept").here(SAMPLES).run("--device", "Berger").run("berger.txt", "--format", "json").run(
        "berger.txt").run("--device", "topcon").run("berger.txt", "--format", "json")
    made = job("special-device-notice").write("overview.txt", BOOK).write("settings.ini", settings_holding(b"1"))
    made.run("overview.txt").run("overview.txt", "--format", "json").run("overview.txt", "--trace").run()
    made.run("overview.txt", "--plan", "plan.svg").run("overview.txt", "--device", "berger")
    made.write("settings.ini", settings_holding(b"0")).run("overview.txt")
    made.write("settings.ini", settings_holding(b"Berger")).run("overview.txt")
    samples = windows(SAMPLES)
    job("special-wrapper-default-file").run(
        "--samples", samples, "--default-file", "closed-traverse.txt", "--format", "json").run(
        "--samples", samples, "--default-file", "closed-traverse.txt", "--device", "berger")
    job("special-wrapper-samples").write("berger.txt", b"STN C1,1.000,\r\n").run(
        "resection.txt", "berger.txt", "absent.txt", "--samples", samples, "--format", "json").run(
        "resection.txt", "berger.txt", "absent.txt", "--samples", samples)
    # Names Windows opens as devices, and names that only look like them.
    for number, arguments in enumerate([
            ["aux.txt"], ["nul.txt"], ["AUX"], ["con.txt"], ["lpt1 .txt"], ["com9.txt"], ["Prn.tar.gz"],
            ["COM\u00b9.txt"], ["overview.txt", "books\\Aux.txt"], ["--default-file", "CON.txt"],
            ["--plan", "nul.svg", "overview.txt"], ["--plan", "aux.svg", "overview.txt"],
            ["--settings", "com9.ini", "overview.txt"], ["--settings", "CON", "--device", "berger"],
            ["--plugin", "lpt2.dll", "overview.txt"], ["aux.txt", "--plan", "con.svg"],
            ["aux.txt", "--format", "xml"], ["aux.txt", "--plugin", "absent.dll"]], 1):
        made = job(f"special-reserved-{number:02d}").write("overview.txt", BOOK)
        for name in ["aux.txt", "nul.txt", "con.txt", "lpt1 .txt", "com9.txt", "Prn.tar.gz"]:
            made.write(name, BOOK)
        made.run(*arguments)
    made = job("special-look-alikes")
    for name in ["com0.txt", "console.txt", "auxiliary.txt", "lpt10.txt", "nul-1.txt"]:
        made.write(name, BOOK).run(name)
    job("special-controls").write(
        "controls.txt", b"STN A\x1b[31m,1.500,C\x07\nBS B\x7f,1.600,CP\x81\nSD 12.3000,90.1500,100.000\n").run(
        "controls.txt", "--code-page", "1252").run("controls.txt", "--code-page", "1252", "--format", "json").run(
        "controls.txt", "--code-page", "1252", "--trace").run("gone\x1b[2J.txt").run(
        "gone\x1b[2J.txt", "--format", "json")
    job("special-non-ascii-name").write("\u0445\u043e\u0434-1.txt", BOOK).run("\u0445\u043e\u0434-1.txt").run(
        "\u0445\u043e\u0434-1.txt", "--format", "json").run("\u0445\u043e\u0434-1.txt", "--trace")
    # Books the plug-in does not read as written (other encodings), and a
    # transfer program's end-of-file mark after the 20th line.
    with open(os.path.join(FIXTURES, "overview.txt"), "rb") as f:
        overview = f.read().decode("ascii")
    with open(os.path.join(SAMPLES, "closed-traverse.txt"), "rb") as f:
        traverse = f.read()
    twenty = 0
    for _ in range(20):
        twenty = traverse.index(b"\n", twenty) + 1
    made = job("special-encodings").write("u16be.txt", b"\xfe\xff" + overview.encode("utf-16-be")).write(
        "u16le.txt", overview.encode("utf-16-le")).write(
        "u32le.txt", b"\xff\xfe\0\0" + overview.encode("utf-32-le")).write(
        "end-mark.txt", traverse[:twenty] + b"\x1a" + traverse[twenty:])
    encoded = ["u16be.txt", "u16le.txt", "u32le.txt", "end-mark.txt"]
    made.run(*encoded).run(*encoded, "--format", "json").run(*encoded, "--strict").run(*encoded, "--trace")

    # The forms users type: relative (from the checkout), POSIX absolute and
    # Windows, with --plan and --settings in the same form.
    path_books = [os.path.join(folder, book) for kind, folder in book_folders for book in files_of(folder)
                  if kind != "fixtures" or book.endswith(".txt")]
    for form in ["relative", "posix", "windows"]:
        for book in path_books + [os.path.join(SAMPLES, "absent.txt")]:
            where = os.path.basename(os.path.dirname(book))
            for set_name, options in PATH_SETS:
                made = job(f"paths-{form}-{where}-{os.path.basename(book)}--{set_name}").here(ROOT)
                made.run(typed(form, book), *[made.plan(form) if a == "P" else a for a in options])
        together = [typed(form, os.path.join(SAMPLES, book)) for book in files_of(SAMPLES) + ["absent.txt"]]
        made = job(f"paths-{form}-samples-together").here(ROOT)
        made.run(*together, "--plan", made.plan(form)).run(*together, "--format", "json")
        made = job(f"paths-{form}-plan-folder-missing").here(ROOT)
        made.run(typed(form, os.path.join(SAMPLES, "closed-traverse.txt")), "--plan",
                 made.plan(form, "no-such-folder/plan.svg"))
        overview = typed(form, os.path.join(FIXTURES, "overview.txt"))
        made = job(f"paths-{form}-device-notice").here(ROOT).write("settings.ini", settings_holding(b"1"))
        made.run(overview, "--settings", made.path(form, "settings.ini"))
        made.run(overview, "--settings", made.path(form, "settings.ini"), "--format", "json")
        made = job(f"paths-{form}-settings-unwritable").here(ROOT)
        made.run("--device", "topcon", overview, "--settings", made.path(form, "no/settings.ini"))
        made = job(f"paths-{form}-samples-folder")
        made.run("resection.txt", "absent.txt", "--samples", typed(form, SAMPLES), "--format", "json")
        made.run("--samples", typed(form, SAMPLES), "--default-file", "closed-traverse.txt")
    return jobs, len(corpus), len(path_books)


class PathForms:
    """Every path under the given folders in its POSIX form, where a program
    shows the Windows form Wine gives it (Z:\\dir\\file, or Z:\\\\dir\\\\file
    inside a JSON or C string)."""

    SEGMENT = r"[^\\\s\"'<>|*?:,()]+"

    def __init__(self, folders):
        self.folders = sorted({f for f in folders if f}, key=len, reverse=True)
        self.patterns = []
        for folder in self.folders:
            plain = windows(folder)
            escaped = plain.replace("\\", "\\\\")
            self.patterns.append((re.compile(re.escape(escaped) + r"((?:\\\\" + self.SEGMENT + ")*)"), "\\\\", folder))
            self.patterns.append((re.compile(re.escape(plain) + r"((?:\\" + self.SEGMENT + ")*)"), "\\", folder))
        self.posix = re.compile("(?:" + "|".join(re.escape(f) for f in self.folders) + ")(?:/" + self.SEGMENT + ")*")

    def normal(self, text):
        for pattern, separator, folder in self.patterns:
            text = pattern.sub(lambda m, s=separator, f=folder: f + m.group(1).replace(s, "/"), text)
        return text

    def shape(self, text):
        """The line with its paths as PATH and its numbers as N."""
        return re.sub(r"\d+", "N", self.posix.sub("PATH", self.normal(text)))


def read_tree(folder):
    tree = {}
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                tree[os.path.relpath(path, folder)] = f.read()
    return tree


def text(data):
    return data.decode("utf-8", "surrogateescape")


class Runner:
    def __init__(self, out, before_exe, after_exe, timeout, forms):
        self.out = out
        self.programs = {"before": before_exe, "after": after_exe}
        self.timeout = timeout
        self.forms = forms

    def side(self, job, side):
        work = job.folder
        results = os.path.join(self.out, side, job.name)
        for folder in (work, results):
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
        settings = windows(os.path.join(work, "settings.ini"))
        cwd = work
        number = 0
        for step in job.steps:
            if step[0] == "cd":
                cwd = step[1]
            elif step[0] == "write":
                with open(os.path.join(work, step[1]), "wb") as f:
                    f.write(step[2])
            elif step[0] == "mkdir":
                os.makedirs(os.path.join(work, step[1]), exist_ok=True)
            else:
                number += 1
                command = ["wine", self.programs[side], "--settings", settings] + step[1]
                with open(os.path.join(results, f"{number}.out"), "wb") as out, \
                        open(os.path.join(results, f"{number}.err"), "wb") as err:
                    try:
                        code = str(subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                                                  stderr=err, timeout=self.timeout).returncode)
                    except subprocess.TimeoutExpired:
                        code = "timeout"
                with open(os.path.join(results, f"{number}.rc"), "w") as f:
                    f.write(code + "\n")
        # What the runs left in their folder: plans, the settings file.
        if os.listdir(work):
            shutil.copytree(work, os.path.join(results, "files"), symlinks=True)
        shutil.rmtree(work, ignore_errors=True)
        return read_tree(results)

    def compare(self, job):
        """identical, paths, differ, or flaky (differed, then identical when
        run again), with the kinds of lines of a paths-only difference."""
        began = time.monotonic()
        verdict, shapes = self.once(job, job.name)
        if verdict == "differ":
            os.replace(os.path.join(self.out, "diffs", job.name + ".diff"),
                       os.path.join(self.out, "diffs", job.name + ".first.diff"))
            verdict, shapes = self.once(job, job.name)
            if verdict == "identical":
                verdict = "flaky"
        return verdict, shapes, time.monotonic() - began

    def once(self, job, name):
        before = self.side(job, "before")
        after = self.side(job, "after")
        if before == after:
            return "identical", []
        diff = []
        for file in sorted(set(before) | set(after)):
            a = text(before.get(file, b""))
            b = text(after.get(file, b""))
            if a != b or (file in before) != (file in after):
                diff += list(difflib.unified_diff(a.splitlines(True), b.splitlines(True),
                                                  f"before/{job.name}/{file}" + ("" if file in before else " (none)"),
                                                  f"after/{job.name}/{file}" + ("" if file in after else " (none)")))
        with open(os.path.join(self.out, "diffs", name + ".diff"), "w", encoding="utf-8",
                  errors="surrogateescape") as f:
            f.writelines(line if line.endswith("\n") else line + "\n" for line in diff)
        same = set(before) == set(after) and all(
            self.forms.normal(text(before[file])) == self.forms.normal(text(after[file])) for file in before)
        if not same:
            return "differ", []
        shapes = []
        stream = "?"
        for line in diff:
            if line.startswith("--- "):
                stream = re.sub(r"^\d+\.", "", line.split()[1].split("/", 2)[2])
                stream = re.sub(r"^files/.*", "file", stream)
            elif line.startswith(("-", "+")) and not line.startswith("+++ "):
                shapes.append(f"{stream} {line[0]} {self.forms.shape(line[1:].rstrip(chr(10)))}")
        return "paths", shapes


def start_wine(out):
    """One Wine prefix for both programs, in OUT_DIR, and a server for the run."""
    env = subprocess.run(["bash", "-c", '. "$1/scripts/wine-env.sh" && wine_start "$2" >&2 && env -0', "-", ROOT, out],
                         stdout=subprocess.PIPE)
    if env.returncode != 0:
        return False
    for entry in env.stdout.split(b"\0"):
        name, _, value = entry.decode("utf-8", "surrogateescape").partition("=")
        if name in ("WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES"):
            os.environ[name] = value
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter,
                                     epilog="\n\n".join(__doc__.split("\n\n")[1:]))
    parser.add_argument("before", help="build folder of the first program")
    parser.add_argument("after", help="build folder of the second program")
    parser.add_argument("out", nargs="?", default=os.path.join(ROOT, "build", "compare-hosts"),
                        help="output folder (default build/compare-hosts)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="jobs side by side (default: the cores)")
    parser.add_argument("--group", type=int, default=100, help="fuzz books to a run (100)")
    parser.add_argument("--only", default="", help="run only the jobs whose name holds this text")
    parser.add_argument("--timeout", type=int, default=300, help="seconds one run may take (300)")
    parser.add_argument("--dry-run", action="store_true", help="list the jobs, run nothing")
    arguments = parser.parse_args()

    builds = {}
    for side in ("before", "after"):
        build = os.path.abspath(getattr(arguments, side))
        for name in ("gts7-import.exe", "gts7import.dll"):
            if not os.path.isfile(os.path.join(build, "bin", name)):
                print(f"compare-hosts: {build} has no bin/{name}", file=sys.stderr)
                return 2
        builds[side] = build
    out = os.path.abspath(arguments.out)
    os.makedirs(out, exist_ok=True)
    for folder in ("work", "before", "after", "diffs"):
        shutil.rmtree(os.path.join(out, folder), ignore_errors=True)
        os.makedirs(os.path.join(out, folder))
    for name in ("path-lines.txt", "results.txt"):
        if os.path.exists(os.path.join(out, name)):
            os.remove(os.path.join(out, name))

    realworld = os.environ.get("GTS7_REALWORLD_DIR", os.path.join(ROOT, "..", "shared", "realworld"))
    realworld = os.path.realpath(realworld) if os.path.isdir(realworld) else None
    jobs, fuzz_count, path_count = make_jobs(out, builds["before"], arguments.group, realworld)
    jobs = [job for job in jobs if arguments.only in job.name]
    # The longest first, so that the workers end together.
    jobs.sort(key=lambda job: not job.name.startswith("fuzz-"))
    runs = sum(job.runs() for job in jobs)
    print(f"compare-hosts: {len(jobs)} jobs, {runs} runs of each program")
    print(f"  before: {builds['before']}/bin/gts7-import.exe")
    print(f"  after:  {builds['after']}/bin/gts7-import.exe")
    print(f"  books:  {len(files_of(SAMPLES))} samples, {len(files_of(FIXTURES))} host fixtures, "
          f"{len(files_of(PLAN_BOOKS))} plan books, {fuzz_count} fuzz books ({arguments.group} to a run); "
          f"{len(OPTION_SETS)} option sets; {path_count} books in 3 typed forms with {len(PATH_SETS)} sets")
    if realworld:
        print(f"  real-world books: {len(files_of(realworld))} in {realworld}")
    else:
        print("  real-world books: ABSENT (no folder ../shared/realworld; GTS7_REALWORLD_DIR names another):"
              " not compared")
    if arguments.dry_run:
        for job in jobs:
            print(job.name, job.steps if len(str(job.steps)) < 400 else str(job.steps)[:400] + "...")
        return 0
    sys.stdout.flush()

    if not start_wine(out):
        print("compare-hosts: Wine does not run", file=sys.stderr)
        return 2
    forms = PathForms([ROOT, out, realworld or ""])
    runner = Runner(out, os.path.join(builds["before"], "bin", "gts7-import.exe"),
                    os.path.join(builds["after"], "bin", "gts7-import.exe"), arguments.timeout, forms)
    results = {}
    seconds_of = {}
    shapes = Counter()
    began = time.monotonic()
    try:
        with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
            futures = {pool.submit(runner.compare, job): job for job in jobs}
            for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
                job = futures[future]
                try:
                    results[job.name], lines, seconds_of[job.name] = future.result()
                    shapes.update(lines)
                except Exception as error:  # a job that could not run counts as a difference
                    results[job.name] = "failed"
                    print(f"compare-hosts: {job.name}: {error}", file=sys.stderr)
                if done % 200 == 0:
                    print(f"  {done} of {len(jobs)} jobs, {time.monotonic() - began:.0f} s", flush=True)
    finally:
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    seconds = time.monotonic() - began

    with open(os.path.join(out, "results.txt"), "w") as f:
        for name in sorted(results):
            f.write(f"{results[name]} {seconds_of.get(name, 0):.1f} s {name}\n")
    counts = Counter(results.values())
    print(f"compare-hosts: {len(jobs)} jobs ({runs} runs of each program) in {seconds:.0f} s: "
          f"{counts['identical']} identical, {counts['paths']} differ only in the paths' form, "
          f"{counts['differ']} differ, {counts['flaky']} flaky"
          + (f", {counts['failed']} could not run" if counts["failed"] else ""))
    print(f"  every job's verdict: {out}/results.txt")

    # Runs that crashed or hung, whether or not both programs did.
    odd = []
    for side in ("before", "after"):
        for job in sorted(results):
            folder = os.path.join(out, side, job)
            for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
                path = os.path.join(folder, name)
                if name.endswith(".rc"):
                    code = open(path).read().strip()
                    if not code.isdigit() or int(code) > 9:
                        odd.append(f"{side}/{job}/{name}: exit {code}")
                elif name.endswith(".err") and b"nhandled exception" in open(path, "rb").read():
                    odd.append(f"{side}/{job}/{name}: an unhandled exception")
    if odd:
        print(f"  {len(odd)} runs crashed, hung or ended outside exit codes 0 to 9:")
        for line in odd[:20]:
            print("    " + line)

    if counts["paths"]:
        with open(os.path.join(out, "path-lines.txt"), "w", encoding="utf-8", errors="surrogateescape") as f:
            for line, count in shapes.most_common():
                f.write(f"{count:6d} {line}\n")
        print(f"  paths only: the kinds of lines that differ ({out}/path-lines.txt; - before, + after):")
        for line, count in shapes.most_common(40):
            print(f"    {count:6d} {line}")
        print(f"  in {counts['paths']} jobs, e.g. {out}/diffs/" +
              next(name for name in sorted(results) if results[name] == "paths") + ".diff")
    flaky = sorted(name for name in results if results[name] == "flaky")
    if flaky:
        print(f"  flaky: differed, then identical when run again (a program or Wine is not deterministic;"
              f" the first diff is in {out}/diffs/NAME.first.diff):")
        for name in flaky[:20]:
            print("    " + name)
    differing = sorted(name for name in results if results[name] in ("differ", "failed"))
    if differing:
        print(f"  differing jobs (diffs in {out}/diffs, outputs in {out}/before and {out}/after):")
        for name in differing[:40]:
            print("    " + name)
        if len(differing) > 40:
            print(f"    ... and {len(differing) - 40} more")
        return 1
    return 4 if flaky else 3 if counts["paths"] else 0


if __name__ == "__main__":
    sys.exit(main())
