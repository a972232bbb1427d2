#pragma once
// The forging windows over the status window's bag: an item table with a
// forgeable sword, a gun, a sword without a forging bonus, the recovery
// tools and stones; an NPC table with a partner and a mercenary; the
// requests on a captured connection with its stepped clock; the timed texts
// and the question box recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/crafting/forging/enhance_recover_form.h"
#include "features/crafting/forging/point_enc_form.h"
#include "features/crafting/forging/potential_recover_form.h"
#include "fixtures/fixture_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "items/item_grid.h"
#include "platform/clock.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace forgetest {

using Shown = std::vector<std::pair<std::string, int32_t>>;

inline constexpr uint16_t kSword = 6001;      // forgeable: ATK bonus (210) of +5
inline constexpr uint16_t kGun = 6002;        // a firearm
inline constexpr uint16_t kPlain = 6003;      // a weapon without a forging bonus
inline constexpr uint16_t kLockedId = 26505;  // refused by the recovery
inline constexpr uint16_t kRecoveryTool = 34332;
inline constexpr uint16_t kPotentialTool = 34389;
inline constexpr uint32_t kPartnerNpc = 14003;
inline constexpr uint32_t kMercenaryNpc = 14004;
inline constexpr uint32_t kCreatureNpc = 14005;  // kind 11: drawn as its role picture
inline constexpr uint32_t kClassNpc = 14006;     // a class picture another NPC can show
inline constexpr uint16_t kClassPicture = 2417;

class ForgingTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    platform::SetClock(&net_.Clock);  // the pauses of a run are the session's ticks
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    const auto weapon = [&](uint16_t id, const char* name) -> fixtures::TableRecord& {
      return AddItem(w, id, name).U8(f::Kind, 1).U8(f::EquipPos, 3).U16(f::Picture, id);
    };
    weapon(kSword, "Sword").U16(f::BonusAttr1, 210).I32(f::BonusValue1, 105);
    weapon(kGun, "Gun").U8(f::Kind, 11).U16(f::BonusAttr1, 210).I32(f::BonusValue1, 105);
    weapon(kPlain, "Plain").U16(f::BonusAttr2, 30).I32(f::BonusValue2, 105);
    weapon(kLockedId, "Locked").U16(f::BonusAttr1, 210).I32(f::BonusValue1, 105);
    AddItem(w, kRecoveryTool, "Recover").U8(f::Kind, 16);
    AddItem(w, kPotentialTool, "Reset").U8(f::Kind, 16);
    AddItem(w, TEquipEnhanceRecoverForm::kStoneItem, "Stone").U8(f::Kind, 16);
    AddItem(w, TPotentialRecoverForm::kStoneItem, "Gem").U8(f::Kind, 16);
    forgeItems_ = LoadItems(w, notices_);
    ItemTable = forgeItems_.get();
    form_->Grid->SetItemTable(ItemTable);

    namespace npf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
    npcs.Add().Str(npf::Name, npf::NameCapacity, "Pony").U16(npf::Id, uint16_t(kPartnerNpc));
    npcs.Add()
        .Str(npf::Name, npf::NameCapacity, "Hired")
        .U16(npf::Id, uint16_t(kMercenaryNpc))
        .U16(npf::Mercenary, 1);
    npcs.Add()
        .Str(npf::Name, npf::NameCapacity, "Wisp")
        .U16(npf::Id, uint16_t(kCreatureNpc))
        .U8(npf::Kind, 11);
    npcs.Add()
        .Str(npf::Name, npf::NameCapacity, "Knight")
        .U16(npf::Id, uint16_t(kClassNpc))
        .U16(npf::Figure, kClassPicture);
    npcs_.LoadFromBytes(npcs.Write(), kTestKeys, notices_);
    NpcTable = &npcs_;
    MsgBox = &question_;
    player_.CharId = 4711;
    player_.Name = "Hero";

    points_ = new THv_UsePointEncForm();
    UIHandler->AddWindow(points_);
    UsePointEncForm = points_;
    recover_ = new TEquipEnhanceRecoverForm();
    UIHandler->AddWindow(recover_);
    EquipEnhanceRecoverForm = recover_;
    potential_ = new TPotentialRecoverForm();
    UIHandler->AddWindow(potential_);
    PotentialRecoverForm = potential_;
    form_->Show();
  }
  void TearDown() override {
    UsePointEncForm = nullptr;
    EquipEnhanceRecoverForm = nullptr;
    PotentialRecoverForm = nullptr;
    MsgBox = nullptr;
    NpcTable = nullptr;
    ItemWindowTest::TearDown();
  }

  // A bag item at a forge level, as the status window shows it.
  TThing& PutItem(int slot, uint16_t id, uint8_t forge = 0) {
    TThing& t = Put(slot, id, 1);
    t.ForgeLevel = forge;
    uint8_t cell = uint8_t(slot);
    form_->Grid->AddItem(id, 1, cell);
    form_->SyncFromInventory();
    return t;
  }
  // Every cell of the status window's grid taken.
  void FillGrid() {
    for (int slot = 1; slot <= 50; ++slot)
      if (player_.Inventory[size_t(slot)].Empty()) PutItem(slot, kPlain);
  }
  uint8_t Busy(int slot) { return form_->Icons[size_t(slot)]->BusyKind; }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  std::vector<std::string> Sent() { return net_.Sent(); }
  TFollowNpc& Partner(uint8_t slot, uint8_t order, uint32_t npc = kPartnerNpc) {
    AddPartner(slot, order);
    TFollowNpc& pet = *player_.Pets[slot];
    pet.CharId = npc;
    pet.Name = "Dot";
    return pet;
  }

  tables::ListNoticeSink npcNotices_;
  std::unique_ptr<TFItem> forgeItems_;
  TFNpc npcs_;
  TFq_TalkMsgFormPlus question_;
  THv_UsePointEncForm* points_ = nullptr;
  TEquipEnhanceRecoverForm* recover_ = nullptr;
  TPotentialRecoverForm* potential_ = nullptr;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterPointForgingMessages, [](net::Dispatcher&, net::Composer& b) {
                              RegisterRecoveryRequests(b);
                              RegisterSystemFormRequests(b);
                            }}};
};

inline std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(char(b));
  return s;
}

}  // namespace forgetest
