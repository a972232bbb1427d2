#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_Editor;
class TFq_FixedButton;

// One recorded position of the test panel.
struct THb_StackRecord {
  uint32_t Map = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

// The test panel's last-in first-out positions.
class THb_Stack {
 public:
  THb_Stack() = default;
  ~THb_Stack();
  THb_Stack(const THb_Stack&) = delete;
  THb_Stack& operator=(const THb_Stack&) = delete;

  // False, pushing nothing, when no memory is left.
  bool Push(uint32_t Map, uint16_t X, uint16_t Y);
  // The top record, removed; zeros when the stack is empty.
  void Pop(THb_StackRecord& Out);
  bool Empty() const { return Top == nullptr; }
  size_t Size() const { return size_; }

 private:
  struct Node {
    THb_StackRecord Record;
    Node* Below = nullptr;
  };
  Node* Top = nullptr;
  Node* Bottom = nullptr;  // the first pushed node still held
  size_t size_ = 0;
};

// Covers the screen while a CG event's help mode waits; its leave button
// hands the kept step back to the event manager.
class THb_HelpModeForm : public TFq_Form {
 public:
  THb_HelpModeForm();
  ~THb_HelpModeForm() override;

  TFq_Button* LeaveButton = nullptr;

  void PaintTree(TFq_HInputDevice& Device) override;
  // Shown with the leave button at (ButtonLeft, ButtonTop): the event
  // manager's help pointer, 32 left of and 40 above the event's spot.
  void OpenWithLeaveAt(int32_t ButtonLeft, int32_t ButtonTop);
  void Leave();
};

// An animated picture in the middle of the screen while the server loads:
// four frames of "LoadingPic" stacked downwards, 50 ms each.
class THb_LoadingForm : public TFq_Form {
 public:
  static constexpr uint32_t kFrameMs = 50;
  static constexpr uint8_t kFrames = 4;

  THb_LoadingForm();
  ~THb_LoadingForm() override;

  int32_t Picture = -1;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  uint8_t Frame = 0;
  double LastStep = 0;  // tick count

  void Show() override;
  void Paint() override;
};

// The developer's stage test panel: sends the stage requests of major 88 by
// hand and records positions for 88/2. Only a developer account opens it and
// sends from it.
class THb_MenuForm : public TFq_Form {
 public:
  enum TButton : uint8_t {
    kTeleport,
    kEnter,
    kSuccess,
    kFailure,
    kClearRecord,
    kEndReturn,
    kRecord,
    kReturn,
    kTop,
    kButtons
  };
  // The account right the panel needs.
  static constexpr uint8_t kRight = 105;

  THb_MenuForm();
  ~THb_MenuForm() override;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_Editor* Editor = nullptr;
  std::array<TFq_Button*, kButtons> Buttons{};
  THb_Stack Stack;

  void Show() override;
  static bool Permitted();

  void TeleportToNpc();
  void Enter();
  void Success();
  void Failure();
  void ClearRecord();
  void EndReturn();
  void Record();
  void Return();
  void GoTop();
};

extern THb_HelpModeForm* HelpModeForm;
extern THb_LoadingForm* LoadingForm;
extern THb_MenuForm* StageTestPanel;

// Reply 88/5 sub-code 3: the loading picture goes.
void HideStageLoading();
