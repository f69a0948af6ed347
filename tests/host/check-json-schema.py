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
# The members of a file and of its import report that appear only at
# times (a date, a plan, a hint at the code page, what was lost): each
# must be shown by some reviewed output, or its schema is checked against
# nothing.
def optional_members(definition):
    return set(definition["properties"]) - set(definition["required"])


file_schema = schema["$defs"]["file"]
optional_file = optional_members(file_schema)
optional_report = optional_members(file_schema["properties"]["notImported"])
seen = set()
for path in outputs:
    with open(path, encoding="utf-8") as source:
        for file in json.load(source).get("files", []):
            seen |= set(file) & optional_file
            seen |= set("notImported/" + member for member in file.get("notImported", {})
                        if member in optional_report)
expected = optional_file | set("notImported/" + member for member in optional_report)
for member in sorted(expected - seen):
    failed += 1
    print("no reviewed output shows %s" % member)
print("check-json-schema: %d outputs, %d errors" % (len(outputs), failed))
sys.exit(1 if failed else 0)
