#!/usr/bin/env python3
"""The fault engine of scripts/fault-check.py: which faults a snippet yields."""

import importlib.util
import os
import unittest

_HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "fault_check", os.path.join(_HERE, "..", "..", "scripts", "fault-check.py"))
fc = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(fc)


def faults_in_body(line):
    """The changed lines for one statement line inside a function body."""
    src = "void F() {\n  x();\n  %s\n}\n" % line
    out = set()
    for m in fc.find_mutants(src):
        if m.line == 3:
            out.add((m.kind, fc.describe(src, m)[1]))
    return out


FLIP, SHIFT = "comparison flipped", "comparison moved by one"
INT, LOGIC = "integer constant moved by one", "&& and || swapped"
NEG, DROP = "condition negated", "call dropped"


class EngineTest(unittest.TestCase):
    def test_each_operator_yields_its_faults(self):
        cases = [
            ("y = a < b;", {(FLIP, "y = a >= b;"), (SHIFT, "y = a <= b;")}),
            ("y = a >= b;", {(FLIP, "y = a < b;"), (SHIFT, "y = a > b;")}),
            ("y = a == b;", {(FLIP, "y = a != b;")}),
            ("y = a != b;", {(FLIP, "y = a == b;")}),
            ("y = 10;", {(INT, "y = 11;"), (INT, "y = 9;")}),
            ("y = 0;", {(INT, "y = 1;"), (INT, "y = -1;")}),
            ("y = 0u;", {(INT, "y = 1u;")}),
            ("y = 0x0F;", {(INT, "y = 0x10;"), (INT, "y = 0x0E;")}),
            ("y = 1'000;", {(INT, "y = 1001;"), (INT, "y = 999;")}),
            ("y = 1.5 + 2.0f + 1e3;", set()),
            ("y = a && b;", {(LOGIC, "y = a || b;")}),
            ("y = a || b;", {(LOGIC, "y = a && b;")}),
            ("y = (a || b) && f(c && d);",
             {(LOGIC, "y = (a && b) && f(c && d);"), (LOGIC, "y = (a || b) || f(c && d);"),
              (LOGIC, "y = (a || b) && f(c || d);")}),
            ("if (ok) y = b;", {(NEG, "if (!(ok)) y = b;")}),
            ("while (more(a)) y = b;", {(NEG, "while (!(more(a))) y = b;")}),
            ("Draw(a, b);", {(DROP, "(statement removed)")}),
            ("sink.Push(a)->Flush();", {(DROP, "(statement removed)")}),
            ("ns::Run();", {(DROP, "(statement removed)")}),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(faults_in_body(line), expected)

    def test_lookalikes_yield_nothing(self):
        cases = [
            "std::vector<int> v;",  # template brackets, not comparisons
            "std::map<K, V> m;",
            "auto&& r = Get();",  # a forwarding reference, not a logical and
            "Foo f(a);",  # a declaration, not a call
            "y = Make(a);",
            "return Make(a);",
            "EXPECT_OK(a);",  # macros
            "if (auto p = Find(a)) y = p;",  # declarations cannot be negated
            "if (int i = Next(); i) y = i;",
            "y = a<b;",
            "y = f(a && b || c);",  # a && b || c would not build
            "y = f(a) && g(b) || c;",
            "y = 10ms;",  # a user-defined literal
        ]
        for line in cases:
            with self.subTest(line=line):
                self.assertEqual(faults_in_body(line), set())

    def test_comments_strings_and_preprocessor_are_untouched(self):
        src = (
            "#define LIMIT (1 < 2 && 3 == 4)\n"
            "#if LIMIT > 1 \\\n  && 2 < 3\n#endif\n"
            "void F() {\n"
            "  // if (a < b) Draw(1);\n"
            "  /* a == 1 && b */\n"
            '  Log("a < b && 1 == 2");\n'
            "  Log(R\"x(if (a == 1) 2)x\", u8\"3 < 4\");\n"
            "  y = '1' + '\\'';\n"
            "}\n"
        )
        faults = fc.find_mutants(src)
        self.assertEqual([(m.line, m.kind) for m in faults], [(8, DROP), (9, DROP)])

    def test_calls_outside_statement_blocks_stay(self):
        src = (
            "class Foo {\n public:\n  Foo(int a);\n  Run();\n};\n"
            "const Foo kTable[] = {\n  Make(1),\n};\n"
            "void F() {\n"
            "  if (a)\n    Draw(1);\n"  # the body of a brace-less if
            "  Call(a,\n       b);\n"  # a statement spread over lines
            "  Run(\n      a);\n"
            "}\n"
        )
        self.assertEqual([m for m in fc.find_mutants(src) if m.kind == DROP], [])

    def test_a_fault_changes_only_its_place(self):
        src = "int F(int a) {\n  if (a < 3) return a;\n  return 0;\n}\n"
        for m in fc.find_mutants(src):
            with self.subTest(kind=m.kind, line=m.line):
                changed = m.apply(src)
                self.assertNotEqual(changed, src)
                self.assertEqual(changed[: m.start], src[: m.start])
                self.assertEqual(changed[m.start + len(m.replacement):], src[m.end:])


if __name__ == "__main__":
    unittest.main()
