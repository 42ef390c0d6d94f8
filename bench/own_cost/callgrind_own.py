#!/usr/bin/env python3
"""Splits a callgrind profile into the host's instructions and the plug-in's own.

Usage: callgrind_own.py callgrind.out
Prints one JSON object: "total" (every instruction collected), "host" (the
inclusive cost of every call into one of the host functions) and "own" (total
minus host). The host functions call nothing of the plug-in, so their
inclusive cost is exactly the host's share.
"""
import json
import re
import sys

HOST_FUNCTIONS = {"nativeInit", "nativePush64", "nativeCall", "worldGetAllPeds", "scriptWait"}


def name_of(text, names):
    m = re.match(r"\((\d+)\)(?: (.*))?$", text)
    if not m:
        return text
    if m.group(2) is not None:
        names[m.group(1)] = m.group(2)
    return names.get(m.group(1), "")


def main():
    path = sys.argv[1]
    names = {}
    summary = None
    host = 0
    callee = None
    expect_call_cost = False
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(("cfn=", "cfi=", "cfl=", "cob=")):
                if line.startswith("cfn="):
                    callee = name_of(line[4:], names)
                continue
            if line.startswith("fn="):
                name_of(line[3:], names)
                continue
            if line.startswith("calls="):
                expect_call_cost = True
                continue
            if line.startswith(("summary:", "totals:")):
                summary = int(line.split()[1])
                continue
            if expect_call_cost:
                expect_call_cost = False
                if callee in HOST_FUNCTIONS:
                    host += int(line.split()[1])
    if summary is None:
        sys.exit(f"{path}: no summary line")
    print(json.dumps({"total": summary, "host": host, "own": summary - host}))


if __name__ == "__main__":
    main()
