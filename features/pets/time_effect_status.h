#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_panel;

namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// What the timed-effect bar reaches in the subsystems above it; an unset
// slot answers neutrally.
struct TTimeEffectLinks {
  // The shown condition of a kind that is not the local player's own state:
  // the instance, ship, fight, city, castle, house and guild
  // stronghold actions, the mercenary contract, the stats
  // boost, the rice ball, the island pass, kind 16 (the castle fight button)
  // and kind 17 (the city prop); neutral: false.
  std::function<bool(uint8_t kind)> KindActive;
  // Kind 17 (city prop) and 26 (rice ball) paused; neutral: false.
  std::function<bool(uint8_t kind)> KindPaused;
  // A click whose action belongs to another subsystem's window or check:
  // left on 5 (hourglass items), 10 and 11 (instance), 12 (leave ship), 26
  // (rice ball), 29 (guild stronghold), 34 (crafting queue); right on 27
  // (player menu next to the icon), 33 (the island teleport check after its
  // question); neutral: nothing.
  std::function<void(uint8_t kind, bool right)> OtherAction;
  // The city manager's view mode; neutral: false.
  std::function<bool()> CityViewMode;
  // A mini-game runs; neutral: false.
  std::function<bool()> MiniGameRunning;
  // The local player takes part in the castle war; neutral: false.
  std::function<bool()> InCastleWar;
  // The house task finished at once for points (its question first);
  // neutral: nothing.
  std::function<void()> FastFinish;
};
TTimeEffectLinks& TimeEffectLinks();

// One icon of the bar: a picture, with normal, hover and pressed looks
// stacked when HoverLooks is on.
class TTimeEffectIcon : public TFq_Component {
 public:
  explicit TTimeEffectIcon(TFq_GrBasic* Parent);
  uint8_t Kind = 0;  // 0: free
  bool HoverLooks = false;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  bool HitTest(int32_t X, int32_t Y) override;
};

// The strip of timed-effect and situational icons above the lower right
// corner of the map screen: each frame it shows the icon of every kind
// whose condition holds, lays them out from right to left and marks the
// paused effects. A click asks the server (or another window) to act.
class TTimeEffectStatusForm : public TFq_FixedForm {
 public:
  static constexpr uint8_t kKinds = 35;
  static constexpr int32_t kSlots = 18;

  TTimeEffectStatusForm();
  ~TTimeEffectStatusForm() override;

  std::array<TTimeEffectIcon*, kSlots + 1> Icons{};  // 0 is never used
  std::array<bool, kKinds + 1> Shown{};
  // Read by the composer: request 5/14 (1 click, 2 confirmed switch, 3 the
  // automatic play's return) and 5/20.
  uint8_t BonusExpMode = 0;
  uint8_t PersonalExpMode = 0;
  int32_t BonusExpPicture = -1;
  uint32_t SuppliesOutTick = 0;  // tick of the last supplies-out step

  // The automatic play's supplies-out step runs at most once in 5,000 ms:
  // true (and the time remembered) when it may run now.
  bool SuppliesOutDue();

  // The pictures named at creation (by name, then from the packs).
  void ResolvePictures();

  void ShowEffect(uint8_t Kind);
  void HideEffect(uint8_t Kind);
  void Reset();
  // Bit N - 1 of the local player's hourglass bits; false for 0.
  static bool HasStatusBit(uint8_t N);
  static uint16_t BonusExpItemOfKind(uint8_t Kind);
  void SetBonusExpPicture(uint8_t Kind);
  // The EXP potion handler's call: the potion of a rate on the icon.
  void ShowPotion(uint8_t Rate);
  // The hint of every icon of a kind.
  void SetKindHint(uint8_t Kind, const std::string& Hint);
  // The slot showing a kind; 0 when none.
  int32_t SlotOf(uint8_t Kind) const;

  void IconLeftClick(int32_t Tag);
  void IconRightClick(int32_t Tag);

  // The battle and context buttons 1..10 (time_effect_buttons.cpp; 0
  // unused): all leave, stop the automatic commands, all use the sweep,
  // grid on, grid off, tactics, retreat all, leave the watched battle, join
  // it, finish the house task at once. Each frame shows those whose state
  // holds and lines them up from the bar's right end.
  std::array<TFq_panel*, 11> BattleButtons{};
  TFq_panel* ExitViewButton = nullptr;  // button 8
  TFq_panel* JoinButton = nullptr;      // button 9
  // Chooses between buttons 4 and 5; the battle field marks every valid
  // cell while it is set. It survives from battle to battle.
  bool GridFlag = false;
  bool GridShown() const { return GridFlag; }
  void CreateBattleButtons();
  void UpdateBattleButtonVisibility();
  void LayoutButtons();
  // Every living own fighter but the units selects the skill and has it
  // checked (which sends the command); then the button hides.
  void AllFightersUseSkill(uint16_t Skill, int32_t Button);
  void StopAutoClick();
  void GridClick(bool On);
  void RetreatAllClick();
  void ExitViewingClick();
  void JoinClick();
  // Button 1 in its normal or grey look.
  void SetLeaveButtonGrey(bool Grey);

  void PaintTree(TFq_HInputDevice& Device) override;

 private:
  struct TKindLook {
    int32_t Picture = -1;
    int32_t W = 49, H = 49;
    bool Hover = false;
  };
  std::array<int32_t, 16> named_{};
  int32_t forbid_ = -1;
  TKindLook LookOf(uint8_t Kind) const;
  std::string HintOf(uint8_t Kind) const;
  bool Condition(uint8_t Kind) const;
  void LayOut();
  void DrawOverlays();
  void Confirm(const std::string& Text, std::function<void()> OnOk);
};

extern TTimeEffectStatusForm* TimeEffectStatusForm;

// The bar's requests: 5/14 and 5/20 carry the bar's mode byte, 23/110,
// 23/158, 74/3 and 92/32 one byte, the argument; 5/15, 5/16, 5/19, 15/16, 50/4, 70/3, 70/4, 70/9,
// 90/13, 92/2, 92/31 and 92/36 their codes alone.
void RegisterTimeEffectRequests(net::Composer& builders);
void RegisterWindowClasses_pets(registration::WindowRegistry& Factories);
// The world entry's "TimeEffectStatus" row (reset and show) and the window
// reset's "TimeEffectStatus" row (reset).
void RegisterTimeEffectStatus(registration::StepRegistry& Entry,
                              registration::StepRegistry& WindowReset);
