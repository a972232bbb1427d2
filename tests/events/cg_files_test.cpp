/*
 * Checks the three CG inputs from bytes to loaded records: the trigger text, a single scene block
 * and the pack that holds scenes by number. Each test builds its input with the fixture writers,
 * runs the reader and compares fields, exceptions or the message boxes it raised. The inputs fail
 * in different ways: a faulty trigger text throws ECgEveError, while a faulty scene or pack shows
 * messages and returns false. The pack tests go through TAvgManage, where the index has to be
 * loaded before a scene can be asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "features/events/avg_manage.h"
#include "features/events/cg_files.h"
#include "fixtures/cg_writers.h"
#include "tests/events/events_fixture.h"

namespace {

using fixtures::CgCondition;
using fixtures::CgResult;
using fixtures::CgScene;
using fixtures::MakeCgPack;
using fixtures::MakeCgScene;

// The reader's messages are compared byte for byte, and hex escapes keep those bytes the same
// whatever the encoding of the source. The section name and the three error numbers are appended
// to this lead.
const std::string kCgFormatLead = "\xB5\x6F\xA5\xCD\xBF\xF9\xBB\x7E!! TMainForm.ReadClsFmt()\r";
const std::string kCgReadFailed = "\xC5\xAA\xC0\xC9\xA5\xA2\xB1\xD1!!!\r";
const std::string kCgLoaderProc = "In <procedure TAvgManage.LoadCGEvent>";

// --- The trigger text ---------------------------------------------------------------

TEST(CgTriggerText, GroupsBecomeNumberedAreasWithTheirHeaderAndScreenOffsets) {
  // A group is map, help page, pointer x and y, action kind and target, then its areas as x, y,
  // width, height and step. Loading takes 32 from x and 40 from y, so 132, 140 becomes 100, 100
  // and 400 becomes 368.
  const std::string text = fixtures::MakeCgEveText({
      {10001, 2, 300, 200, 1, 7, {{132, 140, 50, 20, 9}, {400, 300, 10, 10, 255}}},
      {10002, 3, 1, 2, 0, 4, {}},  // no areas: its header lines are consumed
      {65535, 255, -5, -6, 0, 100, {{32, 40, 65535, 65535, 0}}},
  });
  // Zeroed first, so that the check of t[4] below can tell an untouched slot. Areas are numbered
  // from 1 across groups; the group without areas takes no number, which puts the third group's
  // area in t[3].
  TCgTriggers t{};
  ReadCgEveTriggers(text, t);
  const T_CgEve& a = t[1];
  EXPECT_EQ(std::tuple(a.MapNumber, a.HelpPage, a.PointerX, a.PointerY, a.ActionKind, a.Target),
            std::tuple(10001, 2, 300, 200, 1, 7));
  EXPECT_EQ(std::tuple(a.Left, a.Top, a.Width, a.Height, a.Step), std::tuple(100, 100, 50, 20, 9));
  EXPECT_EQ(std::tuple(t[2].Left, t[2].Step), std::tuple(368, 255));
  EXPECT_EQ(std::tuple(t[3].MapNumber, t[3].Left, t[3].Top, t[3].Target),
            std::tuple(65535, 0, 0, 100));
  EXPECT_EQ(t[4].MapNumber, 0) << "nothing past the file's areas";

  // Strictly inside on every side.
  for (const auto& [x, y, in] :
       {std::tuple(101, 101, true), std::tuple(100, 101, false), std::tuple(149, 119, true),
        std::tuple(150, 110, false), std::tuple(120, 120, false), std::tuple(120, 100, false)}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    // With Left 100 and Width 50 the hits run from x 101 to 149; with Top 100 and Height 20, from
    // y 101 to 119.
    EXPECT_EQ(a.Contains(x, y), in);
  }
  // The point is taken as unsigned 16-bit: -1 is 65535.
  EXPECT_TRUE(t[3].Contains(-2, -2));
}

TEST(CgTriggerText, AValueOutOfRangeANonNumberOrA601stAreaRaises) {
  // Builds one group whose area is repeated the given number of times, so each case below can push
  // a single value out of range and leave the others valid.
  auto group = [](int32_t map, int32_t page, int32_t width, int32_t step, size_t areas) {
    fixtures::CgTriggerGroup g{map, page, 0, 0, 0, 0, {}};
    g.Areas.assign(areas, {0, 0, width, 1, step});
    return fixtures::MakeCgEveText({g});
  };
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"map 65536", group(65536, 0, 1, 0, 1)},   {"help page 256", group(1, 256, 1, 0, 1)},
      {"negative width", group(1, 0, -1, 0, 1)}, {"step 256", group(1, 0, 1, 256, 1)},
      {"601 areas", group(1, 0, 1, 0, 601)},     {"a word", "1\r\n2\r\nthree\r\n"},
      {"cut inside a group", "1\r\n2\r\n3\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCgTriggers t{};
    EXPECT_THROW(ReadCgEveTriggers(c.text, t), ECgEveError);
  }
  TCgTriggers t{};
  // The counterpart of the 601 case: 600 areas still fit, the last lands in t[600], and blank
  // lines after the final group are accepted.
  EXPECT_NO_THROW(ReadCgEveTriggers(group(1, 0, 1, 0, 600) + "\r\n\r\n", t));
  EXPECT_EQ(t[600].MapNumber, 1);
}

// --- Scene blocks --------------------------------------------------------------------

// Distinct values everywhere, so a field read at the wrong place shows.
CgScene EveryCgField() {
  CgScene s;
  s.Name = "0123456789AB";  // longer than 10: ten are kept
  // The numbers 7 and 2 are out of order on purpose of the checks: a lump is stored under its own
  // number, not under its position in the file.
  s.Lumps = {{7, {"lump", 100, 50, {3, 4}}, 200, 150}, {2, {"l2", -10, -20, {}}, 5, 6}};
  s.Head = {"head", 11, 12, {1, 2, 3}};
  // 50 is the highest event number that loads, since the fault test shows 51 being refused. The
  // first condition carries two results and the second none, which covers an empty result list.
  s.Events.push_back(fixtures::CgEvent(
      50, {{CgCondition{2, 4, 32, 2}, {CgResult{1, 6, 2, 0, 750, 0}, CgResult{5, 9, 1, 3, -8, 77}}},
           {CgCondition{3, 1, 6, 0}, {}}}));
  // The entries are value, content kind and entry kind. The two of entry kind 3 are the list lines
  // that the pack test counts.
  s.Interacts = {{4, "itr", 2, 999, {{300, 1, 1}, {301, 0, 3}, {302, 1, 3}, {0, 1, 2}}}};
  return s;
}

// No message box may appear on a good read. Lists, conditions, results and entries are all indexed
// from 1, so List[1] is the first value, 3.
TEST(CgSceneFile, EverySectionReadsBackField_ByField) {
  TCGScene scene;
  RecordedBoxes boxes;
  ASSERT_TRUE(ReadCGFile(MakeCgScene(EveryCgField()), scene));
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(scene.Name, "0123456789");
  EXPECT_EQ(scene.Version, 3);
  ASSERT_TRUE(scene.Lumps[7] && scene.Lumps[2]);
  const TLump& l = *scene.Lumps[7];
  EXPECT_EQ(std::tuple(l.X, l.Y, l.X2, l.Y2, l.ListLength, l.List[1], l.List[2]),
            std::tuple(100, 50, 200, 150, 2, 3, 4));
  EXPECT_EQ(std::tuple(scene.Head.X, scene.Head.Y, scene.Head.ListLength, scene.Head.List[3]),
            std::tuple(11, 12, 3, 3));
  ASSERT_TRUE(scene.Events[50]);
  const TEveData& ev = *scene.Events[50];
  ASSERT_EQ(ev.ConditionCount, 2);
  const TResultData& c = ev.Conditions[1].Body;
  EXPECT_EQ(std::tuple(c.Category, c.A, c.B, c.Link), std::tuple(2, 4, 32, 2));
  ASSERT_EQ(ev.Conditions[1].ResultCount, 2);
  const TResultData& r = ev.Conditions[1].Results[2];
  EXPECT_EQ(std::tuple(r.Category, r.A, r.B, r.C, r.E, r.F), std::tuple(5, 9, 1, 3, -8, 77u));
  ASSERT_TRUE(scene.Interacts[4]);
  const TInteract& it = *scene.Interacts[4];
  EXPECT_EQ(std::tuple(it.Kind, it.Word, it.EntryCount), std::tuple(2, 999, 4));
  EXPECT_EQ(std::tuple(it.Entries[3].Value, it.Entries[3].ContentKind, it.Entries[3].EntryKind),
            std::tuple(302, 1, 3));

  // Lump hits: x < px < x2 + 20, by number.
  EXPECT_EQ(scene.LumpAt(101, 51), 7);
  // The last pixel inside lump 7: x must stay below 200 + 20 and y below 150 + 20.
  EXPECT_EQ(scene.LumpAt(219, 169), 7);
  EXPECT_EQ(scene.LumpAt(100, 60), 0);
  EXPECT_EQ(scene.LumpAt(220, 60), 0);
  // Lump 2 spans -10 to 25 across and -20 to 26 down, both ends excluded, so negative corners take
  // part in the comparison as signed values.
  EXPECT_EQ(scene.LumpAt(0, 0), 2);
  // The count limits the search: with a count of 1 only lump 2 is looked at.
  scene.LumpCount = 1;
  // The point lies inside lump 7, so the 0 comes from the limit on the search and not from the
  // position.
  EXPECT_EQ(scene.LumpAt(150, 60), 0);
}

// Each helper changes one thing in a scene that otherwise reads well, so the messages can be tied
// to that fault. ErrNo1 is the position of the faulty block counted from 1, not its number: the
// bad lump is number 7 and reports 1.
TEST(CgSceneFile, FaultsShowTheReadersMessagesAndFail) {
  const fixtures::Bytes whole = MakeCgScene(EveryCgField());
  const std::string itr = "Read Itr.";
  auto lumpFault = [] {
    CgScene s = EveryCgField();
    s.Lumps[0].Head.LengthOverride = 11;
    return MakeCgScene(s);
  };
  auto eventNumber = [] {
    CgScene s = EveryCgField();
    s.Events[0].Slot = 51;
    return MakeCgScene(s);
  };
  auto resultCount = [] {
    CgScene s = EveryCgField();
    s.Events[0].Conditions[0].ResultCountOverride = 31;
    return MakeCgScene(s);
  };
  auto version = [] {
    CgScene s = EveryCgField();
    s.Version = 2;
    return MakeCgScene(s);
  };
  // The copies share one number, so it is the count of blocks that is refused here and not a slot
  // number.
  auto manyInteracts = [] {
    CgScene s = EveryCgField();
    s.Interacts.assign(256, s.Interacts[0]);
    return MakeCgScene(s);
  };
  // The texts are listed in the order the boxes appear: the detailed fault first, then the failing
  // section, then the failure of the whole read. Head faults have no detailed line.
  const struct {
    const char* name;
    fixtures::Bytes bytes;
    std::vector<std::string> texts;
  } cases[] = {
      {"version 2",
       version(),
       {"Opened CG ver:2Editor CG ver:3NotMatch", kCgReadFailed + "Read SceneHead."}},
      {"head cut", fixtures::Truncated(whole, 12), {kCgReadFailed + "Read SceneHead."}},
      {"list length 11",
       lumpFault(),
       {kCgFormatLead + "Read Lump.; ErrNo1: 1; ErrNo2: 0; ErrNo3: 0", "Fail!! When Read Lump.",
        kCgReadFailed + "Read Lump."}},
      {"event 51",
       eventNumber(),
       {kCgFormatLead + "Read Eve.; ErrNo1: 1; ErrNo2: 0; ErrNo3: 0", "Fail!! When Read Eve.",
        kCgReadFailed + "Read Eve."}},
      {"31 results",
       resultCount(),
       {kCgFormatLead + "Read Eve->Cdn->Result.; ErrNo1: 1; ErrNo2: 1; ErrNo3: 0",
        "Fail!! When Read Eve.", kCgReadFailed + "Read Eve."}},
      {"256 interactions",
       manyInteracts(),
       {kCgFormatLead + "Read Interact.; ErrNo1: 256; ErrNo2: 0; ErrNo3: 0", "Fail!! When " + itr,
        kCgReadFailed + itr}},
      {"cut in the last entry",
       fixtures::Truncated(whole, whole.size() - 1),
       {kCgFormatLead + "Read Interact.; ErrNo1: 1; ErrNo2: 0; ErrNo3: 0", "Fail!! When " + itr,
        kCgReadFailed + itr}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedBoxes boxes;
    TCGScene scene;
    EXPECT_FALSE(ReadCGFile(c.bytes, scene));
    EXPECT_EQ(boxes.Texts(), c.texts);
  }
  // A cut after each section fails in the next one, never beyond the bytes.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    RecordedBoxes boxes;
    TCGScene scene;
    EXPECT_FALSE(ReadCGFile(fixtures::Truncated(whole, cut), scene)) << cut;
  }
}

// The second block also has number 3, and its kind 3 takes the place of the first one's kind 1.
TEST(CgSceneFile, AnEntryWithANumberAlreadyReadReplacesIt) {
  CgScene s;
  s.Interacts = {{3, "a", 1, 0, {{1, 1, 1}}}, {3, "b", 3, 0, {}}};
  TCGScene scene;
  ASSERT_TRUE(ReadCGFile(MakeCgScene(s), scene));
  EXPECT_EQ(scene.Interacts[3]->Kind, 3);
}

// --- The pack ----------------------------------------------------------------------

class CgPackTest : public EventsTest {
 protected:
  // The directory cache is dropped between writing and loading, so the index is read from the pack
  // just written and not from what was known about the folder before.
  void Install(const fixtures::Bytes& pack) {
    dir_.Write("Data/CGEve.cmg", pack);
    platform::ForgetDirectoryCache();
    cg_.LoadCGIndex();
  }
  TAvgManage cg_;
};

TEST_F(CgPackTest, ASceneLoadsByNumberElseScene12003ElseErgMissing) {
  CgScene fallback = EveryCgField();
  fallback.Name = "fallback";
  Install(MakeCgPack({{501, MakeCgScene(EveryCgField())}, {12003, MakeCgScene(fallback)}}));
  ASSERT_TRUE(cg_.LoadCGEvent("501"));
  EXPECT_EQ(cg_.Scene->Name, "0123456789");
  // The display records: mode 2 shows as 1, its list lines counted.
  const TAvgManage::TSurface& s = cg_.Surfaces[4];
  // The record keeps the interaction's number 4. Entries 2 and 3 have entry kind 3, hence a first
  // list line of 2 and a count of 2.
  EXPECT_EQ(std::tuple(cg_.SurfaceCount, s.Number, s.Mode, s.EntryCount, s.FirstList, s.ListCount),
            std::tuple(1, 4, 1, 4, 2, 2));
  // HasText follows the content kind: entry 2 has content kind 0. Entry 4 holds the value 0 and
  // still counts as in use.
  EXPECT_EQ(std::tuple(s.Entries[1].TextNumber, s.Entries[2].HasText, s.Entries[4].Kind,
                       s.Entries[4].InUse),
            std::tuple(300, 0, 2, 1));
  ASSERT_TRUE(cg_.LoadCGEvent("77"));
  EXPECT_EQ(cg_.Scene->Name, "fallback");
  EXPECT_TRUE(boxes_.Texts().empty());

  // Without scene 12003 there is nothing to fall back on. Scene must then be null, so the fallback
  // loaded just before does not remain as if it were the answer.
  Install(MakeCgPack({{501, MakeCgScene(EveryCgField())}}));
  EXPECT_FALSE(cg_.LoadCGEvent("77"));
  EXPECT_EQ(cg_.Scene, nullptr);
  Install(MakeCgPack({}));
  EXPECT_FALSE(cg_.LoadCGEvent("501"));
  EXPECT_EQ(boxes_.Texts(), (std::vector<std::string>{"erg missing77.ncge" + kCgLoaderProc,
                                                      "erg missing501.ncge" + kCgLoaderProc}));
}

TEST_F(CgPackTest, AnIndexOrEntryThatDoesNotFitTheFileLoadsNothing) {
  const fixtures::Bytes scene = MakeCgScene(EveryCgField());
  // The optional numbers override what the writer would store: the pack's entry count, or an
  // entry's offset and size, with -1 leaving the offset alone. A bad count is reported like an
  // absent pack, a bad entry with its own text.
  const struct {
    const char* name;
    fixtures::Bytes pack;
    std::string text;
  } cases[] = {
      {"no pack", {}, "CGEve.cmg missing" + kCgLoaderProc},
      {"count past the file", MakeCgPack({{501, scene}}, 1000),
       "CGEve.cmg missing" + kCgLoaderProc},
      {"count 65536", MakeCgPack({{501, scene}}, 65536), "CGEve.cmg missing" + kCgLoaderProc},
      {"offset past the file", MakeCgPack({{501, scene, 1'000'000}}), "Open CGEveMrg Error!!"},
      {"size past the file", MakeCgPack({{501, scene, -1, 0x7FFFFFFF}}), "Open CGEveMrg Error!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.Clear();
    // Empty bytes stand for no file at all. Removing a file that does not exist is no error, so
    // this works whether or not a pack was there.
    if (c.pack.empty()) {
      std::filesystem::remove(std::filesystem::path(dir_.Path()) / "Data/CGEve.cmg");
      platform::ForgetDirectoryCache();
      cg_.LoadCGIndex();
    } else {
      Install(c.pack);
    }
    EXPECT_FALSE(cg_.LoadCGEvent("501"));
    // Exactly one box for the index load and the scene request together.
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{c.text});
  }
}

TEST_F(CgPackTest, CreateReadsTheTriggersAndTheIndexAndAFaultyTriggerFileRaises) {
  const std::string text = fixtures::MakeCgEveText({{101, 1, 5, 6, 0, 1, {{40, 50, 7, 8, 9}}}});
  dir_.Write("Data/CgEve.dat", fixtures::Bytes(text.begin(), text.end()));
  Install(MakeCgPack({{501, MakeCgScene(EveryCgField())}}));
  platform::ForgetDirectoryCache();
  cg_.Create();
  EXPECT_EQ(std::tuple(cg_.Triggers[1].MapNumber, cg_.Triggers[1].Left), std::tuple(101, 8));
  EXPECT_TRUE(cg_.LoadCGEvent("501"));

  dir_.Write("Data/CgEve.dat", fixtures::Bytes{'x', '\r', '\n'});
  platform::ForgetDirectoryCache();
  // The exception leaves Create itself, unlike a pack fault, which ends in a message box.
  EXPECT_THROW(cg_.Create(), ECgEveError);
}

}  // namespace
