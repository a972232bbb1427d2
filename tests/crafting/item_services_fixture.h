#pragma once
// The item service windows over the status window's bag: an item table with
// vehicles, packing and sewing tools, weapons and hats the rules tell apart,
// the services' rows on a captured connection, a recording of the timed
// texts and a plain question box whose answers the tests press.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/crafting/tools/fix_traffic_form.h"
#include "features/crafting/tools/item_services.h"
#include "features/crafting/tools/packing_form.h"
#include "features/crafting/tools/refer_to_material.h"
#include "features/crafting/tools/sewing_kit_form.h"
#include "features/crafting/tools/tool_icon.h"
#include "fixtures/fixture_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/item_grid.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace servicetest {

using Shown = std::vector<std::pair<std::string, int32_t>>;

inline constexpr uint16_t kSled = 48007;       // vehicle kind number 1: 4 points
inline constexpr uint16_t kCart = 48008;       // kind number 2: cannot be repaired
inline constexpr uint16_t kFakeSled = 5101;    // kind 39, but no vehicle number
inline constexpr uint16_t kBlade = 5102;       // a weapon (kind 1, position 3)
inline constexpr uint16_t kBoundBlade = 5103;  // cannot be traded
inline constexpr uint16_t kRobe = 5104;        // kind 20: no weapon
inline constexpr uint16_t kQuestBlade = 25043;
inline constexpr uint16_t kEmptyBox = 25193;  // cannot be traded, still packed
inline constexpr uint16_t kSilkHat = 5105;    // head, a look, type byte 1
inline constexpr uint16_t kIronHelm = 5106;   // head, a look, type byte 2
inline constexpr uint16_t kPlainCap = 5107;   // head, no look
inline constexpr uint16_t kGun = 5108;        // a firearm (kind 11, position 3)
inline constexpr uint16_t kWoolHat = 5109;    // head, a look, type byte 0
inline constexpr uint16_t kCrate = 5110;      // 2 x 2
inline constexpr uint16_t kStick = 5111;      // 2 x 1
inline constexpr uint16_t kSealed = 5112;     // restriction bit 8

class ItemServicesTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSled, "Sled").U8(f::Kind, 39);
    AddItem(w, kCart, "Cart").U8(f::Kind, 39);
    AddItem(w, kFakeSled, "Fake").U8(f::Kind, 39);
    AddItem(w, kBlade, "Blade").U8(f::Kind, 1).U8(f::EquipPos, 3);
    AddItem(w, kBoundBlade, "Bound").U8(f::Kind, 1).U8(f::EquipPos, 3).U16(f::RestrictFlags, 2);
    AddItem(w, kRobe, "Robe").U8(f::Kind, 20);
    AddItem(w, kQuestBlade, "Quest").U8(f::Kind, 1);
    AddItem(w, kEmptyBox, "EmptyBox").U8(f::Kind, 2).U16(f::RestrictFlags, 2);
    const auto hat = [&](uint16_t id, const char* name, uint8_t type) -> fixtures::TableRecord& {
      return AddItem(w, id, name)
          .U8(f::Kind, 2)
          .U8(f::EquipPos, 1)
          .U8(f::Rank, 2)
          .U8(f::EquipRestriction, type)
          .U16(f::LookWord3, 4200)
          .U16(f::LookWord4, 1000);
    };
    hat(kSilkHat, "Silk", 1);
    hat(kIronHelm, "Iron", 2);
    hat(kWoolHat, "Wool", 0);
    hat(kPlainCap, "Plain", 0).U16(f::LookWord3, 1000);
    AddItem(w, kGun, "Gun").U8(f::Kind, 11).U8(f::EquipPos, 3).U8(f::Rank, 2);
    AddItem(w, kCrate, "Crate").U8(f::Width, 2).U8(f::Height, 2);
    AddItem(w, kStick, "Stick").U8(f::Width, 2);
    AddItem(w, kSealed, "Sealed").U16(f::RestrictFlags, 8);
    for (const uint16_t tool : {34167, 34170, 34313, 34200, 34401, 34194})
      AddItem(w, tool, tool == 34200 ? "Packer" : "Tool");
    serviceItems_ = LoadItems(w, notices_);
    ItemTable = serviceItems_.get();
    form_->Grid->SetItemTable(ItemTable);
    MsgBox4 = &ask_;
    MsgBox = &confirm_;
    repair_ = Add(new TKz_FixTrafficForm(), FixTrafficForm);
    packing_ = Add(new TPackingForm(), PackingForm);
    sewing_ = Add(new TKz_SewingKitForm(), SewingKitForm);
    query_ = Add(new TReferToMaterial(), ReferToMaterial);
  }
  void TearDown() override {
    FixTrafficForm = nullptr;
    PackingForm = nullptr;
    SewingKitForm = nullptr;
    ReferToMaterial = nullptr;
    MsgBox4 = nullptr;
    MsgBox = nullptr;
    ItemWindowTest::TearDown();
  }

  template <class T>
  T* Add(T* window, T*& global) {
    UIHandler->AddWindow(window);
    global = window;
    return window;
  }

  // A bag item, shown by the status window.
  TThing& PutItem(int slot, uint16_t id) {
    TThing& t = Put(slot, id, 1);
    uint8_t cell = uint8_t(slot);
    form_->Grid->AddItem(id, 1, cell);
    form_->SyncFromInventory();
    return t;
  }
  uint8_t Busy(int slot) { return form_->Icons[size_t(slot)]->BusyKind; }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // OK pressed on the question box that asked last.
  void Answer(TFq_TalkMsgFormPlus& box, const std::string& question) {
    ASSERT_EQ(box.Text, question);
    ASSERT_TRUE(box.OnOK);
    const auto ok = box.OnOK;
    box.OnOK = nullptr;
    ok();
  }
  Shown TakeShown() { return std::exchange(shown_, {}); }

  std::unique_ptr<TFItem> serviceItems_;
  TFq_TalkMsgFormPlus ask_;
  TFq_TalkMsgFormPlus confirm_;
  TKz_FixTrafficForm* repair_ = nullptr;
  TPackingForm* packing_ = nullptr;
  TKz_SewingKitForm* sewing_ = nullptr;
  TReferToMaterial* query_ = nullptr;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterItemServiceMessages}};
};

}  // namespace servicetest
