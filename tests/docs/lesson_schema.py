#!/usr/bin/env python3
"""The lesson's schema is one an editor can use: a valid JSON Schema that takes the shipped lessons
and the documentation's example, and refuses lessons the program's reader refuses for the faults
a schema can see.
   lesson_schema.py SCHEMA DOC LESSON..."""
import copy
import json
import re
import sys

import jsonschema

schema_path, doc_path, *lessons = sys.argv[1:]
with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
failed = False

with open(doc_path, encoding="utf-8") as f:
    example = re.search(r"```json\n(.*?)```", f.read(), re.S).group(1)
good = {"the documentation's example": json.loads(example)}
for path in lessons:
    with open(path, encoding="utf-8") as f:
        good[path] = json.load(f)
for name, lesson in good.items():
    errors = list(validator.iter_errors(lesson))
    if errors:
        failed = True
        print(f"FAIL: the schema refuses {name}: {errors[0].message[:200]}")
    else:
        print(f"PASS: the schema takes {name}")


def broken(change):
    lesson = copy.deepcopy(good["the documentation's example"])
    change(lesson)
    return lesson


refused = {
    "a field not of the format": broken(lambda l: l["steps"][0].update(questions="?")),
    "another version": broken(lambda l: l.update(version=2)),
    "a language of another": broken(lambda l: l["languages"].append("de")),
    "a title in a language the format has not": broken(lambda l: l["title"].update(de="x")),
    "an exercise of the fourth kind": broken(lambda l: l["steps"][3]["exercise"].update(kind=4)),
    "an exercise with a seed and a state": broken(
        lambda l: l["steps"][3]["exercise"].update(state=l["steps"][0]["state"])),
    "an operation in other words": broken(lambda l: l["steps"][1]["operations"].append("Jump")),
    "a title of two lines": broken(lambda l: l["title"].update(ru="а\nб")),
    "no steps": broken(lambda l: l.update(steps=[])),
}
for name, lesson in refused.items():
    if validator.is_valid(lesson):
        failed = True
        print(f"FAIL: the schema takes {name}")
    else:
        print(f"PASS: the schema refuses {name}")
sys.exit(1 if failed else 0)
