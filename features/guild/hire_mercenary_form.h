#pragma once
// The hire window of the castle siege: the guild hires mercenaries of two
// kinds with its three resources. Each kind has a row with the mercenary's
// figure, name and prices and a pop-up of its attributes while the mouse is
// over the row; the player types how many to hire and confirms. Beside it
// the siege-weapon window, which is closed and never stays open.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

class THuman;
class TFq_Editor;
class TFq_FixedButton;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// What one mercenary costs of resources 1..3 ("Wood", "Gold Mine",
// "FiberLeather"); kinds 1 and 2.
int32_t MercenaryPrice(uint8_t Kind, uint8_t Resource);
uint16_t MercenaryNpcId(uint8_t Kind);

// The attributes of a row's mercenary, drawn by its row only.
class TRz_PopNpcInfoForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 150;
  TRz_PopNpcInfoForm(uint16_t NpcRecord, uint8_t Row);
  uint16_t NpcRecord = 0;
  uint8_t Row = 1;
  std::vector<std::string> Lines;
  int32_t ExtraLines = 0;
  // The lines from the NPC record; makes the pop-up visible.
  void Fill();
  // Placed beside the hire window whose right edge and top are given.
  void Place(int32_t HireRight, int32_t HireTop);
  void Paint() override;
};

// One kind's row: figure, name, prices, and its pop-up.
class TRz_HireNPCInfo : public TFq_panel {
 public:
  TRz_HireNPCInfo(TFq_GrBasic* Parent, uint8_t Kind);
  ~TRz_HireNPCInfo() override;
  uint8_t Kind = 1;
  std::unique_ptr<THuman> Figure;
  std::array<int32_t, 4> ResourceIcons{-1, -1, -1, -1};  // 1..3
  std::unique_ptr<TRz_PopNpcInfoForm> Pop;
  void Paint() override;
};

class TOrgHireMercenaryForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 206;
  static constexpr int32_t kHeight = 481;
  static constexpr uint16_t kMaxCount = 999;

  TOrgHireMercenaryForm();

  std::array<TRz_HireNPCInfo*, 3> Rows{};         // kinds 1..2
  std::array<TFq_Editor*, 3> CountBoxes{};        // kinds 1..2
  std::array<TFq_FixedButton*, 3> HireButtons{};  // kinds 1..2
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  uint8_t PendingKind = 0;  // 0 none
  std::array<uint16_t, 3> Counts{};
  std::string RequestBody;  // what the next 39/21 carries

  void Show() override;
  void Paint() override;

  // Kind 0 resets both.
  void ResetCounts(uint8_t Kind);
  // The boxes' change, and the guild model's when mercenaries were hired.
  void CountsChanged();
  void Hire(uint8_t Kind);
  bool CanHire(uint8_t Kind);
  static bool HaveResources(uint8_t Kind, int32_t Count);
  void DoHire();
  void CancelHire() { PendingKind = 0; }

 private:
  // The box's number; -1 when its text is no number.
  int32_t BoxValue(uint8_t Kind) const;
  bool inChange_ = false;
};

// The closed siege-weapon window: showing it only says so.
class TRz_MakeWpnInfo : public TFq_panel {
 public:
  static constexpr uint16_t kItem = 33036;
  explicit TRz_MakeWpnInfo(TFq_GrBasic* Parent);
  void Paint() override;
};

class TOrgMakeWpnForm : public TFq_FixedForm {
 public:
  TOrgMakeWpnForm();
  TRz_MakeWpnInfo* Row = nullptr;
  TFq_Editor* CountBox = nullptr;
  uint16_t Count = 0;
  void Show() override;
  void Paint() override;
};

extern TOrgHireMercenaryForm* HireMercenaryForm;
extern TOrgMakeWpnForm* MakeWpnForm;

void RegisterWindowClasses_hireMercenary(registration::WindowRegistry& Factories);
// Replies 104/9, 104/10; requests 39/20, 39/21.
void RegisterHireMercenaryMessages(net::Dispatcher& Handlers, net::Composer& Builders);
