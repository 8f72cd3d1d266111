#!/usr/bin/python3
"""Compares, with gemmi, session CIFs written after two structure reads with the session CIF of
the second structure read alone, item for item. The file named on the command line holds one
pair a line: the path of the session CIF of both reads, then that of the second read alone.

Each data name of the last data block is compared with its values (a loop's column row by row),
the names of the session's clock ("date", "time") aside. Printed, one line each:

    DIFF <both> <name>: <values in both> against <values alone>

for a name whose values differ, for a name of the read alone that the file of both lacks, and
for a name the read alone lacks that the file of both gives a value (an item of the first
structure, which may stand only as unknown "?" or "."). Then "pairs <n> differing <m>".

Exit status: 0 compared (whatever the differences), 2 a file gemmi cannot read, 77 gemmi is not
installed.
"""
import json
import sys


def items(path):
    from gemmi import cif
    block = cif.read_file(path)[-1]
    values = {}
    for item in block:
        if item.pair is not None:
            values[item.pair[0].lower()] = [cif.as_string(item.pair[1])]
        elif item.loop is not None:
            loop = item.loop
            for k, tag in enumerate(loop.tags):
                values[tag.lower()] = [cif.as_string(loop.val(r, k)) for r in range(loop.length())]
    return {k: v for k, v in values.items() if "date" not in k and "time" not in k}


def main():
    try:
        import gemmi  # noqa: F401
    except ImportError:
        print("gemmi is not installed")
        return 77
    if len(sys.argv) != 2:
        print("usage: session_cif_pairs.py LIST", file=sys.stderr)
        return 2
    alone_items = {}
    pairs = differing = 0
    with open(sys.argv[1]) as listing:
        for line in listing:
            words = line.split()
            if len(words) != 2:
                continue
            both_path, alone_path = words
            try:
                both = items(both_path)
                if alone_path not in alone_items:
                    alone_items[alone_path] = items(alone_path)
            except Exception as error:  # gemmi's own error types
                print("UNREAD %s: %s" % (both_path, error))
                return 2
            alone = alone_items[alone_path]
            pairs += 1
            lines = []
            for name in sorted(set(both) | set(alone)):
                x, y = both.get(name), alone.get(name)
                if y is None and x is not None and all(v in ("", "?", ".") for v in x):
                    continue
                if x != y:
                    lines.append("DIFF %s %s: %s against %s" % (both_path, name, json.dumps(x), json.dumps(y)))
            if lines:
                differing += 1
                print("\n".join(lines))
    print("pairs %d differing %d" % (pairs, differing))
    return 0


if __name__ == "__main__":
    sys.exit(main())
