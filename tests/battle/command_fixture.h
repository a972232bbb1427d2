#pragma once
// A battle field for the player's commands: the round requests registered on
// a connection whose filler bytes are 0, a skill and an item table of the
// commands' skills, the local player's character in slot 1 on (10, 40) on
// side 1, the timed box recorded and the battle manager installed.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "battle/field/command_phase.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/command_check.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/round_messages.h"
#include "battle/rules/battle_grid.h"
#include "battle/ui/battle_main_form.h"
#include "data/fight_scene_tables.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/table_writers.h"
#include "net/queues.h"
#include "platform/random.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

class CommandTest : public BattleFieldTest {
 public:
  // The cases of a table reach the fixture through a reference.
  using BattleFieldTest::b_;
  using BattleFieldTest::mouse_;
  using BattleFieldTest::player_;

  // Skills of the tests: a plain attack (reach 1), a learnt foe skill of
  // reach 3 (energy 10, SP 20), an own-side skill, a revive, a clone, a
  // guard, a shielding skill, kinds 11 and 3 for the seal, 15222, the two
  // item-use skills (10025 foes only, 10024 own side), the rangeless item
  // use, a joint skill with partner 12061, the skill on the owner and a
  // skill that leaves its target busy.
  static constexpr uint16_t kFoeSkill = 11003;
  static constexpr uint16_t kOwnSkill = 12001;
  static constexpr uint16_t kRevive = 14001;
  static constexpr uint16_t kItem = 20002;
  static constexpr uint16_t kSkillItem = 20003;
  static constexpr uint16_t kCaptureItem = 20004;  // sub-kind 140
  static constexpr TBattleCell kHome{10, 40};

  void SetUp() override {
    BattleFieldTest::SetUp();
    platform::SetRng(&rng_);
    savedQueue_ = SendQueue;
    net_.emplace(std::initializer_list<nettest::Family>{RegisterRoundMessages});
    FightManage = &manage_;
    MovePicking = false;
    namespace sf = tables::skill_field;
    fixtures::TableFileWriter w(tables::kSkillLayout);
    const auto skill = [&w](uint16_t id, uint8_t kind, uint8_t side, uint8_t reach, uint8_t learn,
                            uint16_t key) -> fixtures::TableRecord& {
      return w.Add()
          .U16(sf::Id, id)
          .U8(sf::ActionKind, kind)
          .U8(sf::TargetSide, side)
          .U8(sf::ShortReach, reach)
          .U8(sf::LongReach, reach)
          .U8(sf::WeaponClass, learn)
          .U16(sf::Key, key);
    };
    skill(10001, 0, 0, 1, 0, 0);
    skill(kFoeSkill, 0, 0, 3, 1, 3).U16(sf::Requirement, 10).U16(sf::SpCost, 20);
    skill(kOwnSkill, 0, 1, 3, 1, 4);
    skill(kRevive, 8, 1, 3, 1, 5);
    skill(21018, 0, 3, 3, 1, 6);
    skill(25012, 0, 1, 3, 1, 7);
    skill(14076, 0, 1, 3, 1, 8);
    skill(11100, 11, 1, 3, 1, 9);
    skill(11200, 3, 0, 3, 1, 10);
    skill(15222, 1, 0, 3, 1, 11);
    skill(10025, 0, 0, 3, 0, 0);
    skill(10024, 0, 1, 3, 0, 0);
    skill(60021, 0, 2, 1, 0, 0);
    skill(11300, 0, 0, 3, 1, 31).U16(sf::Partner, 12061);
    skill(21087, 0, 1, 3, 0, 0);  // a partner's skill on its owner
    skill(14033, 0, 0, 1, 0, 0);  // leaves its target busy
    skill(10008, 0, 0, 3, 0, 0);  // capture
    UseSkills(w);
    fixtures::TableFileWriter iw(tables::kItemLayout);
    iw.Add().U16(tables::item_field::Id, kItem);
    iw.Add()
        .U16(tables::item_field::Id, kSkillItem)
        .U8(tables::item_field::Kind, 24)
        .U16(tables::item_field::SkillId, 9999);
    iw.Add().U16(tables::item_field::Id, kCaptureItem).U8(tables::item_field::SubKind, 140);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(iw.Write(), {}, notices);
    ItemTable = &items_;
    for (uint16_t key = 3; key <= 11; ++key)
      player_.SkillGrades[key] = 1;
    player_.SkillGrades[31] = 1;
    player_.StoreAttribute(66, 50);   // energy
    player_.StoreAttribute(26, 100);  // SP
  }
  void TearDown() override {
    CommandPhaseLinks() = {};
    FightEnterTable = nullptr;
    net_.reset();
    SendQueue = savedQueue_;
    FightManage = nullptr;
    MovePicking = false;
    platform::SetRng(nullptr);
    BattleFieldTest::TearDown();
  }

  // The local player's character in slot 1, commanded.
  TFightHum& Player() {
    TFightField& f = b_.Open();
    TFightHum& me =
        b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = kHome.X, .Y = kHome.Y});
    f.CommandedSlot = 1;
    me.FSkillId = 0;  // as every round starts
    return me;
  }
  // A cell n steps down-right of the player's.
  static TBattleCell Away(int32_t n) { return StepCell(kHome, n, GridRB); }
  TFightHum& Enemy(int32_t slot, TBattleCell at, uint8_t kind = 3) {
    return b_.Place({.Slot = slot,
                     .Id = 5000u + uint32_t(slot),
                     .Kind = kind,
                     .Side = 2,
                     .X = at.X,
                     .Y = at.Y});
  }
  // A pet of side 1 two cells away in slot 3 (id 3100), with its owner,
  // HP and primary statuses.
  TFightHum& PetAway(uint32_t owner, int32_t hp = 100, std::array<uint8_t, 7> statuses = {}) {
    return b_.Place({.Slot = 3,
                     .Id = 3100,
                     .Kind = 4,
                     .Side = 1,
                     .X = Away(2).X,
                     .Y = Away(2).Y,
                     .Owner = owner,
                     .Hp = hp,
                     .Statuses = statuses});
  }
  void MouseOn(TBattleCell c) {
    const TFightField& field = *FightField();
    const TFieldPixel p = BattleCellToScreen(c.X, c.Y);
    mouse_.x = p.X + 50 - field.CameraX;
    mouse_.y = p.Y + 25 - field.CameraY;
    ASSERT_EQ(field.MouseCell(true, true), c);
  }
  // Clicks the fighter: the mouse over it, then the command check.
  void Click(TFightHum& target) {
    MouseOn({target.FCellX, target.FCellY});
    target.CheckUseSkill();
  }
  // The listed cells of the battle's entry make a trap battle.
  void ListTraps(std::vector<TEnterPoint> points) {
    fixtures::EnterFileRecord r;
    r.Key = 59250;
    r.SceneNumber = 20001;
    r.Points = std::move(points);
    tables::ListNoticeSink notices;
    enter_.LoadFromBytes(fixtures::MakeEnterFile({r}), notices);
    FightEnterTable = &enter_;
    FightField()->BattleCode = 59250;
    FightField()->EnterIndex = 1;
  }
  std::vector<std::string> Sent() { return net_->Sent(); }
  static std::string Body(std::initializer_list<int> bytes) { return nettest::B(bytes); }

  platform::ScriptedRng rng_;
  std::optional<nettest::NetSession> net_;
  StringQueue* savedQueue_ = nullptr;
  TFightManage manage_;
  TFItem items_;
  TFightEnterInfo enter_;
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};
