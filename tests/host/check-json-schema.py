#!/usr/bin/env python3
"""Checks every reviewed JSON output of gts7-import (tests/host/golden/
*.json.out) against the schema in docs/gts7-import.schema.json, with the
validator Debian packages (python3-jsonschema, installed by
scripts/setup.sh test).

Usage: check-json-schema.py SCHEMA GOLDEN-FOLDER
"""
import glob
import json
import os
import sys

try:
    import jsonschema
except ImportError:
    print("check-json-schema: python3-jsonschema is missing (scripts/setup.sh test installs it)")
    sys.exit(1)

schema_path, folder = sys.argv[1], sys.argv[2]
with open(schema_path, encoding="utf-8") as source:
    schema = json.load(source)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

outputs = sorted(glob.glob(os.path.join(folder, "*.json.out")))
if not outputs:
    print("check-json-schema: no *.json.out in " + folder)
    sys.exit(1)
failed = 0
for path in outputs:
    with open(path, encoding="utf-8") as source:
        document = json.load(source)
    for error in validator.iter_errors(document):
        failed += 1
        where = "/".join(str(part) for part in error.absolute_path)
        print("%s: /%s: %s" % (os.path.basename(path), where, error.message))
# The members of the import report that appear only when something was
# lost: each must be shown by some reviewed output, or its schema is
# checked against nothing.
report = schema["$defs"]["file"]["properties"]["notImported"]
optional = set(report["properties"]) - set(report["required"])
seen = set()
for path in outputs:
    with open(path, encoding="utf-8") as source:
        for file in json.load(source).get("files", []):
            seen |= set(file.get("notImported", {})) & optional
for member in sorted(optional - seen):
    failed += 1
    print("no reviewed output shows notImported/%s" % member)
print("check-json-schema: %d outputs, %d errors" % (len(outputs), failed))
sys.exit(1 if failed else 0)
