#pragma once
// The mall's model in its world for one test: an item table with plain
// goods, a held-back item and three kinds of furniture, the activity and mall
// managers, the chat log and the timed box recorded, and the mall's rows on a
// connection.
#include <memory>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "features/mall/activity_manager.h"
#include "features/mall/mall_messages.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/mall_writers.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "text/offer_flags.h"

namespace malltest {

// Plain goods are 1001..1099.
constexpr uint16_t kHeldBack = 1500;
constexpr uint16_t kPlacedFurniture = 2000;  // placement kind 0
constexpr uint16_t kSingleFurniture = 2001;  // placement kind 3
constexpr uint16_t kLooseFurniture = 2002;   // placement kind 255

using Lines = std::vector<std::string>;
using fixtures::CatalogueRecord;

inline std::unique_ptr<TFItem> MallItems() {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  for (uint16_t id = 1001; id <= 1099; ++id)
    AddItem(w, id).U8(f::Kind, 1);
  AddItem(w, kHeldBack).U8(f::HeldBack, 1);
  AddItem(w, kPlacedFurniture)
      .U8(f::Kind, 28)
      .U8(f::Width, 2)
      .U8(f::PlaceByte1, 1)
      .U8(f::PlaceByte2, 1)
      .U8(f::PlaceByte3, 1);
  AddItem(w, kSingleFurniture).U8(f::Kind, 28);
  AddItem(w, kLooseFurniture).U8(f::Kind, 29).U8(f::Width, 2);
  tables::ListNoticeSink notices;
  return LoadItems(w, notices);
}

class MallWorld {
 public:
  MallWorld() {
    ItemTable = items_.get();
    ActivityManager = &activity_;
    ShoppingManager = manager_.get();
    TalkMsgForm = &chat_;
    SpecActionSet = &spec_;
    RegisterMallCatalogueMessages(net_.Connect.Handlers, net_.Connect.Builders);
  }
  ~MallWorld() {
    SpecActionSet = nullptr;
    TalkMsgForm = nullptr;
    ShoppingManager = nullptr;
    ShoppingForm = nullptr;
    ActivityManager = nullptr;
    ItemTable = nullptr;
  }
  MallWorld(const MallWorld&) = delete;
  MallWorld& operator=(const MallWorld&) = delete;

  // A body as the fixture writes it (major first), through the receive
  // loop's call: false when the handler failed (and the failure was logged).
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  std::vector<std::string> ChatLines() const {
    std::vector<std::string> lines;
    for (const Tfq_MsgData& m : chat_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }
  TKz_ShoppingManager& M() { return *manager_; }

  nettest::NetSession net_;
  std::unique_ptr<TFItem> items_ = MallItems();
  TActivityManager activity_;
  std::unique_ptr<TKz_ShoppingManager> manager_ = std::make_unique<TKz_ShoppingManager>();
  TTalkMsgForm chat_;
  TSpecActionSet spec_;
  Lines told_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

}  // namespace malltest
