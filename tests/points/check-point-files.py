#!/usr/bin/env python3
"""Reads gts7-import's point files back with the programs they are for and
compares what those read with the host's own JSON listing of the points:

- GDAL's ogrinfo reads each CSV (with east, north and height as the
  geometry) and each DXF: the same features, names and coordinates, to
  the millimetre, X east and Y north;
- ezdxf recovers each DXF with no error and no fix, every entity's layer
  is declared in the LAYER table, the texts are the JSON's names (and
  codes, for a book written with --plan-codes), and a point without a
  height has no Z.

Usage: check-point-files.py [--realworld DIR] FOLDER STEM...
  FOLDER holds, for each STEM, STEM.json (the host's JSON with --points),
  STEM.csv and STEM.dxf. A STEM that ends in -codes was written with
  --plan-codes. With --realworld, where DIR is absent this says so and
  checks nothing.

Debian's /usr/bin/python3 runs it, with gdal-bin and python3-ezdxf
(scripts/setup.sh test installs both).
"""
import json
import os
import re
import shutil
import subprocess
import sys

TOLERANCE = 0.0005 + 1e-9  # the files give millimetres
POINT_LAYERS = {
    "given": "GIVEN",
    "traverse, adjusted": "TRAVERSE_ADJUSTED",
    "traverse, not adjusted: no check": "TRAVERSE_NOT_ADJUSTED",
    "traverse, not adjusted: gross misclosure": "TRAVERSE_NOT_ADJUSTED",
}

failures = []


def fail(stem, text):
    failures.append("%s: %s" % (stem, text))


def layer_of(fixed):
    if fixed.startswith("side shot from "):
        return "SIDE_SHOT"
    return POINT_LAYERS.get(fixed)


def unescape(text):
    """DXF's \\U+XXXX escapes, which GDAL passes on as they are."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def near(a, b):
    return a is not None and b is not None and abs(a - b) <= TOLERANCE


def json_parts(stem, path):
    with open(path, encoding="utf-8") as source:
        document = json.load(source)
    files = document.get("files", [])
    if len(files) != 1 or "points" not in files[0]:
        fail(stem, "the JSON holds no points of exactly one file")
        return []
    return files[0]["points"]["parts"]


def ogr_features(stem, arguments):
    """ogrinfo's features: a list of (fields, geometry), each field a
    (type, value) by name; geometry as (kind, coordinates) or None."""
    run = subprocess.run(["ogrinfo", "-al"] + arguments, capture_output=True, text=True, encoding="utf-8")
    if run.returncode != 0:
        fail(stem, "ogrinfo %s: exit %d: %s" % (" ".join(arguments), run.returncode, run.stderr.strip()))
        return []
    features = []
    for line in run.stdout.splitlines():
        if line.startswith("OGRFeature("):
            features.append(({}, None))
            continue
        if not features or not line.startswith("  "):
            continue
        fields, _ = features[-1]
        field = re.match(r"  (\w+) \((\w+(?:\(\w+\))?)\) = (.*)$", line)
        if field:
            fields[field.group(1)] = (field.group(2), field.group(3))
            continue
        geometry = re.match(r"  (POINT|LINESTRING)( Z)? \((.*)\)$", line)
        if geometry:
            points = [[float(n) for n in xyz.split()] for xyz in geometry.group(3).split(",")]
            features[-1] = (fields, (geometry.group(1), points))
    return features


def same_name(typed, name):
    kind, value = typed
    # GDAL guesses a column of all-digit names to be numbers.
    if kind.startswith("Integer"):
        return name.isdigit() and int(name) == int(value)
    return value == name


def check_csv(stem, folder, rows):
    features = ogr_features(stem, ["-oo", "X_POSSIBLE_NAMES=east", "-oo", "Y_POSSIBLE_NAMES=north",
                                   "-oo", "Z_POSSIBLE_NAMES=height", "-oo", "AUTODETECT_TYPE=YES",
                                   os.path.join(folder, stem + ".csv")])
    if len(features) != len(rows):
        fail(stem, "GDAL reads %d CSV features, the JSON has %d points" % (len(features), len(rows)))
        return
    for (fields, geometry), (part, row) in zip(features, rows):
        where = "CSV feature %s" % row["name"]
        if "name" not in fields or not same_name(fields["name"], row["name"]):
            fail(stem, "%s: GDAL reads the name %r" % (where, fields.get("name")))
        for key in ("code", "fixed", "unit"):
            if fields.get(key, ("String", ""))[1] != row.get(key, part["unit"] if key == "unit" else None):
                fail(stem, "%s: %s %r" % (where, key, fields.get(key)))
        if int(fields.get("part", ("Integer", "0"))[1]) != part["part"]:
            fail(stem, "%s: part %r" % (where, fields.get("part")))
        for key in ("north", "east", "height"):
            value = float(fields[key][1]) if key in fields else None
            if (value is None) != (row[key] is None) or (value is not None and not near(value, row[key])):
                fail(stem, "%s: %s %r, the JSON %r" % (where, key, value, row[key]))
        if row["north"] is None:
            if geometry is not None:
                fail(stem, "%s: a point not fixed has a geometry %r" % (where, geometry))
            continue
        if geometry is None or geometry[0] != "POINT":
            fail(stem, "%s: no point geometry" % where)
            continue
        xyz = geometry[1][0]
        if not (near(xyz[0], row["east"]) and near(xyz[1], row["north"])):
            fail(stem, "%s: at X %r Y %r, the JSON has east %r north %r" % (where, xyz[0], xyz[1], row["east"], row["north"]))
        if (len(xyz) == 3) != (row["height"] is not None) or (len(xyz) == 3 and not near(xyz[2], row["height"])):
            fail(stem, "%s: Z %r, the JSON's height %r" % (where, xyz[2:], row["height"]))


def dxf_groups(path):
    """The drawing's groups as (code, value) pairs, texts undecoded."""
    with open(path, "rb") as source:
        lines = source.read().decode("latin-1").split("\r\n")
    return [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def header_value(groups, variable, code):
    for i, group in enumerate(groups):
        if group == (9, variable):
            for later in groups[i + 1:]:
                if later[0] == code:
                    return later[1]
                if later[0] in (0, 9):
                    break
    return None


def check_dxf_with_gdal(stem, folder, fixed, legs, codes, size):
    features = ogr_features(stem, [os.path.join(folder, stem + ".dxf")])
    points = [(f, g) for f, g in features if g and g[0] == "POINT" and "Text" not in f]
    texts = [(f, g) for f, g in features if g and g[0] == "POINT" and "Text" in f]
    lines = [(f, g) for f, g in features if g and g[0] == "LINESTRING"]
    # Each name beside its point: $PDSIZE east of it, on its layer.
    # A point that stands in several parts of a book at the same place
    # has a name there for each: each name takes a point of its own.
    read = []
    taken = set()
    for fields, geometry in texts:
        if fields["Layer"][1] == "CODES":
            continue
        x, y = geometry[1][0][:2]
        match = [i for i, (f, g) in enumerate(points) if i not in taken and f["Layer"][1] == fields["Layer"][1]
                 and abs(g[1][0][0] + size - x) < 1e-6 and abs(g[1][0][1] - y) < 1e-6]
        if not match:
            fail(stem, "DXF text %r pairs with no point of its own" % fields["Text"][1])
            continue
        taken.add(match[0])
        read.append((unescape(fields["Text"][1]), fields["Layer"][1], points[match[0]][1][1][0]))
    if len(points) != len(fixed) or len(read) != len(fixed):
        fail(stem, "GDAL reads %d DXF points and %d names, the JSON has %d fixed points" % (len(points), len(read), len(fixed)))
        return
    for (name, layer, xyz), (part, row) in zip(read, fixed):
        where = "DXF point %s" % row["name"]
        if name != row["name"]:
            fail(stem, "%s: GDAL reads the name %r" % (where, name))
        if layer != layer_of(row["fixed"]):
            fail(stem, "%s: on layer %s, fixed %r" % (where, layer, row["fixed"]))
        if not (near(xyz[0], row["east"]) and near(xyz[1], row["north"])):
            fail(stem, "%s: at X %r Y %r, the JSON has east %r north %r" % (where, xyz[0], xyz[1], row["east"], row["north"]))
        if (len(xyz) == 3) != (row["height"] is not None) or (len(xyz) == 3 and not near(xyz[2], row["height"])):
            fail(stem, "%s: Z %r, the JSON's height %r" % (where, xyz[2:], row["height"]))
    code_texts = [unescape(f["Text"][1]) for f, g in texts if f["Layer"][1] == "CODES"]
    if code_texts != codes:
        fail(stem, "the DXF's code texts %r, the JSON's codes %r" % (code_texts, codes))
    if len(lines) != len(legs):
        fail(stem, "GDAL reads %d lines, the JSON has %d legs between fixed points" % (len(lines), len(legs)))
    for (fields, geometry), (start, end) in zip(lines, legs):
        ends = geometry[1]
        if not (near(ends[0][0], start["east"]) and near(ends[0][1], start["north"])
                and near(ends[1][0], end["east"]) and near(ends[1][1], end["north"])):
            fail(stem, "the leg %s-%s runs %r" % (start["name"], end["name"], ends))


def check_dxf_with_ezdxf(stem, folder, fixed, codes, groups):
    try:
        import ezdxf
        from ezdxf import recover
    except ImportError:
        fail(stem, "python3-ezdxf is missing (scripts/setup.sh test installs it)")
        return
    document, auditor = recover.readfile(os.path.join(folder, stem + ".dxf"))
    if auditor.errors or auditor.fixes:
        fail(stem, "ezdxf: errors %r, fixes %r" % (auditor.errors, auditor.fixes))
    if document.dxfversion != "AC1009":
        fail(stem, "ezdxf reads DXF version %s" % document.dxfversion)
    header = document.header
    if not str(header.get("$DWGCODEPAGE", "")).startswith("ANSI_") or header.get("$PDMODE") != 35 \
            or not header.get("$PDSIZE", 0) > 0:
        fail(stem, "header: $DWGCODEPAGE %r, $PDMODE %r, $PDSIZE %r"
             % (header.get("$DWGCODEPAGE"), header.get("$PDMODE"), header.get("$PDSIZE")))
    # The table as written: ezdxf adds layers of its own when it loads one.
    declared = set()
    in_layers = False
    for i, (code, value) in enumerate(groups):
        if (code, value) == (2, "LAYER") and groups[i - 1] == (0, "TABLE"):
            in_layers = True
        elif in_layers and (code, value) == (0, "ENDTAB"):
            break
        elif in_layers and code == 2:
            declared.add(value)
    entities = list(document.modelspace())
    for entity in entities:
        if entity.dxf.layer not in declared:
            fail(stem, "ezdxf: %s on layer %s, which the LAYER table does not declare" % (entity.dxftype(), entity.dxf.layer))
    names = [e.dxf.text for e in entities if e.dxftype() == "TEXT" and e.dxf.layer != "CODES"]
    if names != [row["name"] for part, row in fixed]:
        fail(stem, "ezdxf reads the names %r" % names)
    code_texts = [e.dxf.text for e in entities if e.dxftype() == "TEXT" and e.dxf.layer == "CODES"]
    if code_texts != codes:
        fail(stem, "ezdxf reads the codes %r" % code_texts)
    # No group 30 where there is no height: a POINT at Z 0 would claim one.
    points = []
    inside = False
    for code, value in groups:
        if (code, value) == (2, "ENTITIES"):
            inside = True
        elif inside and code == 0:
            points.append([]) if value == "POINT" else points.append(None)
        elif inside and points and points[-1] is not None:
            points[-1].append(code)
    points = [p for p in points if p is not None]
    for codes_of_point, (part, row) in zip(points, fixed):
        if (30 in codes_of_point) != (row["height"] is not None):
            fail(stem, "DXF point %s: group 30 %s, the JSON's height %r" % (row["name"], 30 in codes_of_point, row["height"]))


def check(folder, stem):
    paths = [os.path.join(folder, stem + extension) for extension in (".json", ".csv", ".dxf")]
    missing = [path for path in paths if not os.path.isfile(path)]
    if missing:
        fail(stem, "missing " + ", ".join(missing))
        return
    parts = json_parts(stem, paths[0])
    rows = [(part, row) for part in parts for row in part["points"]]
    fixed = [(part, row) for part, row in rows if row["north"] is not None and layer_of(row["fixed"])]
    legs = []
    for part in parts:
        by_name = {row["name"]: row for row in part["points"] if row["north"] is not None}
        legs += [(by_name[leg["from"]], by_name[leg["to"]]) for leg in part["legs"]
                 if leg["from"] in by_name and leg["to"] in by_name]
    codes = [row["code"] for part, row in fixed if row["code"]] if stem.endswith("-codes") else []
    groups = dxf_groups(paths[2])
    size = float(header_value(groups, "$PDSIZE", 40) or "nan")
    before = len(failures)
    check_csv(stem, folder, rows)
    check_dxf_with_gdal(stem, folder, fixed, legs, codes, size)
    check_dxf_with_ezdxf(stem, folder, fixed, codes, groups)
    if len(failures) == before:
        print("%s: %d points, %d fixed, %d legs: GDAL and ezdxf read what the JSON lists"
              % (stem, len(rows), len(fixed), len(legs)))


def main(arguments):
    if arguments[:1] == ["--realworld"]:
        if not os.path.isdir(arguments[1]):
            print("no real-world field books: the folder %s (CMake cache variable GTS7_REALWORLD_DIR) is absent"
                  % arguments[1])
            return 0
        arguments = arguments[2:]
    if len(arguments) < 2:
        print(__doc__)
        return 2
    if shutil.which("ogrinfo") is None:
        print("check-point-files: GDAL's ogrinfo is missing (scripts/setup.sh test installs gdal-bin)")
        return 1
    folder = arguments[0]
    for stem in arguments[1:]:
        check(folder, stem)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
