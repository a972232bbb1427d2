// The compound window: which bag items its slots take and with which
// refusal, the marks it holds, the quantity dialog, the 23/14 body and the
// mix's refusals, and the two settings lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/talk_settings.h"
#include "tests/crafting/compound_fixture.h"

namespace crafttest {
namespace {

using nettest::B;

// Numbers passed to Pick are bag slots; MaterialSlot takes a place in the compound window, counted
// from 1, and returns the bag slot held there, or 0 when the place is empty.
TEST_F(CompoundTest, PlacesMaterialsAidAndBookWithTheirMarks) {
  PutItem(1, kOre);
  PutItem(2, kWood);
  PutItem(3, kAid);
  PutItem(4, kBook);
  PutItem(5, kAid);
  Open();
  // The same click routes each item by what it is: ore and wood fill material places 1 and 2 in
  // click order, the aid goes to AidIcon and the book to BookIcon.
  Pick(1);
  Pick(2, 1);  // released on another icon: nothing
  EXPECT_EQ(MaterialSlot(2), 0);
  Pick(2);
  Pick(3);
  Pick(4);
  EXPECT_EQ(MaterialSlot(1), 1);
  EXPECT_EQ(MaterialSlot(2), 2);
  EXPECT_EQ(compound_->MaterialIcons[1]->Count, 1);
  EXPECT_EQ(compound_->AidIcon->SlotNo, 3);
  EXPECT_EQ(compound_->BookIcon->SlotNo, 4);
  for (int s : {1, 2, 3, 4})
    EXPECT_EQ(Busy(s), 1) << "slot " << s;

  // A second aid takes the first one's place and mark.
  Pick(5);
  // Slots 3 and 5 hold the same aid id, so only the slot number shows that the swap took place.
  // The replaced aid must lose its mark, or its bag item would stay blocked.
  EXPECT_EQ(compound_->AidIcon->SlotNo, 5);
  EXPECT_EQ(Busy(3), 0);
  EXPECT_EQ(Busy(5), 1);

  // Picked again: the window's own mark refuses it.
  shown_.clear();
  Pick(1);
  EXPECT_EQ(shown_, (Shown{{"Item selected for compounding", 2000}}));

  // Right clicks take items out: a material slot, or the grid icon.
  compound_->MaterialIcons[2]->OnRightUpTag(2);
  // The tag 2 names the material place, while GridRightClick below takes a bag slot; the two
  // numberings merely coincide for the wood.
  EXPECT_EQ(MaterialSlot(2), 0);
  EXPECT_EQ(Busy(2), 0);
  compound_->GridRightClick(4);
  EXPECT_EQ(compound_->BookIcon->SlotNo, 0);
  EXPECT_EQ(Busy(4), 0);

  // Another window's mark stays when the compound window lets go.
  form_->Icons[2]->BusyKind = 2;
  // By now the window holds only ore from slot 1 and the aid from slot 5. Its own marks have the
  // value 1, so the 2 on slot 2 must survive the clean-up.
  compound_->Hide();
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(Busy(5), 0);
  EXPECT_EQ(Busy(2), 2);
  EXPECT_EQ(MaterialSlot(1), 0);
  EXPECT_EQ(compound_->AidIcon->SlotNo, 0);
}

TEST_F(CompoundTest, RefusesItemsByTheirCompoundStateAndLocks) {
  // The gem and the sealed item both carry restriction value 4 yet get different texts, so that
  // flag alone does not choose the message.
  const struct {
    uint16_t id;
    const char* text;
  } cases[] = {
      {kGem, "Use gem interface to insert it"},
      {kSealed, "Can't compound"},
      {kBigRock, "Can't combine big items"},
      {kSand, "Can't compound with 0"},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PutItem(10, c.id);
    shown_.clear();
    Pick(10);
    EXPECT_EQ(shown_, (Shown{{c.text, 2000}}));
    EXPECT_EQ(MaterialSlot(1), 0);
    EXPECT_EQ(Busy(10), 0);
    // PutItem fills both the player's inventory and the status window's grid, so both are emptied
    // before the next row uses slot 10 again.
    player_.Inventory[10].Clear();
    form_->Grid->Clear();
  }
  // Ore is accepted elsewhere without complaint, which leaves the lock as the one reason for this
  // refusal.
  PutItem(11, kOre);
  form_->Icons[11]->LockFlags[2] = 1;
  // The lock was set after PutItem had synced, so the compound window is synced again before the
  // click.
  compound_->SyncFromInventory();
  shown_.clear();
  Pick(11);
  EXPECT_EQ(shown_, (Shown{{"Locked, can't use item", 2000}}));
  EXPECT_EQ(MaterialSlot(1), 0);
}

// The conflict message cuts the text so far after each piece: 16, 19, 31,
// 45 and 52 bytes.
TEST_F(CompoundTest, AidConflictRefusesInBothOrders) {
  EXPECT_EQ(CompoundConflictText("ABCDEFGHIJKLMN", "Charm"),
            std::string("#rABCDEFGHIJKLMN/#r") + "\xA4\xA3\xA5\x69\xA5\x48\xB7\x66\xB0\x74#r" +
                "Charm/#r\xA8\xCF\xA5\xCE");
  // Both 30-byte names are cut to 14 bytes. The running length is 2 + 14 = 16, + 3 = 19, + 12 =
  // 31, + 14 = 45, + 7 = 52, so the second name starts at offset 31.
  const std::string cut = CompoundConflictText(std::string(30, 'x'), std::string(30, 'y'));
  EXPECT_EQ(cut.size(), 52u);
  EXPECT_EQ(cut.substr(0, 19), "#r" + std::string(14, 'x') + "/#r");
  EXPECT_EQ(cut.substr(31, 14), std::string(14, 'y'));

  PutItem(1, kRuby);
  PutItem(2, kConflictAid);
  Open();
  Pick(1);
  Pick(2);  // the stone sits among the materials already
  EXPECT_EQ(shown_, (Shown{{CompoundConflictText("Ruby", "Charm"), 2000}}));
  EXPECT_EQ(compound_->AidIcon->SlotNo, 0);

  // Frees the stone's place so that the same pair can be tried the other way round, with the aid
  // going in first.
  compound_->RemoveMaterial(1);
  shown_.clear();
  Pick(2);
  EXPECT_EQ(compound_->AidIcon->SlotNo, 2);
  Pick(1);  // the aid sits in its slot already
  // The text names the stone first and the aid second whichever of them was clicked last.
  EXPECT_EQ(shown_, (Shown{{CompoundConflictText("Ruby", "Charm"), 2000}}));
  EXPECT_EQ(MaterialSlot(1), 0);
}

TEST_F(CompoundTest, StackAsksItsCountAndOkPlacesIt) {
  PutItem(1, kOre, 7);
  PutItem(2, kWood, 3);
  Open();
  // A count above 1 opens the quantity dialog instead of placing the item, so the material place
  // is still empty until OK.
  Pick(1);
  TOq_Compound_2Menu& menu = *compound_->CountMenu;
  ASSERT_TRUE(menu.Visible);
  EXPECT_EQ(MaterialSlot(1), 0);
  EXPECT_EQ(menu.Quantity(), 1);
  // Minus stops at 1 and plus stops at the stack's 7, so the buttons cannot leave the range that
  // the stack can supply.
  menu.MinusButton->OnLeftUp();
  EXPECT_EQ(menu.Quantity(), 1);
  menu.MaxButton->OnLeftUp();
  EXPECT_EQ(menu.Quantity(), 7);
  menu.PlusButton->OnLeftUp();
  EXPECT_EQ(menu.Quantity(), 7);
  // Back to 1, then two steps up: OK places 3 of the 7.
  menu.MinButton->OnLeftUp();
  menu.PlusButton->OnLeftUp();
  menu.PlusButton->OnLeftUp();
  menu.OkClick();
  EXPECT_FALSE(menu.Visible);
  EXPECT_EQ(MaterialSlot(1), 1);
  EXPECT_EQ(compound_->MaterialIcons[1]->Count, 3);

  // Reopened for another stack it starts at 1 with that stack's range.
  Pick(2);
  EXPECT_EQ(menu.Quantity(), 1);
  EXPECT_EQ(menu.Slider->Total, 3);
  // A stack that shrank below the choice places nothing.
  menu.MaxButton->OnLeftUp();
  // The count changes behind the open dialog: 3 was chosen and 2 remain. OK therefore has to check
  // the inventory again and not rely on the range set at opening.
  player_.Inventory[2].Count = 2;
  menu.OkClick();
  EXPECT_EQ(MaterialSlot(2), 0);
  // The dialog closes even though nothing was placed.
  EXPECT_FALSE(menu.Visible);
}

TEST_F(CompoundTest, MixSendsTheBodyWithSubMaterialsSorted) {
  const struct {
    const char* what;
    std::vector<uint16_t> items;  // slots 1, 2, 3
    bool skill;
    // After 23, 14 come the skill flag, the number of materials, three bytes that are 0 without
    // aid and book, then a bag slot and count per material. The main material leads and is not
    // sorted: ore with key 5 stays ahead of the subs with key 3.
    std::string body;
  } cases[] = {
      {"main and one sub", {kOre, kWood}, false, B({23, 14, 0, 2, 0, 0, 0, 1, 1, 2, 1})},
      // Keys 5 then 3: the third material slot goes first.
      {"subs swapped", {kWood, kOre, kCloth}, false, B({23, 14, 0, 3, 0, 0, 0, 1, 1, 3, 1, 2, 1})},
      {"equal keys keep their order",
       {kOre, kWood, kCloth},
       false,
       B({23, 14, 0, 3, 0, 0, 0, 1, 1, 2, 1, 3, 1})},
      {"skill mix", {kOre, kWood}, true, B({23, 14, 1, 2, 0, 0, 0, 1, 1, 2, 1})},
  };
  // SkillGrades is indexed by the skill's key, 42, and not by its id 15902. The skill is known in
  // every row, so the plain rows also show that DoMix sends 0 for the flag regardless.
  Learn(42);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < c.items.size(); ++i)
      PutItem(int(i) + 1, c.items[i]);
    Open();
    for (size_t i = 0; i < c.items.size(); ++i)
      Pick(int(i) + 1);
    // Drops whatever was sent before, so the comparison below demands exactly one message from the
    // mix.
    net_.ClearSent();
    if (c.skill)
      compound_->SkillMixClick();
    else
      compound_->DoMix();
    EXPECT_EQ(net_.Sent(), std::vector<std::string>{c.body});
    // Marks and places are released on sending; no answer from the server has been received at
    // this point.
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(Busy(s), 0);
    EXPECT_EQ(MaterialSlot(1), 0);
    compound_->Hide();
    for (int s = 1; s <= 3; ++s)
      player_.Inventory[size_t(s)].Clear();
    form_->Grid->Clear();
  }
  // Without skill 15902 the skill-mix button does nothing.
  player_.SkillGrades[42] = 0;
  PutItem(1, kOre);
  PutItem(2, kWood);
  Open();
  Pick(1);
  Pick(2);
  net_.ClearSent();
  compound_->SkillMixClick();
  EXPECT_TRUE(net_.Sent().empty());
  // The refused click keeps the materials in place.
  EXPECT_EQ(MaterialSlot(2), 2);
}

TEST_F(CompoundTest, MixCarriesAidBookAndCounts) {
  PutItem(1, kOre, 4);
  PutItem(2, kWood);
  PutItem(3, kAid);
  PutItem(4, kBook);
  Open();
  // Places four pieces directly, since a click on this stack would open the quantity dialog.
  compound_->AddMaterial(1, 4);
  Pick(2);
  Pick(3);
  Pick(4);
  net_.ClearSent();
  compound_->DoMix();
  // Read in order: no skill, 2 materials, a 1 that is 0 in mixes without aid and book, the aid's
  // slot 3, the book's slot 4, then slot 1 with count 4 and slot 2 with count 1.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 14, 0, 2, 1, 3, 4, 1, 4, 2, 1})});
  EXPECT_EQ(compound_->AidIcon->SlotNo, 0);
  EXPECT_EQ(compound_->BookIcon->SlotNo, 0);
  for (int s = 1; s <= 4; ++s)
    EXPECT_EQ(Busy(s), 0);
}

TEST_F(CompoundTest, MixRefusesWithItsTextAndSendsNothing) {
  // Some rows break two rules and so pin the order of the checks. A book as main beside one ore
  // also lacks a second material, as do two books with one ore, and a cape with a magic gem also
  // has no stone; the text listed is the one that must win.
  const struct {
    const char* what;
    std::vector<uint16_t> items;
    std::string text;
    int32_t ms;
  } cases[] = {
      {"one material", {kOre}, "Use at least 2 items", 2000},
      {"book as main", {kBook, kOre}, "Book can't be main mat", 2000},
      {"two books", {kOre, kBook, kBook2}, "Alchemy book", 2000},
      {"one material and a book", {kOre, kBook}, "Need to use at least 2 materials", 2000},
      {"magic gem and stone", {kMagicGem, kRuby}, "Use gem interface to insert it", 2000},
      {"magic gem and cape", {kCape, kMagicGem}, "CapeUnableMagicUnable", 2000},
      {"two stones", {kSword, kRuby, kOpal}, "Can only insert 1 gem into 1 item!", 3000},
      {"stone in a firearm", {kGun, kRuby}, "[ Gun ]Can't insert in firearm", 2000},
      {"cape without a stone", {kCape, kOre}, "Job capes can only fit 1 gem", 2000},
  };
  // Items are set straight into material places, because a click would send a book to the book
  // slot and these rows need it among the materials.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < c.items.size(); ++i)
      PutItem(int(i) + 1, c.items[i]);
    Open();
    for (size_t i = 0; i < c.items.size(); ++i)
      compound_->SetMaterial(int(i) + 1, int(i) + 1, 1);
    shown_.clear();
    net_.ClearSent();
    compound_->DoMix();
    EXPECT_EQ(shown_, (Shown{{c.text, c.ms}}));
    EXPECT_TRUE(net_.Sent().empty());
    // Unlike a mix that was sent, a refused one leaves the places filled so the player can correct
    // the choice.
    EXPECT_EQ(MaterialSlot(1), 1) << "the slots stay filled";
    compound_->Hide();
    for (int s = 1; s <= 3; ++s)
      player_.Inventory[size_t(s)].Clear();
    form_->Grid->Clear();
  }
  // Aid 34554 needs two free bag slots; one is not enough.
  for (int s = 1; s <= 49; ++s)
    PutItem(s, s == 3 ? kConflictAid : kOre);
  // Slots 1 to 49 of the bag's 50 are taken, which leaves exactly one free.
  Open();
  compound_->SetMaterial(1, 1, 1);
  compound_->SetMaterial(2, 2, 1);
  compound_->PutAid(3);
  shown_.clear();
  net_.ClearSent();
  compound_->DoMix();
  EXPECT_EQ(shown_, (Shown{{"Not enough space", 3000}}));
  EXPECT_TRUE(net_.Sent().empty());
  // Emptying slot 49 as well gives two free slots. The window stays open, so the materials and the
  // aid from the refused try are still placed and DoMix can simply run again.
  player_.Inventory[49].Clear();
  form_->Grid->Clear();
  for (int s = 1; s <= 48; ++s)
    PutItem(s, s == 3 ? kConflictAid : kOre);
  compound_->DoMix();
  EXPECT_EQ(net_.Sent().size(), 1u) << "two free slots";
  compound_->Hide();
  for (int s = 1; s <= 50; ++s)
    player_.Inventory[size_t(s)].Clear();
  form_->Grid->Clear();

  // Prison comes before everything.
  PutItem(1, kOre);
  PutItem(2, kWood);
  Open();
  Pick(1);
  Pick(2);
  // The map changes only after the items are placed, so the refusal comes from the mix and not
  // from the clicks.
  player_.MapNo = 10004;
  shown_.clear();
  net_.ClearSent();
  compound_->DoMix();
  EXPECT_EQ(shown_, (Shown{{"Can't do in prison", 1500}}));
  EXPECT_TRUE(net_.Sent().empty());
}

// The inlaid-gem question: Cancel keeps every slot; OK sends and empties
// the aid and book as well, so no slot outlives its mark.
TEST_F(CompoundTest, InlaidGemQuestionSendsOnOkAndEmptiesEverySlot) {
  // The sword is clicked first and becomes the main material; the gem inside it is what makes
  // DoMix hold the message back.
  PutItem(1, kSword).InsertedItemId = kGem;
  PutItem(2, kOre);
  PutItem(3, kAid);
  PutItem(4, kBook);
  Open();
  for (int s = 1; s <= 4; ++s)
    Pick(s);
  net_.ClearSent();
  compound_->DoMix();
  EXPECT_TRUE(net_.Sent().empty());
  // Both answers are called directly. Cancel leaves every place filled, which is why OK can follow
  // here without picking the items again.
  compound_->KeepAfterGemWarning();
  EXPECT_EQ(MaterialSlot(1), 1);
  EXPECT_EQ(compound_->AidIcon->SlotNo, 3);
  compound_->SendAfterGemWarning();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 14, 0, 2, 1, 3, 4, 1, 1, 2, 1})});
  EXPECT_EQ(MaterialSlot(1), 0);
  EXPECT_EQ(compound_->AidIcon->SlotNo, 0);
  EXPECT_EQ(compound_->BookIcon->SlotNo, 0);
  for (int s = 1; s <= 4; ++s)
    EXPECT_EQ(Busy(s), 0);
}

// --- Settings lines ---------------------------------------------------------------------

class CompoundSettingsTest : public CompoundTest {
 protected:
  // The base SetUp points the install root at the test's temporary directory, so it has to run
  // before the folder for the settings is created.
  void SetUp() override {
    CompoundTest::SetUp();
    ASSERT_TRUE(platform::CreateDir("user"));
  }
  // 4711 is the CharId the base fixture gives the player, and it also has to match the User line
  // in the file. A failed assertion here returns from this helper only; the calling test goes on.
  static void Write(const std::string& text) {
    const std::string name = PlayerSettingsName(4711, false);
    ASSERT_TRUE(platform::WriteFileAtomic(name, text.data(), text.size()));
  }
  static std::string Read() {
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(PlayerSettingsName(4711, false), bytes);
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(CompoundSettingsTest, LevelAndCheckBoxFollowTheFile) {
  // With both skills a stored 0 becomes level 2, 3 stays 3, and 300 gives 1, not the 44 that
  // cutting it to a byte would leave. The middle setting ticks the box only when the high skill is
  // not learned.
  const struct {
    const char* what;
    std::string file;
    bool middle, high;  // skills learned
    bool selector, ticked;
    uint8_t level;
  } cases[] = {
      {"both skills, high 0", "User=4711\r\nHighCompoundUse=0\r\nMiddleCompoundUse=1\r\n", true,
       true, true, false, 2},
      {"both skills, high 3", "User=4711\r\nHighCompoundUse=3\r\nMiddleCompoundUse=1\r\n", true,
       true, true, false, 3},
      {"middle only", "User=4711\r\nMiddleCompoundUse=1\r\n", true, false, false, true, 0},
      {"not a number", "User=4711\r\nMiddleCompoundUse=abc\r\n", true, false, false, false, 0},
      // A level past 255 is no level: the selector keeps its first.
      {"high out of range", "User=4711\r\nHighCompoundUse=300\r\nMiddleCompoundUse=1\r\n", true,
       true, true, false, 1},
      {"another character", "User=99\r\nMiddleCompoundUse=1\r\n", true, false, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file);
    // Keys 40 and 41 belong to the middle and high skills of the fixture's skill table.
    player_.SkillGrades[40] = c.middle;
    player_.SkillGrades[41] = c.high;
    // The window is shared by all rows, so its values are reset; otherwise a row whose file sets
    // nothing would pass or fail on the previous row's result.
    compound_->MiddleAlchemyOn = false;
    compound_->AlchemyLevel = 0;
    Open();
    compound_->UpdateAlchemyControls();
    EXPECT_EQ(compound_->LevelSelector->Visible, c.selector);
    EXPECT_EQ(compound_->CheckBox->Visible, c.middle && !c.high);
    EXPECT_EQ(compound_->MiddleAlchemyOn, c.ticked);
    EXPECT_EQ(compound_->AlchemyLevel, c.level);
    compound_->Hide();
  }
  // Middle only: closing writes 0 after the appended "HighCompoundUse=".
  Write("User=4711\r\nMiddleCompoundUse=1\r\nHighCompoundUse=\r\n");
  // The middle skill is still learned from the last row of the table, and this case depends on it.
  player_.SkillGrades[41] = 0;
  Open();
  compound_->UpdateAlchemyControls();
  compound_->Hide();
  // The empty line is not filled in; a new line with 0 is added at the end and the other bytes
  // stay as they were.
  EXPECT_EQ(Read(),
            "User=4711\r\nMiddleCompoundUse=1\r\nHighCompoundUse=\r\nHighCompoundUse=0\r\n");
}

// A window never shown has not read the file: closing it writes nothing
// over the player's settings.
TEST_F(CompoundSettingsTest, ClosingAWindowNotShownKeepsTheFile) {
  const std::string file = "User=4711\r\nHighCompoundUse=3\r\nMiddleCompoundUse=1\r\n";
  Write(file);
  // These values differ from the 1 and 3 in the file, so an unwanted save would show up in the
  // comparison.
  compound_->MiddleAlchemyOn = false;
  compound_->AlchemyLevel = 0;
  ASSERT_FALSE(compound_->Visible);
  compound_->Hide();
  EXPECT_EQ(Read(), file);
}

TEST_F(CompoundSettingsTest, ClosingWithoutAFileWritesNothing) {
  Open();
  // Changes a setting in memory, so there is something to save, and closing must still not create
  // the file.
  compound_->ToggleMiddleAlchemy();
  compound_->Hide();
  EXPECT_FALSE(platform::FileExists(PlayerSettingsName(4711, false)));
}

}  // namespace
}  // namespace crafttest
