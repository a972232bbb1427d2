/*
 * Exercises the window that remembers up to five skills for the player and for each pet. The
 * player's five belong to the server: changes go out as requests, and the list on screen moves
 * when a reply arrives. Pets' skills live in ten static entries, kept per character in a 140-byte
 * file, where an entry's index is the pet's slot minus 1. The tests feed in files, drops and
 * replies, then compare list lines, sent requests and file bytes. Entries, flags and global
 * pointers outlive a window, so the fixture sets them up before each test and resets most of them
 * afterwards.
 */
#include "features/skills/skill_record_form.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/fighters/fight_hum.h"
#include "data/npc_layout.h"
#include "data/skill_layout.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_skill_memory.h"
#include "fixtures/sample_skill_picker.h"
#include "fixtures/skill_memory_writers.h"
#include "gui/input/input_device.h"
#include "items/drag_item.h"
#include "net/field_codec.h"
#include "platform/registration.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace skill_record_form_cases {

namespace sf = tables::skill_field;
using fixtures::SkillMemoryEntry;

constexpr uint16_t kFire = 11001;   // learnt at key 11, class 1
constexpr uint16_t kWater = 11002;  // learnt at key 12
constexpr uint16_t kBurst = 11003;  // energy 30, learnt at key 13
constexpr uint16_t kRoar = 11004;   // energy 20, learnt at key 14
constexpr uint16_t kLost = 11005;   // key 15, never learnt
constexpr uint16_t kGlaze = 12512;
constexpr uint16_t kWolf = 5001;  // innate: kFire, kBurst, kRoar
constexpr uint16_t kBear = 5002;  // innate: kWater

class SkillRecordFormTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    // Static state outlives the form, so it is cleared before the test and again in TearDown.
    SavedSkillShortcuts() = {};
    TGy_SkillRecordForm::RequestText.clear();
    TGy_SkillRecordForm::PartnerMemoryCleaned = true;  // its own test turns it on
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // Returns the row by reference so that a caller can chain more fields; a field written again,
    // such as the icon, replaces the default given here.
    const auto add = [&](uint16_t id, const char* name, uint16_t key) -> auto& {
      return sw.Add()
          .Str(sf::Name, sf::NameCapacity, name)
          .U16(sf::Id, id)
          .U8(sf::WeaponClass, 1)
          .U8(sf::ActionKind, 1)
          .U16(sf::Key, key)
          .U16(sf::SpCost, 12)
          .U8(sf::MaxGrade, 3)
          .U16(sf::Icon, 7);
    };
    // Icons of the sample installation's skill pictures.
    for (uint16_t id = 10001; id <= 10008; ++id)
      add(id, id == 10008 ? "Catch" : "Strike", 0).U16(sf::Icon, id);
    add(kFire, "Fire", 11)
        .U16(sf::Icon, 10003)
        .Str(sf::Description, sf::DescriptionCapacity, "Burns the foe");
    add(kWater, "Water", 12).U16(sf::Icon, 10002);
    add(kBurst, "Burst", 13).U16(sf::Requirement, 30).U16(sf::Icon, 10002);
    add(kRoar, "Roar", 14).U16(sf::Requirement, 20);
    add(kLost, "Lost", 15);
    add(kGlaze, "Glaze", 16);
    UseSkills(sw);
    // Keys 15 and 16 get no grade, which leaves kLost and kGlaze unlearnt.
    for (uint16_t key : {11, 12, 13, 14})
      player_.SkillGrades[key] = 2;

    fixtures::TableFileWriter nw(tables::kNpcLayout);
    const auto npc = [&](uint16_t id, std::vector<uint16_t> skills) {
      auto& r = nw.Add().U16(tables::npc_field::Id, id);
      for (size_t j = 0; j < skills.size(); ++j)
        r.U16(uint16_t(tables::npc_field::Skills + 2 * j), skills[j]);
    };
    npc(kWolf, {kFire, kBurst, kRoar});
    npc(kBear, {kWater});
    tables::ListNoticeSink notices;
    npcTable_ = std::make_unique<TFNpc>();
    npcTable_->LoadFromBytes(nw.Write(), {}, notices);
    NpcTable = npcTable_.get();

    // Saved before the session is built, so that TearDown can put back the queue that was current
    // outside it.
    outerQueue_ = SendQueue;
    net_ = std::make_unique<nettest::NetSession>(
        std::initializer_list<nettest::Family>{[](net::Dispatcher& h, net::Composer& b) {
          RegisterSkillRecordRequests(b);
          RegisterSkillRecordReplies(h);
        }});
    form_ = std::make_unique<TGy_SkillRecordForm>();
    SkillRecordForm = form_.get();
    form_->LoadSkillMemory();  // no file yet: the entries are player 900's
  }
  void TearDown() override {
    // The form goes first, while the session it sends through still exists; the queue pointer is
    // restored once the session is gone.
    form_.reset();
    net_.reset();
    SendQueue = outerQueue_;
    SavedSkillShortcuts() = {};
    TGy_SkillRecordForm::RequestText.clear();
    TGy_SkillRecordForm::PartnerMemoryCleaned = false;
    NpcTable = nullptr;
    BattleFieldTest::TearDown();
  }

  // A pet of NPC `npc` in slot `slot` at list place `order`, knowing its
  // first `known` innate skills.
  TFollowNpc& Pet(uint8_t slot, uint8_t order, uint32_t npc, int known = 3) {
    // Slot and list order are independent: the slot decides the memory entry (slot - 1), while the
    // order is the row that ShownRow selects. A pet in slot 4 with order 1 is shown as row 1 and
    // stored in entry 3.
    player_.Pets[slot] = std::make_unique<TFollowNpc>(0, int32_t(slot));
    TFollowNpc& pet = *player_.Pets[slot];
    pet.CharId = npc;
    pet.LookReady = 1;
    pet.ListOrder = order;
    // Innate levels are indexed from 1, so with three known skills places 1 to 3 get the levels 1
    // to 3.
    for (int j = 1; j <= known; ++j)
      pet.InnateSkillLevels[size_t(j)] = uint8_t(j);
    player_.PetCount = std::max(player_.PetCount, order);
    return pet;
  }

  std::string FilePath() const { return dir_.Path() + "/user/900NpcSkillMem.Dat"; }
  std::string FileBytes() const {
    std::ifstream in(FilePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteMemory(const std::string& bytes) {
    Write("user/900NpcSkillMem.Dat", fixtures::Bytes(bytes.begin(), bytes.end()));
  }

  static std::vector<std::string> Data(const TFq_SelectText& list) { return list.LineData; }
  static std::vector<uint32_t> Skills(const TPartnerShortcuts& e) {
    return {e.Skills.begin(), e.Skills.end()};
  }

  // A drag out of `from`'s line `line` in mode 2 (memory list) or 3 (skill
  // list), dropped on the memory list's line `onto` (-1 beside the lines).
  void Drag(TGy_ImgListItem& from, int32_t line, uint8_t mode, int32_t onto) {
    TFq_DragItem drag;
    drag.Visible = true;
    drag.Source = &from;
    drag.DragKind = mode;
    // The dragged line is kept by the source list, so it is set there and not in the drag item.
    from.DragIndex = int16_t(line);
    form_->DropSkill(drag, form_->FMemoryList, onto);
  }

  // The first byte selects the handler and the rest is its payload, as for a message from the
  // server.
  void Receive(const std::string& body) {
    net_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  std::unique_ptr<TFNpc> npcTable_;
  std::unique_ptr<nettest::NetSession> net_;
  std::unique_ptr<TGy_SkillRecordForm> form_;
  StringQueue* outerQueue_ = nullptr;
};

// --- The memory file --------------------------------------------------------------------

TEST_F(SkillRecordFormTest, SaveWritesTenEntriesWithSkillFiveAlwaysEmpty) {
  Pet(2, 1, kWolf);
  // Entry 1 belongs to the pet in slot 2. The spare word 7 is written unchanged, while the fifth
  // skill is cleared both in the file and in the entry in memory.
  TGy_SkillRecordForm::MemoryEntries()[1] = {kWolf, 7, {kFire, kBurst, kRoar, 10001, kWater}};
  form_->SaveSkillMemory();
  std::array<SkillMemoryEntry, 10> want{};
  want[1] = {kWolf, 7, {kFire, kBurst, kRoar, 10001, 0}};
  EXPECT_EQ(FileBytes(), fixtures::SkillMemoryFileBytes(want));
  EXPECT_EQ(TGy_SkillRecordForm::MemoryEntries()[1].Skills[4], 0u);
  // Nothing but the file is left in the folder (the temporary is renamed).
  EXPECT_EQ(platform::ListFiles("user\\*.*"), std::vector<std::string>{"900NpcSkillMem.Dat"});
}

TEST_F(SkillRecordFormTest, LoadPacksEachEntryOncePerPassAndKeepsTheReservedWord) {
  std::array<SkillMemoryEntry, 10> file{};
  // One pass moves a skill at most one place forward into an empty place. {0, Fire, 0, 0, Roar}
  // becomes {Fire, 0, 0, Roar, 0}, so a gap can remain, while {Water, 0, Burst, 0, 0} closes
  // completely.
  file[0] = {kWolf, 9, {0, kFire, 0, 0, kRoar}};
  file[3] = {kBear, 0, {kWater, 0, kBurst, 0, 0}};
  WriteMemory(fixtures::SkillMemoryFileBytes(file));
  form_->LoadSkillMemory();
  const auto& e = TGy_SkillRecordForm::MemoryEntries();
  EXPECT_EQ(e[0].PartnerId, kWolf);
  EXPECT_EQ(e[0].Spare, 9u);
  EXPECT_EQ(Skills(e[0]), (std::vector<uint32_t>{kFire, 0, 0, kRoar, 0}));
  EXPECT_EQ(Skills(e[3]), (std::vector<uint32_t>{kWater, kBurst, 0, 0, 0}));
}

TEST_F(SkillRecordFormTest, AFileOfTheWrongSizeLoadsAsFarAsItGoesAndIsRewrittenWhole) {
  std::array<SkillMemoryEntry, 10> file{};
  // An entry takes 14 bytes: NPC id, spare word and five skills of 2 bytes each, so ten entries
  // make 140.
  for (uint16_t i = 0; i < 10; ++i)
    file[i] = {uint16_t(kWolf), 0, {0, uint16_t(kFire + i % 3), 0, 0, 0}};
  struct Case {
    size_t Size;
    std::vector<uint32_t> First;  // entry 1 after the load
    uint32_t LastNpc;             // entry 10's NPC after the load
  };
  // With 139 bytes just the last byte of entry 10 is missing, so its NPC id is still read, but the
  // packing is skipped for the whole file. The 20-byte case must stay last, because the check
  // after the loop looks at the entries it leaves behind.
  for (const Case& c : {Case{150, {kFire, 0, 0, 0, 0}, kWolf},   // first 140 bytes, packed
                        Case{139, {0, kFire, 0, 0, 0}, kWolf},   // entry 10 short: nothing packed
                        Case{20, {0, kFire, 0, 0, 0}, 4242}}) {  // entries 3..10 keep theirs
    SCOPED_TRACE(c.Size);
    // Marker values show which parts of the entries a load replaced.
    for (auto& e : TGy_SkillRecordForm::MemoryEntries())
      e = {4242, 0, {1, 2, 3, 4, 5}};
    WriteMemory(fixtures::SkillMemoryFileBytes(file, c.Size));
    form_->LoadSkillMemory();
    const auto& e = TGy_SkillRecordForm::MemoryEntries();
    EXPECT_EQ(Skills(e[0]), c.First);
    EXPECT_EQ(e[9].PartnerId, c.LastNpc);
    form_->SaveSkillMemory();
    EXPECT_EQ(FileBytes().size(), 140u);
  }
  // Twenty bytes: entry 2 took its first six bytes from the file and kept
  // the rest of its former ones.
  EXPECT_EQ(Skills(TGy_SkillRecordForm::MemoryEntries()[1]),
            (std::vector<uint32_t>{0, 2, 3, 4, 0}));
}

TEST_F(SkillRecordFormTest, SyncEmptiesEntriesOfGoneNpcsAndCopiesTheCurrentPets) {
  Pet(3, 1, kWolf);
  // Slot 3 uses entry 2, so that entry's skills are what PetMemory receives.
  player_.CurrentPetSlot = 3;
  std::array<SkillMemoryEntry, 10> file{};
  file[2] = {kWolf, 0, {kBurst, kFire, 0, 0, 0}};
  file[5] = {kBear, 0, {kWater, 0, 0, 0, 0}};  // no bear among the pets
  WriteMemory(fixtures::SkillMemoryFileBytes(file));
  form_->SyncSkillMemory();
  EXPECT_EQ(std::vector<uint32_t>(form_->PetMemory.begin(), form_->PetMemory.end()),
            (std::vector<uint32_t>{kBurst, kFire, 0, 0, 0}));
  EXPECT_EQ(TGy_SkillRecordForm::MemoryEntries()[5], TPartnerShortcuts{});
  form_->SaveSkillMemory();
  file[5] = {};
  EXPECT_EQ(FileBytes(), fixtures::SkillMemoryFileBytes(file));
}

TEST_F(SkillRecordFormTest, CleanPartnerMemoryMovesEntriesToTheirPetsSlotAndDropsUnownedSkills) {
  Pet(1, 1, kWolf, 1);  // knows only kFire of its innate skills...
  std::array<SkillMemoryEntry, 10> file{};
  // ...but every innate skill counts, whatever its level; kWater is none.
  file[4] = {kWolf, 0, {kWater, kRoar, 10008, 0, 0}};
  WriteMemory(fixtures::SkillMemoryFileBytes(file));
  // Entry 4 survives the sync although the wolf sits in slot 1: a pet of the same NPC in another
  // slot is enough to keep it.
  form_->SyncSkillMemory();
  // Arms the cleaning that the fixture switched off; the next RefreshLines carries it out and sets
  // the flag again.
  TGy_SkillRecordForm::PartnerMemoryCleaned = false;
  form_->ShownRow = 1;
  form_->RefreshLines();
  const auto& e = TGy_SkillRecordForm::MemoryEntries();
  EXPECT_EQ(e[0].PartnerId, kWolf);
  // The dropped skill leaves an empty place, because cleaning does not pack. 10008 stays although
  // the wolf's row in the NPC table does not list it.
  EXPECT_EQ(Skills(e[0]), (std::vector<uint32_t>{0, kRoar, 10008, 0, 0}));
  EXPECT_EQ(e[4], TPartnerShortcuts{});
  EXPECT_TRUE(TGy_SkillRecordForm::PartnerMemoryCleaned);
  TGy_SkillRecordForm::MemoryEntries()[0] = {};
  form_->RefreshLines();  // once per run
  EXPECT_EQ(TGy_SkillRecordForm::MemoryEntries()[0], TPartnerShortcuts{});
}

TEST_F(SkillRecordFormTest, EntriesAreWrittenOnlyIntoTheFileTheyWereReadFor) {
  // Keeps the action handed to it instead of running it, so that the test decides when an entry
  // into the world happens.
  struct Steps : registration::StepRegistry {
    void Register(std::string_view, registration::Action Run) override { Entry = std::move(Run); }
    registration::Action Entry;
  } steps;
  RegisterBattleSkillListsEntry(steps);
  Pet(1, 1, kWolf);
  std::array<SkillMemoryEntry, 10> file{};
  file[0] = {kWolf, 0, {kFire, 0, 0, 0, 0}};
  WriteMemory(fixtures::SkillMemoryFileBytes(file));
  form_->SyncSkillMemory();
  TGy_SkillRecordForm::PlayerMemory() = {kFire, 0, 0, 0, 0};
  // A new entry into the world forgets the rows; a hide before the next
  // load writes nothing, even for the same character.
  steps.Entry();
  EXPECT_EQ(TGy_SkillRecordForm::MemoryEntries()[0], TPartnerShortcuts{});
  // Writing here would replace the character's stored skills with the rows that were just emptied.
  form_->Hide();
  EXPECT_EQ(FileBytes(), fixtures::SkillMemoryFileBytes(file));
  // Another character without a file takes nothing over and writes only
  // its own file once its rows were read.
  player_.CharId = 901;
  form_->SaveSkillMemory();
  EXPECT_FALSE(platform::FileExists("user\\901NpcSkillMem.Dat"));
  form_->SyncSkillMemory();
  EXPECT_EQ(TGy_SkillRecordForm::MemoryEntries()[0], TPartnerShortcuts{});
  // The sync above counts as a read even though it found no file, so this save creates one.
  form_->SaveSkillMemory();
  EXPECT_TRUE(platform::FileExists("user\\901NpcSkillMem.Dat"));
  // The player's list is the server's; its next 5/11 replaces it.
  EXPECT_EQ(TGy_SkillRecordForm::PlayerMemory()[0], kFire);
}

// --- The player's remembered skills ---------------------------------------------------------

TEST_F(SkillRecordFormTest, PlayerChangesSendTheirBodiesAndWaitForTheReply) {
  TGy_SkillRecordForm::PlayerMemory() = {kFire, kWater, kBurst, kRoar, 0};
  form_->OpenMemoryPage();
  ASSERT_EQ(Data(*form_->FMemoryList),
            (std::vector<std::string>{"11001", "11002", "11003", "11004"}));
  ASSERT_EQ(Data(*form_->FSkillList),
            (std::vector<std::string>{"10001", "10008", "11001", "11002", "11003", "11004"}));
  // Discards whatever opening the page sent, so that the comparison covers the changes alone.
  net_->ClearSent();
  Drag(*form_->FSkillList, 2, 3, 2);   // Fire onto line 2
  Drag(*form_->FMemoryList, 0, 2, 3);  // line 0 onto line 3
  form_->RemoveShortcutAt(1);          // right button on line 1
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{
                              fixtures::SkillMemorySetRequest(3, kFire),
                              fixtures::SkillMemorySwapRequest(1, kFire, 4, kRoar),
                              fixtures::SkillMemoryClearRequest(2, kWater),
                          }));
  EXPECT_EQ(Data(*form_->FMemoryList),
            (std::vector<std::string>{"11001", "11002", "11003", "11004"}));
  Receive(fixtures::SkillMemoryListBody({kRoar, kFire, kBurst, kWater, 0}));
  EXPECT_EQ(Data(*form_->FMemoryList),
            (std::vector<std::string>{"11004", "11001", "11003", "11002"}));
}

TEST_F(SkillRecordFormTest, DropsBesideTheLinesAddOnlyWhileFewerThanFive) {
  TGy_SkillRecordForm::PlayerMemory() = {kFire, kWater, 0, 0, 0};
  form_->OpenMemoryPage();
  net_->ClearSent();
  Drag(*form_->FSkillList, 4, 3, -1);
  // A hot-key slot's skill dropped on the list goes the same way.
  EXPECT_TRUE(form_->DropHotKeySkill(form_->FMemoryList, kRoar, 0));
  EXPECT_FALSE(form_->DropHotKeySkill(form_->FSkillList, kRoar, 0));
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{fixtures::SkillMemorySetRequest(3, kBurst),
                                                    fixtures::SkillMemorySetRequest(1, kRoar)}));
  Receive(fixtures::SkillMemoryListBody({kFire, kWater, kBurst, kRoar, 10001}));
  net_->ClearSent();
  Drag(*form_->FSkillList, 4, 3, -1);
  // With five remembered there is no free place: nothing is sent, yet the drop still counts as
  // taken.
  EXPECT_TRUE(form_->DropHotKeySkill(form_->FMemoryList, kRoar, -1));
  Drag(*form_->FMemoryList, 2, 2, 2);  // onto itself
  EXPECT_TRUE(net_->Sent().empty());
}

TEST_F(SkillRecordFormTest, TheListReplyPacksOncePerPassAndStopsAtTheFirstEmpty) {
  form_->OpenMemoryPage();
  struct Case {
    std::array<uint16_t, 5> Reply;
    std::vector<std::string> Shown;
  };
  for (const Case& c : {
           // One pass closes a single gap, as in the first case. With two gaps, {Fire, 0, 0,
           // Water, Burst} becomes {Fire, 0, Water, Burst, 0}, and the list ends after Fire. In
           // the third case Glaze is dropped, the others move up, and the attack variant 10005
           // shows as 10001.
           Case{{kFire, 0, kWater, kBurst, kRoar}, {"11001", "11002", "11003", "11004"}},
           Case{{kFire, 0, 0, kWater, kBurst}, {"11001"}},
           Case{{kGlaze, kFire, 10005, 0, 0}, {"11001", "10001"}},
       }) {
    Receive(fixtures::SkillMemoryListBody(c.Reply));
    EXPECT_EQ(Data(*form_->FMemoryList), c.Shown) << c.Reply[0] << "," << c.Reply[1];
  }
  // A body cut short must throw rather than leave the handler with a partly read list.
  EXPECT_THROW(Receive(fixtures::SkillMemoryListBody({kFire, 0, 0, 0, 0}).substr(0, 11)),
               net::RangeError);
}

TEST_F(SkillRecordFormTest, InABattleTheListReplyRefreshesTheSkillPicker) {
  // The commanded fighter is the player's own, so the picker lists the player's remembered skills.
  b_.Open().CommandedSlot = 1;
  b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = 20, .Y = 40});
  TGy_BattleSkillForm picker;
  BattleSkillForm = &picker;
  Receive(fixtures::SkillMemoryListBody({kWater, kFire, 0, 0, 0}));
  EXPECT_EQ(Data(*picker.FShortcutList), (std::vector<std::string>{"11002", "11001"}));
  // Outside a battle the reply leaves the picker alone, so it keeps the lines of the reply before.
  player_.BattleRole = 0;
  Receive(fixtures::SkillMemoryListBody({kFire, 0, 0, 0, 0}));
  EXPECT_EQ(Data(*picker.FShortcutList), (std::vector<std::string>{"11002", "11001"}));
  // The picker is a local object, so the global pointer must be cleared before it goes out of
  // scope.
  BattleSkillForm = nullptr;
}

TEST_F(SkillRecordFormTest, TheResultReplyShowsItsText) {
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box(
      [&](const std::string& t, int32_t ms) { shown.push_back(t + "/" + std::to_string(ms)); });
  for (uint8_t r : {1, 2, 3})
    Receive(fixtures::SkillMemoryResultBody(r));
  // Three result codes give two boxes, so at least one code shows nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{"Skill is set/2000", "Select player skill/2000"}));
}

TEST_F(SkillRecordFormTest, AnUnlearntRememberedSkillIsClearedOncePerReplyOrWait) {
  TGy_SkillRecordForm::PlayerMemory() = {kFire, kLost, 0, 0, 0};
  form_->OpenMemoryPage();
  net_->ClearSent();
  const std::string clear = fixtures::SkillMemoryClearRequest(2, kLost);
  // The refresh finds the unlearnt skill on each of these frames, but a request still waiting for
  // its reply holds back the next one.
  for (int frame = 0; frame < 5; ++frame)
    form_->RefreshLines();
  EXPECT_EQ(net_->Sent(), std::vector<std::string>{clear});
  // A reply that still holds it arms the request again.
  Receive(fixtures::SkillMemoryListBody({kFire, kLost, 0, 0, 0}));
  form_->RefreshLines();
  form_->RefreshLines();
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{clear, clear}));
  // No reply at all: again after a second.
  net_->Clock.Advance(999);
  // At 999 ms the wait is one millisecond short. Sent() accumulates since ClearSent, so the count
  // stays at 2 and reaches 3 at 1000 ms.
  form_->RefreshLines();
  EXPECT_EQ(net_->Sent().size(), 2u);
  net_->Clock.Advance(1);
  form_->RefreshLines();
  EXPECT_EQ(net_->Sent().size(), 3u);
  Receive(fixtures::SkillMemoryListBody({kFire, 0, 0, 0, 0}));
  form_->RefreshLines();
  EXPECT_EQ(net_->Sent().size(), 3u);
}

// --- Partners ------------------------------------------------------------------------------

TEST_F(SkillRecordFormTest, PartnerDropsAreCheckedStoredAndSaved) {
  Pet(4, 1, kWolf);
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t) { shown.push_back(t); });
  form_->ShownRow = 1;
  form_->OpenMemoryPage();
  // A pet's list holds 10001, 10008 and the innate skills of its NPC; Water, which the player has
  // learnt, is absent.
  ASSERT_EQ(Data(*form_->FSkillList),
            (std::vector<std::string>{"10001", "10008", "11001", "11003", "11004"}));
  form_->SetShortcut(0, 10005);   // an attack variant is remembered as 10001
  form_->SetShortcut(1, kWater);  // not the wolf's
  form_->SetShortcut(1, kFire);
  form_->SetShortcut(2, kFire);  // already there
  EXPECT_EQ(shown, (std::vector<std::string>{"Select partner skill", "Skill is set"}));
  EXPECT_EQ(Data(*form_->FMemoryList), (std::vector<std::string>{"10001", "11001"}));
  // The text does not come from the skill table, which names 10001 Strike.
  EXPECT_NE(form_->FMemoryList->LineItems[0].Texts[1].Text().find("Basic Attack"),
            std::string::npos);
  std::array<SkillMemoryEntry, 10> want{};
  // Slot 4 gives entry 3. The accepted drops are in the file without an explicit save, and no
  // request goes to the server.
  want[3] = {kWolf, 0, {10001, kFire, 0, 0, 0}};
  EXPECT_EQ(FileBytes(), fixtures::SkillMemoryFileBytes(want));
  EXPECT_TRUE(net_->Sent().empty());
}

TEST_F(SkillRecordFormTest, AFifthPartnerSkillIsDroppedByTheSaveRightAfter) {
  Pet(1, 1, kWolf);
  TGy_SkillRecordForm::MemoryEntries()[0] = {kWolf, 0, {kFire, kBurst, kRoar, 10008, 0}};
  // Puts the entries into the file as well, so that a later load brings back the same rows.
  form_->SaveSkillMemory();
  form_->ShownRow = 1;
  form_->OpenMemoryPage();
  ASSERT_EQ(form_->FMemoryList->Count(), 4);
  // The fifth place is free, so the drop is not refused, but the save that follows clears that
  // place and the list is back at four.
  Drag(*form_->FSkillList, 0, 3, -1);
  EXPECT_EQ(form_->FMemoryList->Count(), 4);
  std::array<SkillMemoryEntry, 10> want{};
  want[0] = {kWolf, 0, {kFire, kBurst, kRoar, 10008, 0}};
  EXPECT_EQ(FileBytes(), fixtures::SkillMemoryFileBytes(want));
}

TEST_F(SkillRecordFormTest, RemovingAndSwappingPartnerSkillsKeepThemPacked) {
  Pet(1, 1, kWolf);
  TGy_SkillRecordForm::MemoryEntries()[0] = {kWolf, 0, {kFire, kBurst, kRoar, 0, 0}};
  form_->SaveSkillMemory();
  form_->ShownRow = 1;
  form_->OpenMemoryPage();
  form_->RemoveShortcutAt(1);
  EXPECT_EQ(Data(*form_->FMemoryList), (std::vector<std::string>{"11001", "11004"}));
  Drag(*form_->FMemoryList, 0, 2, 1);
  EXPECT_EQ(Data(*form_->FMemoryList), (std::vector<std::string>{"11004", "11001"}));
  std::array<SkillMemoryEntry, 10> want{};
  want[0] = {kWolf, 0, {kRoar, kFire, 0, 0, 0}};
  EXPECT_EQ(FileBytes(), fixtures::SkillMemoryFileBytes(want));
  EXPECT_TRUE(net_->Sent().empty());
}

TEST_F(SkillRecordFormTest, TwoPetsOfOneNpcShareTheFirstOnesEntry) {
  Pet(2, 1, kWolf);
  Pet(5, 2, kWolf);
  form_->ShownRow = 2;
  form_->OpenMemoryPage();
  // Row 2 is the pet in slot 5, yet the skill lands in entry 1, which belongs to the first wolf in
  // slot 2. Entry 4 stays empty, and so does the page of the second wolf, which shows its own
  // entry.
  form_->SetShortcut(0, kBurst);
  EXPECT_EQ(Skills(TGy_SkillRecordForm::MemoryEntries()[1]),
            (std::vector<uint32_t>{kBurst, 0, 0, 0, 0}));
  EXPECT_EQ(TGy_SkillRecordForm::MemoryEntries()[4], TPartnerShortcuts{});
  EXPECT_TRUE(Data(*form_->FMemoryList).empty());
  // The argument 1 steps to the next lower row: from 2 to 1, then to 0, the player, and from there
  // round to the highest row, 2.
  form_->PrevNextClick(1);
  EXPECT_EQ(form_->ShownRow, 1);
  EXPECT_EQ(Data(*form_->FMemoryList), std::vector<std::string>{"11003"});
  form_->PrevNextClick(1);
  EXPECT_EQ(form_->ShownRow, 0);
  form_->PrevNextClick(1);
  EXPECT_EQ(form_->ShownRow, 2);
}

// --- The special-skill command --------------------------------------------------------------

TEST_F(SkillRecordFormTest, EnergySkillOfTakesThePlayersLastAndAPartnersFirst) {
  b_.Open();
  b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = 20, .Y = 40});
  b_.Place({.Slot = 2, .Id = kWolf, .Kind = 24, .Side = 1, .X = 22, .Y = 40, .Owner = kPlayerId});
  b_.Place({.Slot = 3, .Id = kWolf, .Kind = 4, .Side = 1, .X = 24, .Y = 40, .Owner = kPlayerId});
  b_.Place({.Slot = 4, .Id = 9999, .Kind = 24, .Side = 1, .X = 26, .Y = 40, .Owner = kPlayerId});
  Pet(1, 1, kWolf);
  player_.CurrentPetSlot = 1;
  // Burst and Roar are the skills with an energy requirement. Roar is the last of them in the
  // player's list and the first in the wolf's, so searching either list in the other direction
  // would give Burst.
  TGy_SkillRecordForm::PlayerMemory() = {kBurst, kFire, kRoar, kWater, 0};
  TGy_SkillRecordForm::MemoryEntries()[0] = {kWolf, 0, {kFire, kRoar, kBurst, 0, 0}};
  form_->SaveSkillMemory();
  EXPECT_EQ(form_->EnergySkillOf(1), kRoar);
  // Kinds 24 and 4 are both answered from the partner's entry of their NPC.
  EXPECT_EQ(form_->EnergySkillOf(2), kRoar);
  EXPECT_EQ(form_->EnergySkillOf(3), kRoar);
  EXPECT_EQ(form_->EnergySkillOf(4), 0);  // unknown NPC
  EXPECT_EQ(form_->EnergySkillOf(9), 0);  // no fighter
  // Neither Fire nor Water needs energy, and 0 stands for no such skill.
  TGy_SkillRecordForm::PlayerMemory() = {kFire, kWater, 0, 0, 0};
  EXPECT_EQ(form_->EnergySkillOf(1), 0);
}

// --- Drawing -------------------------------------------------------------------------------

// A partner's memory page: its name over the tabs, two remembered skills
// above and its skills below; a hovered skill line draws its tip beside
// the window.
TEST_F(SkillRecordFormTest, APartnersMemoryPageAndTheTipOfAHoveredLine) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleSkillPickerPictures(dir_.Path());
  fixtures::WriteSampleSkillMemoryPictures(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  Pet(1, 1, kWolf).Name = "Wolfy";
  TGy_SkillRecordForm::MemoryEntries()[0] = {kWolf, 0, {kFire, kBurst, 0, 0, 0}};
  form_->SaveSkillMemory();
  form_->ShownRow = 1;
  form_->OpenMemoryPage();
  form_->Show();
  ASSERT_EQ(form_->Left, (800 - TGy_SkillRecordForm::kWidth) / 2);
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  TFq_HInputDevice device;
  // The far corner keeps the mouse off the skill lines, so the stored picture has no tip.
  device.InputMouseMove(0, 799, 599);
  form_->PaintTree(device);
  std::vector<uint16_t> crop;
  for (int32_t y = 0; y < TGy_SkillRecordForm::kHeight; ++y)
    for (int32_t x = 0; x < TGy_SkillRecordForm::kWidth; ++x)
      crop.push_back(Fb(form_->Left + x, form_->Top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/skills/golden/skill_memory_page.png", crop,
                                  TGy_SkillRecordForm::kWidth, TGy_SkillRecordForm::kHeight),
            "");
  // The tip of skill line 2 (Fire) lies right of the list: x = list + 208 + 40.
  const int32_t listX = form_->Left + 24, rowY = form_->Top + 285 + 32 * 2;
  // Counts nonzero pixels on one row, 60 wide, beside the window. The buffer was zeroed and the
  // window does not paint there, so a hit comes from the tip; its left edge is at listX + 248, 18
  // pixels before the counted stretch.
  const auto tipDrawn = [&] {
    int n = 0;
    for (int32_t x = listX + 266; x < listX + 266 + 60; ++x)  // right of the window
      n += Fb(x, rowY + 4) != 0;
    return n;
  };
  EXPECT_EQ(tipDrawn(), 0);
  device.InputMouseMove(0, listX + 50, rowY + 10);
  form_->PaintTree(device);
  form_->PaintTree(device);
  // More than half of the 60 pixels must be set, so a few stray ones would not pass as a tip.
  EXPECT_GT(tipDrawn(), 30);
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

}  // namespace skill_record_form_cases
