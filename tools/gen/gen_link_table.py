#!/usr/bin/env python3
"""Writes the table of every hook slot the program has (app/link_table.h).

A hook table is a struct of std::function slots reached through an accessor
declared in the same header (`TFooLinks& FooLinks();`). Every product header
is scanned; each slot becomes a row that tells whether the program filled it.
The list of slots allowed to stay empty (app/links_allowed_empty.txt: one
`Accessor.Slot owner-folder WaitsFor [direct]` per line) is compiled in, so the
program can say whom an empty slot waits for. WaitsFor names the function or
class that will fill the slot (`Name` or `Class.Method`); the product sources
are searched for its definition, so a slot whose callee has landed but is
still empty is caught by the program's link-table test.

Usage: gen_link_table.py --root DIR --out FILE
"""

import argparse
import pathlib
import re
import sys

FOLDERS = ["platform", "graphics", "text", "sound", "gui", "net", "data", "actors", "player",
           "items", "world", "hud", "login", "battle", "features", "minigames", "panels",
           "tools", "shell"]

TABLE_NAME = re.compile(r"(Links|Hooks|Services|HookSet)$")
ACCESSOR = re.compile(r"\b(\w+)&\s+(\w+)\(\);")
STRUCT = re.compile(r"\b(?:struct|class)\s+(\w+)(?:\s+final)?\s*(?::[^{;]*)?\{")
NAMESPACE = re.compile(r"\bnamespace\s+(\w+)\s*\{")


def strip(text):
    """Blanks out comments and string literals, keeping offsets."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif text[i] == "'" and i > 0 and text[i - 1].isdigit():
            i += 1  # a digit separator
        elif text[i] == '"' or text[i] == "'":
            q = text[i]
            j = i + 1
            while j < n and text[j] != q:
                j += 2 if text[j] == "\\" else 1
            for k in range(i + 1, min(j, n)):
                out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out)


def matching_brace(text, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def namespaces_at(text, pos):
    """The namespace path enclosing pos."""
    path = []
    stack = []
    i = 0
    for m in re.finditer(r"\bnamespace\s+(\w+)\s*\{|[{}]", text[:pos]):
        tok = m.group(0)
        if tok == "}":
            if stack:
                stack.pop()
        elif tok == "{":
            stack.append(None)
        else:
            stack.append(m.group(1))
    path = [s for s in stack if s]
    return path


def slots_of(body):
    """The std::function members of a struct body (nested bodies skipped)."""
    names = []
    i, n = 0, len(body)
    depth = 0
    while i < n:
        c = body[i]
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
        elif depth == 0 and body.startswith("std::array<std::function<", i):
            # An array of slots counts as one slot, filled when every entry is.
            j = i + len("std::array<")
            angle = 1
            while j < n and angle:
                if body[j] == "<":
                    angle += 1
                elif body[j] == ">":
                    angle -= 1
                j += 1
            m = re.match(r"\s*(\w+)\s*(?:;|\{|=)", body[j:])
            if m:
                names.append("[]" + m.group(1))
            i = j
            continue
        elif depth == 0 and body.startswith("std::function<", i):
            j = i + len("std::function<")
            angle = 1
            while j < n and angle:
                if body[j] == "<":
                    angle += 1
                elif body[j] == ">":
                    angle -= 1
                j += 1
            m = re.match(r"\s*(\w+)\s*(?:;|\{|=)", body[j:])
            if m:
                names.append(m.group(1))
            i = j
            continue
        i += 1
    return names


def scan(root):
    tables = []
    for folder in FOLDERS:
        base = root / folder
        if not base.is_dir():
            continue
        for header in sorted(base.rglob("*.h")):
            text = strip(header.read_text(encoding="utf-8", errors="replace"))
            structs = {}
            for m in STRUCT.finditer(text):
                name = m.group(1)
                if not TABLE_NAME.search(name):
                    continue
                open_at = m.end() - 1
                body = text[open_at + 1:matching_brace(text, open_at)]
                slots = slots_of(body)
                if slots:
                    structs[name] = (slots, namespaces_at(text, m.start()))
            for m in ACCESSOR.finditer(text):
                type_name, accessor = m.group(1), m.group(2)
                if type_name in structs:
                    slots, ns = structs[type_name]
                    qualified = "::".join(ns + [accessor])
                    rel = header.relative_to(root).as_posix()
                    owner = "/".join(rel.split("/")[:2]) if rel.startswith("features/") \
                        else rel.split("/")[0]
                    tables.append((owner, rel, qualified, slots))
    return tables


KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "alignof", "decltype",
            "static_assert", "noexcept", "requires", "defined", "operator"}
CALLEE = re.compile(r"^[A-Za-z_]\w*(?:\.[A-Za-z_]\w*)?$")
FUNCTION = re.compile(r"(?<![\w.>])((?:\w+\s*::\s*)*)(~?\w+)\s*\(")
# What may stand between a function's parameter list and its body.
BODY_FOLLOWS = re.compile(r"\s*(?:(?:const|noexcept|override|final|volatile|&&|&)\s*)*"
                          r"(?:->\s*[\w:<>,\s*&]+?\s*)?\{")


def matching_paren(text, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def definitions_in(text):
    """Classes and functions with a body in one stripped source text.

    Returns ({class: offset}, {function: offset}, {(class, function): offset});
    a function inside a class body, or defined as Class::function, is also
    listed under its class.
    """
    classes, functions, members = {}, {}, {}
    bodies = []
    for m in STRUCT.finditer(text):
        classes.setdefault(m.group(1), m.start(1))
        open_at = m.end() - 1
        bodies.append((open_at, matching_brace(text, open_at), m.group(1)))
    for m in FUNCTION.finditer(text):
        name = m.group(2)
        if name in KEYWORDS:
            continue
        close = matching_paren(text, m.end() - 1)
        if not BODY_FOLLOWS.match(text, close + 1):
            continue
        functions.setdefault(name, m.start(2))
        scope = [q.strip() for q in m.group(1).split("::") if q.strip()]
        if scope:
            members.setdefault((scope[-1], name), m.start(2))
        else:
            inside = [b for b in bodies if b[0] < m.start() < b[1]]
            if inside:
                owner = max(inside)[2]  # the innermost class
                members.setdefault((owner, name), m.start(2))
    return classes, functions, members


def find_definitions(root, names):
    """{callee: "file:line"} for each name of `names` the product defines.

    A name is `Class` or `function` (a class, or a function of that name
    anywhere), or `Class.function` (a member function defined with a body).
    Only the product's own folders count: tests, fixtures, benchmarks and
    fuzzers may define stand-ins of anything.
    """
    wanted = set(names)
    found = {}
    for folder in FOLDERS:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in (".h", ".cpp") or not wanted - set(found):
                continue
            raw = path.read_text(encoding="utf-8", errors="replace")
            text = strip(raw)
            classes, functions, members = definitions_in(text)
            for name in wanted - set(found):
                cls, _, member = name.rpartition(".")
                at = members.get((cls, member)) if cls else classes.get(name, functions.get(name))
                if at is not None:
                    line = text.count("\n", 0, at) + 1
                    found[name] = f"{path.relative_to(root).as_posix()}:{line}"
    return found


def owner_folders(root):
    """The product folders, from the floors the layer check holds."""
    import runpy
    floors = runpy.run_path(str(root / "scripts" / "check-layers.py"))["FLOORS"]
    return {folder for floor in floors for folder in floor} - {"app"}


def read_allowed(path, owners):
    """{Accessor.Slot: (owner folder, callee or None)} of the allowed-empty list."""
    allowed = {}
    if not path.exists():
        return allowed
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        # A last word "direct" marks a slot whose owner lies at or below the
        # declaring folder: it becomes a direct call when the owner lands.
        rest = parts[2:-1] if parts[-1] == "direct" and len(parts) > 2 else parts[2:]
        if len(parts) < 2 or len(rest) > 1 or (rest and not CALLEE.match(rest[0])):
            sys.exit(f"{path}:{number}: expected 'Accessor.Slot owner-folder WaitsFor [direct]'")
        if parts[1] not in owners and parts[1].rpartition("/")[0] not in owners:
            sys.exit(f"{path}:{number}: '{parts[1]}' is not a product folder")
        # An entry without a callee is kept so the program's test can name it.
        allowed[parts[0]] = (parts[1], rest[0] if rest else None)
    return allowed


def c_string(value):
    return f'"{value}"' if value is not None else "nullptr"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    root = pathlib.Path(args.root)
    tables = scan(root)
    allowed = read_allowed(root / "app" / "links_allowed_empty.txt", owner_folders(root))
    defined = find_definitions(root, {callee for _, callee in allowed.values() if callee})

    known = set()
    lines = ["// Generated by tools/gen/gen_link_table.py; do not edit.",
             '#include "app/link_table.h"', ""]
    for header in sorted({t[1] for t in tables}):
        lines.append(f'#include "{header}"')
    lines += ["", "const std::vector<LinkSlot>& AllLinkSlots() {",
              "  static const std::vector<LinkSlot> slots = {"]
    for owner, _, accessor, slots in tables:
        for slot in slots:
            if slot.startswith("[]"):
                slot = slot[2:]
                key = f"{accessor}.{slot}[]"
                filled = (f"[] {{ for (const auto& f : {accessor}().{slot}) if (!f) return false; "
                          "return true; }")
            else:
                key = f"{accessor}.{slot}"
                filled = f"[] {{ return static_cast<bool>({accessor}().{slot}); }}"
            known.add(key)
            folder, callee = allowed.get(key, (None, None))
            lines.append(f'      {{"{owner}", "{key}", {c_string(folder)}, {c_string(callee)},'
                         f' {c_string(defined.get(callee))}, {filled}}},')
    lines += ["  };", "  return slots;", "}", "",
              "const std::vector<std::string>& StaleAllowedEmpty() {",
              "  static const std::vector<std::string> stale = {"]
    for key in sorted(set(allowed) - known):
        lines.append(f'      "{key}",')
    lines += ["  };", "  return stale;", "}", ""]
    out = pathlib.Path(args.out)
    text = "\n".join(lines)
    if not out.exists() or out.read_text() != text:
        out.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
