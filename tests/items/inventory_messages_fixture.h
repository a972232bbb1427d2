#pragma once
// The inventory replies through the real dispatcher and composer, over the
// items world of ItemsTest (local player, manager, grid and icon states): a
// larger item table, the mid-screen timed box recorded, the question box
// real and the hook slots of the replies recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/item_record_writers.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "items/inventory_messages.h"
#include "tests/items/items_fixture.h"
#include "tests/support/gain_sound.h"
#include "tests/support/net_session.h"

namespace itemtest {

// A text shown in a timed box, with its time.
using ShownList = std::vector<std::pair<std::string, int32_t>>;

// The mid-screen timed box, recording instead of showing.
class RecordingTimedMsgBox2 : public TGy_TalkMsgFormPlus_2 {
 public:
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Texts.emplace_back(text, ms);
  }
  ShownList Texts;
};

using fixtures::GainSoundCapture;

// Items of the table besides those of ItemsTest.
inline constexpr uint16_t kStone = 30'101;     // stackable
inline constexpr uint16_t kRing = 30'102;      // worn at position 7: no "+N"
inline constexpr uint16_t kQuiet = 30'103;     // word 429 set
inline constexpr uint16_t kFang = 30'104;      // partner 13001's own item
inline constexpr uint16_t kFangSet = 34'278;   // partner 13001's, of the set always told
inline constexpr uint16_t kFangLoud = 21'156;  // partner 13001's, quiet cancelled
inline constexpr uint16_t kConvert = 34'237;
inline constexpr uint16_t kNotice = 34'525;
inline constexpr uint32_t kPartnerNpc = 13'001;

class InventoryMessagesTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    LoadItems();
    // Requests go through the real composer of the session.
    TFConnect::SetComposer(nullptr);
    FConnect = &net_.Connect;
    player_->Name = "Hero";
    TimedMsgBox2 = &mid_;
    MsgBox = &question_;
    InventoryMessageLinks().InWorld = [] { return true; };
    InventoryMessageLinks().MiniGameNumber = [this] { return game_; };
    InventoryMessageLinks().AddChatLine = [this](const std::string& text, uint8_t flag) {
      chat_.emplace_back(text, flag);
    };
  }
  void TearDown() override {
    InventoryMessageLinks() = {};
    TimedMsgBox2 = nullptr;
    MsgBox = nullptr;
    MarkTable = nullptr;
    ItemsTest::TearDown();
  }

  void LoadItems() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHerb, "Herb");
    AddItem(w, kSword, "Sword").U8(f::EquipPos, 1);
    AddItem(w, kArmour, "Armour").U8(f::EquipPos, 2).U8(f::Width, 2).U8(f::Height, 3);
    AddItem(w, kStone, "Stone");
    AddItem(w, kRing, "Ring").U8(f::EquipPos, 7);
    AddItem(w, kQuiet, "Hush").U16(f::UnknownLook, 1);
    AddItem(w, kFang, "Fang").U16(f::ExclusivePartner, uint16_t(kPartnerNpc));
    AddItem(w, kFangSet, "Tusk").U16(f::ExclusivePartner, uint16_t(kPartnerNpc));
    AddItem(w, kFangLoud, "Claw").U16(f::ExclusivePartner, uint16_t(kPartnerNpc));
    AddItem(w, kConvert, "Coin");
    AddItem(w, kNotice, "Eraser");
    tables::ListNoticeSink notices;
    items_ = ::LoadItems(w, notices);
    ItemTable = items_.get();
  }
  // Marks with the flag-bit number of each.
  void LoadMarks(std::initializer_list<std::pair<uint16_t, uint16_t>> marks) {
    namespace mf = tables::mark_field;
    fixtures::TableFileWriter w(tables::kMarkLayout);
    for (const auto& [id, bit] : marks)
      w.Add().Str(mf::Name, mf::TextCapacity, "Mark").U16(mf::Id, id).U16(mf::Number, bit);
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
  }
  void SetFlagBit(uint32_t n) { player_->FlagSet[(n - 1) / 8] |= uint8_t(1u << ((n - 1) % 8)); }

  // A feature holds the slot: through the icon's second busy value or its
  // busy kind.
  enum class TSlotHold : uint8_t { BusyAux, BusyKind };
  void HoldSlot(uint8_t slot, TSlotHold hold) {
    if (hold == TSlotHold::BusyAux)
      icons_[slot].BusyAux = 1;
    else
      icons_[slot].BusyKind = 5;
  }
  void ReleaseSlots() {
    for (TSlotState& icon : icons_)
      icon.ClearSlotState();
  }
  void WaitForMove(uint8_t slot) { manage_.AwaitingSlot = slot; }
  bool Waiting() const { return manage_.AwaitingSlot != 0; }

  // One reply, built as the server writes it (the major first).
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  nettest::NetSession net_{
      {[](net::Dispatcher& h, net::Composer& b) { RegisterInventoryMessages(h, b); }}};
  TFMark marks_;
  RecordingTimedMsgBox2 mid_;
  TFq_TalkMsgFormPlus question_;
  uint8_t game_ = 0;
  std::vector<std::pair<std::string, uint8_t>> chat_;
};

}  // namespace itemtest
