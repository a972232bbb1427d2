// The forage window: its file (what reads as a choice and what empties the
// slots), opening for the forage item with its refusals and placement, the
// drop checks in their order and the slot hit zones, the searches sent one
// after another as the finds come back, closing and cancelling during a
// search, and the search-over and lock replies with slots out of range.
#include "features/mall/forage_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/mall/forage_file.h"
#include "fixtures/forage_writers.h"
#include "net/field_reader.h"
#include "platform/files.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace foragetest {
namespace {

using itemtest::kBagHerb;
using itemtest::kBagPotion;
using itemtest::kBagRing;
using itemtest::kBagToken;
using Shown = std::vector<std::pair<std::string, int32_t>>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kDogbone = 34017;
constexpr uint16_t kScrap = 11031;
constexpr uint32_t kOwnId = 4'000'000'000u;  // above the signed range
constexpr uint8_t kBoneSlot = 5;
constexpr uint8_t kPetSlot = 2;
constexpr uint32_t kPetId = 14000 + kPetSlot;

// --- The file ---------------------------------------------------------------------------

TEST(ForageFile, OnlyFourNumbersReadAsAChoice) {
  const uint8_t key = forage_file::Key();
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<forage_file::TChoice> choice;
  };
  // A choice needs four records that are plain decimal numbers up to 65535; 65536, a sign, a word
  // or an empty text makes the whole file unreadable, with no choice in part. A fifth record is
  // ignored even when it is no number.
  const Case cases[] = {
      {"one chosen", fixtures::ForageFile({"0", "34017", "0", "0"}),
       forage_file::TChoice{0, 34017, 0, 0}},
      {"the largest id", fixtures::ForageFile({"0", "65535", "1", "2"}),
       forage_file::TChoice{0, 65535, 1, 2}},
      {"records after the fourth are not read", fixtures::ForageFile({"0", "1", "2", "3", "x"}),
       forage_file::TChoice{0, 1, 2, 3}},
      {"three records", fixtures::ForageFile({"0", "34017", "0"}), std::nullopt},
      {"a word", fixtures::ForageFile({"0", "bone", "0", "0"}), std::nullopt},
      {"a sign", fixtures::ForageFile({"0", "-1", "0", "0"}), std::nullopt},
      {"an empty text", fixtures::ForageFile({"0", "", "0", "0"}), std::nullopt},
      {"too large", fixtures::ForageFile({"0", "65536", "0", "0"}), std::nullopt},
      {"a cut record", fixtures::ForageFile({"0", "1", "2", "3"}).substr(0, 7), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(forage_file::Decode(c.bytes, key), c.choice);
  }
  // Written as read: record 0 is always "0".
  EXPECT_EQ(forage_file::Encode({7, 34017, 0, 12}, key), fixtures::ForageChoiceFile(34017, 0, 12));
  // The id is printed unsigned; read as a signed 32-bit number, 4,000,000,000 would give a
  // negative name.
  EXPECT_EQ(forage_file::FileName(kOwnId), "User\\4000000000Forage");
}

// --- The window -------------------------------------------------------------------------

class ForageTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace nf = tables::npc_field;
    // Kind 1 makes an NPC a partner. Id 14005 has kind 2, so a pet with that id exists in the
    // table and is still refused.
    fixtures::TableFileWriter w(tables::kNpcLayout);
    for (uint16_t id = 14001; id <= 14004; ++id)
      w.Add().Str(nf::Name, nf::NameCapacity, "Pup").U16(nf::Id, id).U8(nf::Kind, 1);
    w.Add().Str(nf::Name, nf::NameCapacity, "Rock").U16(nf::Id, 14005).U8(nf::Kind, 2);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(w.Write(), {}, notices);
    NpcTable = &npcs_;
    player_.CharId = kOwnId;
    AddPartner(kPetSlot, 1);
    Pet().Name = "Bo";
    // The bag behind the drop tests: slot 5 holds the forage item, 10 to 12 stacks that may be
    // searched for, 13 an item that does not stack and 14 one that cannot be traded.
    Put(kBoneSlot, kDogbone, 1);
    Put(10, kBagPotion, 7);
    Put(11, kBagHerb, 3);
    Put(12, kScrap, 9);
    Put(13, kBagRing, 1);
    Put(14, kBagToken, 2);
    // The icons take over the bag as it is now, so this comes after the last Put; Mark and the
    // drop checks rely on the icons.
    form_->SyncFromInventory();
    form_->SetPosition(300, 40);
    window_ = new TForageForm();
    ForageForm = window_;
    UIHandler->AddWindow(window_);
  }
  void TearDown() override {
    ForageForm = nullptr;
    NpcTable = nullptr;
    ItemWindowTest::TearDown();
  }

  TFollowNpc& Pet() { return *player_.Pets[kPetSlot]; }
  TWk_EquipImage& Mark(int32_t slot) { return *form_->Icons[size_t(slot)]; }
  // Empties the record as it reads it, so a check sees the messages since the last call and an
  // unexpected earlier one makes it fail.
  Shown TakeShown() { return std::exchange(shown_, {}); }
  void Receive(const std::string& body) {
    // Byte 0 picks the handler and the rest is its body. Calling the handler table directly lets
    // an exception from a cut body reach the test. The body must hold at least one byte.
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // The mouse over a window-relative point.
  void MouseAt(int32_t x, int32_t y) {
    const TPoint at = window_->AbsolutePos();
    device_.SetMousePos(at.X + x, at.Y + y);
  }
  // Drops the item of a bag slot on slot n (1..3) of the window.
  void DropOn(int32_t n, uint8_t bagSlot) {
    // Slot n covers x from 40n to 40n + 30 and y from 120 to 150, bounds excluded, so this is its
    // middle: (55, 135), (95, 135) and (135, 135) for slots 1 to 3.
    MouseAt(40 * n + 15, 135);
    window_->DropItem(bagSlot, player_.Inventory[bagSlot].ItemId);
  }
  void WriteFile(const std::string& bytes) {
    Write(fixtures::ForageFilePath(kOwnId), fixtures::Bytes(bytes.begin(), bytes.end()));
  }
  std::string FileBytes() {
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(fixtures::ForageFilePath(kOwnId), bytes)) return "(none)";
    return std::string(bytes.begin(), bytes.end());
  }
  std::vector<uint16_t> CellIds() const {
    std::vector<uint16_t> ids;
    for (int32_t n = 1; n <= 3; ++n)
      ids.push_back(window_->Cells[size_t(n)]->ItemId);
    return ids;
  }

  TFNpc npcs_;
  TForageForm* window_ = nullptr;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterForageMessages}};
};

TEST_F(ForageTest, OpeningMarksTheItemStandsBesideTheEquipmentWindowAndShowsTheSavedChoice) {
  WriteFile(fixtures::ForageChoiceFile(0, kBagHerb, 0));
  window_->OpenForDogbone(kBoneSlot);
  EXPECT_TRUE(window_->Visible);
  EXPECT_TRUE(window_->DogboneSelected);
  EXPECT_EQ(Mark(kBoneSlot).BusyKind, TForageForm::kForageBusy);
  EXPECT_EQ(window_->Left, 300 - TForageForm::kWidth);
  EXPECT_EQ(window_->Top, 40);
  EXPECT_EQ(window_->PetRow, kPetSlot);
  EXPECT_EQ(window_->Partner->Name, "Bo");
  EXPECT_EQ(CellIds(), (std::vector<uint16_t>{0, kBagHerb, 0}));
  EXPECT_EQ(window_->Selected[2], kBagHerb);
  EXPECT_EQ(window_->Cells[2]->Hint, "Herb");

  // The partner stands at (100, 100) of the window, waiting; out searching
  // it walks.
  window_->Paint();
  const TPoint at = window_->AbsolutePos();
  EXPECT_EQ(window_->Partner->ScreenX, at.X + 100);
  EXPECT_EQ(window_->Partner->ScreenY, at.Y + 100);
  EXPECT_EQ(window_->Partner->FrameSet, 11);
  window_->Paint();
  EXPECT_EQ(window_->Partner->FrameSet, 11);
  window_->ForageRunning = true;
  window_->Paint();
  EXPECT_EQ(window_->Partner->FrameSet, 3);
  window_->ForageRunning = false;

  // A second forage item while open; then while a partner is out.
  window_->OpenForDogbone(kBoneSlot);
  // A window already open and a partner already out are refused with different texts. Both are
  // checked at once below, which also proves that the first opening told nothing.
  window_->ForageRunning = true;
  window_->OpenForDogbone(kBoneSlot);
  EXPECT_EQ(TakeShown(), (Shown{{"Dogbone selected", 2000}, {"Can't add duplicate", 2000}}));

  // Without room on the left the window stands on the right.
  window_->ForageRunning = false;
  // Gives the forage item back first; with DogboneSelected still set, the next opening would be
  // refused as above.
  window_->Reset();
  EXPECT_EQ(Mark(kBoneSlot).BusyKind, 0);
  form_->SetPosition(100, 40);
  window_->OpenForDogbone(kBoneSlot);
  EXPECT_EQ(window_->Left, 100 + form_->Width);
}

TEST_F(ForageTest, WithoutAPartnerTheWindowClosesButTheChoiceIsStillRead) {
  WriteFile(fixtures::ForageChoiceFile(kBagPotion, 0, 0));
  // A partner riding, on a stall, already out or shown does not go; nor a
  // pet whose NPC is not a partner.
  const std::vector<std::pair<const char*, void (*)(TFollowNpc&, TPlayer&)>> cases = {
      {"ridden", [](TFollowNpc& p, TPlayer&) { p.Carried = 1; }},
      {"on a stall", [](TFollowNpc& p, TPlayer&) { p.InPetStall = 1; }},
      {"out foraging", [](TFollowNpc& p, TPlayer&) { p.Foraging = 1; }},
      {"shown", [](TFollowNpc&, TPlayer& pl) { pl.CurrentPetSlot = kPetSlot; }},
      {"not a partner", [](TFollowNpc& p, TPlayer&) { p.CharId = 14005; }},
  };
  for (const auto& [what, prepare] : cases) {
    SCOPED_TRACE(what);
    // The cases spoil the pet or the player, so both are put right before the next: a new partner
    // replaces the altered one, and slot 0 means that no pet is shown.
    AddPartner(kPetSlot, 1);
    player_.CurrentPetSlot = 0;
    prepare(Pet(), player_);
    window_->OpenForDogbone(kBoneSlot);
    EXPECT_FALSE(window_->Visible);
    EXPECT_FALSE(window_->DogboneSelected);
    EXPECT_EQ(Mark(kBoneSlot).BusyKind, 0);
    EXPECT_EQ(CellIds(), (std::vector<uint16_t>{kBagPotion, 0, 0}));
    EXPECT_EQ(TakeShown(), (Shown{{"No partner to send", 2000}}));
  }
}

TEST_F(ForageTest, AMissingFileKeepsTheLastChoiceAndABadOneEmptiesTheSlots) {
  WriteFile(fixtures::ForageChoiceFile(kBagPotion, kBagHerb, 0));
  window_->OpenForDogbone(kBoneSlot);
  window_->Reset();
  std::filesystem::remove(std::filesystem::path(dir_.Path()) / fixtures::ForageFilePath(kOwnId));
  // Without this the platform layer could still answer from its remembered directory and take the
  // file as present.
  platform::ForgetDirectoryCache();
  window_->OpenForDogbone(kBoneSlot);
  EXPECT_EQ(CellIds(), (std::vector<uint16_t>{kBagPotion, kBagHerb, 0}));
  window_->Reset();
  for (const std::string& bad :
       {fixtures::ForageFile({"0", "1", "2"}), fixtures::ForageFile({"0", "x", "0", "0"})}) {
    // At the first bad file the window still holds Potion and Herb, so the zeros below show that a
    // file that cannot be read clears them, where a missing one does not.
    WriteFile(bad);
    window_->OpenForDogbone(kBoneSlot);
    EXPECT_EQ(CellIds(), (std::vector<uint16_t>{0, 0, 0}));
    window_->Reset();
  }
}

TEST_F(ForageTest, DropsAreCheckedInOrderAndLandInTheSlotUnderTheMouse) {
  window_->OpenForDogbone(kBoneSlot);
  struct Case {
    const char* what;
    uint8_t slot;
    int32_t item;
    void (*prepare)(TForageForm&, TWk_EquipImage&);
    Shown shown;
  };
  const auto none = [](TForageForm&, TWk_EquipImage&) {};
  const Case cases[] = {
      {"searching",
       10,
       kBagPotion,
       [](TForageForm& f, TWk_EquipImage&) { f.ForageRunning = true; },
       {{"Item selected for search", 2000}}},
      {"not in the bag", 10, 1999, none, {}},
      {"does not stack", 13, kBagRing, none, {{"Can't place this", 2000}}},
      {"cannot be traded", 14, kBagToken, none, {{"Can't place", 1000}}},
      {"held by another window",
       10,
       kBagPotion,
       [](TForageForm&, TWk_EquipImage& m) { m.BusyKind = 2; },
       {{"Item selected for trade", 2000}}},
      {"locked",
       10,
       kBagPotion,
       [](TForageForm&, TWk_EquipImage& m) { m.LockFlags[0] = 1; },
       {{"Can't place", 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare(*window_, Mark(c.slot));
    MouseAt(55, 135);
    window_->DropItem(c.slot, c.item);
    EXPECT_EQ(TakeShown(), c.shown);
    EXPECT_EQ(CellIds(), (std::vector<uint16_t>{0, 0, 0}));
    // A refused drop is not remembered; a drop that passes the checks but misses the slots is, as
    // the later check for 11 shows.
    EXPECT_EQ(window_->LastDropSlot, 0);
    window_->ForageRunning = false;
    Mark(c.slot).ClearSlotState();
  }
  // Outside the hit zones (their bounds are strict) only the drop slot is
  // remembered.
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {40, 135}, {70, 135}, {55, 120}, {55, 150}, {75, 135}}) {
    // Slot 1 is bounded by x 40 and 70 and y 120 and 150, and the first four points lie exactly on
    // those bounds; the fifth, x 75, falls in the gap before slot 2 begins at 80.
    MouseAt(x, y);
    window_->DropItem(11, kBagHerb);
  }
  EXPECT_EQ(window_->LastDropSlot, 11);
  EXPECT_EQ(CellIds(), (std::vector<uint16_t>{0, 0, 0}));
  // In a zone the slot takes the bag icon's look; a slot is overwritten and
  // one item may stand in several.
  DropOn(3, 10);
  DropOn(1, 11);
  DropOn(1, 10);
  EXPECT_EQ(CellIds(), (std::vector<uint16_t>{kBagPotion, 0, kBagPotion}));
  EXPECT_EQ(window_->Cells[1]->Count, 7);
  EXPECT_EQ(window_->Cells[1]->PictureIndex, Mark(10).PictureIndex);
  EXPECT_EQ(window_->Selected, (std::array<uint16_t, 4>{0, kBagPotion, 0, kBagPotion}));
  EXPECT_TRUE(TakeShown().empty());
  // A right click empties the slot under the mouse.
  MouseAt(135, 135);
  window_->RemoveItemAtMouse();
  EXPECT_EQ(CellIds(), (std::vector<uint16_t>{kBagPotion, 0, 0}));
  EXPECT_EQ(window_->Selected[3], 0);
}

TEST_F(ForageTest, ThreeChosenItemsAreSearchedOneAfterAnotherAsTheFindsComeBack) {
  window_->OpenForDogbone(kBoneSlot);
  DropOn(1, 10);
  DropOn(2, 11);
  DropOn(3, 12);
  // Starting hides the window, saves the choice, marks the partner as out and sends the first
  // search. Later searches are sent when a find arrives, one per find, until no slot is left.
  window_->StartClick();
  EXPECT_FALSE(window_->Visible);
  EXPECT_TRUE(window_->ForageRunning);
  EXPECT_EQ(Pet().Foraging, 1);
  EXPECT_TRUE(window_->PartnerIsForaging(kPetId));
  EXPECT_EQ(FileBytes(), fixtures::ForageChoiceFile(kBagPotion, kBagHerb, kScrap));
  Receive(fixtures::ForageLockBody(kBoneSlot));
  EXPECT_EQ(Mark(kBoneSlot).LockFlags[4], 1);
  // A find moves the queue on whatever item it names: here a herb comes back while the potion is
  // searched, and slot 1 is still the one that is emptied.
  Receive(fixtures::ForageItemFoundBody(kBagHerb, 4));
  Receive(fixtures::ForageItemFoundBody(kScrap, 2));
  // The last two numbers of the requests run against each other: 3 and 1, 2 and 2, 1 and 3. The
  // first counts the searches still to do with this one included, the second rises with each
  // search.
  EXPECT_EQ(net_.Sent(),
            (Bodies{fixtures::ForageSearchRequest(kBoneSlot, kPetSlot, kBagPotion, 3, 1),
                    fixtures::ForageSearchRequest(kBoneSlot, kPetSlot, kBagHerb, 2, 2),
                    fixtures::ForageSearchRequest(kBoneSlot, kPetSlot, kScrap, 1, 3)}));
  // Kept as raw bytes, so the messages are compared byte for byte whatever the encoding of the
  // source. The first text goes before the item's name when a search starts, the second, after the
  // partner's name, when a find comes back.
  const std::string out = "\xB9\xD9\xA6\xF1\xA5\x58\xA5\x68\xA7\xE4\xB4\x4D";
  const std::string back = "Bo\xA7\xE4\xA6\x5E ";
  // A find is told before the search that follows it, so the lines alternate; starts show for one
  // second and finds for two.
  EXPECT_EQ(TakeShown(), (Shown{{out + "Potion", 1000},
                                {back + "4pcs Herb", 2000},
                                {out + "Herb", 1000},
                                {back + "2pcs Scrap", 2000},
                                {out + "Scrap", 1000}}));
  EXPECT_EQ(CellIds(), (std::vector<uint16_t>{0, 0, kScrap}));
  // The last find ends the search: the marks come off and the partner is back.
  Receive(fixtures::ForageItemFoundBody(kBagPotion, 1));
  EXPECT_EQ(net_.Sent().size(), 3u);
  EXPECT_FALSE(window_->ForageRunning);
  EXPECT_EQ(Pet().Foraging, 0);
  EXPECT_EQ(Mark(kBoneSlot).BusyKind, 0);
  EXPECT_EQ(Mark(kBoneSlot).LockFlags[4], 0);
  EXPECT_EQ(CellIds(), (std::vector<uint16_t>{0, 0, 0}));
  // The next opening shows the choice again.
  window_->OpenForDogbone(kBoneSlot);
  // StartClick wrote the choice to the file before the slots were emptied one by one, and opening
  // reads it from there.
  EXPECT_EQ(CellIds(), (std::vector<uint16_t>{kBagPotion, kBagHerb, kScrap}));
}

TEST_F(ForageTest, CloseDuringASearchOnlyHidesAndCancelAsksTheServerToStop) {
  window_->OpenForDogbone(kBoneSlot);
  DropOn(1, 10);
  DropOn(2, 11);
  window_->StartClick();
  window_->Show();
  window_->CloseClick();
  EXPECT_FALSE(window_->Visible);
  EXPECT_TRUE(window_->ForageRunning);
  Receive(fixtures::ForageItemFoundBody(kBagPotion, 1));
  // The hidden window still takes the find and sends the second search.
  EXPECT_EQ(net_.Sent().size(), 2u);
  EXPECT_EQ(CellIds(), (std::vector<uint16_t>{0, kBagHerb, 0}));
  net_.ClearSent();
  window_->CancelClick();
  // Two bytes and nothing else: no slot or partner is named. The search is over on this side at
  // once, without waiting for an answer.
  EXPECT_EQ(net_.Sent(), Bodies{std::string("\x17\x5B", 2)});
  EXPECT_FALSE(window_->ForageRunning);
  EXPECT_EQ(Pet().Foraging, 0);
  // Closed while choosing, the window resets: the forage item is free.
  window_->OpenForDogbone(kBoneSlot);
  window_->CloseClick();
  EXPECT_FALSE(window_->DogboneSelected);
  EXPECT_EQ(Mark(kBoneSlot).BusyKind, 0);
  net_.ClearSent();
  window_->CancelClick();
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(ForageTest, OkSendsNothingWhenThePartnerLeftOrNoChosenItemMayGo) {
  window_->OpenForDogbone(kBoneSlot);
  DropOn(1, 10);
  player_.Pets[kPetSlot]->CharId = 14003;  // another partner took the slot
  // 14003 is a partner too, so the refusal comes from the pet differing from the one the window
  // opened with, not from its kind.
  window_->StartClick();
  EXPECT_EQ(TakeShown(), (Shown{{"No partner to send", 1000}}));
  EXPECT_FALSE(window_->DogboneSelected);
  AddPartner(kPetSlot, 1);
  window_->OpenForDogbone(kBoneSlot);
  window_->StartClick();  // nothing chosen
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_FALSE(window_->ForageRunning);
}

TEST_F(ForageTest, SearchOverAndLockRepliesSkipSlotsOutOfRange) {
  window_->OpenForDogbone(kBoneSlot);
  DropOn(1, 10);
  window_->StartClick();
  const std::pair<uint8_t, const char*> reasons[] = {
      {1, "No partner"}, {0, "Canceled"}, {2, "Canceled"}};
  for (const auto& [reason, text] : reasons) {
    // The first reply ends the search, so the state of a running one is put back by hand for the
    // later reasons. ForageRunning is not, so the later passes show the marks cleared without a
    // running search.
    Pet().Foraging = 1;
    Mark(kBoneSlot).LockFlags[4] = 1;
    Mark(kBoneSlot).BusyKind = TForageForm::kForageBusy;
    TakeShown();
    Receive(fixtures::ForageEndedBody(kBoneSlot, kPetSlot, reason));
    EXPECT_EQ(TakeShown(), (Shown{{text, 2000}}));
    EXPECT_EQ(Pet().Foraging, 0);
    EXPECT_EQ(Mark(kBoneSlot).LockFlags[4], 0);
    EXPECT_EQ(Mark(kBoneSlot).BusyKind, 0);
    EXPECT_FALSE(window_->ForageRunning);
  }
  // Slot 60 and pet slot 12 touch nothing but the window, which resets.
  Mark(kBoneSlot).BusyKind = 3;
  Receive(fixtures::ForageEndedBody(60, 12, 1));
  EXPECT_EQ(TakeShown(), (Shown{{"No partner", 2000}}));
  // The forage item's slot is not the one named, so its mark, set by hand to 3, has to survive the
  // reset.
  EXPECT_EQ(Mark(kBoneSlot).BusyKind, 3);
  // 60 lies above the bag and 0 below it; the loop looks over the 50 slots to see that no other
  // mark was locked in their place.
  Receive(fixtures::ForageLockBody(60));
  Receive(fixtures::ForageLockBody(0));
  for (int32_t s = 1; s <= 50; ++s)
    EXPECT_EQ(Mark(s).LockFlags[4], 0) << s;
  // A cut body is refused whole.
  EXPECT_THROW(Receive(std::string("\x17\x93\x05", 3)), net::RangeError);
  EXPECT_THROW(Receive(std::string("\x17\x92\x01", 3)), net::RangeError);
}

}  // namespace
}  // namespace foragetest
