#!/usr/bin/python3
"""Reads a CIF with independent readers (gemmi and PyCifRW, each that is installed) and prints
its blocks, data names and values as JSON, one data name per line:

    {"blocks": [
    {"block": "AB12", "values": {
    "_cell_length_a": ["7.2345(3)"],
    "_atom_site_label": ["O1", "O2"]
    }}
    ]}

A loop's name carries its column, row by row; any other name its one value. Names are given in
lower case (CIF names ignore case), values without their quotes or text-field marks. The output comes from gemmi when it is installed,
else from PyCifRW; every installed reader must accept the file, and when both are installed
they must give the same blocks, names and values (an unknown "?" or inapplicable "." counted
as no value, as gemmi gives them).

Exit status: 0 read, 2 a reader refused the file, 77 neither reader is installed.
"""
import json
import os
import sys


def with_gemmi(path):
    from gemmi import cif
    doc = cif.read_file(path)
    blocks = []
    for block in doc:
        values = {}
        for item in block:
            if item.pair is not None:
                values[item.pair[0]] = [cif.as_string(item.pair[1])]
            elif item.loop is not None:
                loop = item.loop
                for k, tag in enumerate(loop.tags):
                    values[tag] = [cif.as_string(loop.val(r, k)) for r in range(loop.length())]
        blocks.append((block.name, values))
    return blocks


def with_pycifrw(path):
    from CifFile import ReadCif
    cf = ReadCif(path)
    blocks = []
    for name in cf.keys():
        block = cf[name]
        values = {}
        for key in block.keys():
            v = block[key]
            values[key] = [str(x) for x in v] if isinstance(v, list) else [str(v)]
        blocks.append((name, values))
    return blocks


def compare(first, second):
    """The blocks, names and values on which two readings differ, one line each."""
    def null(values):
        return ["" if v in ("?", ".") else v for v in values]

    def by_name(blocks):
        return {name.lower(): {tag.lower(): null(v) for tag, v in values.items()} for name, values in blocks}

    a, b = by_name(first), by_name(second)
    lines = []
    for block in sorted(set(a) | set(b)):
        if block not in a or block not in b:
            lines.append("block %s read by one reader only" % block)
            continue
        for tag in sorted(set(a[block]) | set(b[block])):
            x, y = a[block].get(tag), b[block].get(tag)
            if x != y:
                lines.append("%s %s: %s against %s" % (block, tag, json.dumps(x), json.dumps(y)))
    return lines


def main():
    if len(sys.argv) != 2:
        print("usage: cif_read.py FILE", file=sys.stderr)
        return 2
    path = sys.argv[1]
    readers = []
    try:
        import gemmi  # noqa: F401
        readers.append(with_gemmi)
    except ImportError:
        pass
    try:
        import CifFile  # noqa: F401
        readers.append(with_pycifrw)
    except ImportError:
        pass
    if not readers:
        print("neither gemmi nor PyCifRW is installed", file=sys.stderr)
        return 77
    # CI installs both readers: one of them missing there is a lost check, not a choice.
    if len(readers) < 2 and os.environ.get("CI") == "true":
        print("CI needs both gemmi and PyCifRW (python3-gemmi, python3-pycifrw)", file=sys.stderr)
        return 77
    results = []
    for reader in readers:
        try:
            results.append(reader(path))
        except Exception as error:  # each reader has its own error types
            print("%s: %s" % (reader.__name__, error), file=sys.stderr)
            return 2
    if len(results) == 2:
        differences = compare(results[0], results[1])
        if differences:
            for line in differences[:10]:
                print(line, file=sys.stderr)
            return 2
    blocks = results[0]
    print('{"blocks": [')
    for b, (name, values) in enumerate(blocks):
        print('{"block": %s, "values": {' % json.dumps(name))
        items = list(values.items())
        for k, (tag, column) in enumerate(items):
            print('%s: %s%s' % (json.dumps(tag.lower()), json.dumps(column), "," if k + 1 < len(items) else ""))
        print('}}%s' % ("," if b + 1 < len(blocks) else ""))
    print(']}')
    return 0


if __name__ == "__main__":
    sys.exit(main())
