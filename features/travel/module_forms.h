#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

class TFq_Button;
class TFq_Editor;
class TFq_FixedButton;
class TFq_Memo;
class TFq_ScrollButton;
class Tux_SelectText;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// The developer's module bar and the small windows it opens: a keypad, the
// NPCs of the scene to teleport to, and the global map of the named places.
// Only developer accounts reach them.

// The module bar: buttons that open the other windows and a few guild and
// career functions.
class TMq_TestForm1 : public TFq_Form {
 public:
  enum TButton : uint8_t {
    kComputer,
    kTeleport,
    kFNpcMK,
    kGps,
    kGlobe,
    kMarkNpc,
    kEventUse,
    kClear,
    kTransfer,
    kAllied,
    kDissolve,
    kAlliance,
    kNewGps,
    kButtons
  };
  // The right that opens the bar and teleports; the lesser one of its
  // window buttons.
  static constexpr uint8_t kRight = 105;
  static constexpr uint8_t kWindowRight = 51;

  TMq_TestForm1();
  ~TMq_TestForm1() override;

  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_Button*, kButtons> Buttons{};

  // Opens only for an account allowed the developer right.
  void Show() override;
  // Whether the local player's account allows the action type.
  static bool Allows(uint8_t Type);

  void ToggleEventUse();
  void Transfer();
};

// The keypad's arithmetic: signed 32-bit values, computed in 64 bits and
// wrapped back.
struct TComputeState {
  std::string Entry = "0";
  bool Typing = false;
  int32_t Operand = 0;
  int32_t Accumulator = 0;
  bool AccumulatorSet = false;
  uint8_t Operator = 0;  // 0 add, 1 subtract, 2 multiply, 3 divide

  void PressDigit(uint8_t Digit);
  void PressOperator(uint8_t Op);
  void PressEquals();
  void PressClear();

 private:
  void ApplyOperator();
};

// The four-function keypad.
class TMq_Compute : public TFq_Form {
 public:
  TMq_Compute();
  ~TMq_Compute() override;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_Editor* Display = nullptr;
  // By caption: "0".."9", "+", "-", "*", "/", "C", "=".
  std::array<TFq_Button*, 16> Keys{};
  TComputeState State;

  // The key with this caption; null for none.
  TFq_Button* Key(const std::string& Caption) const;
  void PressDigit(uint8_t Digit);
  void PressOperator(uint8_t Op);
  void PressEquals();
  void PressClear();

 private:
  void ShowEntry();
};

// "NPC markTest": the NPCs of the current scene; a click teleports next to
// one of them.
class TSendtoNpcForm : public TFq_Form {
 public:
  static constexpr size_t kMaxEntries = 100;

  TSendtoNpcForm();
  ~TSendtoNpcForm() override;

  TFq_Memo* TitleMemo = nullptr;
  TFq_Memo* PageMemo = nullptr;
  Tux_SelectText* NameList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  uint16_t Scene = 0;
  std::vector<uint16_t> Npcs;  // map NPC numbers in list order
  int32_t PageCount = 0;
  int32_t Page = 0;

  void Show() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void Refill();
  // Teleports next to the NPC of line Line (0-based).
  void GoToNpc(int32_t Line);
  void PageBack();
  void PageForth();

 private:
  int32_t RowsPerPage() const;
  void ShowPage();
};

// The global map: one marker per named place, its hint the place's name and
// world position.
class TGlobaForm : public TFq_FixedForm {
 public:
  struct Place {
    uint8_t Number;
    const char* Name;
    int32_t X, Y;
    bool Hidden;
  };
  static const std::array<Place, 33>& Places();

  TGlobaForm();
  ~TGlobaForm() override;

  TFq_FixedButton* CloseButton = nullptr;
  std::vector<TFq_FixedButton*> Markers;  // by place, hidden ones left out
};

extern TMq_TestForm1* ModuleBar;
extern TMq_Compute* ComputeForm;
extern TSendtoNpcForm* SendtoNpcForm;
extern TGlobaForm* GlobaForm;

void RegisterWindowClasses_module(registration::WindowRegistry& Factories);
// The bar's guild request 43/3.
void RegisterModuleMessages(net::Dispatcher& Handlers, net::Composer& Builders);
