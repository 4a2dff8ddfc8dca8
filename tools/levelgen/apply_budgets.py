#!/usr/bin/env python3
"""Writes the step budgets of budgets.json into the LevelSteps of
assets/Json/cfgLevelData.json, by each row's LevelShape.

Rows without a step limit (negative LevelSteps) keep it. Only the numbers
change; the rest of the file stays byte for byte.

Usage: tools/levelgen/apply_budgets.py [budgets.json] [cfgLevelData.json]
"""

import json
import re
import sys


def main():
    budgets_path = sys.argv[1] if len(sys.argv) > 1 else "tools/levelgen/budgets.json"
    table_path = sys.argv[2] if len(sys.argv) > 2 else "assets/Json/cfgLevelData.json"
    levels = json.load(open(budgets_path))["levels"]
    text = open(table_path).read()
    rows = json.loads(text)
    fields = list(re.finditer(r'("LevelSteps"\s*:\s*)(-?\d+)', text))
    if len(fields) != len(rows):
        raise SystemExit("apply_budgets: %s has %d rows but %d LevelSteps fields" % (table_path, len(rows), len(fields)))
    out, at, changed = [], 0, 0
    for row, m in zip(rows, fields):
        steps = row["LevelSteps"]
        entry = levels.get(str(row["LevelShape"]))
        if entry is None:
            raise SystemExit("apply_budgets: row %d uses Level%d, which has no budget" % (row["Id"], row["LevelShape"]))
        if steps >= 0 and steps != entry["steps"]:
            steps = entry["steps"]
            changed += 1
        out.append(text[at:m.start(2)])
        out.append(str(steps))
        at = m.end(2)
    out.append(text[at:])
    open(table_path, "w").write("".join(out))
    print("apply_budgets: %d of %d rows changed" % (changed, len(rows)))


if __name__ == "__main__":
    main()
