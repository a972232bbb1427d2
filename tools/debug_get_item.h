#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_Button;
class TFq_SelectText;

namespace registration {
class WindowRegistry;
}  // namespace registration
namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The developer's item grant: asks the server for an item by id and count
// (23/4), stacked or not, and shows the granted slot's item with the two
// offsets the answer carries (23/82). Opened by the debug menu's "acquire".
class TWk_DebugGetItem : public TFq_Form {
 public:
  TWk_DebugGetItem();

  TFq_Editor* ItemIdEdit = nullptr;     // "10008"
  TFq_Editor* CountEdit = nullptr;      // "1", digits only
  TFq_Button* OkButton = nullptr;       // "確認"
  TFq_Button* NoStackButton = nullptr;  // "不重疊"
  TFq_Button* CloseButton = nullptr;    // "關閉"
  // Never placed on the window: requests carry offset byte 0 unless set.
  std::string XOffsetText = "0", YOffsetText = "0";
  uint8_t NoStack = 0;

  void Paint() override;
  // "確認" (NoStack 0) and "不重疊" (NoStack 1).
  void Grant(uint8_t NoStackValue);
  // The fields of 23/4 after the minor; empty when an editor holds no
  // number in 0..65535 (nothing is sent then).
  std::string RequestFields() const;
  // 23/82: the slot's attribute byte takes the offsets, which are shown.
  void RevGetItem(std::string_view Payload);

  // Two offsets -7..7 in one byte, X high; other values pack as 0.
  static uint8_t EncodeOffsets(int32_t X, int32_t Y);
  static int32_t DecodeOffset(uint8_t Nibble);
};

// The developer's item list: a line click drops one of that item from the
// bag. Nothing fills the list yet.
class TWk_ThingMenu : public TFq_Form {
 public:
  TWk_ThingMenu();
  TFq_SelectText* List = nullptr;
  std::vector<uint16_t> ItemIds;  // parallel to the list's lines
  void ItemLineClick(int32_t Index);
};

extern TWk_DebugGetItem* Wk_DebugGetItem;
extern TWk_ThingMenu* Wk_ThingMenu;

// 23/4 (the grant) and 23/82 (its answer).
void RegisterDebugItemMessages(net::Dispatcher& handlers, net::Composer& builders);
// The window classes of both rows.
void RegisterWindowClasses_debugItems(registration::WindowRegistry& Factories);
