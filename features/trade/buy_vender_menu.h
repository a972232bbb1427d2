#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/form.h"
#include "gui/lists/select_text.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_ScrollButton;
namespace registration {
class WindowRegistry;
}

// The buying window's list: per line a picture number, a name, a second
// and a third text, and a right-aligned fourth text.
class TWk_SelectText : public TFq_SelectText {
 public:
  explicit TWk_SelectText(TFq_GrBasic* Parent = nullptr);

  std::vector<int32_t> Pictures;
  std::vector<std::string> Names;
  std::vector<std::string> Texts2;
  std::vector<std::string> Texts3;
  std::vector<std::string> Texts4;
  int32_t TextStyle = 0;  // 1 (the second style) on a white skin

  void Clear() override;
  void Paint() override;
};

// One entry of a vending list.
struct TVendEntry {
  static constexpr uint8_t kPointsCard = 26;
  uint8_t Kind = 0;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  uint32_t Price = 0;
  uint32_t Value = 0;
};

// The buyer's window of a vending list. The system creates it hidden and
// no operation shows it or fills its entries: stalls are bought from in the
// buy-stall windows. Its visibility stops walking by mouse and keys.
class TWk_BuyVenderMenu : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 452;
  static constexpr int32_t kHeight = 250;
  static constexpr int32_t kEntries = 10;
  static constexpr int32_t kLinesInView = 4;
  static constexpr int32_t kMaxQuantity = 50;

  TWk_BuyVenderMenu();
  ~TWk_BuyVenderMenu() override;

  std::array<TVendEntry, kEntries> Entries{};
  int32_t Selected = 0;
  uint16_t CardDays = 0;
  uint16_t CardPoints = 0;
  uint8_t Quantity = 0;  // the amount 23/33 asks for

  TWk_SelectText* List = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_Editor* QuantityEditor = nullptr;
  TFq_FixedButton* UpButton = nullptr;
  TFq_FixedButton* DownButton = nullptr;
  TFq_FixedButton* BuyButton = nullptr;
  TFq_FixedButton* BuyAllButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;

  void Show() override;
  void Paint() override;
  void SetColor(uint32_t Color) override;

  void LineClick(int32_t Index);
  void LineDblClick(int32_t Index);
  void QuantityUp();
  void QuantityDown();
  void BuyClick();
  void BuyAllClick();
  void Buy(int32_t N);
  // The entry selected; an empty one outside the list.
  TVendEntry SelectedEntry() const;

 private:
  void Ask();
  int32_t QuantityValue() const;
};

// The purchase question of the buying window: OK buys one, Cancel hides.
class TWk_BeeMenu : public TFq_TalkMsgFormPlus {
 public:
  TWk_BeeMenu();
  void AskPointsCard(uint32_t Price, uint16_t Days, uint16_t Points);
  void AskItem(const std::string& ItemName);
};

extern TWk_BuyVenderMenu* BuyVenderMenu;
extern TWk_BeeMenu* BeeMenu;

// Whether the buying window is shown; the walking input asks it.
bool VendorBuyShown();

void RegisterWindowClasses_buyVenderMenu(registration::WindowRegistry& Factories);
