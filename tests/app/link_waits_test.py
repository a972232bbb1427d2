#!/usr/bin/env python3
"""The link-table generator finds an awaited callee only where the product
defines it, and reads each allowed-empty entry's callee."""

import pathlib
import runpy
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
GEN = runpy.run_path(str(ROOT / "tools" / "gen" / "gen_link_table.py"))

SOURCES = {
    "hud/skill_bar.cpp": """
        #include "hud/skill_bar.h"
        void ShowSkillBar(int page) const { Draw(page); }
        void TSkillBar::Refresh() noexcept { if (Ready()) { ShowMenu(1); } }
        auto TSkillBar::Count() -> int { return 0; }
        void UseSlot(int slot) { links.PickSkill(slot); other->ShowTips(slot); }
        // void CommentedOut() {}
        const char* kText = "void InString() {}";
        """,
    "hud/skill_bar.h": """
        class TSkillBar : public TFq_Form {
         public:
          void Refresh() noexcept;
          int Width() const { return 4; }
          std::function<void(int)> PickSkill;
        };
        class TForward;
        void Declared(int page);
        struct TSkillLinks { std::function<void()> ShowTips; };
        """,
    "tests/hud/fake_bar.cpp": "class TLater { void Run() {} }; void Later() {}",
    "fixtures/bar_writer.cpp": "void WriteLater() {}",
}


class FindDefinitions(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)
        for rel, text in SOURCES.items():
            path = self.root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)

    def tearDown(self):
        self.dir.cleanup()

    def test_only_definitions_in_product_folders_count(self):
        cases = {
            # a free function, a class, member functions out of and inside the class
            "ShowSkillBar": "hud/skill_bar.cpp:3",
            "TSkillBar": "hud/skill_bar.h:2",
            "TSkillBar.Refresh": "hud/skill_bar.cpp:4",
            "TSkillBar.Count": "hud/skill_bar.cpp:5",
            "TSkillBar.Width": "hud/skill_bar.h:5",
            # named but not defined: declarations, calls, slots, comments, strings
            "Declared": None,
            "TForward": None,
            "ShowMenu": None,
            "PickSkill": None,
            "ShowTips": None,
            "Draw": None,
            "CommentedOut": None,
            "InString": None,
            # a member of another class, a function of a class that does not have it
            "TOther.Refresh": None,
            "TSkillBar.UseSlot": None,
            # stand-ins in tests and fixtures do not count
            "TLater": None,
            "TLater.Run": None,
            "Later": None,
            "WriteLater": None,
        }
        found = GEN["find_definitions"](self.root, cases)
        for name, where in cases.items():
            with self.subTest(name=name):
                self.assertEqual(found.get(name), where)


class ReadAllowed(unittest.TestCase):
    def read(self, text):
        with tempfile.TemporaryDirectory() as d:
            path = pathlib.Path(d) / "allowed.txt"
            path.write_text(text)
            return GEN["read_allowed"](path, {"hud", "features"})

    def test_entries_name_their_callee(self):
        allowed = self.read("# comment\n"
                            "A.Show hud TSkillBar.Refresh\n"
                            "A.Hide features/events TAvgManage direct\n"
                            "A.Bare hud\n"
                            "A.BareDirect hud direct\n")
        self.assertEqual(allowed, {
            "A.Show": ("hud", "TSkillBar.Refresh"),
            "A.Hide": ("features/events", "TAvgManage"),
            "A.Bare": ("hud", None),
            "A.BareDirect": ("hud", None),
        })

    def test_malformed_entries_stop_the_build(self):
        for line in ("A.Show hud One Two\n", "A.Show hud Bad-Name\n", "A.Show nowhere TX\n",
                     "A.Show\n"):
            with self.subTest(line=line), self.assertRaises(SystemExit):
                self.read(line)


if __name__ == "__main__":
    sys.exit(unittest.main())
