#!/usr/bin/env python3
"""Checks that each stage folder of authoring/ includes only its own folder and the stages below
it, so that the pipeline reads from the bottom up: files, bytes, bank, text, office, and the
importer on top (authoring/ itself). Prints each include that reaches up and fails on any.

Usage: check_layers.py AUTHORING_DIR
"""

import re
import sys
from pathlib import Path

# From the bottom up; a stage may include the ones before it.
STAGES = ["files", "bytes", "bank", "text", "office"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"authoring/(?:([a-z]+)/)?([A-Za-z0-9_]+\.h)"', re.M)


def main() -> int:
    root = Path(sys.argv[1])
    wrong = []
    seen = 0
    for stage in STAGES:
        folder = root / stage
        if not folder.is_dir():
            wrong.append(f"{folder}: the stage folder is missing")
            continue
        allowed = set(STAGES[: STAGES.index(stage) + 1])
        for source in sorted(folder.iterdir()):
            if source.suffix not in (".h", ".cpp"):
                continue
            seen += 1
            for match in INCLUDE.finditer(source.read_text(encoding="utf-8")):
                target = match.group(1)
                if target not in allowed:
                    where = f"authoring/{target}/" if target else "authoring/ (the importer)"
                    wrong.append(f"{source.relative_to(root.parent)}: includes {where}"
                                 f"{match.group(2)}, a stage above {stage}/")
    loose = [p.name for p in root.iterdir() if p.suffix in (".h", ".cpp")
             and not p.name.startswith(("BankImporter.", "BankFormats."))]
    for name in loose:
        wrong.append(f"authoring/{name}: belongs in a stage folder")
    for line in wrong:
        print(line)
    print(f"{seen} files in {len(STAGES)} stages, {len(wrong)} includes or files out of place")
    return 1 if wrong or seen == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
