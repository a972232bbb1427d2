#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_panel;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The building task window: what a repair, an upgrade or a search of a
// building costs, and on OK the start request after the city's checks.
// While the building works it shows the task's progress instead. Its
// acquire button buys the missing resources for points.
class TStructChgForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 161;
  static constexpr int32_t kHeight = 166;

  TStructChgForm();
  ~TStructChgForm() override;

  int32_t BuildingObject = 0;  // 1..100; 0 none
  uint8_t Action = 0;          // 5 repair, 6 upgrade, 10 search, 11 mill
  TFq_panel* TitleIcon = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* AcquireButton = nullptr;
  int32_t ElapsedMinutes = 0;
  int32_t TotalMinutes = 1;
  uint8_t TaskNumber = 0;
  std::string AcquirePayload;  // 23/151
  std::string AskedQuestion;   // the points question this window put up

  // What a preview shows.
  struct TPreview {
    int32_t Minutes = 0, Gold = 0, Ore = 0, Food = 0, People = 0;
    int32_t Count = 1;  // walls upgraded together
  };
  // false when the action previews nothing for the building.
  static bool UpgradePreview(int32_t Kind, int32_t Level, TPreview& Out);
  static bool RepairPreview(int32_t Kind, int32_t Level, int32_t Hp, TPreview& Out);
  static bool SearchPreview(int32_t Kind, int32_t Level, TPreview& Out);
  // How many walls an upgrade of kind 120 raises (at least 1); 1 otherwise.
  static int32_t UpgradeCount(int32_t Kind);
  static std::string StateWord(int32_t State);
  // The points an instant completion asks with Minutes left.
  static int32_t InstantPrice(int32_t Minutes);

  void Show() override;
  void Hide() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void Reset();
  void CheckResources();
  void OkClick();
  void StartUpgrade();
  void StartRepair();
  void StartSearch();
  void CancelClick();
  void AcquireClick();
  void SendAcquire();
  void ClearAcquire();

 protected:
  // The record slot of the building object; 0 none.
  int32_t Slot() const;
  void DrawTitle(int32_t State);
  void DrawProgress(int32_t Task);
  void DrawCosts(const TPreview& P);
  // The task paint; false when the window hid itself.
  bool PaintTask();
};

// The task detail window: the progress of a working building, its cancel
// question (92/7) and the instant completion for points (23/147).
class TStructChgInfo : public TStructChgForm {
 public:
  static constexpr int32_t kInfoWidth = 140;
  static constexpr int32_t kInfoHeight = 163;

  TStructChgInfo();
  ~TStructChgInfo() override;

  std::string TaskInfoRequest;  // 92/7 and 23/147
  TFq_FixedButton* CompleteButton = nullptr;

  void ShowFor(int32_t Object);
  bool Shows(int32_t Object) const { return Object != 0 && Visible && BuildingObject == Object; }
  void Show() override;
  void Paint() override;
  void PlaceBelowPanels();
  void DetailCancelClick();
  void SendCancel();
  void CompleteClick();
  void SendInstantComplete();
  void DropInstantComplete();
};

extern TStructChgForm* StructChgForm;
extern TStructChgInfo* StructChgInfo;

void RegisterWindowClasses_structChg(registration::WindowRegistry& Factories);
