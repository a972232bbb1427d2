#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/forms/fixed_form.h"

class THuman;
class TFq_FixedButton;

// The character status window ("Status [Ctrl+A]"): the player or one of the
// player's partners with level, gold, HP, SP, EXP, free stat points, the six
// stat rows with their equipment bonuses, life, rank icons, element, two
// drawings of the character and three small bars. The arrows page through
// the party, the "+" buttons spend one stat point each (8/1), and its
// buttons open the camp window, the guild duties window and the spouse
// panel. One instance, StatusInfoForm, made by the loading routine.
class TFq_StatusInfoForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 228;
  static constexpr int32_t kHeight = 480;
  static constexpr uint16_t kNoRaiseMap = 10701;

  TFq_StatusInfoForm();
  ~TFq_StatusInfoForm() override;

  // --- Controls --------------------------------------------------------------
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* SkillButton = nullptr;
  TFq_FixedButton* CampButton = nullptr;
  TFq_FixedButton* DutiesButton = nullptr;
  TFq_FixedButton* PreviousButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* SpouseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_FixedButton*, 7> StatButtons{};  // 1..6; [0] unused

  // --- State -----------------------------------------------------------------
  // 0 the player, 1..n the partner at that list position.
  uint8_t ShownPosition = 0;
  // A copy of the shown character: its name, level, looks and drawing.
  std::unique_ptr<THuman> Figure;
  // The values of the shown character, refreshed by every paint; one page
  // whatever the position, so no partner position reaches past it.
  struct TPage {
    std::string Name;
    std::array<int64_t, 20> Values{};
  };
  TPage Page;
  bool StatButtonsHidden = false;
  int32_t ElementPicture = -1;
  // What the last paint showed: the text of rows 2..13 (empty for the
  // digit rows 0 and 1) and the widths of the HP, SP and EXP bars (-1 when
  // the bars were not drawn).
  std::array<std::string, 14> RowTexts;
  std::array<int32_t, 3> BarWidths{-1, -1, -1};

  // The live character shown: the player, or the partner at the shown
  // position while the player still has it (else the player again).
  THuman* ShownCharacter();

  // --- Operations --------------------------------------------------------------
  void Paint() override;
  void Show() override;
  void Hide() override;
  void Click() override;
  void ToggleVisible();

  // Position 0, or one whose pet slot is empty, shows the player.
  void ShowStatusPartner(uint8_t Position);
  // Forward and back through the party, the player between the last
  // partner and the first.
  void NextPartner();
  void PrevPartner();
  // A character's look changed: the figure copies it when it is the one
  // shown.
  void AssignFigureFrom(const THuman& Source);
  // The partner in pet slot 1..10 leaves the player: when it is the one
  // shown, the window moves on to the next and keeps its place in the
  // closed-up list.
  void DropPartner(uint8_t Slot);
  // "+" of stat row k (1 INT, 2 STR, 3 and 4 CON, 5 WIS, 6 AGI): one point
  // for the shown character, sent as 8/1; refused on the arena map.
  void AddStatPoint(int32_t K);

  // Width of a bar of Width pixels for Value of Max: 0 for a maximum of 0
  // or less, never below 0 nor beyond Width.
  static int32_t BarWidth(int64_t Value, int64_t Max, int32_t Width);
  // A stat with its bonus: "120+15", "120-3", "120".
  static std::string StatWithBonus(int64_t Value, int64_t Bonus);
  // The EXP row: "in/need", or, when that is longer than 10 characters,
  // the in-level number padded to 10 characters before "/need".
  static std::string ExpRowText(int64_t InLevel, int64_t Need);

 private:
  void ChooseCharacter(uint8_t Position);
  void RefreshPage(THuman& Shown);
  void PlaceButtons();
  void DrawRows(THuman& Shown, int32_t X, int32_t Y);
  void DrawBars(int32_t X, int32_t Y);
  void DrawRankIcons(int32_t X, int32_t Y);
  void DrawFigures(int32_t X, int32_t Y);

  THuman* shown_ = nullptr;
  int64_t maxHp_ = 0, maxSp_ = 0, inLevelExp_ = 0, needExp_ = 0;
};

extern TFq_StatusInfoForm* StatusInfoForm;

// What the status window's buttons open above this floor; filled in app/.
struct TStatusInfoLinks {
  // The duties button: the guild duty window shown or hidden. neutral:
  // nothing
  std::function<void()> ToggleGuildDuty;
};
TStatusInfoLinks& StatusInfoLinks();
