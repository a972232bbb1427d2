#!/usr/bin/env python3
"""Puts small faults into C++ sources, one at a time, and checks the tests catch them.

For people, not for CI: run it on the files you changed to find code no test
really checks. Each fault (a flipped or shifted comparison, an integer constant
moved by one, && and || swapped, a negated condition, a dropped call statement)
is built in an existing build folder; only the test binaries that link the
file are rebuilt and run. A fault survives when every test still passes.

The file is restored after each fault, on Ctrl+C and SIGTERM, and, after a
kill -9, at the start of the next run from .fault-check/backup.
"""

import argparse
import bisect
import ctypes
import fcntl
import json
import os
import random
import re
import signal
import subprocess
import sys
import time
from dataclasses import dataclass

# ---------------------------------------------------------------------------
# The mutation engine: a light C++ lexer and the fault kinds.

_PUNCTS = sorted(
    """<=> <<= >>= ->* ... :: -> ++ -- << >> <= >= == != && || += -= *= /= %= &= |= ^= ##
    { } [ ] ( ) ; : , . ? ~ ! + - * / % ^ & | = < > #""".split(),
    key=len,
    reverse=True,
)
_NUMBER_TAIL = re.compile(r"(?:[0-9A-Za-z_.]|'(?=[0-9A-Za-z])|(?<=[eEpP])[+-])*")
_IDENT = re.compile(r"[A-Za-z_][A-Za-z_0-9]*")
_STRING_PREFIX = {"R", "u8", "u", "U", "L", "u8R", "uR", "UR", "LR"}


@dataclass
class Token:
    kind: str  # ident, number, string, punct
    start: int
    end: int
    text: str


def tokenize(src):
    """Code tokens of a C++ source; comments and preprocessor lines are left out."""
    tokens = []
    i, n = 0, len(src)
    line_start = True  # only blanks so far on this line
    while i < n:
        c = src[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "\\" and src.startswith("\n", i + 1):
            i += 2
            continue
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and src[i] != "\n":
                if src[i] == "\\" and src.startswith("\n", i + 1):
                    i += 1
                i += 1
            continue
        line_start = False
        if src.startswith("//", i):
            end = src.find("\n", i)
            i = n if end < 0 else end
            continue
        if src.startswith("/*", i):
            end = src.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        if c == '"' or c == "'":
            end = _skip_quoted(src, i)
            tokens.append(Token("string", i, end, src[i:end]))
            i = end
            continue
        if c.isdigit() or (c == "." and i + 1 < n and src[i + 1].isdigit()):
            m = _NUMBER_TAIL.match(src, i + 1)
            end = m.end()
            tokens.append(Token("number", i, end, src[i:end]))
            i = end
            continue
        m = _IDENT.match(src, i)
        if m:
            end = m.end()
            word = m.group()
            if end < n and src[end] in "\"'" and word in _STRING_PREFIX:
                if "R" in word and src[end] == '"':
                    stop = _skip_raw(src, end)
                else:
                    stop = _skip_quoted(src, end)
                tokens.append(Token("string", i, stop, src[i:stop]))
                i = stop
                continue
            tokens.append(Token("ident", i, end, word))
            i = end
            continue
        for p in _PUNCTS:
            if src.startswith(p, i):
                tokens.append(Token("punct", i, i + len(p), p))
                i += len(p)
                break
        else:
            i += 1  # a stray byte: not code we touch
    return tokens


def _skip_quoted(src, i):
    quote = src[i]
    j = i + 1
    while j < len(src):
        if src[j] == "\\":
            j += 2
            continue
        if src[j] == quote or src[j] == "\n":
            return j + 1
        j += 1
    return len(src)


def _skip_raw(src, i):
    open_paren = src.find("(", i)
    if open_paren < 0:
        return len(src)
    closing = ")" + src[i + 1 : open_paren] + '"'
    end = src.find(closing, open_paren)
    return len(src) if end < 0 else end + len(closing)


@dataclass
class Mutant:
    kind: str
    start: int  # character range replaced in the source
    end: int
    replacement: str
    line: int  # 1-based line of the change

    def apply(self, src):
        return src[: self.start] + self.replacement + src[self.end :]


_FLIP = {"<": ">=", ">=": "<", ">": "<=", "<=": ">", "==": "!=", "!=": "=="}
_SHIFT = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}
_INT = re.compile(
    r"^(0[xX][0-9a-fA-F']+|0[bB][01']+|0[0-7']*|[1-9][0-9']*)"
    r"([uU]?[lL]{0,2}|[lL]{0,2}[uU]|[uU][zZ]|[zZ][uU]?)$"
)
_NOT_CALLS = {
    "return", "if", "while", "for", "switch", "sizeof", "static_assert", "delete", "new",
    "throw", "co_return", "co_await", "co_yield", "case", "do", "else", "using", "typedef",
    "decltype", "alignas", "assert", "operator", "template", "requires", "catch",
}
_SCOPE_WORDS = {"class", "struct", "union", "enum", "namespace"}
_BLOCK_WORDS = {"else", "do", "try"}
_AFTER_PARAMS = {"const", "override", "final", "noexcept", "mutable", "volatile", "&", "&&"}


def _spaced(src, tok):
    return (
        tok.start > 0
        and src[tok.start - 1] == " "
        and tok.end < len(src)
        and src[tok.end] == " "
    )


def _line_of(src):
    starts = [0]
    for idx, ch in enumerate(src):
        if ch == "\n":
            starts.append(idx + 1)
    return lambda pos: bisect.bisect_right(starts, pos)


def _int_steps(text):
    m = _INT.match(text)
    if not m:
        return []
    digits, suffix = m.group(1).replace("'", ""), m.group(2)
    if digits[:2] in ("0x", "0X"):
        width = len(digits) - 2
        upper = any(ch in "ABCDEF" for ch in digits[2:])
        value, fmt = int(digits, 16), digits[:2] + "{:0%d%s}" % (width, "X" if upper else "x")
    elif digits[:2] in ("0b", "0B"):
        value, fmt = int(digits[2:], 2), digits[:2] + "{:0%db}" % (len(digits) - 2)
    elif len(digits) > 1 and digits[0] == "0":
        value, fmt = int(digits, 8), "0{:o}"
    else:
        value, fmt = int(digits), "{}"
    out = [fmt.format(value + 1) + suffix]
    if value > 0:
        out.append(fmt.format(value - 1) + suffix)
    elif "u" not in suffix.lower():
        out.append("-1" + suffix)
    return out


def _brace_kinds(tokens):
    """For each token index, whether it lies directly in a statement block."""
    in_block = [False] * len(tokens)
    stack = []  # kinds of the open braces: "block", "scope" or "init"
    header_start = 0
    paren = 0
    for idx, tok in enumerate(tokens):
        in_block[idx] = bool(stack) and stack[-1] == "block"
        t = tok.text if tok.kind == "punct" else None
        if t in ("(", "["):
            paren += 1
        elif t in (")", "]"):
            paren = max(0, paren - 1)
        if t == "{":
            header = tokens[header_start:idx]
            stack.append(_brace_kind(header, stack[-1] if stack else "scope"))
            header_start = idx + 1
        elif t == "}":
            if stack:
                stack.pop()
            header_start = idx + 1
        elif t == ";" and paren == 0:
            header_start = idx + 1
    return in_block


def _brace_kind(header, outer):
    words = [t.text for t in header]
    if any(t.kind == "ident" and t.text in _SCOPE_WORDS for t in header) and "(" not in words:
        return "scope"
    if not words:
        return "block" if outer == "block" else "init"
    # Skip the qualifiers after a parameter list and a trailing return type.
    k = len(words) - 1
    depth = 0
    for j in range(len(words) - 1, -1, -1):
        w = words[j]
        if w == ")":
            depth += 1
        elif w == "(":
            depth -= 1
        if depth == 0 and w == "->":
            k = j - 1
            break
    while k >= 0 and words[k] in _AFTER_PARAMS:
        k -= 1
    last = words[k] if k >= 0 else ""
    if last in (")", "]") or last in _BLOCK_WORDS:
        return "block"
    if last == ":" and outer == "block":
        return "block"
    return "init"


def _matching(tokens, open_idx):
    depth = 0
    for j in range(open_idx, len(tokens)):
        t = tokens[j].text if tokens[j].kind == "punct" else None
        if t in ("(", "[", "{"):
            depth += 1
        elif t in (")", "]", "}"):
            depth -= 1
            if depth == 0:
                return j
    return -1


def find_mutants(src):
    """Every fault the engine can put into this source, in source order."""
    tokens = tokenize(src)
    line_of = _line_of(src)
    out = []

    def add(kind, start, end, replacement):
        out.append(Mutant(kind, start, end, replacement, line_of(start)))

    in_block = _brace_kinds(tokens)
    asserted = _inside_static_asserts(tokens)
    for idx, tok in enumerate(tokens):
        t = tok.text
        if idx in asserted:
            continue  # a fault there only stops the build
        prev = tokens[idx - 1].text if idx else ""
        if tok.kind == "punct" and t in _FLIP and _spaced(src, tok) and prev != "operator":
            add("comparison flipped", tok.start, tok.end, _FLIP[t])
            if t in _SHIFT:
                add("comparison moved by one", tok.start, tok.end, _SHIFT[t])
        elif tok.kind == "punct" and t in ("&&", "||") and _spaced(src, tok):
            if _logical_neighbours(tokens, idx):
                continue  # a && b || c does not build (-Wparentheses)
            add("&& and || swapped", tok.start, tok.end, "||" if t == "&&" else "&&")
        elif tok.kind == "number":
            for step in _int_steps(t):
                add("integer constant moved by one", tok.start, tok.end, step)
        elif tok.kind == "ident" and t in ("if", "while"):
            open_idx = idx + 1
            if open_idx < len(tokens) and tokens[open_idx].text == "constexpr":
                open_idx += 1
            if open_idx >= len(tokens) or tokens[open_idx].text != "(":
                continue
            close_idx = _matching(tokens, open_idx)
            if close_idx <= open_idx + 1:
                continue
            inner = tokens[open_idx + 1 : close_idx]
            if _has_top_level(inner, {";", "="}):
                continue  # an init-statement or a declaration: no plain condition
            start, end = tokens[open_idx].end, tokens[close_idx].start
            add("condition negated", start, end, "!(" + src[start:end] + ")")
    out.extend(_dropped_calls(tokens, in_block, line_of))
    out.sort(key=lambda m: (m.start, m.kind))
    return out


def _inside_static_asserts(tokens):
    inside = set()
    for idx, tok in enumerate(tokens):
        if tok.text == "static_assert" and idx + 1 < len(tokens) and tokens[idx + 1].text == "(":
            close = _matching(tokens, idx + 1)
            inside.update(range(idx, close if close > 0 else len(tokens)))
    return inside


def _logical_neighbours(tokens, idx):
    """Whether another && or || shares this one's level of parentheses."""
    for step in (-1, 1):
        depth, j = 0, idx + step
        while 0 <= j < len(tokens):
            t = tokens[j].text if tokens[j].kind == "punct" else None
            if t in ("(", "[", "{"):
                depth += step
            elif t in (")", "]", "}"):
                depth -= step
            if depth < 0 or (depth == 0 and t in (";", ",", "?", ":")):
                break
            if depth == 0 and t in ("&&", "||"):
                return True
            j += step
    return False


def _has_top_level(tokens, puncts):
    depth = 0
    for tok in tokens:
        t = tok.text if tok.kind == "punct" else None
        if t in ("(", "[", "{"):
            depth += 1
        elif t in (")", "]", "}"):
            depth -= 1
        elif depth == 0 and t in puncts:
            return True
    return False


def _dropped_calls(tokens, in_block, line_of):
    """Whole-line statements of the form `name(...);` inside function bodies."""
    out = []
    by_line = {}
    for idx, tok in enumerate(tokens):
        by_line.setdefault(line_of(tok.start), []).append(idx)
    lines = sorted(by_line)
    for pos, line in enumerate(lines):
        idxs = by_line[line]
        first, last = tokens[idxs[0]], tokens[idxs[-1]]
        if not in_block[idxs[0]] or last.text != ";" or first.kind != "ident":
            continue
        if first.text in _NOT_CALLS or first.text.isupper():
            continue
        # The previous code line must end a statement or open a block.
        if pos == 0:
            continue
        before = tokens[by_line[lines[pos - 1]][-1]].text
        if before not in (";", "{", "}", ":"):
            continue
        if _is_call_chain([tokens[i] for i in idxs[:-1]]):
            out.append(Mutant("call dropped", first.start, last.end, "", line))
    return out


def _is_call_chain(words):
    """name(::|.|->)name...(args), then again (.|->)name(args) any number of times."""
    k = 0
    while k < len(words):
        if words[k].kind != "ident" or words[k].text in _NOT_CALLS:
            return False
        k += 1
        if k < len(words) and words[k].text in ("::", ".", "->"):
            k += 1
            continue
        if k >= len(words) or words[k].text != "(":
            return False
        close = _matching(words, k)
        if close < 0:
            return False
        k = close + 1
        if k == len(words):
            return True
        if words[k].text not in (".", "->"):
            return False
        k += 1
    return False


def describe(src, mutant):
    """(before, after) text of the changed line."""
    line_start = src.rfind("\n", 0, mutant.start) + 1
    line_end = src.find("\n", mutant.end)
    line_end = len(src) if line_end < 0 else line_end
    before = " ".join(src[line_start:line_end].split())
    after = " ".join(
        (src[line_start : mutant.start] + mutant.replacement + src[mutant.end : line_end]).split()
    )
    return before, after or "(statement removed)"


# ---------------------------------------------------------------------------
# Files, backups and restoring.

STATE_DIR = ".fault-check"


class State:
    """The backup of the file under a fault, and a journal naming it."""

    def __init__(self, root):
        self.root = root
        self.dir = os.path.join(root, STATE_DIR)
        self.journal = os.path.join(self.dir, "journal.json")

    def _write_json(self, data):
        tmp = self.journal + ".tmp"
        with open(tmp, "w") as f:
            json.dump(data, f)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, self.journal)

    def begin(self, path, original, objects):
        rel = os.path.relpath(path, self.root)
        backup = os.path.join(self.dir, "backup", rel)
        os.makedirs(os.path.dirname(backup), exist_ok=True)
        with open(backup, "wb") as f:
            f.write(original)
            f.flush()
            os.fsync(f.fileno())
        self._write_json({"file": rel, "backup": os.path.relpath(backup, self.root),
                          "objects": objects, "pgid": None})

    def set_child(self, pgid):
        try:
            with open(self.journal) as f:
                data = json.load(f)
        except (OSError, ValueError):
            return
        data["pgid"] = pgid
        self._write_json(data)

    def restore(self, crashed=False):
        """Puts the backed-up file back; returns its path or None."""
        try:
            with open(self.journal) as f:
                data = json.load(f)
        except FileNotFoundError:
            return None
        except (OSError, ValueError):
            os.remove(self.journal)
            return None
        path = os.path.join(self.root, data["file"])
        backup = os.path.join(self.root, data["backup"])
        if crashed and data.get("pgid"):
            # The killed run's compilers may still be writing objects.
            _wait_group_gone(data["pgid"])
        with open(backup, "rb") as f:
            original = f.read()
        _write_fresh(path, original)
        if crashed:
            # A build cut short may have left objects compiled from the fault
            # with a time newer than the file: make the next build redo them.
            for obj in data.get("objects", []):
                try:
                    os.remove(obj)
                except OSError:
                    pass
        os.remove(self.journal)
        os.remove(backup)
        folder = os.path.dirname(backup)
        while folder != self.dir and not os.listdir(folder):
            os.rmdir(folder)
            folder = os.path.dirname(folder)
        return path


def _write_fresh(path, data):
    """Writes the file in place with a new modification time, so the next build
    recompiles it (copying with the old time would let the build keep the
    objects compiled from the fault)."""
    before = os.stat(path).st_mtime_ns if os.path.exists(path) else 0
    with open(path, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    after = os.stat(path).st_mtime_ns
    if after <= before:
        os.utime(path, ns=(before + 1_000_000, before + 1_000_000))


def _session_members(sid):
    """Live (not zombie) processes of a session. Children are started as
    session leaders; ninja puts each compiler into a process group of its
    own, but they all stay in that session."""
    pids = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if len(fields) > 3 and fields[3] == str(sid) and fields[0] != "Z":
            pids.append(int(name))
    return pids


def _wait_group_gone(sid, limit=300.0):
    deadline = time.monotonic() + limit
    while _session_members(sid) and time.monotonic() < deadline:
        time.sleep(0.2)


# ---------------------------------------------------------------------------
# Child processes: in a group of their own, killed with the tool.

class Interrupted(Exception):
    pass


_STOP_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)
_stopping = False


def _on_signal(signum, _frame):
    global _stopping
    if _stopping:
        return  # already on the way out
    _stopping = True
    # Restoring happens in the finally blocks on the way out.
    raise Interrupted(signal.Signals(signum).name)


class _SignalsHeld:
    """Defers SIGINT and SIGTERM while the file and its backup change."""

    def __enter__(self):
        signal.pthread_sigmask(signal.SIG_BLOCK, _STOP_SIGNALS)

    def __exit__(self, *exc):
        signal.pthread_sigmask(signal.SIG_UNBLOCK, _STOP_SIGNALS)
        return False


_current_group = None


def _die_with_parent():
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


def run(cmd, state=None, timeout=None, env=None, cwd=None):
    """Runs cmd in a process group of its own; returns (code, output).
    code is None when the timeout ran out."""
    global _current_group
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            start_new_session=True, preexec_fn=_die_with_parent,
                            env=env, cwd=cwd)
    _current_group = proc.pid
    if state is not None:
        state.set_child(proc.pid)
    try:
        out, _ = proc.communicate(timeout=timeout)
        code = proc.returncode
    except subprocess.TimeoutExpired:
        _kill_group(proc)
        out, _ = proc.communicate()
        code = None
    except BaseException:
        _kill_group(proc)
        raise
    finally:
        _current_group = None
    # Compilers or tests the leader left behind still belong to its group.
    _kill_group(proc, leader_done=True)
    return code, out.decode(errors="replace")


def _kill_group(proc, leader_done=False):
    if not leader_done:
        # ninja and ctest stop their own children on SIGTERM.
        try:
            os.killpg(proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
    for pid in _session_members(proc.pid):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    if proc.returncode is None:
        proc.wait()
    _wait_group_gone(proc.pid, limit=30.0)


# ---------------------------------------------------------------------------
# The build folder: which objects hold a file, which test binaries link them.

class Build:
    def __init__(self, build_dir, jobs):
        self.dir = os.path.abspath(build_dir)
        self.jobs = jobs
        self.twin = False
        self._query_cache = {}
        self._deps = None
        with open(os.path.join(self.dir, "compile_commands.json")) as f:
            self.commands = json.load(f)
        outputs = set()
        for line in self.ninja("-t", "targets", "all").splitlines():
            outputs.add(os.path.normpath(os.path.join(self.dir, line.rsplit(":", 1)[0])))
        self.tests = self._read_tests(outputs)

    def ninja(self, *args):
        code, out = run(["ninja", "-C", self.dir, *args])
        if code != 0:
            raise SystemExit("ninja %s failed:\n%s" % (" ".join(args), out[-2000:]))
        return out

    def _object_of(self, entry):
        if "output" in entry:
            return os.path.normpath(os.path.join(entry["directory"], entry["output"]))
        words = entry.get("command", "").split()
        if "-o" in words:
            out = words[words.index("-o") + 1]
            return os.path.normpath(os.path.join(entry["directory"], out))
        return None

    def objects_for(self, path):
        path = os.path.realpath(path)
        objects = set()
        for entry in self.commands:
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            if source == path:
                objects.add(self._object_of(entry))
            elif "/Unity/" in source and path.endswith((".cpp", ".cc", ".cxx")):
                try:
                    with open(source) as f:
                        if '#include "%s"' % path in f.read():
                            objects.add(self._object_of(entry))
                except OSError:
                    pass
        for obj, deps in self._deps_log().items():
            if path in deps:
                objects.add(obj)
        return sorted(o for o in objects if o)

    def _deps_log(self):
        if self._deps is None:
            self._deps = {}
            out = self.ninja("-t", "deps")
            obj = None
            for line in out.splitlines():
                if not line.strip():
                    obj = None
                elif not line.startswith(" "):
                    obj = os.path.normpath(os.path.join(self.dir, line.split(":")[0]))
                    self._deps[obj] = set()
                elif obj:
                    self._deps[obj].add(os.path.realpath(os.path.join(self.dir, line.strip())))
        return self._deps

    def _query(self, nodes):
        todo = [n for n in nodes if n not in self._query_cache]
        for i in range(0, len(todo), 200):
            out = self.ninja("-t", "query", *[os.path.relpath(n, self.dir) for n in todo[i:i+200]])
            node, section = None, None
            for line in out.splitlines():
                if not line.startswith(" "):
                    node = os.path.normpath(os.path.join(self.dir, line.rstrip(":")))
                    self._query_cache[node] = {"inputs": set(), "order": set(), "outputs": set()}
                    continue
                s = line.strip()
                if s.startswith("input:"):
                    section = "inputs"
                elif s == "outputs:":
                    section = "outputs"
                elif s.startswith("validations:"):
                    section = None
                elif section and node:
                    kind = section
                    if s.startswith("|| "):
                        kind, s = "order", s[3:]
                    elif s.startswith("| "):
                        s = s[2:]
                    self._query_cache[node][kind].add(os.path.normpath(os.path.join(self.dir, s)))
        return {n: self._query_cache.get(n, {"inputs": set(), "order": set(), "outputs": set()})
                for n in nodes}

    def linking_executables(self, objects):
        """Test binaries whose link takes in one of the objects (through libraries)."""
        wanted = {exe for t in self.tests.values() for exe in t["exes"]}
        reached, frontier = set(objects), list(objects)
        while frontier:
            outs = set()
            for info in self._query(frontier).values():
                outs |= info["outputs"]
            outs -= reached
            # An order-only edge only orders the build; it does not put the
            # object into the output.
            frontier = [o for o, info in self._query(sorted(outs)).items()
                        if info["inputs"] & reached]
            reached |= set(frontier)
        return sorted(reached & wanted)

    def _read_tests(self, outputs):
        """CTest's tests: the build outputs their command runs, fixtures they need."""
        tests = {}
        add = re.compile(r"^add_test\(\[=\[(.*?)\]=\] (.*)\)$")
        props = re.compile(r"^set_tests_properties\(\[=\[(.*?)\]=\] PROPERTIES (.*)\)$")
        for base, _, files in os.walk(self.dir):
            if "CTestTestfile.cmake" not in files:
                continue
            with open(os.path.join(base, "CTestTestfile.cmake")) as f:
                for line in f:
                    line = line.strip()
                    m = add.match(line)
                    if m:
                        args = re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(2))
                        exes = set()
                        for a in args:
                            a = a.split("=", 1)[1] if a.startswith("-D") and "=" in a else a
                            if os.path.normpath(a) in outputs:
                                exes.add(os.path.normpath(a))
                        tests[m.group(1)] = {"exes": exes, "setup": [], "requires": []}
                        continue
                    m = props.match(line)
                    if m and m.group(1) in tests:
                        for key, dest in (("FIXTURES_SETUP", "setup"),
                                          ("FIXTURES_REQUIRED", "requires")):
                            pm = re.search(key + r' "([^"]*)"', m.group(2))
                            if pm:
                                tests[m.group(1)][dest] = pm.group(1).split(";")
        return tests

    def tests_for(self, exes):
        names = sorted(n for n, t in self.tests.items() if t["exes"] & set(exes))
        need = {fx for n in names for fx in self.tests[n]["requires"]}
        setup_exes = set()
        for t in self.tests.values():
            if set(t["setup"]) & need:
                setup_exes |= t["exes"]
        return names, setup_exes

    def build(self, targets, mutant=False):
        env = dict(os.environ)
        if mutant:
            env["CCACHE_DISABLE"] = "1"  # one-off objects would only crowd the shared cache
        rel = [os.path.relpath(t, self.dir) for t in sorted(targets)]
        return run(["ninja", "-C", self.dir, "-j", str(self.jobs), *rel], STATE, env=env)

    def run_tests(self, names, timeout):
        regex = "^(%s)$" % "|".join(re.escape(n) for n in names)
        cmd = ["ctest", "--test-dir", self.dir, "-R", regex, "--timeout", str(timeout),
               "-j", str(self.jobs), "--stop-on-failure"]
        code, out = run(cmd, STATE, timeout=timeout * max(1, len(names)) + 120)
        return code == 0, out


def defined_symbols(path, strong_globals=False):
    """Names an object or binary defines; with strong_globals only its strong
    global ones (weak ones, like inline functions, may come from elsewhere)."""
    cmd = ["nm", "--defined-only"] + (["-g"] if strong_globals else []) + [path]
    code, out = run(cmd)
    if code != 0:
        return None
    syms = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and (parts[1] in "TDBR" or not strong_globals):
            syms.add(parts[2])
    return syms


def linked_into(exe, symbols):
    """Whether the executable took in an object, judged by that object's
    strong symbols (a static library adds a member whole or not at all; hidden
    symbols turn local in the binary, so any defined name counts there)."""
    exe_syms = defined_symbols(exe)
    if exe_syms is None:
        return True
    return bool(exe_syms & symbols)


# ---------------------------------------------------------------------------

STATE = None


def changed_files(root):
    def git(*args):
        return subprocess.run(["git", "-C", root, *args], capture_output=True, text=True,
                              check=True).stdout

    base = git("merge-base", "HEAD", "main").strip()
    names = set(git("diff", "--name-only", base).split())
    names |= set(git("ls-files", "--others", "--exclude-standard").split())
    skip = ("tests/", "fuzz/", "bench/", "tools/")
    return sorted(
        os.path.join(root, n) for n in names
        if n.endswith((".cpp", ".h")) and not n.startswith(skip)
        and os.path.isfile(os.path.join(root, n))
    )


def pick(pool, count, rng):
    """Random faults, taking the kinds in turn so that the many integer
    constants do not crowd out the rarer kinds."""
    by_kind = {}
    for item in pool:
        by_kind.setdefault(item[1].kind, []).append(item)
    queues = [by_kind[k] for k in sorted(by_kind)]
    for q in queues:
        rng.shuffle(q)
    rng.shuffle(queues)
    chosen = []
    while len(chosen) < count and any(queues):
        for q in queues:
            if q and len(chosen) < count:
                chosen.append(q.pop())
    return chosen


def parse_range(text):
    m = re.fullmatch(r"(\d+)-(\d+)", text or "")
    if not m:
        raise argparse.ArgumentTypeError("expected A-B, e.g. 40-120")
    return int(m.group(1)), int(m.group(2))


def main(argv=None):
    global STATE
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("files", nargs="*", help="C++ sources (default: changed against main)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=20, help="faults to try")
    ap.add_argument("--line", type=parse_range, help="only lines A-B")
    ap.add_argument("--build", default="build-release", help="an existing build folder")
    ap.add_argument("--timeout", type=int, default=300, help="seconds per test")
    ap.add_argument("--twin", action="store_true",
                    help="also run the sanitized twin's tests (programs *_san)")
    ap.add_argument("-j", "--jobs", type=int, default=2)
    ap.add_argument("--list", action="store_true", help="print the chosen faults and stop")
    args = ap.parse_args(argv)

    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True,
                          text=True, check=True).stdout.strip()
    STATE = State(root)
    # A second run would take the first one's fault for a killed run's.
    os.makedirs(STATE.dir, exist_ok=True)
    lock = open(os.path.join(STATE.dir, "lock"), "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        print("another fault-check run is working in this tree", file=sys.stderr)
        return 1
    for sig in _STOP_SIGNALS:
        signal.signal(sig, _on_signal)

    with _SignalsHeld():
        left = STATE.restore(crashed=True)
    if left:
        print("restored %s, left under a fault by a run that was killed" %
              os.path.relpath(left, root))

    files = [os.path.abspath(f) for f in args.files] or changed_files(root)
    if not files:
        print("no changed C++ sources (pass files as arguments)")
        return 0
    for f in files:
        if not os.path.isfile(f):
            ap.error("no such file: %s" % f)
        if not os.path.realpath(f).startswith(root + os.sep):
            ap.error("%s is outside the work tree" % f)

    pool = []
    for f in files:
        with open(f, encoding="utf-8", errors="surrogateescape") as fh:
            src = fh.read()
        for m in find_mutants(src):
            if args.line and not args.line[0] <= m.line <= args.line[1]:
                continue
            pool.append((f, m))
    chosen = pick(pool, args.count, random.Random(args.seed))
    chosen.sort(key=lambda fm: (fm[0], fm[1].start))
    print("%d possible faults in %d file(s); trying %d (seed %d)" %
          (len(pool), len(files), len(chosen), args.seed))
    if args.list:
        for f, m in chosen:
            with open(f, encoding="utf-8", errors="surrogateescape") as fh:
                before, after = describe(fh.read(), m)
            print("%s:%d: %s: %s -> %s" % (os.path.relpath(f, root), m.line, m.kind, before,
                                            after))
        return 0
    if not chosen:
        return 0

    build = Build(args.build, args.jobs)
    build.twin = args.twin
    plans = {}
    started = time.monotonic()
    for f in sorted({f for f, _ in chosen}):
        plans[f] = plan_for(build, f, root, args.timeout)

    tried = caught = survived = not_compiled = 0
    survivors = []
    for f, m in chosen:
        plan = plans[f]
        if plan is None:
            continue
        with open(f, "rb") as fh:
            original = fh.read()
        src = original.decode("utf-8", errors="surrogateescape")
        before, after = describe(src, m)
        where = "%s:%d" % (os.path.relpath(f, root), m.line)
        tried += 1
        try:
            with _SignalsHeld():
                STATE.begin(f, original, plan["objects"])
                _write_fresh(f, m.apply(src).encode("utf-8", errors="surrogateescape"))
            verdict = "SURVIVED"
            for stage in plan["stages"]:
                code, _ = build.build(stage["targets"], mutant=True)
                if code != 0:
                    verdict = "not compiled"
                    break
                ok, _ = build.run_tests(stage["tests"], args.timeout)
                if not ok:
                    verdict = "caught"
                    break
            if verdict == "not compiled":
                not_compiled += 1
            elif verdict == "caught":
                caught += 1
            else:
                survived += 1
                survivors.append((where, m.kind, before, after))
        finally:
            with _SignalsHeld():
                STATE.restore()
        print("[%d/%d] %-12s %s: %s" % (tried, len(chosen), verdict, where, m.kind), flush=True)

    # Leave the build as it was before the faults; the cache makes this quick.
    if tried:
        build.build(set().union(*(p["targets"] for p in plans.values() if p)))

    if survivors:
        print("\nSurviving faults (no test failed):")
        for where, kind, before, after in survivors:
            print("  %s: %s\n      %s\n   -> %s" % (where, kind, before, after))
    print("\ntried %d, caught %d, survived %d, not compiled %d (%.0f s)" %
          (tried, caught, survived, not_compiled, time.monotonic() - started))
    return 0


def plan_for(build, path, root, timeout):
    """The objects, binaries and tests a fault in this file touches; None if no test links it."""
    rel = os.path.relpath(path, root)
    objects = build.objects_for(path)
    if not objects and path.endswith(".h"):
        # The build has not recorded which objects include the header yet.
        print("%s: building the tests once to learn which objects include it" % rel)
        build.build({e for t in build.tests.values() for e in t["exes"]})
        build._deps = None
        objects = build.objects_for(path)
    if not objects:
        print("%s: not compiled in %s; skipped" % (rel, build.dir))
        return None
    exes = build.linking_executables(objects)
    if not build.twin:
        # The twin runs the same tests, only slower.
        exes = [e for e in exes if not os.path.basename(e).endswith("_san")]
    _, setup = build.tests_for(exes)
    code, out = build.build(set(exes) | setup)
    if code != 0:
        raise SystemExit("%s: the build fails without any fault:\n%s" % (rel, out[-3000:]))
    symbols = set()
    for obj in objects:
        syms = defined_symbols(obj, strong_globals=True)
        if syms is None or not syms:
            symbols = None
            break
        symbols |= syms
    if symbols is not None:
        exes = [e for e in exes if linked_into(e, symbols)]
    tests, setup = build.tests_for(exes)
    if not tests:
        print("%s: no test binary links it; skipped" % rel)
        return None
    ok, out = build.run_tests(tests, timeout)
    if not ok:
        raise SystemExit("%s: tests fail without any fault:\n%s" % (rel, out[-3000:]))
    # The tests of the file's own folder come first: most faults fail there,
    # and then the other binaries need not be linked at all.
    own = tuple(os.path.join(build.dir, "tests", part) + os.sep
                for part in os.path.dirname(rel).split(os.sep))
    near = [e for e in exes if e.startswith(own)]
    stages = []
    for part in (near, [e for e in exes if e not in near]):
        if part:
            names, part_setup = build.tests_for(part)
            stages.append({"targets": set(part) | part_setup, "tests": names})
    print("%s: %d test(s) in %d binaries" % (rel, len(tests), len(exes)), flush=True)
    return {"objects": objects, "targets": set(exes) | setup, "stages": stages}


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Interrupted as e:
        if STATE is not None:
            with _SignalsHeld():
                STATE.restore()
        print("\nstopped by %s; the sources are as they were" % e, file=sys.stderr)
        sys.exit(130)
