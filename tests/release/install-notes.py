#!/usr/bin/env python3
"""Checks the installation notes that the release package ships
(docs/INSTALL.txt, copied by scripts/package.sh) against the reference
host: their list of exit codes holds every code of the ExitCode enum in
host/program/Options.h once, with nothing else, says which wins in the
order MoreSerious in host/program/Options.cpp applies, and describes
--strict.

Usage: install-notes.py SOURCE-FOLDER
"""
import os
import re
import sys

root = sys.argv[1]


def read(*parts):
    with open(os.path.join(root, *parts), encoding="utf-8") as source:
        return source.read()


problems = []
options_h = read("host", "program", "Options.h")
codes = {name: int(number) for name, number in re.findall(r"\b(Exit\w+) = (\d+)", options_h)}
if not codes:
    problems.append("no ExitCode values found in host/program/Options.h")

options_cpp = read("host", "program", "Options.cpp")
order_match = re.search(r"order\[\] = \{([^}]*)\}", options_cpp)
order = [codes.get(name) for name in re.findall(r"Exit\w+", order_match.group(1))] if order_match else []
# ExitSuccess closes the list; the notes leave it out.
order = [code for code in order if code != 0]
if not order:
    problems.append("no order of exit codes found in host/program/Options.cpp")

notes = read("docs", "INSTALL.txt")
section = re.search(r"^\d+\. Exit codes\n(.*?)(?=^\d+\. |\Z)", notes, re.M | re.S)
if not section:
    problems.append("INSTALL.txt has no section 'Exit codes'")
else:
    text = section.group(1)
    listed = [int(code) for code in re.findall(r"^ {5}(\d+)  \S", text, re.M)]
    for code in sorted(set(codes.values())):
        if listed.count(code) != 1:
            problems.append("INSTALL.txt lists exit code %d %d times" % (code, listed.count(code)))
    for code in sorted(set(listed) - set(codes.values())):
        problems.append("INSTALL.txt lists exit code %d, which gts7-import does not have" % code)
    stated = re.search(r"order\s+([\d,\s]+\d)", text)
    stated_order = [int(code) for code in re.findall(r"\d+", stated.group(1))] if stated else []
    if stated_order != order:
        problems.append("INSTALL.txt gives the order %s; gts7-import applies %s" % (stated_order, order))
    if "--strict" not in text:
        problems.append("INSTALL.txt's exit codes do not name --strict")

package = read("scripts", "package.sh")
if not re.search(r'^files="INSTALL\.txt ', package, re.M) or "docs/INSTALL.txt" not in package:
    problems.append("scripts/package.sh no longer ships docs/INSTALL.txt")

for problem in problems:
    print("install-notes: " + problem)
print("install-notes: %d exit codes, %d problems" % (len(codes), len(problems)))
sys.exit(1 if problems else 0)
