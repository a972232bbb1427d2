#pragma once
// The partner replies and requests through the real dispatcher and
// composer: a local player (id 1000), NPC, item, mark and formula tables
// written by the table writers, recording chat and timed-message hooks, and
// other players put into view on demand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/formula_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/social/partner_links.h"
#include "features/social/partner_manage.h"
#include "features/social/team_form_fields.h"
#include "fixtures/frame_writer.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/partner_writers.h"
#include "fixtures/table_writers.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace socialtest {

inline constexpr uint32_t kLocalId = 1000;
inline constexpr uint32_t kOtherId = 2000;
// NPCs of the fixture table: two plain partners, a companion (index 8), a
// partner of companion gear row 1, and an NPC whose look patterns others
// wear.
inline constexpr uint16_t kWolf = 3001, kBear = 3002, kNora = 12052, kGeared = 3003,
                          kLookNpc = 4000;
inline constexpr int32_t kLookPattern = 123'456'789;
// Items: an equipment piece (position 1), a position-17 costume, a
// position-11 costume and the costumes of slot 12 (position 18).
inline constexpr uint16_t kSword = 30001, kCape = 30002, kHat = 30003;
// The flag bit that mark 21279 names.
inline constexpr uint16_t kMarkedBit = 77;

class PartnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalPlayer = &local_;
    local_.CharId = kLocalId;
    CreatePlayersArray();
    WHumManage = &worldList_;
    PetListLinks().PreparePartnerSlot = TFNpcManage::PreparePartnerSlot;
    WorldListLinks().AddMessage = [this](uint32_t sender, const std::string& text, uint8_t kind,
                                         uint8_t colour, uint8_t flag) {
      chat_.push_back(std::to_string(sender) + ":" + text + ":" + std::to_string(kind) + "/" +
                      std::to_string(colour) + "/" + std::to_string(flag));
    };
    LoadNpcs();
    LoadItems();
    LoadMarks();
  }
  void TearDown() override {
    FreePlayersArray();
    FreeWorldPlayers();
    WHumManage = nullptr;
    LocalPlayer = nullptr;
    NpcTable = nullptr;
    ItemTable = nullptr;
    MarkTable = nullptr;
    FormulaTable = nullptr;
    PetListLinks() = TPetListLinks{};
    WorldListLinks() = TWorldListLinks{};
    PartnerLinks() = TPartnerLinks{};
    PlayerPetLinks() = TPlayerPetLinks{};
    EquipLookLinks() = TEquipLookLinks{};
    ResetTeamFormFields();
  }

  // Dispatches a whole body as the receive loop does: a failure is logged.
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  const std::vector<std::string>& Log() const { return net_.Log.Lines(); }

  // Maximum SP = WIS + 1 and maximum HP = 2 x CON + 100 from here on.
  void LoadFormula() {
    fixtures::FormulaFileWriter w;
    w.U16(TFormula::SpBase, 1).Double(TFormula::SpStatTerm, 1);
    w.U16(TFormula::HpBase, 100).Double(TFormula::HpStatTerm, 2);
    tables::ListNoticeSink notices;
    formula_.LoadFromBytes(w.Write(), notices);
    FormulaTable = &formula_;
  }

  // Another player in view in actor slot `slot`, with a world-list entry.
  TPlayers& AddOther(uint32_t id = kOtherId, int32_t slot = 7) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    PlayersArray[size_t(slot)]->CharId = id;
    const int32_t entry = worldList_.FindWorldSlot(id);
    WorldPlayers[size_t(entry)] = std::make_unique<TWorldPlayer>();
    WorldPlayers[size_t(entry)]->Id = id;
    return *PlayersArray[size_t(slot)];
  }

  TFollowNpc& Pet(uint8_t slot) { return *local_.Pets[slot]; }
  // The local player as it comes into the world: no partners, no flags.
  void ClearPartners() {
    for (uint8_t slot = 0; slot <= kMaxPetSlot; ++slot)
      local_.RenewPetSlot(slot);
    local_.PetCount = 0;
    local_.CurrentPetId = 0;
    local_.CurrentPetSlot = 0;
    local_.FlagSet = {};
  }

  TPlayer local_{0};
  nettest::NetSession net_{RegisterPartnerMessages};
  std::vector<std::string> chat_;
  std::vector<std::string> timed_;
  fixtures::RecordingTimedMsgBox timedBox_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};

 private:
  void LoadNpcs() {
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter w(tables::kNpcLayout);
    const auto add = [&](uint16_t id, const char* name) -> fixtures::TableRecord& {
      return w.Add().Str(nf::Name, nf::NameCapacity, name).U16(nf::Id, id);
    };
    add(kWolf, "Wolf")
        .U16(nf::Str, 11)
        .U16(nf::Con, 12)
        .U16(nf::Int, 13)
        .U16(nf::Wis, 14)
        .U16(nf::Agi, 15)
        .U8(nf::AttributeType, 3)
        .U16(nf::Skills, 501)
        .U16(nf::Skills + 4, 502);
    add(kBear, "Bear");
    add(kNora, "Nora");
    add(kGeared, "Geared").I32(nf::CompanionRow, 1);
    add(kLookNpc, "Look").I32(nf::Look1, kLookPattern);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(w.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  void LoadItems() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    for (const auto& [id, pos] : std::vector<std::pair<uint16_t, uint8_t>>{{kSword, 1},
                                                                           {kCape, 17},
                                                                           {kHat, 11},
                                                                           {19014, 18},
                                                                           {19071, 18},
                                                                           {21000, 1},
                                                                           {24000, 2},
                                                                           {23003, 3}})
      AddItem(w, id).U8(f::EquipPos, pos);
    tables::ListNoticeSink notices;
    items_ = ::LoadItems(w, notices);
    ItemTable = items_.get();
  }
  void LoadMarks() {
    namespace mf = tables::mark_field;
    fixtures::TableFileWriter w(tables::kMarkLayout);
    w.Add().Str(mf::Name, mf::TextCapacity, "Mark").U16(mf::Id, 21279).U16(mf::Number, kMarkedBit);
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
  }

  TFNpc npcs_;
  std::unique_ptr<TFItem> items_;
  TFMark marks_;
  TFormula formula_;
  TWHumManage worldList_;
};

}  // namespace socialtest
