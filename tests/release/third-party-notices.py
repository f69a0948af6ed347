#!/usr/bin/env python3
"""Checks that THIRD-PARTY-NOTICES.txt has a notice for every library
whose code the shipped binaries contain, and for nothing else.

A binary's imports name only DLLs; static libraries leave no trace there.
So the check reads what the linker took from the link map of each shipped
binary (bin/NAME.map, cmake/LinkMap.cmake): every archive member and
object file. A file of a Debian package needs a notice for that package;
a file the build made from this project's sources needs none, but the
headers its object was compiled from (its dependency file) show which of
the header-only libraries of the build (deps/include,
cmake/HeaderOnlyDeps.cmake) it holds, and each of those needs a notice
for the package of its headers. A notice is a line "Debian package: NAME
VERSION" in the notices (scripts/third-party-notices.sh writes them); a
section whose text covers only some files of its packages names them on
a line "Of these packages only: FILE...".

Usage:
  third-party-notices.py NOTICES BUILD              check
  third-party-notices.py NOTICES BUILD --leave-out  check that leaving out
      any one section of the notices makes the check fail, naming what
      the section's packages cover
"""

import argparse
import os
import re
import subprocess
import sys

# The binaries that ship, and the targets that link them.
SHIPPED = [("gts7import.dll", "gts7import"), ("gts7-import.exe", "gts7-import")]

# Archives and objects the build makes from this project's own sources:
# a layer's library, or a target's own objects.
OWN_ARCHIVE = re.compile(r"(^|/)libgts7_\w+\.a$|(^|/)CMakeFiles/[^/]+\.dir/objects\.a$")
# An object the linker was given on its own.
OWN_OBJECT = re.compile(r"/CMakeFiles/[^/]+\.dir/.+\.(obj|res)$")
# A resource compiled from the project's own script has no dependency file.
OWN_RESOURCE = re.compile(r"\.rc\.res$")

NOTICE = re.compile(r"^\s*Debian package: (\S+)")
ONLY = re.compile(r"^\s*Of these packages only: (.+)$")
RULE = "=" * 72


class Problem(Exception):
    pass


def map_inputs(map_path):
    """(archive, member) for each archive member the linker took, and
    (object, None) for each object file it loaded on its own."""
    inputs = []
    with open(map_path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    if not lines or lines[0] != "Archive member included to satisfy reference by file (symbol)":
        raise Problem("%s is no link map of GNU ld" % map_path)
    member = re.compile(r"^(\S+?)\(([^()]+)\)(\s|$)")
    for line in lines[1:]:
        if line.startswith(("Discarded input sections", "Memory Configuration",
                            "Allocating common symbols")):
            break
        found = member.match(line)
        if found:
            inputs.append((found.group(1), found.group(2)))
    loaded = False
    for line in lines:
        if line.startswith("LOAD "):
            loaded = True
            path = line[5:]
            if re.search(r"\.(o|obj)$", path):
                inputs.append((path, None))
    if not inputs or not loaded:
        raise Problem("%s lists no input files" % map_path)
    return inputs


def packages_of(paths):
    """{path: [the Debian packages that installed it]} for the paths dpkg
    knows, asked in one go (each query reads dpkg's whole database)."""
    paths = sorted({os.path.normpath(path) for path in paths})
    if not paths:
        return {}
    done = subprocess.run(["dpkg-query", "-S"] + paths, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True)
    # Exit status 1 only says that some path is no package's.
    if done.returncode not in (0, 1):
        raise Problem("dpkg-query -S failed with exit status %d" % done.returncode)
    owners = {}
    for line in done.stdout.splitlines():
        # "pkg1:amd64, pkg2: /path"; "diversion by ..." lines say nothing of owners.
        if line.startswith("diversion ") or ": " not in line:
            continue
        names, path = line.split(": ", 1)
        if path in paths:
            owners[path] = [name.split(":")[0].strip() for name in names.split(",")]
    return owners


def link_folder(build, target):
    """The folder the target was linked in: its map's relative paths start
    there. Only the folders CMake made for source folders are searched."""
    for folder, subfolders, files in os.walk(build):
        if "cmake_install.cmake" not in files:
            subfolders[:] = []
            continue
        if os.path.isdir(os.path.join(folder, "CMakeFiles", target + ".dir")):
            return folder
    raise Problem("no CMakeFiles/%s.dir in %s" % (target, build))


def dependency_files(archive, member):
    """The dependency files the compiler wrote for an archive member of
    the project: in the folder of the target that made the archive."""
    if os.path.basename(archive) == "objects.a":
        folder = os.path.dirname(archive)
    else:
        name = os.path.basename(archive)[len("lib"):-len(".a")]
        folder = os.path.join(os.path.dirname(archive), "CMakeFiles", name + ".dir")
    wanted = member + ".d"
    found = []
    for where, _, files in os.walk(folder):
        if wanted in files:
            found.append(os.path.join(where, wanted))
    return found


def header_only_folders(deps_include):
    """{folder: library} for the header-only libraries of the build: each
    is a link in deps/include, and a dependency file may name a header
    through the link or through the folder it leads to."""
    folders = {}
    for library in sorted(os.listdir(deps_include)):
        link = os.path.join(deps_include, library)
        folders[link + "/"] = library
        folders[os.path.realpath(link) + "/"] = library
    if not folders:
        raise Problem("%s holds no header-only library" % deps_include)
    return folders


def header_only_libraries(depfile, folders):
    """{library: one of its headers} for the header-only libraries the
    object was compiled with."""
    found = {}
    with open(depfile, encoding="utf-8", errors="replace") as f:
        for word in f.read().replace("\\\n", " ").split():
            for folder, library in folders.items():
                if word.startswith(folder):
                    found.setdefault(library, word)
    return found


def contents(build):
    """{binary: {package: [what of it the binary holds]}}."""
    deps_include = os.path.join(build, "deps", "include")
    if not os.path.isdir(deps_include):
        raise Problem("%s is missing: no header-only libraries are known" % deps_include)
    folders = header_only_folders(deps_include)
    # What each binary holds from outside the build folder: (path, what).
    outside = {}
    for binary, target in SHIPPED:
        map_path = os.path.join(build, "bin", binary + ".map")
        if not os.path.isfile(map_path):
            raise Problem("%s is missing: the binary is linked without its map (cmake/LinkMap.cmake)" % map_path)
        folder = link_folder(build, target)
        held = outside[binary] = []
        for path, member in map_inputs(map_path):
            what = "%s(%s)" % (path, member) if member else path
            if not os.path.isabs(path):
                path = os.path.join(folder, path)
            path = os.path.normpath(path)
            if not path.startswith(build + os.sep):
                held.append((path, os.path.basename(path)))
                continue
            if member and OWN_ARCHIVE.search(path):
                if OWN_RESOURCE.search(member):
                    continue
                depfiles = dependency_files(path, member)
            elif not member and OWN_OBJECT.search(path):
                if OWN_RESOURCE.search(path):
                    continue
                depfiles = [path + ".d"] if os.path.isfile(path + ".d") else []
            else:
                raise Problem("%s: %s was built in the build folder but is none of the project's own"
                              % (binary, what))
            if not depfiles:
                raise Problem("%s: no dependency file for %s, so its headers are unknown" % (binary, what))
            for depfile in depfiles:
                for library, header in header_only_libraries(depfile, folders).items():
                    held.append((os.path.realpath(header), "header-only " + library))

    owners = packages_of(path for held in outside.values() for path, _ in held)
    result = {}
    for binary, held in outside.items():
        packages = result[binary] = {}
        for path, what in held:
            if path not in owners:
                raise Problem("%s: %s (%s) belongs to no Debian package, so no notice can be found for it"
                              % (binary, what, path))
            for owner in owners[path]:
                packages.setdefault(owner, set()).add(what)
        for package in packages:
            packages[package] = sorted(packages[package])
    return result


def noticed_packages(text):
    """{package: the files its notice covers, or None for all of them}."""
    noticed = {}
    section = []
    for line in text.splitlines() + [RULE]:
        if line == RULE:
            only = [m.group(1).split() for m in map(ONLY.match, section) if m]
            for package in (m.group(1) for m in map(NOTICE.match, section) if m):
                covered = set(only[0]) if only else None
                if package in noticed:
                    before = noticed[package]
                    covered = None if before is None or covered is None else before | covered
                noticed[package] = covered
            section = []
        else:
            section.append(line)
    return noticed


def check(text, held):
    """The problems: what a binary holds without a notice, notices of
    packages no binary holds."""
    noticed = noticed_packages(text)
    problems = []
    needed = set()
    for binary, packages in held.items():
        for package, items in sorted(packages.items()):
            needed.add(package)
            if package not in noticed:
                problems.append("%s holds %s of the Debian package %s, which has no notice"
                                % (binary, ", ".join(items), package))
            elif noticed[package] is not None:
                uncovered = [item for item in items if item not in noticed[package]]
                if uncovered:
                    problems.append("%s holds %s of the Debian package %s, which its notice does not cover"
                                    % (binary, ", ".join(uncovered), package))
    for package in sorted(set(noticed) - needed):
        problems.append("a notice for the Debian package %s, of which neither binary holds anything" % package)
    return problems


def sections(text):
    """(title, packages, text without the section) for each section."""
    lines = text.replace("\r", "").split("\n")
    starts = [i for i in range(len(lines) - 1) if lines[i] == RULE and i + 1 < len(lines)
              and not lines[i + 1].startswith(" ") and lines[i + 1] != RULE
              and (i == 0 or lines[i - 1] == "")]
    result = []
    for n, start in enumerate(starts):
        end = starts[n + 1] if n + 1 < len(starts) else len(lines)
        body = "\n".join(lines[start:end])
        result.append((lines[start + 1], noticed_packages(body),
                       "\n".join(lines[:start] + lines[end:])))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("notices")
    parser.add_argument("build")
    parser.add_argument("--leave-out", action="store_true")
    arguments = parser.parse_args()
    build = os.path.realpath(arguments.build)

    with open(arguments.notices, encoding="utf-8-sig") as f:
        text = f.read().replace("\r", "")
    try:
        held = contents(build)
    except Problem as problem:
        print("WRONG: %s" % problem)
        return 1
    for binary, packages in held.items():
        for package, items in sorted(packages.items()):
            print("%s holds %s: %s" % (binary, package, ", ".join(items)))

    problems = check(text, held)
    for problem in problems:
        print("WRONG: " + problem)
    if problems:
        return 1
    print("every library the binaries hold has its notice in %s" % os.path.basename(arguments.notices))
    if not arguments.leave_out:
        return 0

    status = 0
    found = sections(text)
    if not found:
        print("WRONG: the notices have no sections")
        return 1
    for title, packages, without in found:
        problems = check(without, held)
        missing = [p for p in packages if not any(" %s, which has no notice" % p in q for q in problems)]
        if packages and problems and not missing:
            print("without \"%s\" the check fails: %s" % (title, "; ".join(problems)))
        else:
            print("WRONG: without \"%s\" the check does not name %s"
                  % (title, ", ".join(sorted(missing or packages)) or "any package"))
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
