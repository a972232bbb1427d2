// The guild window's smaller windows: the emblem editor page's own rules
// (the strip's files, its arrows, the upload of its own picture), guild
// creation (39/40, 39/1 and its result), the rules editor (39/9, 39/11),
// the duty rows and bars, the recruit picker's choice and the weapon
// information's record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/events/event_manage.h"
#include "features/guild/guild_create_form.h"
#include "features/guild/guild_duty_form.h"
#include "features/guild/guild_emblem_editor.h"
#include "features/guild/guild_form_links.h"
#include "features/guild/guild_forms.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_prompts.h"
#include "features/guild/guild_rules_form.h"
#include "features/guild/recruit_picker.h"
#include "features/guild/weapon_info_form.h"
#include "features/social/emblem_page.h"
#include "fixtures/ensign_writers.h"
#include "fixtures/guild_battle_writers.h"
#include "fixtures/table_writers.h"
#include "gui/forms/form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/game_sockets.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace guild_forms_test {
namespace {

using Texts = std::vector<std::string>;

// Builds on the picture database fixture and adds a player, a guild and the event manager behind
// their global pointers. The windows are locals of the tests, which drive them by Receive, Type or
// their buttons and then compare requests and timed boxes.
class GuildFormsTest : public PicDbTest {
 protected:
  void SetUp() override {
    // The base goes first here and last in TearDown, so its pictures are there for as long as the
    // rest is.
    PicDbTest::SetUp();
    me_.CharId = 5001;
    LocalPlayer = &me_;
    OrganManage = &organ_;
    EventManage = &events_;
    ResetGuildMembers();
  }
  void TearDown() override {
    // The links hold callbacks set by single tests; emptying them keeps one test's name check out
    // of the next.
    GuildFormLinks() = {};
    // The form this points to is a local of the test body and is gone by now, so the pointer must
    // not stay.
    ArmyCreateForm = nullptr;
    ChangeDeclareForm = nullptr;
    EventManage = nullptr;
    OrganManage = nullptr;
    LocalPlayer = nullptr;
    ResetGuildMembers();
    ChosenServerNumber = 0;
    PicDbTest::TearDown();
  }
  void Receive(const std::string& body) {
    net_.Connect.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // Types byte by byte through the control's own key handling, so its length limits apply. The
  // cast keeps bytes above 127 from turning negative.
  void Type(TFq_GrBasic& control, const std::string& text) {
    for (char c : text)
      control.KeyChar(uint8_t(c));
  }

  // Three sets of handlers are needed: the forms, the emblem upload and the prompts, which bring
  // the disbanding reply.
  nettest::NetSession net_{RegisterGuildFormMessages, RegisterEmblemMessages,
                           RegisterGuildPromptMessages};
  // Must come before box_, whose callback appends to it.
  Texts shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
  TPlayer me_{0};
  TWk_OrganManage organ_;
  TEventManage events_;
};

// --- Emblem editor page ------------------------------------------------------------------

TEST(GuildEmblemStrip, Sample255GoesLastAndOnlyTheExtensionIsCut) {
  // The input has sample255 first and one extension in capitals. The other names come out in the
  // order they have here.
  const auto files = GuildEmblemStripFiles(
      {"sample255.ens", "Alpha.ens", "my.icon.ens", "MySample.ENS", "zeta.ens"});
  std::vector<std::string> names;
  for (const auto& [name, file] : files)
    names.push_back(name);
  // Only the part from the last dot is cut, so "my.icon.ens" keeps its first dot, and the capital
  // ".ENS" goes as well.
  EXPECT_EQ(names, (Texts{"Alpha", "my.icon", "MySample", "zeta", "sample255"}));
  // The full file name is kept beside the shown one, as the file can't be opened without its
  // extension.
  EXPECT_EQ(files[1].second, "my.icon.ens");
}

TEST_F(GuildFormsTest, TheStripListsTheGuildIconAndReadableFilesOnly) {
  TFq_Form host;
  TGuildEmblemEditor page(host);
  // A guild emblem and a matching EnsignIndex put "Guild Icon" at the head of the strip, before
  // any files.
  organ_.EnsignList.resize(1);
  organ_.EnsignList[0].Picture.fill(0x11);
  me_.EnsignIndex = 0;
  page.ListEnsignFiles();  // no user folder yet
  EXPECT_EQ(page.Core.EmblemNames, Texts{"Guild Icon"});

  for (const char* n : {"sample255.ens", "b.ens", "c.ens", "d.ens", "my.icon.ens"})
    fixtures::WriteEnsignFile(dir_.Path(), n, fixtures::SolidEnsignFile(3));
  // A file with too few bytes is left out of the strip rather than shown broken.
  fixtures::WriteEnsignFile(dir_.Path(), "short.ens", fixtures::SolidEnsignFile(3, 100));
  platform::ForgetDirectoryCache();
  page.ListEnsignFiles();
  EXPECT_EQ(page.Core.EmblemNames, (Texts{"Guild Icon", "b", "c", "d", "my.icon", "sample255"}));

  // Six pictures: the right arrow moves once, then stays.
  page.ScrollFilesRight();
  // The strip shows five pictures, so with six the last start is 6 - 5 = 1.
  EXPECT_EQ(page.Core.StripStart, 1);
  page.ScrollFilesRight();
  EXPECT_EQ(page.Core.StripStart, 1);
  page.ScrollFilesLeft();
  // Without an emblem the "Guild Icon" entry goes, leaving the five files, which fit without
  // scrolling.
  me_.EnsignIndex = -1;  // five pictures: inert
  page.ListEnsignFiles();
  page.ScrollFilesRight();
  EXPECT_EQ(page.Core.StripStart, 0);
}

TEST_F(GuildFormsTest, TheMouseDrawsOnThePagesGridAndUploadSendsThisPicture) {
  TFq_Form host;
  // The window stands at (10, 20) and mouse points are screen points, so each position below adds
  // this corner.
  host.SetPicture("", 10, 20, 300, 470, false, 0, 0, 0, 0);
  TGuildEmblemEditor page(host);
  page.Open();
  EXPECT_FALSE(page.UploadButton->Visible) << "only the leader uploads";
  const auto at = [&](int32_t cx, int32_t cy) {
    // The grid begins at (25, 125) in the window with cells of 10 pixels, and 5 more reaches the
    // middle. Cell (3, 5) gives x = 10 + 25 + 30 + 5 = 70 and y = 20 + 125 + 50 + 5 = 200.
    return std::pair{10 + 25 + 10 * cx + 5, 20 + 125 + 10 * cy + 5};
  };
  // Colour 5 from the palette (row 0, column 5).
  ASSERT_TRUE(page.LeftButtonDown(10 + 144 + 75 + 2, 20 + 376 + 2));
  EXPECT_EQ(page.Core.Colour, 5);
  // A pen click without a move colours nothing; a line click one cell.
  auto [px, py] = at(3, 5);
  ASSERT_TRUE(page.LeftButtonDown(px, py));
  page.LeftButtonUp();
  // The canvas is stored column by column: cell (3, 5) is 3 * 24 + 5 = 77.
  EXPECT_EQ(page.Core.Canvas[3 * 24 + 5], kEmblemClear);
  // Tool 1 is the line and tool 0 the pen. One tool is chosen at a time, so pressing one button
  // releases the other.
  page.ToolClick(1);
  EXPECT_TRUE(page.ToolButtons[1]->StayDown);
  EXPECT_FALSE(page.ToolButtons[0]->StayDown);
  ASSERT_TRUE(page.LeftButtonDown(px, py));
  page.LeftButtonUp();
  EXPECT_EQ(page.Core.Canvas[3 * 24 + 5], 5);
  // A stroke: the pen paints on the move from cell to cell.
  page.ToolClick(0);
  auto [ax, ay] = at(0, 0);
  auto [bx, by] = at(4, 0);
  page.LeftButtonDown(ax, ay);
  // The mouse jumps four cells in one move, yet all cells from 0 to 4 must be coloured, so the
  // stroke fills those between.
  EXPECT_TRUE(page.MouseMove(bx, by)) << "drawing keeps the window still";
  page.LeftButtonUp();
  for (int32_t x = 0; x <= 4; ++x)
    EXPECT_EQ(page.Core.Canvas[size_t(x * 24)], 5);

  // The social window's picture waits in the upload buffer; this page's goes.
  TEnsignPixels other{};
  // A different picture is put in the shared buffer first; had the page sent the buffer as it
  // stood, the comparison below would fail.
  SetUploadEmblem(other);
  page.UploadEnsign();
  // Packing the unchanged canvas again gives the bytes the upload should have carried.
  page.Core.PackCanvas();
  const fixtures::Bytes packed(page.Core.Packed.begin(), page.Core.Packed.end());
  EXPECT_EQ(net_.Sent(), Texts{fixtures::EmblemUploadRequest(packed)});
  EXPECT_EQ(shown_, Texts{"Upload icon 3000"});

  // Leadership is looked at when the page opens, so it has to be opened again for the button to
  // appear.
  organ_.GuildLeaderId = me_.CharId;
  page.Open();
  EXPECT_TRUE(page.UploadButton->Visible);
}

// --- Creation ----------------------------------------------------------------------------

TEST_F(GuildFormsTest, ANameIsScreenedAndThreeInOneRefusedOnServerThree) {
  // True means the text is acceptable, so "Rude" is the one name this stub refuses.
  GuildFormLinks().CheckNameText = [](std::string_view t) { return t != "Rude"; };
  // This stub answers true when the word isn't in the text, so false is the answer that gets a
  // name refused.
  GuildFormLinks().ContainsWord = [](std::string_view t, std::string_view w) {
    return t.find(w) == std::string_view::npos;
  };
  struct Case {
    const char* Name;
    uint16_t Server;
    bool Accepted;
  };
  // The same name is refused on 3 and on 305 but accepted on 4 and 100, so the rule covers more
  // than the number 3 itself.
  const Case cases[] = {{"Oak", 3, true},          {"Rude", 4, false},
                        {"my 3-in-one", 3, false}, {"my 3-in-one", 305, false},
                        {"my 3-in-one", 4, true},  {"my 3-in-one", 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " on " + std::to_string(c.Server));
    EXPECT_EQ(GuildCreateNameAccepted(c.Name, c.Server), c.Accepted);
  }
}

TEST_F(GuildFormsTest, CreationShowsSendsTheTypedNameAndNamesTheNewGuild) {
  TFq_ArmyCreateForm form;
  ArmyCreateForm = &form;
  // The server opens the form with 39/40, and the handler reaches it through the global pointer
  // set above.
  Receive(nettest::B({39, 40}));
  ASSERT_TRUE(form.Visible);
  Type(*form.NameEditor, "Oaken Shield Guild");  // 18 bytes typed, 14 kept
  EXPECT_EQ(form.NameEditor->Text, "Oaken Shield G");

  // A refused name leaves the form open with its text, so the player can change it.
  GuildFormLinks().CheckNameText = [](std::string_view) { return false; };
  form.OkClick();
  EXPECT_TRUE(form.Visible);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(shown_, Texts{"Don't swear! 2000"});

  // With no check linked the name passes unscreened.
  GuildFormLinks().CheckNameText = nullptr;
  // Set to 0 first, so that the 1 below can only come from closing the form.
  events_.Continue = 0;
  form.EditorEnter();  // Enter presses OK
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(events_.Continue, 1) << "closing ends the NPC event";
  // The name follows 39/1 as plain bytes, without a length.
  EXPECT_EQ(net_.Sent(), Texts{nettest::B({39, 1}) + "Oaken Shield G"});

  // Result 0 means success. The reply carries no name, so the guild's name is taken from the
  // editor, whose text must survive the hiding and is emptied only now.
  Receive(nettest::B({39, 1, 0}));
  EXPECT_EQ(organ_.GuildName, "Oaken Shield G");
  EXPECT_TRUE(form.NameEditor->Text.empty());
}

TEST_F(GuildFormsTest, CancelEndsTheEventAndSendsNothing) {
  TFq_ArmyCreateForm form;
  form.Show();
  form.CancelButton->OnLeftUp();
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(events_.Continue, 1);
  EXPECT_TRUE(net_.Sent().empty());
}

// --- Rules -------------------------------------------------------------------------------

TEST_F(GuildFormsTest, TheRulesEditorStartsFromTheRulesAndSendsOnlyAText) {
  TFq_ChangeDeclareForm form;
  ChangeDeclareForm = &form;
  organ_.RulesText = "Be kind";
  TFq_Form opener;
  opener.SetPicture("", 40, 30, 100, 100, false, 0, 0, 0, 0);
  form.ToggleBeside(opener);
  ASSERT_TRUE(form.Visible);
  // The editor takes the opener's left edge and stands 76 pixels below its top: 30 + 76 = 106.
  EXPECT_EQ(form.Left, 40);
  EXPECT_EQ(form.Top, 106);
  // Opening copies the current rules into the memo, so the player edits them instead of starting
  // anew.
  EXPECT_EQ(form.Memo->Text, "Be kind");

  form.Memo->Clear(false);
  form.OkClick();
  EXPECT_TRUE(form.Visible) << "an empty text does nothing";
  EXPECT_TRUE(net_.Sent().empty());

  Type(*form.Memo, "Help all");
  form.OkClick();
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(net_.Sent(), Texts{nettest::B({39, 9}) + "Help all"});

  Receive(nettest::B({39, 11}) + "New rules");
  EXPECT_EQ(organ_.RulesText, "New rules");
  // A 39/11 without text is a real change: it clears the rules.
  Receive(nettest::B({39, 11}));
  EXPECT_EQ(organ_.RulesText, "");
}

TEST_F(GuildFormsTest, AFullRulesMemoSaysTimedOutAtEveryKey) {
  TFq_ChangeDeclareForm form;
  form.Show();
  // One byte short of the limit, so nothing is said yet.
  Type(*form.Memo, std::string(199, 'a'));
  EXPECT_TRUE(shown_.empty());
  // The b is the 200th byte and is kept, the c no longer fits. Both keys show the message, as the
  // memo is full after each.
  Type(*form.Memo, "bc");
  EXPECT_EQ(form.Memo->Text.size(), 200u);
  EXPECT_EQ(shown_, (Texts{"Timed out 1200", "Timed out 1200"}));
}

// --- Duty --------------------------------------------------------------------------------

TEST(GuildDuty, TextsAndBarsWithinTheLevel) {
  // Both functions work relative to the level: 160 between 100 and 220 is 60 of 120, and on a bar
  // 80 wide that is 60 * 80 / 120 = 40.
  struct Case {
    uint32_t Exp, Cur, Next;
    const char* Text;
    int32_t Bar;
  };
  const Case cases[] = {{0, 0, 120, "0/120", 0},      {160, 100, 220, "60/120", 40},
                        {50, 100, 220, "-50/120", 0}, {400, 100, 220, "300/120", 80},
                        {100, 100, 100, "0/0", 0},    {220, 100, 220, "120/120", 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    // The text isn't limited, so it may read -50 or 300 of 120. The inputs are unsigned, so the
    // difference has to be taken signed.
    EXPECT_EQ(GuildDutyText(c.Exp, c.Cur, c.Next), c.Text);
    // The bar is held between 0 and 80. When both level bounds are equal it is 0, which also
    // avoids dividing by zero.
    EXPECT_EQ(GuildDutyBarWidth(c.Exp, c.Cur, c.Next), c.Bar);
  }
}

TEST(GuildDuty, TheRowsReadTheDutyValueAndBothJobTables) {
  TPlayer p{0};
  p.DutyValue = 77;
  // A job record keeps its experience in the first four bytes, low byte first, and its level in
  // byte 8.
  const auto record = [](uint32_t exp, uint8_t level) {
    TJobSkill r{};
    platform::StoreLE32(r.data(), exp);
    r[8] = level;
    return r;
  };
  for (size_t k = 0; k < 5; ++k)
    p.JobSkillsA[k] = record(uint32_t(100 + k), uint8_t(1 + k));
  p.JobSkillsB[0] = record(200, 7);
  p.JobSkillsB[1] = record(201, 8);
  // The rows don't follow the tables straight through: row 0 is the duty value with level 0, rows
  // 1 to 4 are the first four of table A, rows 5 and 6 come from table B, and row 7 returns to A's
  // fifth.
  const std::vector<std::pair<uint32_t, uint16_t>> want = {{77, 0},  {100, 1}, {101, 2}, {102, 3},
                                                           {103, 4}, {200, 7}, {201, 8}, {104, 5}};
  for (int32_t r = 0; r < 8; ++r) {
    SCOPED_TRACE(r);
    const TGuildDutyRow row = GuildDutyRowOf(p, r);
    EXPECT_EQ(row.Experience, want[size_t(r)].first);
    EXPECT_EQ(row.Level, want[size_t(r)].second);
  }
}

// --- Recruit picker ----------------------------------------------------------------------

TEST_F(GuildFormsTest, ThePickerChoosesOnlyLinesWithAnOption) {
  TFq_ArmyRecruit picker;
  // A value no line can have, so an unwanted call of OnChoose would show.
  int32_t chosen = -5;
  bool cancelled = false;
  picker.OnChoose = [&](int32_t i) { chosen = i; };
  picker.OnCancel = [&] { cancelled = true; };
  picker.Show();
  picker.ListSelect(0);  // no options: (0 - 1) is no byte 255 here
  EXPECT_EQ(chosen, -5);
  EXPECT_TRUE(picker.Visible);
  picker.AddOption("Troop 3", 3, "icon_troop3");
  picker.ListSelect(-1);
  picker.ListSelect(1);
  EXPECT_EQ(chosen, -5);
  picker.ListSelect(0);
  EXPECT_EQ(chosen, 0);
  EXPECT_FALSE(picker.Visible);
  picker.OnChoose = nullptr;
  picker.Show();
  picker.ListSelect(0);
  EXPECT_FALSE(picker.Visible) << "without a callback the choice only hides";
  picker.Show();
  // Closing goes by way of OnCancel, so the opener can tell it from a choice.
  picker.CloseButton->OnLeftUp();
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(picker.Visible);
  Texts costs;
  // Costs are numbered from 1 while the labels are indexed from 0, hence the i - 1.
  for (int32_t i = 1; i <= kGuildTroopCosts; ++i)
    costs.push_back(std::string(kGuildTroopCostLabels[size_t(i - 1)]) + ":" +
                    std::to_string(GuildTroopCost(3, i)));
  EXPECT_EQ(costs, (Texts{"Gold:250", "Food:1800", "Ore:100", "Wood:100", "Clot:100"}));
  // Kind 11 is the last with costs. Kinds 0 and 12 lie outside the table and give 0.
  EXPECT_EQ(GuildTroopCost(11, 2), 2400);
  EXPECT_EQ(GuildTroopCost(12, 1), 0);
  EXPECT_EQ(GuildTroopCost(0, 1), 0);
}

// --- Weapon information ------------------------------------------------------------------

TEST(GuildWeaponInfo, TheRecordGivesNameLevelAndSixFigures) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  // The figures are written by their byte offsets in the record. The window lists them in another
  // order: the 10 from offset 50 comes first.
  npcs.Add()
      .Str(nf::Name, nf::NameCapacity, "Ram")
      .U16(nf::Id, 100)
      .U8(37, 4)
      .U16(46, 20)
      .U16(48, 30)
      .U16(50, 10)
      .U16(52, 50)
      .U16(54, 60);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  const TGuildWeaponFacts ram = GuildWeaponFactsOf(100, &table);
  EXPECT_EQ(ram.Icon, "icon_137");
  EXPECT_EQ(ram.Name, "Ram");
  EXPECT_EQ(ram.Level, 4);
  EXPECT_EQ(ram.Values, (std::array<uint16_t, 6>{10, 20, 30, 30, 50, 60}));
  // Kind 7 has no record in this table and still gets an icon, so the icon comes from the id
  // alone.
  EXPECT_EQ(GuildWeaponFactsOf(GuildWeaponNpcId(7), &table).Icon, "icon_237");
  // No table at all is allowed and gives empty facts.
  EXPECT_EQ(GuildWeaponFactsOf(0, nullptr).Name, "");
}

TEST(GuildWeaponInfo, TheArrowsStopAtTheFirstAndLastKind) {
  TFq_ArmyWeaponInfo info;
  info.ShowWeapon(11);
  EXPECT_TRUE(info.Visible);
  // Kind 11 is the last, so the step does nothing; it doesn't wrap round to 1.
  info.NextWeapon();
  EXPECT_EQ(info.Kind, 11);
  info.PreviousWeapon();
  EXPECT_EQ(info.Kind, 10);
  info.ShowWeapon(1);
  info.PreviousWeapon();
  EXPECT_EQ(info.Kind, 1);
  // The button takes the same step as the method called above.
  info.NextButton->OnLeftUp();
  EXPECT_EQ(info.Kind, 2);
}

TEST_F(GuildFormsTest, DisbandingHidesTheDutyAndWeaponWindows) {
  TFq_ArmyDuty duty;
  TFq_ArmyWeaponInfo weapon;
  // The reply's handler finds both windows through these pointers, so they must be set before
  // anything is received.
  ArmyDuty = &duty;
  ArmyWeaponInfo = &weapon;
  duty.Show();
  weapon.ShowWeapon(2);
  Receive(nettest::B({39, 10, 3}));  // "Not a leader": nothing goes
  EXPECT_TRUE(duty.Visible && weapon.Visible);
  // Only result 0 means that the guild is disbanded.
  Receive(nettest::B({39, 10, 0}));
  EXPECT_FALSE(duty.Visible);
  EXPECT_FALSE(weapon.Visible);
  // Both windows are locals and the fixture's TearDown doesn't reset these two pointers, so it is
  // done here.
  ArmyDuty = nullptr;
  ArmyWeaponInfo = nullptr;
}

}  // namespace
}  // namespace guild_forms_test
