#!/usr/bin/env python3
"""Checks that every #include between the folder libraries goes down a floor.

The folders form floors (lowest first). A folder may include its own headers
and those of folders on lower floors. On a floor with several folders, the
order listed is the declared direction: a folder may include the folders
listed before it on its floor, never those after it. Product code never
includes the test support; of the file writers (fixtures/), which may include
no folder above data/, only app/ includes anything.

Tests obey the floors of what they test: tests/<folder>/ may include that
folder and those below it, the file writers and the test support, whose
headers count as part of the test that includes them (tests/app/ and
tests/e2e/ test the whole program and may include anything).

Each library's link dependencies (the folders named after DEPS in its
CMakeLists.txt) must be exactly the folders it includes.

  scripts/check-layers.py           check; exit 1 on a climbing include or a
                                    DEPS list that differs from the includes
Inside a folder listed in ROOMS, the subfolders ("rooms"; "." stands for the
files at the folder's top) form inner floors the same way: a file may include
its own room and the rooms listed before it, never those after.

  scripts/check-layers.py           check; exit 1 on a climbing include or a
                                    DEPS list that differs from the includes
  scripts/check-layers.py --graph   print the folder graph (edge: include count)
  scripts/check-layers.py --graph FOLDER
                                    print the graph of FOLDER's rooms

A hook slot exists only where its owner (the code it calls) lies above the
folder that declares it. Every slot that the program fills is listed with its
owner in app/links_owners.txt; every slot left empty is listed with the owner
it waits for and the function or class there that will fill it in
app/links_allowed_empty.txt, marked "direct" when that owner lies at or below
the declaring folder (the slot is replaced by a direct call when the owner
lands). Inside a folder with inner floors, an owner is named
folder/room and must lie in a room above the declaring header's. A filled
slot marked "direct" in app/links_owners.txt is a known debt: a call at or
below its folder still to be turned into a direct call.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Lowest first. Within a floor, a folder may reach only those listed before it.
FLOORS = [
    ["platform"],
    ["graphics", "text", "sound"],
    ["gui"],
    ["net"],
    ["data"],
    ["actors", "player", "items", "world", "hud", "login", "battle",
     "features/skills", "features/social", "features/events", "features/travel",
     "features/trade", "features/mall", "features/crafting", "features/pets",
     "features/guild", "features/city", "features/housing",
     "minigames", "panels", "tools"],
    ["shell"],
    ["app"],
]

# Inner floors of the biggest folders, lowest room first.
ROOMS = {
    "battle": ["rules", "fighters", "presentation", "field", "ui", "flow"],
    "shell": [".", "start", "loading", "world", "net", "input", "dev", "frame"],
}

RANK = {}
for floor_index, floor in enumerate(FLOORS):
    for order, folder in enumerate(floor):
        RANK[folder] = (floor_index, order)
WRITERS = "fixtures"

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(path):
    """The library folder a source path or include path belongs to."""
    parts = path.replace("\\", "/").split("/")
    if len(parts) >= 2 and parts[0] == "features":
        name = "features/" + parts[1]
        return name if name in RANK else None
    if parts[0] == "tests" and len(parts) >= 2 and parts[1] == "support":
        return "tests/support"
    if parts[0] == WRITERS:
        return WRITERS
    return parts[0] if parts[0] in RANK else None


def scan():
    """Yields (source folder, target folder, file, included path)."""
    for folder in list(RANK) + [WRITERS]:
        base = os.path.join(ROOT, folder)
        if not os.path.isdir(base):
            continue
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, ROOT)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = folder_of(m.group(1))
                        if target and target != folder:
                            yield folder, target, rel, m.group(1)


TEST_FOLDERS = {"events": "features/events", "guild": "features/guild", "pets": "features/pets",
                "social": "features/social", "trade": "features/trade",
                "city": "features/city"}
WHOLE_PROGRAM_TESTS = {"app", "e2e", "support"}


def header_includes(rel, seen):
    """Folders reached by a test support header, through the support headers it includes."""
    out = []
    path = os.path.join(ROOT, rel)
    if rel in seen or not os.path.exists(path):
        return out
    seen.add(rel)
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = INCLUDE.match(line)
            if not m:
                continue
            inc = m.group(1)
            if inc.startswith("tests/support/"):
                out += [(t, via + [inc]) for t, via in header_includes(inc, seen)]
            else:
                target = folder_of(inc)
                if target:
                    out.append((target, [inc]))
    return out


def scan_tests():
    """Yields (tested folder, target folder, file, include chain) for the tests."""
    base = os.path.join(ROOT, "tests")
    for name in sorted(os.listdir(base)):
        if name in WHOLE_PROGRAM_TESTS or not os.path.isdir(os.path.join(base, name)):
            continue
        tested = TEST_FOLDERS.get(name, name)
        if tested not in RANK:
            continue
        for dirpath, _, files in os.walk(os.path.join(base, name)):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, file), ROOT)
                with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        inc = m.group(1)
                        if inc.startswith("tests/support/"):
                            for target, via in header_includes(inc, set()):
                                yield tested, target, rel, [inc] + via
                        else:
                            target = folder_of(inc)
                            if target:
                                yield tested, target, rel, [inc]


def test_may_include(tested, target):
    if target in (WRITERS, "tests/support", tested):
        return True
    return target in RANK and allowed(tested, target)


def allowed(source, target):
    if target == "tests/support":
        return False
    if target == WRITERS:
        return source == "app"
    if source == WRITERS:
        return RANK[target] <= RANK["data"]
    (sf, so), (tf, to) = RANK[source], RANK[target]
    return tf < sf or (tf == sf and to < so)


DEPS = re.compile(r"client_add_library\(\s*[\w/]+((?:\s+[^)]*)?)\)", re.S)


def declared_deps(folder):
    """The folders named after DEPS in the folder's CMakeLists.txt (None: no file)."""
    path = os.path.join(ROOT, folder, "CMakeLists.txt")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    m = DEPS.search(text)
    if not m:
        return None
    words = m.group(1).split()
    deps = set()
    if "DEPS" in words:
        for word in words[words.index("DEPS") + 1:]:
            name = word if word in RANK else ("features/" + word if "features/" + word in RANK
                                              else None)
            if name:
                deps.add(name)
    return deps


def room_of(folder, path):
    """The room of a path inside folder ("." for the folder's top-level files)."""
    parts = path.replace("\\", "/").split("/")[len(folder.split("/")):]
    return parts[0] if len(parts) > 1 else "."


def scan_rooms(folder):
    """Yields (source room, target room, file, included path) inside one folder."""
    base = os.path.join(ROOT, folder)
    for dirpath, _, files in os.walk(base):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), ROOT)
            with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m and m.group(1).startswith(folder + "/"):
                        source, target = room_of(folder, rel), room_of(folder, m.group(1))
                        if source != target:
                            yield source, target, rel, m.group(1)


def check_rooms(folder, bad):
    order = ROOMS[folder]
    if not order:
        return
    rank = {room: i for i, room in enumerate(order)}
    for source, target, rel, inc in scan_rooms(folder):
        for room in (source, target):
            if room not in rank:
                bad.append(f"{rel}: room {folder}/{room} is not in the inner floors of {folder}")
        if source in rank and target in rank and rank[target] > rank[source]:
            bad.append(f"{rel}: includes {inc} ({folder}/{source} -> {folder}/{target} climbs)")


def print_rooms(folder):
    edges = {}
    for source, target, _, _ in scan_rooms(folder):
        edges[(source, target)] = edges.get((source, target), 0) + 1
    rank = {room: i for i, room in enumerate(ROOMS.get(folder, []))}
    for (source, target), count in sorted(edges.items()):
        climbs = source in rank and target in rank and rank[target] > rank[source]
        both = " (both ways)" if (target, source) in edges else ""
        print(f"{source:14} -> {target} ({count}{' CLIMBS' if climbs else ''}){both}")


def place_of(owner):
    """(floor rank, room rank) of an owner: a folder, or folder/room of a folder in ROOMS."""
    if owner in RANK:
        return RANK[owner], None
    folder, _, room = owner.rpartition("/")
    if folder in ROOMS and room in ROOMS[folder]:
        return RANK[folder], ROOMS[folder].index(room)
    return None


def lies_above(owner, folder, header):
    """Whether the owner lies above the folder whose header declares the slot."""
    (owner_rank, owner_room) = place_of(owner)
    if owner_rank != RANK[folder]:
        return owner_rank > RANK[folder]
    rooms = ROOMS.get(folder)
    if owner_room is None or not rooms:
        return False
    return owner_room > rooms.index(room_of(folder, header))


def read_slot_list(rel, bad):
    """{Accessor.Slot: (owner, marks)} of one of app/'s slot lists."""
    entries = {}
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) < 2 or place_of(words[1]) is None:
                bad.append(f"{rel}:{number}: expected 'Accessor.Slot owner-folder' (or"
                           " folder/room for a folder with inner floors)")
                continue
            if words[0] in entries:
                bad.append(f"{rel}:{number}: {words[0]} is listed twice")
            entries[words[0]] = (words[1], words[2:])
    return entries


def check_slots(bad):
    """Each slot's owner lies above its declaring folder, or the slot waits marked direct."""
    import runpy
    gen = runpy.run_path(os.path.join(ROOT, "tools", "gen", "gen_link_table.py"))
    import pathlib
    slots = {}
    for folder, header, accessor, names in gen["scan"](pathlib.Path(ROOT)):
        for name in names:
            key = f"{accessor}.{name[2:]}[]" if name.startswith("[]") else f"{accessor}.{name}"
            slots[key] = (folder, header)
    waiting = read_slot_list("app/links_allowed_empty.txt", bad)
    owners = read_slot_list("app/links_owners.txt", bad)
    for key, (owner, words) in waiting.items():
        if key not in slots:
            continue  # the program's own test names stale entries
        # The words after the owner: the awaited callee, then the mark.
        marks = ["direct"] if words[-1:] == ["direct"] else []
        folder, header = slots[key]
        below = not lies_above(owner, folder, header)
        if below and marks != ["direct"]:
            bad.append(f"app/links_allowed_empty.txt: {key} waits for {owner}, at or below"
                       f" {folder}: mark it direct (it becomes a direct call when {owner} has it)")
        if not below and marks:
            bad.append(f"app/links_allowed_empty.txt: {key} is marked direct, but {owner} lies"
                       f" above {folder}")
    for key, (folder, header) in sorted(slots.items()):
        if key in waiting:
            if key in owners:
                bad.append(f"app/links_owners.txt: {key} is listed as filled and as empty")
            continue
        if key not in owners:
            bad.append(f"app/links_owners.txt: the filled slot {key} ({folder}) names no owner")
            continue
        owner, marks = owners[key]
        if not lies_above(owner, folder, header) and marks != ["direct"]:
            bad.append(f"app/links_owners.txt: {key} calls {owner}, at or below {header}:"
                       " call it directly and delete the slot")
    for key in sorted(set(owners) - set(slots)):
        bad.append(f"app/links_owners.txt: {key} names no slot")


def main():
    edges = {}
    bad = []
    if "--graph" in sys.argv and sys.argv.index("--graph") + 1 < len(sys.argv):
        print_rooms(sys.argv[sys.argv.index("--graph") + 1])
        return 0
    for source, target, rel, inc in scan():
        edges[(source, target)] = edges.get((source, target), 0) + 1
        if not allowed(source, target):
            bad.append(f"{rel}: includes {inc} ({source} -> {target})")
    if "--graph" in sys.argv:
        for source in RANK:
            targets = sorted((t for s, t in edges if s == source),
                             key=lambda t: RANK.get(t, (99, 0)))
            if not targets and not os.path.isdir(os.path.join(ROOT, source)):
                continue
            marks = []
            for t in targets:
                flag = "" if allowed(source, t) else " CLIMBS"
                marks.append(f"{t} ({edges[(source, t)]}{flag})")
            print(f"{source:18} -> " + (", ".join(marks) if marks else "-"))
        return 0
    for tested, target, rel, chain in scan_tests():
        if not test_may_include(tested, target):
            bad.append(f"{rel}: includes {' -> '.join(chain)} (a test of {tested} -> {target})")
    for folder in ROOMS:
        check_rooms(folder, bad)
    if "--no-slots" not in sys.argv:
        check_slots(bad)
    if "--no-deps" not in sys.argv:
        for folder in RANK:
            if folder == "app":
                continue
            declared = declared_deps(folder)
            if declared is None:
                continue
            included = {t for s, t in edges if s == folder and t in RANK}
            for missing in sorted(included - declared):
                bad.append(f"{folder}/CMakeLists.txt: includes {missing} but does not name it in DEPS")
            for extra in sorted(declared - included):
                bad.append(f"{folder}/CMakeLists.txt: DEPS names {extra}, which it does not include")
    for line in bad:
        print(line)
    if bad:
        print(f"{len(bad)} problems: includes that climb a floor or a folder's inner floors, DEPS"
              " lists that differ from the includes, or hook slots whose owner does not lie"
              " above them", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
