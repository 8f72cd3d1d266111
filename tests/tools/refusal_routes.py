#!/usr/bin/env python3
"""Finds the refusals said without the refusal routine.

Every refusal a keyword says goes through IO_MODULE::REFUSE (or REFUSE_FRAMED), which says it
and fails the step; a remark goes through IO_MODULE::REMARK, which never fails one. This scan
reads the product's sources (src/ and zanf/ under the root given) and prints one line for each
call of a plain output routine (IO_MODULE::WRITE_INFO and WRITE_INFO_FRAMED, the console's
write_line, std::cout, and the file-local wrappers around them) whose text holds the words of a
refusal, and for each message of the library's error flags said that way (the library says
nothing itself: the application says its messages). A remark in those words is said through
IO_MODULE::REMARK, so that each one is chosen as a remark where it is written. It exits 1 when it printed any
line, 0 otherwise.

Usage: refusal_routes.py <source root>
"""
import os
import re
import sys

# The words of a refusal (a step that cannot do its work says one of them).
REFUSAL_WORDS = re.compile(
    r"!!|mandatory|has to be|not available|unknown|wrong|not read|incomplete|not recorded|nothing is computed",
    re.IGNORECASE)

# The plain output routines: what they say changes no step's result.
PLAIN = ["IO_MODULE::WRITE_INFO_FRAMED", "IO_MODULE::WRITE_INFO", "base::console::write_line", "std::cout"]

# Output in those words said by a plain routine on purpose, with why: (file, a piece of its text,
# why). Everything else a plain routine says in them is reported.
NOT_A_STEP = [
    ("src/IO_console.cpp", "cannot be written (",
     "a file kept open for the whole run (a journal, the output CIF, the debug file) that fails is said"
     " on the console alone, the log being one of them; the step is marked not done and the run failed"
     " beside the line"),
    ("src/macros/macros.cpp", "Problem opening mirvante.log",
     "the log cannot be opened: the program stops on failure, before any step (no log to copy to)"),
    ("src/macros/macros.cpp", "Program will be stopped",
     "the stop on failure of the log that cannot be opened"),
    ("src/read_CELL/sadabs.cpp", "unknown",
     "a listed value the absorption-correction listing does not give (a twin fraction), in a listing that is read"),
]


def strip_comments(text):
    """The text with its // and /* */ comments blanked, string and character literals kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def literals(text):
    return [m.group(1) for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', text)]


def call_arguments(text, open_at):
    """The text between the parenthesis at open_at and the one that closes it."""
    depth = 0
    i = open_at
    while i < len(text):
        c = text[i]
        if c == '"':
            j = i + 1
            while j < len(text) and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return text[open_at + 1:i]
        i += 1
    return text[open_at + 1:]


def block_after(text, at):
    """The body of the function or lambda whose braces open at or after at."""
    start = text.find("{", at)
    if start < 0:
        return ""
    depth = 0
    for i in range(start, min(len(text), start + 2000)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[start:i + 1]
    return ""


WRAPPER = re.compile(
    r"(?:^|\n)[ \t]*(?:static |inline )?(?:void|bool) ([a-z_][a-z_0-9]*)\((?:const )?std::string(?:_view)?&? [a-z_]+(?:, [^)]*)?\)"
    r"|(?:const )?auto ([a-z_][a-z_0-9]*) = \[[^\]]*\]\((?:const )?std::string(?:_view)?&? [a-z_]+(?:, [^)]*)?\)")


def local_wrappers(text):
    """The file's own routines of one text that say it with a plain output routine, or with
    another such routine of the file."""
    bodies = {}
    for m in WRAPPER.finditer(text):
        bodies[m.group(1) or m.group(2)] = block_after(text, m.end())
    names = set()
    while True:
        known = PLAIN + sorted(names)
        more = {name for name, body in bodies.items() if name not in names and not re.search(r"REFUSE|REMARK|\brefuse_|\bremark_", body) and any(re.search(re.escape(k) + r"\s*\(", body) for k in known)}
        if not more:
            return names
        names |= more


TEXT_CONSTANT = re.compile(
    r"(?:constexpr|const)\s+(?:std::string_view|std::string|char\s*\*\s*const|char\s+const\s*\*|const\s+char\s*\*)\s+"
    r'([A-Za-z_]\w*)\s*(?:\[\])?\s*=\s*((?:\s*"(?:[^"\\\n]|\\.)*")+)\s*;')


def refusal_constants(text):
    """The file's named texts in the words of a refusal."""
    return {m.group(1) for m in TEXT_CONSTANT.finditer(text) if REFUSAL_WORDS.search(" ".join(literals(m.group(2))))}


def listed(table, rel, text):
    return any(rel == f and piece in text for f, piece, _ in table)


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return strip_comments(f.read())


def unit_wrappers(folder, files):
    """The wrappers a unit's part files share: defined in one of its files and declared in one
    of its headers."""
    texts = {name: read_text(os.path.join(folder, name)) for name in files if name.endswith((".cpp", ".h"))}
    declared = " ".join(t for name, t in texts.items() if name.endswith(".h"))
    shared = set()
    for name, t in texts.items():
        if name.endswith(".cpp"):
            shared |= {w for w in local_wrappers(t) if re.search(r"void " + w + r"\([^)]*\);", declared)}
    return shared


def scan_file(path, rel, findings, shared=()):
    text = read_text(path)
    names = PLAIN + sorted(local_wrappers(text) | set(shared))
    constants = refusal_constants(text)
    for name in names:
        qualified = "::" in name
        pattern = re.escape(name) + r"\s*(\(|<<)" if qualified else r"(?<![\w:.>])" + re.escape(name) + r"\s*\("
        for m in re.finditer(pattern, text):
            line = text.count("\n", 0, m.start()) + 1
            if name == "std::cout":
                end = text.find(";", m.end())
                args = text[m.end():end]
            else:
                args = call_arguments(text, m.end() - 1)
            # A definition of the wrapper itself says nothing.
            if not qualified and re.match(r"\s*\{", text[m.end() - 1 + len(args) + 2:]):
                continue
            said = [s for s in literals(args) if REFUSAL_WORDS.search(s)]
            said += [c for c in constants if re.search(r"\b" + c + r"\b", args)]
            if said and not listed(NOT_A_STEP, rel, " ".join(literals(args))):
                findings.append(f"{rel}:{line}: refusal said by {name}, not by IO_MODULE::REFUSE: \"{'...'.join(literals(args))}\"")
            elif re.search(r"Err_\w*Mess|\w+_Error(?:_State)?\.Message", args) and rel.startswith("src/"):
                findings.append(f"{rel}:{line}: a library error message said by {name}, not by IO_MODULE::REFUSE")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    findings = []
    for layer in ("src", "zanf"):
        for folder, _, files in os.walk(os.path.join(root, layer)):
            shared = unit_wrappers(folder, files)
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                scan_file(path, rel, findings, shared)
    for f in findings:
        print(f)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
