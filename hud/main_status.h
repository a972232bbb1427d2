#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/forms/fixed_form.h"
#include "platform/rect.h"

class THuman;
class TMLight;
class TFq_FixedButton;
class TFq_panel;
class TGy_ElementIconPanel;
class TFq_MainStatus;

// What the status bar reaches above its floor; an unset slot answers
// neutrally.
struct TMainStatusLinks {
  // The battle command bar is visible; neutral: false.
  std::function<bool()> BattleBarVisible;
  // The battle command bar starts sliding: 1 in (and is shown), 2 out;
  // neutral: nothing.
  std::function<void(uint8_t mode)> SlideBattleBar;
  // The function button bar is shown (true) or hidden; neutral: nothing.
  // The team bottle's heals of HP and SP; neutral: nothing.
  std::function<void()> HealTeamHp;
  std::function<void()> HealTeamSp;
  // Shows or hides the security unlock window; neutral: nothing.
  std::function<void()> ToggleUnlockWindow;
  // The partner panel, made as a child of the bar; neutral: none.
  std::function<TFq_panel*(TFq_MainStatus& bar)> MakePartnerPanel;
  // The partner panel shows the partner of the pet slot; neutral: nothing.
  std::function<void(TFq_panel& panel, uint8_t petSlot)> ShowPartnerOnPanel;
};
TMainStatusLinks& MainStatusLinks();

// The always-visible panel at the top left of the map screen: the local
// player's name, element, job and rank icons, level, HP, SP, power, EXP and
// gold, the security-lock icon and the team bottle button. Its bar, digit and
// rank drawing is also a service other windows use for any character.
class TFq_MainStatus : public TFq_FixedForm {
 public:
  TFq_MainStatus();
  ~TFq_MainStatus() override;

  // --- State ------------------------------------------------------------------
  bool Shown = true;  // false while slid out
  TPoint Home{2, 10};
  TPoint Current{2, 10};
  double SlideStart = 0;  // 0: no slide running
  uint8_t SlideMode = 0;  // 0 idle, 1 in, 2 out, 3 out with the battle bar in charge
  uint8_t BattleMode = 0;
  uint8_t GuildFlag = 0;  // kept for the guild code; the bar never reads it
  // The picture of the vehicle the player rides, set on boarding; -1 none.
  int32_t VehiclePicture = -1;
  uint8_t ElementShown = 0;
  TPoint LockPos{0, 0};
  uint8_t LockStateShown = 0;  // 0 locked
  bool Blinking = false;

  TGy_ElementIconPanel* ElementIcon = nullptr;
  TFq_panel* JobIcon = nullptr;
  TFq_FixedButton* BottleButton = nullptr;
  TFq_panel* LockIcon = nullptr;
  // The current partner's panel (none until the battle windows make it).
  TFq_panel* PartnerPanel = nullptr;
  std::array<TRect, 5> BarRects{};  // 3: HP bar, 4: SP bar
  std::string TipShown;             // the last tip drawn; cleared each frame

  // --- Operations ----------------------------------------------------------------
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void SetBattleMode(uint8_t Mode);
  void SlideOutBattleBar();
  void StartSlide(uint8_t Mode);
  void SetShown(bool Flag);
  void ResetForWorld() { SetBattleMode(0); }
  void SetGuildFlag(uint8_t Flag) { GuildFlag = Flag; }
  // The bar draws the element from the player's attribute each frame; the
  // value is only kept.
  void SetElementIcon(uint8_t Element) { ElementShown = Element; }
  // A level gained while the character status window was closed is marked
  // until that window shows it.
  void SetNewLevelMark() { NewLevelMark = 1; }
  uint8_t NewLevelMark = 0;
  void StepSlide();
  void UpdateLockIcon();
  void LockIconClick();
  void BottleButtonClick();
  // The next map click picks the player to invite into the guild.
  void BeginGuildInvitePick();
  void DrawStatus(const THuman& Player);
  // The partner panel under the bar for the partner out, hidden without one.
  void PlacePartnerPanel(TPoint Anchor);
  void UpdateBarRects();
  int32_t BarUnderMouse() const;
  TPoint Anchor() const;

  // --- Drawing service ---------------------------------------------------------
  void DrawHpBar(int32_t Max, int32_t Value, TPoint P);
  void DrawSpBar(int32_t Max, int32_t Value, TPoint P);
  void DrawPowerGauge(int32_t Maximum, int32_t Power, TPoint P, uint8_t Element);
  void DrawPowerDigitsOf(const THuman& C, TPoint P, bool Label);
  void DrawLevelDigits(const THuman& C, TPoint P, bool Label);
  void DrawRankIcon(int32_t Rank, TPoint P, int32_t Exploits, int32_t Placement, bool LargeHover);
  void DrawExpOf(const THuman& C, TPoint P, bool Label);
  void DrawExpValues(uint8_t Level, uint32_t Exp, uint8_t Curve, TPoint P, bool Label);
  void DrawExpPercent(uint8_t Level, uint32_t Exp, uint8_t Curve, TPoint P, bool Label);
  void DrawHpDigitsOf(const THuman& C, TPoint P, bool Label);
  void DrawSpDigitsOf(const THuman& C, TPoint P, bool Label);
  void DrawGoldDigits(int32_t Value, TPoint P, bool Label);
  void DrawHpDigits(int32_t Value, int32_t Max, TPoint P, bool Label);
  void DrawSpDigits(int32_t Value, int32_t Max, TPoint P, bool Label);
  void DrawLevel(uint8_t Level, TPoint P, bool Label);

  // The filled share of a bar: Value / Max within 0..1; a Max of 0 or less
  // is a full bar.
  static double BarRatio(double Value, double Max);

 private:
  int32_t Pic(const char* Name);
  // A tip box: cornered at (X, Y) by its bottom right, or by its top left
  // with CharsPerLine characters a line.
  void Tip(int32_t X, int32_t Y, const std::string& Text, int32_t CharsPerLine);
  // A "Num_MainInfo" row at (X, Y): Text glyph by glyph; answers the x after it.
  int32_t DrawMainDigits(int32_t X, int32_t Y, const std::string& Text);
  void DrawMainGlyph(int32_t X, int32_t Y, int32_t Row);
  // Current, the separator and Max, after the label when asked.
  void DrawPair(const char* LabelName, int64_t Value, int64_t Max, TPoint P, bool Label);
  void DrawBar(const char* BarName, int32_t Max, int32_t Value, TPoint P);
  // The power gauge's lights L1..L4, looping while the gauge is full.
  std::array<std::unique_ptr<TMLight>, 4> Lights;
  void LoopLight(int32_t Light, int32_t X, int32_t Y);
  std::unique_ptr<THuman> Portrait;  // the display figure drawn as the portrait
  double BlinkStart = 0;
  int32_t BlinkInterval = 6000;
};

extern TFq_MainStatus* MainStatus;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

void RegisterWindowClasses_mainStatus(registration::WindowRegistry& Factories);
// The world entry's "MainStatus" row.
void RegisterMainStatus(registration::StepRegistry& Entry);
// The return to the server list's "MainStatus" row.
void RegisterMainStatusReturn(registration::StepRegistry& Return);
