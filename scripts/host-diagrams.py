#!/usr/bin/env python3
"""Draws the sequence diagrams of docs/host-integration.md from traces.

Each diagram is made from what the reference host really exchanged with
gts7import.dll: gts7-import.exe --trace runs under Wine on bundled
fixtures, and its trace becomes a Mermaid sequence diagram between the
markers of that diagram in the guide. So the guide shows the calls the
code makes, and a change of the code shows up as a change of the guide.

Usage:
  scripts/host-diagrams.py --build DIR           rewrite the diagrams in the guide
  scripts/host-diagrams.py --build DIR --check   fail, with a diff, when they differ

DIR is a Windows build (build/windows) with gts7-import.exe and the DLL.
Wine runs with the build's prefix; a wineserver already running for it
(scripts/wine-env.sh) is used, else Wine starts one. scripts/host-diagrams.sh
builds first and runs this with the guide rewritten.
"""

import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GUIDE = os.path.join(ROOT, "docs", "host-integration.md")
FIXTURES = os.path.join(ROOT, "tests", "host", "fixtures")


class Diagram:
    """One diagram: the host's run that produces it, and which of the
    calls the host made at the top level (with everything under them) it
    shows."""

    def __init__(self, name, files, options, shown):
        self.name = name
        self.files = files  # fixtures, imported in this order
        self.options = options  # further options of gts7-import
        self.shown = re.compile(shown)  # top-level calls drawn


DIAGRAMS = [
    # Loading, identity and the end of the object's life; no import.
    Diagram("session", [], [], r"^(CreatePlugin|plugin\.(Cast|Get\w+|Release))\("),
    # The device type chosen on the page, applied and saved, then the
    # page shown again and closed without applying.
    Diagram("settings", [], ["--device", "berger"],
            r"^(plugin\.(LoadSettings|SaveSettings)|controller\.\w+|item\d+\.Release)\("),
    # A file of three lines, both passes.
    Diagram("import", ["overview.txt"], [], r"^plugin\.Import\("),
    # A file that cannot be opened, then one in which nothing is known.
    Diagram("messages", ["absent.txt", "unknown-format.txt"], [], r"^plugin\.Import\("),
    # UNITS records switching the converter kinds within a pass.
    Diagram("units", ["units.txt"], [], r"^plugin\.Import\("),
    # A resection point declared in the dry pass, its sighting delivered
    # at the end of the real pass.
    Diagram("resection", ["resection-points.txt"], [], r"^plugin\.Import\("),
]

# Participants in the order they stand, in three boxes: the host's own
# code, the plug-in's objects, and the objects the host hands over. Each
# is (id, label, pattern of the trace's object names). Objects of one
# kind share a participant; their messages keep the object's own name.
BOXES = [
    ("Host application", [
        ("host", "host", None),
    ]),
    ("gts7import.dll", [
        ("dll", "export<br/>CreatePlugin", r"^$"),
        ("plugin", "plugin<br/>IGroundBasedMIP", r"^plugin$"),
        ("controller", "controller<br/>IPropertyListViewController", r"^controller$"),
        ("items", "items<br/>IEnumerator of IComboItem*", r"^items$"),
        ("item", "combo items<br/>IComboItem", r"^item\d+$"),
    ]),
    ("Objects of the host", [
        ("settings", "settings<br/>ISettingsReader, ISettingsWriter", r"^settings$"),
        ("list", "list<br/>IPropertyList", r"^list$"),
        ("files", "files<br/>IEnumerator of const wchar_t*", r"^files$"),
        ("target", "target<br/>IImportTarget", r"^target$"),
        ("provider", "provider<br/>IConverterProvider", r"^provider$"),
        ("converters", "converters<br/>ILinearConverter, IAngleConverter", r"^(linear|angle)\d+#\d+$"),
    ]),
]
SHARED = {"item", "converters"}


class Call:
    def __init__(self, text, result):
        self.text = text
        self.result = result
        self.children = []

    @property
    def target(self):
        """The object called: the name before the first '.', '' for the
        export, and target for the import target, whose calls the trace
        writes without a name."""
        head = self.text.split("(", 1)[0]
        if "." in head:
            return head.split(".", 1)[0]
        return "" if head == "CreatePlugin" else "target"

    @property
    def operation(self):
        """The call without the object: Import(files, target)."""
        head = self.text.split("(", 1)[0]
        return self.text.split(".", 1)[1] if "." in head else self.text


def split_call(text):
    """'a.B("x -> y") -> r' into the call and its result (or None): the call
    ends where its argument list closes, outside any quoted text."""
    depth = 0
    quoted = False
    escaped = False
    for index, ch in enumerate(text):
        if quoted:
            if escaped:
                escaped = False
            elif ch == "\\":
                escaped = True
            elif ch == '"':
                quoted = False
        elif ch == '"':
            quoted = True
        elif ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
            if depth == 0:
                rest = text[index + 1:]
                if not rest:
                    return text, None
                if rest.startswith(" -> "):
                    return text[:index + 1], rest[4:]
                break
    raise ValueError("not a call of the trace: " + text)


def parse_trace(lines):
    """The trace's lines as a tree of calls. Two more spaces indent a call
    made while the one above it runs; '-> r' on a line of its own, at the
    indent of its call, is the result of a call that had nested calls."""
    roots = []
    stack = []  # (depth, call) of the calls still open
    for line in lines:
        if not line.strip():
            continue
        stripped = line.lstrip(" ")
        depth = (len(line) - len(stripped)) // 2
        if stripped.startswith("-> "):
            while stack and stack[-1][0] > depth:
                stack.pop()
            if not stack or stack[-1][0] != depth:
                raise ValueError("a result without its call: " + line)
            stack[-1][1].result = stripped[3:]
            continue
        while stack and stack[-1][0] >= depth:
            stack.pop()
        text, result = split_call(stripped)
        call = Call(text, result)
        (stack[-1][1].children if stack else roots).append(call)
        stack.append((depth, call))
    return roots


def participant_of(name):
    for _, members in BOXES:
        for ident, _, pattern in members:
            if pattern is not None and re.search(pattern, name):
                return ident
    raise ValueError("no participant for the trace's object '%s'" % name)


def escape(text):
    """Mermaid ends a statement at ';' and cuts a message at '#' (as in
    linear0#1). Entities (#35;) would keep them but make the guide's text
    hard to read, so both are written in their full-width forms, which
    Mermaid passes through and which read the same."""
    return "".join({"#": "\uff03", ";": "\uff1b"}.get(ch, ch) for ch in text)


class Writer:
    def __init__(self):
        self.lines = []
        self.used = set()
        self.passes = 0

    def message(self, source, destination, arrow, text):
        self.used.update((source, destination))
        self.lines.append("    %s%s%s: %s" % (source, arrow, destination, escape(text)))

    def note(self, over, text):
        self.lines.append("    Note over %s: %s" % (over, escape(text)))

    def calls(self, calls, caller):
        for call in calls:
            callee = participant_of(call.target)
            label = call.text if callee in SHARED else call.operation
            if call.target == "target" and call.operation.startswith("BeginFile("):
                self.passes = 0
            if call.target == "target" and call.operation == "GetConverterProvider()":
                # Each pass makes a parser, and each parser asks for the
                # provider first.
                self.passes += 1
                self.note("plugin,target", "dry pass" if self.passes == 1 else "real pass")
            if not call.children:
                result = " → " + call.result if call.result is not None else ""
                self.message(caller, callee, "->>", label + result)
                continue
            self.message(caller, callee, "->>+", label)
            self.calls(call.children, callee)
            self.message(callee, caller, "-->>-", call.result if call.result is not None else "done")


def mermaid(diagram, trace):
    writer = Writer()
    roots = parse_trace(trace)
    skipped = False
    drawn_any = False
    for call in roots:
        if not diagram.shown.search(call.text):
            skipped = True
            continue
        if skipped and drawn_any:
            writer.note("host,plugin", "⋯")
        skipped = False
        drawn_any = True
        writer.calls([call], "host")
    if not drawn_any:
        raise ValueError("diagram %s: the trace has no call it shows" % diagram.name)

    out = ["```mermaid", "sequenceDiagram"]
    for title, members in BOXES:
        used = [(ident, label) for ident, label, _ in members if ident in writer.used]
        if not used:
            continue
        out.append("    box %s" % title)
        for ident, label in used:
            out.append("        participant %s as %s" % (ident, label))
        out.append("    end")
    out.extend(writer.lines)
    out.append("```")
    return out


def run_host(build, diagram):
    """The trace of gts7-import.exe over the diagram's fixtures, run in a
    folder of its own so that paths are the bare names and a settings file
    starts empty."""
    host = os.path.join(os.path.abspath(build), "bin", "gts7-import.exe")
    environment = dict(os.environ)
    environment.update({
        "WINEDEBUG": "-all",
        "WINEPREFIX": os.path.join(os.path.abspath(build), "wineprefix"),
        "WINEDLLOVERRIDES": "mscoree,mshtml=",
    })
    work = tempfile.mkdtemp(prefix="host-diagrams-")
    try:
        for name in diagram.files:
            source = os.path.join(FIXTURES, name)
            if os.path.exists(source):
                shutil.copyfile(source, os.path.join(work, name))
        command = [os.environ.get("GTS7_WINE", "wine"), host, "--trace", "--settings", "settings.ini"]
        command += diagram.options + diagram.files
        done = subprocess.run(command, cwd=work, env=environment, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    # 1: a file reported a message, which the messages diagram is about.
    if done.returncode not in (0, 1):
        sys.stderr.write(done.stderr.decode("utf-8", "replace"))
        raise RuntimeError("gts7-import for diagram %s exited with %d" % (diagram.name, done.returncode))
    return done.stdout.decode("utf-8").splitlines()


def replace_diagrams(guide, drawn):
    """The guide with the text between each diagram's markers replaced."""
    out = []
    lines = guide.split("\n")
    index = 0
    found = set()
    while index < len(lines):
        line = lines[index]
        out.append(line)
        begin = re.match(r"^<!-- diagram (\w+) begin", line)
        if begin:
            name = begin.group(1)
            if name not in drawn:
                raise ValueError("the guide has markers of an unknown diagram: " + name)
            end = "<!-- diagram %s end -->" % name
            while index < len(lines) and lines[index] != end:
                index += 1
            if index == len(lines):
                raise ValueError("the guide lacks the line: " + end)
            out.extend(drawn[name])
            out.append(end)
            found.add(name)
        index += 1
    missing = sorted(set(drawn) - found)
    if missing:
        raise ValueError("the guide lacks the markers of: " + ", ".join(missing))
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True, help="the Windows build folder")
    parser.add_argument("--check", action="store_true", help="compare instead of rewriting")
    arguments = parser.parse_args()

    drawn = {d.name: mermaid(d, run_host(arguments.build, d)) for d in DIAGRAMS}
    with open(GUIDE, encoding="utf-8") as f:
        current = f.read()
    regenerated = replace_diagrams(current, drawn)

    if not arguments.check:
        if regenerated != current:
            with open(GUIDE, "w", encoding="utf-8") as f:
                f.write(regenerated)
            print("host-diagrams: rewrote the diagrams of docs/host-integration.md")
        else:
            print("host-diagrams: the diagrams of docs/host-integration.md are current")
        return 0
    if regenerated == current:
        print("host-diagrams: the %d diagrams of docs/host-integration.md match the traces" % len(DIAGRAMS))
        return 0
    sys.stdout.writelines(difflib.unified_diff(current.splitlines(True), regenerated.splitlines(True),
                                               "docs/host-integration.md", "from the traces"))
    print("host-diagrams: the guide's diagrams differ from what the reference host now traces; "
          "rerun scripts/host-diagrams.sh and review the diff")
    return 1


if __name__ == "__main__":
    sys.exit(main())
