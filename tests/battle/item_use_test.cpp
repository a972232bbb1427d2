// Item use in battle and the fighter look-ups: the item choice with its
// refusals, the look-ups at the grid's and the slots' edges, the emoticon of
// 32/1, the spectator's round of 11/246 through the real dispatcher, the
// whisper target and the item used on the commanded fighter itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/round_messages.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/fight_scene_tables.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace item_use_test {
namespace {

using fixtures::BodyWriter;

// Id shared by the local player and the fighter that Commanded places; looking up this id is how
// the field finds the player's own fighter.
constexpr uint32_t kMe = 900;
// Items of the fixture table.
constexpr uint16_t kPotion = 30001;      // for battle use, with a bonus
constexpr uint16_t kSubKind127 = 30002;  // never in battle
constexpr uint16_t kSubKind128 = 30003;
constexpr uint16_t kSkillItem = 30004;     // calls skill 11004, which has a motion
constexpr uint16_t kNoSkill = 30005;       // calls a skill the table lacks
constexpr uint16_t kNoMotion = 30006;      // calls skill 11001, which has no motion
constexpr uint16_t kNotForBattle = 30007;  // equipment position 3
constexpr uint16_t kNoBonus = 30008;       // no first bonus attribute
constexpr uint16_t kCastleItem = 33036;    // only in three scenes
constexpr uint16_t kBlocked34026 = 34026;
constexpr uint16_t kBlocked34168 = 34168;

// The fixture points the program's globals at its own members, so a test can set up any state and
// read back what changed. Two recorders do the counting: disabled_ rises each time the command
// buttons are withdrawn, and shown_ keeps each timed message as its text, a space and its
// milliseconds.
class ItemUseTest : public PicDbTest {
 protected:
  // The globals hold plain addresses of fixture members. These live until the fixture is
  // destroyed, which comes after TearDown, so TearDown still has time to clear each pointer.
  void SetUp() override {
    PicDbTest::SetUp();
    MouseInfo = &mouse_;
    LocalPlayer = &me_;
    FightManage = &manage_;
    me_.Id = kMe;
    // Role 1 is a fighter in the battle. With 0 the look-up by id and the whisper find nobody, and
    // the spectator test uses 4.
    me_.BattleRole = 1;

    namespace sf = tables::skill_field;
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // Skill 11001 gets no motion and 11004 gets motion 300; that field is the only difference
    // between kNoMotion being refused and kSkillItem being accepted. Skill 19999 is left out on
    // purpose for kNoSkill.
    sw.Add().U16(sf::Id, 11001);
    sw.Add().U16(sf::Id, 11004).U16(sf::Motion2, 300);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(sw.Write(), {}, notices);
    SkillTable = &skills_;
    // An empty motion is enough here, as only its presence under number 300 matters. If the
    // assertion fails, the test body is not run.
    ASSERT_TRUE(motions_.AddMotion(300, {}));
    MotionSkill = &motions_;

    namespace itf = tables::item_field;
    fixtures::TableFileWriter iw(tables::kItemLayout);
    // Makes a record that passes the checks: equipment position 8 and a first bonus of 5. It
    // returns the record so that the caller can add the one field that gets it refused, such as
    // sub-kind 127, within the same statement.
    const auto battleItem = [&iw](uint16_t id) -> fixtures::TableRecord& {
      return iw.Add().U16(itf::Id, id).U8(itf::EquipPos, 8).U16(itf::BonusAttr1, 5);
    };
    battleItem(kPotion);
    battleItem(kSubKind127).U8(itf::SubKind, 127);
    battleItem(kSubKind128).U8(itf::SubKind, 128);
    // The three items of kind 24 have neither position 8 nor a bonus, yet kSkillItem is accepted
    // below. Such items are therefore judged by their skill and not by those two fields.
    iw.Add().U16(itf::Id, kSkillItem).U8(itf::Kind, 24).U16(itf::SkillId, 11004);
    iw.Add().U16(itf::Id, kNoSkill).U8(itf::Kind, 24).U16(itf::SkillId, 19999);
    iw.Add().U16(itf::Id, kNoMotion).U8(itf::Kind, 24).U16(itf::SkillId, 11001);
    // Each of these two records breaks one condition and meets the other: this one has a bonus but
    // the wrong position, the next the right position but no bonus.
    iw.Add().U16(itf::Id, kNotForBattle).U8(itf::EquipPos, 3).U16(itf::BonusAttr1, 5);
    iw.Add().U16(itf::Id, kNoBonus).U8(itf::EquipPos, 8);
    battleItem(kCastleItem);
    battleItem(kBlocked34026);
    battleItem(kBlocked34168);
    items_.LoadFromBytes(iw.Write(), {}, notices);
    ItemTable = &items_;

    // The link captures this fixture and is reached through a global accessor, so TearDown has to
    // drop it; a later call would otherwise use a destroyed object.
    FightFieldLinks().DisableCommandButtons = [this] { ++disabled_; };
  }
  void TearDown() override {
    // The field is closed first, while the tables, the player and the links are still in place;
    // the pointers are cleared after it.
    CloseFightField();
    FightFieldLinks().DisableCommandButtons = nullptr;
    // Only the trap cell test sets this pointer, but clearing it here covers that test even when
    // one of its assertions ends it early.
    FightEnterTable = nullptr;
    MotionSkill = nullptr;
    ItemTable = nullptr;
    SkillTable = nullptr;
    FightManage = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    PicDbTest::TearDown();
  }

  // The local player's own fighter on (10, 20), commanded.
  TFightHum& Commanded() {
    // The tests call Open again after this and go on using the fighter returned here, so they
    // count on a second Open handing back the field that is already open.
    TFightField& field = b_.Open();
    TFightHum& f = b_.Place({.Slot = 1, .Id = kMe, .Kind = 1, .Side = 1, .X = 10, .Y = 20});
    f.FSlot = 1;
    // ChooseItem and CommitItemAction work on the fighter in this slot, so it has to match the
    // slot the fighter was placed in.
    field.CommandedSlot = 1;
    return f;
  }

  // Both sets of handlers are registered, so a body given to DispatchBody reaches the real round
  // handler. Sent returns the messages that went out.
  nettest::NetSession net_{RegisterBattleMessages, RegisterRoundMessages};
  fixtures::FightFieldBuilder b_;
  TMouseInfo mouse_;
  TPlayer me_;
  TFightManage manage_;
  TFSkill skills_;
  TFItem items_;
  Pv_TMotionSkill motions_;
  TFightEnterInfo enter_;
  int disabled_ = 0;
  std::vector<std::string> shown_;
  // Declared after shown_, which its callback writes to, so the box is destroyed first and can't
  // write to a list that is gone.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(ItemUseTest, EachRefusalShowsItsTextAndChangesNoChoice) {
  TFightHum& f = Commanded();
  // The "used up" refusal needs both facts: the slot holds the very item asked for, and its count
  // is 0. The next test shows that a used-up slot holding another item doesn't refuse.
  me_.Inventory[5].ItemId = kPotion;
  me_.Inventory[5].Count = 0;  // used up
  struct Case {
    const char* Name;
    uint16_t Item;
    int32_t Slot;
    std::string Shown;  // "" nothing
  };
  // Refusals of a known item give a text. The last four rows name no usable item or slot and pass
  // in silence, which the empty string in Shown stands for.
  const std::vector<Case> cases = {
      {"the slot holds the item, used up", kPotion, 5, "Not enough items 1200"},
      {"sub-kind 127", kSubKind127, 1, "Can't use here 1200"},
      {"sub-kind 128", kSubKind128, 1, "Can't use here 1200"},
      {"a skill item whose skill is unknown", kNoSkill, 1, "Unavailable 1200"},
      {"a skill item whose skill has no motion", kNoMotion, 1, "Unavailable 1200"},
      {"not for use in battle", kNotForBattle, 1, "Unavailable 1200"},
      {"item 34026", kBlocked34026, 1, "Can't use here 1200"},
      {"item 34168", kBlocked34168, 1, "Can't use here 1200"},
      {"no bonus attribute", kNoBonus, 1, "Unavailable 1200"},
      {"item 33036 outside its scenes", kCastleItem, 1, "Can't use here 1200"},
      {"item 0", 0, 1, ""},
      {"slot 0", kPotion, 0, ""},
      {"a slot past the bag", kPotion, 51, ""},
      {"an item the table lacks", 39999, 1, ""},
  };
  // The starting values are written again for each row, so a change made by one row can't hide in
  // the next.
  for (const Case& c : cases) {
    shown_.clear();
    mouse_.NormalKind = 0;
    f.FItemId = 0;
    f.FItemSlot = 0;
    // A successful choice sets the skill to 0, so a value other than 0 is needed to see that a
    // refusal leaves it alone.
    f.FSkillId = 10001;
    b_.Open().ChooseItem(c.Item, c.Slot);
    // The whole list is compared, so a second message for the same refusal fails as well as a
    // wrong one.
    EXPECT_EQ(shown_,
              c.Shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Shown})
        << c.Name;
    EXPECT_EQ(f.FItemId, 0) << c.Name;
    EXPECT_EQ(f.FSkillId, 10001) << c.Name;
    EXPECT_EQ(mouse_.NormalKind, 0) << c.Name;
  }
  // Read after the loop, this covers all the rows at once: no refusal withdrew the buttons.
  EXPECT_EQ(disabled_, 0);
}

TEST_F(ItemUseTest, AChosenItemReplacesTheSkillAndWithdrawsTheCommands) {
  TFightHum& f = Commanded();
  TFightField& field = b_.Open();
  manage_.StartCursorFlag = 1;
  // Bag slot 3 was never filled, and the choice still goes through. ChooseItem refuses for stock
  // only when the slot shows this item with none left.
  field.ChooseItem(kPotion, 3);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(f.FItemId, kPotion);
  EXPECT_EQ(f.FItemSlot, 3);
  EXPECT_EQ(f.FSkillId, 0) << "never an item and a skill together";
  // This is the value from which the commit test starts and which a commit sets back to 0.
  EXPECT_EQ(mouse_.NormalKind, 7);
  EXPECT_EQ(manage_.StartCursorFlag, 0);
  EXPECT_EQ(disabled_, 1);

  me_.Inventory[4].ItemId = kPotion;
  me_.Inventory[4].Count = 0;
  field.ChooseItem(kSkillItem, 4);
  EXPECT_TRUE(shown_.empty()) << "the used-up slot holds another item";
  EXPECT_EQ(f.FItemId, kSkillItem);

  for (const uint16_t scene : {10065, 10066, 10068}) {
    me_.SceneNumber = scene;
    // Without this reset the second and third scenes would pass on the item left by the one
    // before.
    f.FItemId = 0;
    field.ChooseItem(kCastleItem, 2);
    EXPECT_EQ(f.FItemId, kCastleItem) << scene;
  }
  EXPECT_TRUE(shown_.empty());
}

TEST_F(ItemUseTest, WithoutACommandedFighterTheChecksStillTalkButNothingIsChosen) {
  TFightHum& f = Commanded();
  TFightField& field = b_.Open();
  // The fighter stays on the field but is no longer commanded. The item checks run first and can
  // still show their text; the choice itself has nobody to go to.
  field.CommandedSlot = 0;
  mouse_.NormalKind = 0;
  field.ChooseItem(kSubKind127, 1);
  EXPECT_EQ(shown_, std::vector<std::string>{"Can't use here 1200"});
  field.ChooseItem(kPotion, 1);
  // The potion passes the checks, so it adds no message, and the count stays at the one from
  // sub-kind 127.
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_EQ(f.FItemId, 0);
  // Slot 0 has a fighter object even though it means "nobody", so a choice that used the commanded
  // slot as an index unchecked would show up here.
  EXPECT_EQ(field.Fighter(0)->FItemId, 0);
  EXPECT_EQ(mouse_.NormalKind, 0);
  EXPECT_EQ(disabled_, 0);
  field.CommandedSlot = 101;
  field.ChooseItem(kPotion, 1);
  EXPECT_EQ(disabled_, 0) << "a slot past the field commands nobody";
}

TEST_F(ItemUseTest, VictoryMedalStoppers) {
  TFightField& field = b_.Open();
  Commanded();
  b_.Place({.Slot = 2, .Id = 901, .Kind = 1, .Side = 2, .X = 12, .Y = 20});
  EXPECT_FALSE(field.PlayerFighterInState2());
  EXPECT_FALSE(field.TeamLeaderDead());
  // Another player in the battle with battle role 2.
  PlayersArray[7] = std::make_unique<TPlayers>(7);
  // The shared id 901 ties this player to the fighter in slot 2. That alone changes nothing; the
  // answer turns true only once BattleState is 2.
  PlayersArray[7]->CharId = 901;
  EXPECT_FALSE(field.PlayerFighterInState2());
  PlayersArray[7]->BattleState = 2;
  EXPECT_TRUE(field.PlayerFighterInState2());
  // PlayersArray outlives the test, so the entry is removed before another test can meet it.
  PlayersArray[7].reset();
  // A leader looks for a fallen fighter of kind 1; a member for its
  // leader's fighter of kind 2.
  b_.Place({.Slot = 3, .Id = 905, .Kind = 2, .Side = 1, .X = 14, .Y = 20, .Hp = 0});
  // Role 2 is a member. No fighter has id 904, so the answer is false; id 905 is the fighter in
  // slot 3 with no hit points, so it becomes true.
  me_.TeamRole = 2;
  me_.TeamLeaderId = 904;
  EXPECT_FALSE(field.TeamLeaderDead());
  me_.TeamLeaderId = 905;
  EXPECT_TRUE(field.TeamLeaderDead());
  // As leader the player no longer counts the fallen fighter of kind 2 in slot 3. The answer turns
  // true when slot 2, of kind 1, is placed again with 0 hit points, although it stands on the
  // other side.
  me_.TeamRole = 1;
  EXPECT_FALSE(field.TeamLeaderDead());
  b_.Place({.Slot = 2, .Id = 901, .Kind = 1, .Side = 2, .X = 12, .Y = 20, .Hp = 0});
  EXPECT_TRUE(field.TeamLeaderDead());
}

TEST_F(ItemUseTest, NoItemOnATrapCell) {
  TFightHum& f = Commanded();
  TFightField& field = b_.Open();
  fixtures::EnterFileRecord r;
  // The key equals the BattleCode set below, and the single point is the cell (10, 20) on which
  // Commanded places the fighter.
  r.Key = 59250;
  r.SceneNumber = 20001;
  r.Points = {{10, 20, 1}};
  tables::ListNoticeSink notices;
  enter_.LoadFromBytes(fixtures::MakeEnterFile({r}), notices);
  FightEnterTable = &enter_;
  field.BattleCode = 59250;
  field.EnterIndex = 1;
  // Checked on its own first, so that a missing message below can only come from ChooseItem and
  // not from a badly built table.
  ASSERT_TRUE(field.IsTrapCell(10, 20));
  field.ChooseItem(kPotion, 1);
  EXPECT_EQ(shown_, std::vector<std::string>{"Can't use, safe area 2000"});
  EXPECT_EQ(f.FItemId, 0);
  EXPECT_EQ(disabled_, 0);
}

TEST_F(ItemUseTest, LookUpsAtTheEdges) {
  TFightField& field = b_.Open();
  b_.Place({.Slot = 1, .Id = kMe, .Kind = 1, .X = 0, .Y = 0});
  // Slot 100 and cell (50, 100) are the last valid ones, so this fighter tests the upper edge of
  // the slots and of the grid together.
  b_.Place({.Slot = 100, .Id = 77, .Kind = 2, .X = 50, .Y = 100});
  b_.Place({.Slot = 3, .Id = 78, .Kind = 4, .X = 20, .Y = 40});
  b_.Place({.Slot = 4, .Id = 79, .Kind = 2, .X = 21, .Y = 40}).FShown = 0;
  struct Cell {
    int32_t X, Y;
    uint8_t Slot;
  };
  // A result of 0 means no fighter. (51, 0) and (0, 101) lie one step past the grid, and (9, 9)
  // lies inside it but is empty.
  for (const Cell& c : std::vector<Cell>{
           {0, 0, 1}, {50, 100, 100}, {51, 0, 0}, {0, 101, 0}, {-1, 5, 0}, {5, -1, 0}, {9, 9, 0}})
    EXPECT_EQ(field.FighterAt(c.X, c.Y), c.Slot) << c.X << "," << c.Y;

  for (const int32_t slot : {0, -1, 101}) {
    field.CommandedSlot = slot;
    EXPECT_EQ(field.CommandedFighter(), nullptr) << slot;
  }
  field.CommandedSlot = 100;
  EXPECT_EQ(field.CommandedFighter(), field.Fighter(100));

  EXPECT_EQ(field.FighterIndexById(kMe), 1);
  EXPECT_EQ(field.FighterIndexById(77), 100);
  EXPECT_EQ(field.FighterIndexById(78), 0) << "pets by their owner only";
  EXPECT_EQ(field.FighterIndexById(79), 0) << "a fighter not on the field";
  EXPECT_EQ(field.FighterIndexById(12345), 0);
  // The fighter still stands in slot 1; only the player's role changed, and that is enough to make
  // the look-up fail.
  me_.BattleRole = 0;
  EXPECT_EQ(field.FighterIndexById(kMe), 0) << "outside a battle";
}

TEST_F(ItemUseTest, AnEmoticonOverAPlayerFighter) {
  TFightField& field = b_.Open();
  TFightHum& other = b_.Place({.Slot = 2, .Id = 77, .Kind = 2, .X = 12, .Y = 20});
  TFightHum& pet = b_.Place({.Slot = 3, .Id = 78, .Kind = 4, .X = 14, .Y = 20});
  // The handler is called directly and takes the message without its first byte, so that byte is
  // cut off. The spectator test sends whole bodies because they go through DispatchBody.
  const auto emoticon = [](uint32_t id, uint8_t n) {
    return BodyWriter(32, 1).u32(id).u8(n).take().substr(1);
  };
  field.RecvFighterEmoticon(emoticon(77, 5));
  EXPECT_EQ(other.EmoticonNumber, 5);
  field.RecvFighterEmoticon(emoticon(78, 6));
  field.RecvFighterEmoticon(emoticon(4242, 6));
  EXPECT_EQ(pet.EmoticonNumber, 0) << "a pet is no player fighter";
  EXPECT_EQ(other.EmoticonNumber, 5) << "an id not on the field changes nothing";
  // The last byte is the emoticon number, so the id 77 is still complete here. The read throws
  // before anything is stored, and the fighter keeps 5.
  const std::string cut = emoticon(77, 9);
  EXPECT_THROW(field.RecvFighterEmoticon(cut.substr(0, cut.size() - 1)), net::RangeError);
  EXPECT_EQ(other.EmoticonNumber, 5);
}

TEST_F(ItemUseTest, TheSpectatorsRoundThroughTheDispatcher) {
  TFightField& field = b_.Open();
  struct Case {
    const char* Name;
    uint8_t Role;
    int32_t Code;
    std::string Body;
    int32_t Round;
  };
  // The number is taken only for role 4 in battle 59003 or 59004. 0xFFFFFFFF does not fit the
  // signed round and ends at 0x7FFFFFFF instead of turning into -1.
  const std::vector<Case> cases = {
      {"a spectator of 59003", 4, 59003, BodyWriter(11, 246).u32(7).take(), 7},
      {"a spectator of 59004", 4, 59004, BodyWriter(11, 246).u32(8).take(), 8},
      {"past the signed range", 4, 59003, BodyWriter(11, 246).u32(0xFFFFFFFF).take(), 0x7FFFFFFF},
      {"cut short", 4, 59003, BodyWriter(11, 246).u16(9).take(), 3},
      {"no minor field at all", 4, 59003, BodyWriter(11, 246).take(), 3},
      {"a fighter", 1, 59003, BodyWriter(11, 246).u32(9).take(), 3},
      {"another battle", 4, 59005, BodyWriter(11, 246).u32(9).take(), 3},
  };
  for (const Case& c : cases) {
    // No row sends 3, so finding 3 afterwards means that the message was ignored.
    field.RoundNumber = 3;
    me_.BattleRole = c.Role;
    field.BattleCode = c.Code;
    // A body cut short must not let an exception out of DispatchBody, or the test would fail at
    // this call; called directly, the emoticon handler does throw.
    FConnect->DispatchBody(c.Body);
    EXPECT_EQ(field.RoundNumber, c.Round) << c.Name;
  }
  // The reference named field must not be used after this. The last dispatch passes by returning
  // without harm.
  CloseFightField();
  me_.BattleRole = 4;
  FConnect->DispatchBody(BodyWriter(11, 246).u32(9).take());  // no field: nothing
}

TEST_F(ItemUseTest, TheWhisperTargetIsAPlayerFighter) {
  TFightField& field = b_.Open();
  b_.Place({.Slot = 2, .Id = 77, .Kind = 2, .X = 12, .Y = 20});
  b_.Place({.Slot = 3, .Id = 78, .Kind = 3, .X = 14, .Y = 20});
  // The kind is right but the id is 0, so there is nobody to whisper to.
  b_.Place({.Slot = 4, .Id = 0, .Kind = 2, .X = 16, .Y = 20});
  bool detached = false;
  std::vector<std::string> targets;
  TPlayerTypeLinks& chat = PlayerTypeLinks();
  // These callbacks capture locals by reference and chat refers to a shared object, so the links
  // are emptied at the end, before the locals go.
  chat.DetachedChatShown = [&detached] { return detached; };
  chat.SetDetachedWhisperTarget = [&](uint32_t id) { targets.push_back("d" + std::to_string(id)); };
  chat.SetWhisperTarget = [&](uint32_t id) { targets.push_back("m" + std::to_string(id)); };
  // Of these six slots only 2 holds a player fighter with an id, so the loop adds the single entry
  // "m77". The prefix tells the main chat from the detached one.
  for (const int32_t slot : {2, 3, 4, 0, 101, -1})
    field.WhisperToFighter(slot);
  detached = true;
  field.WhisperToFighter(2);
  me_.BattleRole = 0;
  field.WhisperToFighter(2);
  EXPECT_EQ(targets, (std::vector<std::string>{"m77", "d77"}));
  chat = {};
}

TEST_F(ItemUseTest, AnItemOnTheFighterItselfGoesOutOnce) {
  TFightHum& f = Commanded();
  TFightField& field = b_.Open();
  // The pet belongs to the local player and has not acted yet, so the command can pass to it after
  // the commit.
  b_.Place({.Slot = 2, .Id = 3100, .Kind = 4, .Side = 1, .X = 12, .Y = 20, .Owner = kMe});
  f.FItemId = kPotion;
  f.FItemSlot = 6;
  mouse_.NormalKind = 7;
  field.CommitItemAction();
  const std::vector<std::string> sent = net_.Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The cell (10, 20) stands twice because the user and the target are the same fighter. Item
  // 30001 is 0x7531, so its low byte 0x31 comes before 0x75.
  EXPECT_EQ(sent[0].substr(0, 8),
            nettest::B({50, 2, 10, 20, 10, 20, kPotion & 0xFF, kPotion >> 8}));
  // The message ends with the bag slot, the 6 stored in FItemSlot above.
  EXPECT_EQ(uint8_t(sent[0].back()), 6);
  EXPECT_EQ(f.FCommandIssued, 1);
  EXPECT_EQ(f.FItemId, 0);
  EXPECT_EQ(f.FSkillId, 0);
  EXPECT_EQ(mouse_.NormalKind, 0);
  // ChooseItem was not called in this test, so this one withdrawal comes from the commit itself.
  EXPECT_EQ(disabled_, 1);
  EXPECT_EQ(field.CommandedSlot, 2) << "the command moves on to the pet";

  // The command is put back on the fighter by hand, but FCommandIssued is still 1, so a hundred
  // further commits must leave the single message as it is.
  field.CommandedSlot = 1;
  for (int frame = 0; frame < 100; ++frame)
    field.CommitItemAction();
  EXPECT_EQ(net_.Sent().size(), 1u) << "an acted fighter sends nothing more";
}

}  // namespace
}  // namespace item_use_test
