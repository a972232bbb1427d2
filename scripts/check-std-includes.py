#!/usr/bin/env python3
"""Fails when a file uses a standard facility that its own includes do not bring.

Every source compiles with the common standard headers precompiled and
included first (cmake/ClientHelpers.cmake, CLIENT_STD_PCH), so a file that
forgets `#include <vector>` still compiles. This check keeps the includes
honest without the precompiled header: a file that names std::vector, or an
unqualified int32_t or size_t, must include a header that declares it, itself
or through the project headers it includes, or through the standard headers
those pull in (read off the compiler's own include tree once per run).

Only the facilities of the precompiled headers are checked: anything else
fails to compile without its header anyway.

Usage: check-std-includes.py [--root DIR] [--fix] [FILE...]
  --fix adds the missing includes to each file's block of standard includes.
"""

import argparse
import concurrent.futures
import os
import pathlib
import re
import subprocess
import sys

# Each precompiled header with the names it declares that sources use. A name
# that several headers declare is listed under each (size_t, std::pair ...).
DECLARES = {
    "algorithm": "all_of any_of none_of for_each find find_if find_if_not count count_if mismatch "
    "equal search copy copy_if copy_n copy_backward move_backward fill fill_n transform generate "
    "remove remove_if remove_copy replace replace_if reverse rotate unique shuffle sort "
    "stable_sort partial_sort nth_element lower_bound upper_bound binary_search equal_range "
    "merge includes set_difference set_intersection set_union min max minmax min_element "
    "max_element minmax_element clamp lexicographical_compare next_permutation is_sorted "
    "partition stable_partition is_permutation search_n adjacent_find sample ranges "
    "find_end find_first_of swap_ranges iter_swap make_heap push_heap pop_heap sort_heap",
    "array": "array to_array",
    "chrono": "chrono",
    "cmath": "abs fabs sqrt pow sin cos tan atan atan2 asin acos exp log log2 log10 floor ceil round "
    "lround llround trunc fmod hypot isnan isinf isfinite copysign signbit nearbyint lrint "
    "fmin fmax",
    "cstddef": "size_t ptrdiff_t nullptr_t byte max_align_t",
    "cstdint": "int8_t int16_t int32_t int64_t uint8_t uint16_t uint32_t uint64_t intptr_t "
    "uintptr_t intmax_t uintmax_t",
    "cstdio": "size_t FILE fopen fclose fread fwrite fprintf printf snprintf sprintf fputs puts "
    "fflush fgets fseek ftell remove rename perror vsnprintf",
    "cstdlib": "size_t abs labs exit getenv strtol strtoul strtoll strtoull strtod atoi atol malloc "
    "free calloc realloc abort system qsort rand srand div",
    "cstring": "size_t memcpy memmove memset memcmp memchr strlen strcmp strncmp strchr strrchr "
    "strstr strcpy strncpy strerror strcat",
    "exception": "exception exception_ptr current_exception rethrow_exception terminate "
    "make_exception_ptr uncaught_exceptions",
    "filesystem": "filesystem",
    "functional": "function bind invoke ref cref mem_fn not_fn reference_wrapper bad_function_call "
    "plus minus multiplies less greater less_equal greater_equal equal_to not_equal_to "
    "logical_and logical_or identity",
    "initializer_list": "initializer_list",
    "iterator": "iterator_traits back_inserter front_inserter inserter istreambuf_iterator "
    "ostreambuf_iterator reverse_iterator make_reverse_iterator next prev advance distance "
    "back_insert_iterator move_iterator make_move_iterator istream_iterator ostream_iterator "
    "random_access_iterator_tag bidirectional_iterator_tag forward_iterator_tag "
    "input_iterator_tag output_iterator_tag ssize",
    "limits": "numeric_limits",
    "map": "map multimap",
    "memory": "unique_ptr shared_ptr weak_ptr make_unique make_shared allocator addressof "
    "default_delete enable_shared_from_this static_pointer_cast dynamic_pointer_cast "
    "uninitialized_copy uninitialized_fill destroy_at construct_at",
    "optional": "optional nullopt make_optional bad_optional_access nullopt_t",
    "set": "set multiset",
    "span": "span dynamic_extent",
    "stdexcept": "runtime_error logic_error out_of_range invalid_argument range_error "
    "overflow_error underflow_error length_error domain_error",
    "string": "string basic_string to_string stoi stol stoul stoll stoull stod stof getline "
    "u16string u32string wstring char_traits",
    "string_view": "string_view basic_string_view",
    "tuple": "tuple make_tuple tie get tuple_size tuple_element forward_as_tuple apply",
    "utility": "pair make_pair move forward swap exchange declval as_const index_sequence "
    "make_index_sequence integer_sequence in_place in_place_t piecewise_construct cmp_less "
    "to_underlying",
    "vector": "vector",
}
# Standard names whose own headers hold them as well as those above.
ALSO_DECLARED = {
    "get": ["array", "utility", "variant"],
    "swap": ["algorithm", "array", "map", "set", "string", "vector", "memory", "optional",
             "functional", "tuple", "deque", "list", "unordered_map", "unordered_set",
             "string_view", "span", "variant", "any"],
    "size_t": ["ctime", "cwchar", "cuchar", "new", "stddef.h", "stdio.h", "stdlib.h",
               "string.h", "time.h", "wchar.h", "sys/types.h", "unistd.h"],
    "ptrdiff_t": ["stddef.h"],
    "abs": ["stdlib.h", "math.h"],
    "remove": ["stdio.h"],
    "begin": [],
    "ssize": ["array", "string", "string_view", "vector", "map", "set", "span", "deque", "list",
              "unordered_map", "unordered_set"],
    "next": [],
    "prev": [],
    "advance": [],
    "distance": [],
    "move": ["algorithm"],
    "identity": ["ranges"],
    "less": ["map", "set", "string", "memory", "string_view", "queue"],
    "greater": ["queue"],
    "equal_to": ["unordered_map", "unordered_set"],
    "char_traits": ["string_view", "iosfwd", "ios", "istream", "ostream", "iostream",
                    "sstream", "fstream"],
    "getline": ["istream", "iostream", "sstream", "fstream"],
    "allocator": ["string", "vector", "map", "set", "deque", "list", "unordered_map",
                  "unordered_set", "functional"],
    "reverse_iterator": ["array", "string", "string_view", "vector", "map", "set", "deque",
                         "list", "span"],
    "initializer_list": ["array", "string", "vector", "map", "set", "utility", "algorithm",
                         "deque", "list", "unordered_map", "unordered_set", "optional",
                         "random", "valarray"],
    "uninitialized_copy": [],
    "byte": [],
    "ranges": ["ranges", "iterator", "memory", "numeric"],
}
# The header named for a name several declare.
PREFERRED = {"move": "utility", "swap": "utility", "size_t": "cstddef", "ptrdiff_t": "cstddef",
             "pair": "utility", "get": "tuple", "abs": "cstdlib", "remove": "cstdio",
             "initializer_list": "initializer_list", "less": "functional",
             "greater": "functional", "equal_to": "functional", "allocator": "memory",
             "reverse_iterator": "iterator", "ssize": "iterator", "char_traits": "string",
             "getline": "string", "ranges": "algorithm"}
# The C headers a C++ header stands for.
C_HEADER = {
    "cstddef": "stddef.h", "cstdint": "stdint.h", "cstdio": "stdio.h", "cstdlib": "stdlib.h",
    "cstring": "string.h", "cmath": "math.h",
}
# Unqualified names (the C headers' own) that are checked without std::.
UNQUALIFIED = {"int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t", "uint32_t",
               "uint64_t", "intptr_t", "uintptr_t", "size_t", "ptrdiff_t"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
COMMENT_OR_TEXT = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
STD_NAME = re.compile(r"\bstd::([A-Za-z_][A-Za-z0-9_]*)")
WORD = re.compile(r"(?<![A-Za-z0-9_:.>])(" + "|".join(sorted(UNQUALIFIED)) + r")\b")
SKIP_DIRS = ("build", ".git", ".fault-check")


def headers_for(name, qualified):
    found = [h for h, names in DECLARES.items() if name in names.split()]
    found += ALSO_DECLARED.get(name, [])
    if not qualified:
        found += [C_HEADER[h] for h in list(found) if h in C_HEADER]
    return set(found)


def std_closure(headers):
    """For each standard header, the public headers it brings (by the compiler's tree)."""
    def tree(h):
        try:
            return subprocess.run(["g++", "-std=c++20", "-H", "-fsyntax-only", "-x", "c++", "-"],
                                  input=f"#include <{h}>\n", capture_output=True, text=True,
                                  timeout=60).stderr
        except (OSError, subprocess.TimeoutExpired):
            return ""

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        trees = dict(zip(sorted(headers), pool.map(tree, sorted(headers))))
    closure = {}
    for h, err in trees.items():
        brought = {h}
        for line in err.splitlines():
            m = re.match(r"^\.+ (\S+)$", line)
            if not m:
                continue
            path = m.group(1)
            cxx = re.search(r"/include/c\+\+/[0-9]+/(.+)$", path)
            if cxx:
                if not cxx.group(1).startswith(("bits/", "ext/", "debug/", "pstl/", "tr1/",
                                                "x86_64")):
                    brought.add(cxx.group(1))
                continue
            c = re.search(r"/usr/include/(?:x86_64-linux-gnu/)?(.+)$", path)
            if c and not c.group(1).startswith(("bits/", "gnu/", "asm", "linux/")):
                brought.add(c.group(1))
        closure[h] = brought
    return closure


def add_includes(path, headers):
    """Adds the headers to the file's first block of standard includes."""
    lines = path.read_text(encoding="utf-8").split("\n")
    angle = [i for i, l in enumerate(lines) if re.match(r"^#include <", l)]
    new = [f"#include <{h}>" for h in headers]
    if angle:
        first = angle[0]
        last = first
        while last + 1 < len(lines) and re.match(r"^#include <", lines[last + 1]):
            last += 1
        block = sorted(set(lines[first:last + 1] + new))
        lines[first:last + 1] = block
    else:
        anchor = next((i for i, l in enumerate(lines) if l.startswith(("#pragma once", "#include"))),
                      -1)
        lines[anchor + 1:anchor + 1] = [""] + new + ([""] if lines[anchor + 1:anchor + 2] != [""]
                                                     else [])
    path.write_text("\n".join(lines), encoding="utf-8")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent)
    ap.add_argument("--fix", action="store_true", help="add the missing includes")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    root = pathlib.Path(args.root).resolve()

    sources = {}
    for dirpath, dirnames, filenames in os.walk(root):
        rel = pathlib.Path(dirpath).relative_to(root)
        if rel.parts and (rel.parts[0].startswith(SKIP_DIRS) or rel.parts[0] == "sample-install"):
            dirnames[:] = []
            continue
        for f in filenames:
            if f.endswith((".h", ".cpp")):
                p = (rel / f).as_posix()
                sources[p] = (root / p).read_text(encoding="utf-8", errors="replace")

    includes = {}
    for p, text in sources.items():
        std, own = set(), []
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                std.add(name)
            elif name in sources:
                own.append(name)
            elif (pathlib.PurePosixPath(p).parent / name).as_posix() in sources:
                own.append((pathlib.PurePosixPath(p).parent / name).as_posix())
        includes[p] = (std, own)

    reach = {}

    def reached(p, stack=()):
        if p in reach:
            return reach[p]
        if p in stack:
            return set()
        std, own = includes[p]
        got = set(std)
        for q in own:
            got |= reached(q, stack + (p,))
        reach[p] = got
        return got

    all_std = set()
    for p in sources:
        all_std |= includes[p][0]
    closure = std_closure(all_std)

    wanted = args.files or sorted(sources)
    failures = 0
    for p in wanted:
        p = pathlib.Path(p).resolve().relative_to(root).as_posix() if os.path.isabs(p) else p
        if p not in sources:
            continue
        have = set()
        for h in reached(p):
            have |= closure.get(h, {h})
        code = COMMENT_OR_TEXT.sub(" ", sources[p])
        used = {(n, True) for n in STD_NAME.findall(code)}
        used |= {(n, False) for n in WORD.findall(code)}
        missing = {}
        for name, qualified in sorted(used):
            need = headers_for(name, qualified)
            if not need or need & have:
                continue
            primary = PREFERRED.get(name) or (sorted(h for h in need if h in DECLARES) or
                                              sorted(need))[0]
            missing.setdefault(primary, []).append(("std::" if qualified else "") + name)
        for header, names in sorted(missing.items()):
            failures += 1
            print(f"{p}: uses {', '.join(sorted(set(names)))} without including <{header}>")
        if args.fix and missing:
            add_includes(root / p, sorted(missing))
    if failures:
        print(f"{failures} missing standard include(s): every file includes what it uses "
              "(the precompiled header hides them)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
