#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/rules/battle_member_table.h"
#include "gui/forms/fixed_form.h"
#include "platform/rect.h"

class TFq_FixedButton;
class TFq_panel;
class TGy_ElementIconPanel;
class THuman;
class TFightHum;
class TGy_MiniPetInfo;
class THv_BattleNpcForm;
class THv_FightTeamHead;

// What the command bar reaches that other owners build (the command phase,
// the command check, the move range, the skill windows, the auto-mode
// windows); each slot answers neutrally while empty, as noted. Filled in
// app/links_battle.cpp.
struct TBattleMainFormLinks {
  // The special skill the fighter's energy unlocks; neutral: 0 (none).
  std::function<uint16_t(int32_t slot)> SpecialSkillOf;
  // The skill choice for the commanded fighter (the battle manager's part
  // of it lies above the bar); neutral: nothing.
  std::function<void(uint16_t skill, uint8_t option, int32_t slot)> SelectSkill;
  // The command check of the fighter's chosen skill; neutral: nothing.
  std::function<void(int32_t slot)> CheckUseSkill;
  // The field's hold flag and its no-move flag; neutral: false.
  std::function<bool()> FieldHolding;
  std::function<bool()> MoveForbidden;
  // The saved skill for the fighter's slot; neutral: 0.
  std::function<uint16_t(int32_t slot)> PickSavedSkill;
  // The auto-mode window of the character (forPlayer) or of the pet takes
  // the fighter and shows; neutral: nothing.
  std::function<void(int32_t slot, bool forPlayer)> ShowMoveWay;
  // The auto-mode windows of the pet and of the character hide; neutral:
  // nothing.
  std::function<void()> HideMoveWayForms;
  // The leave button of the timed-effect status window takes button 3's
  // normal (false) or grey (true) look; neutral: nothing.
  std::function<void(bool grey)> SetLeaveButtonGrey;
  // The ride button's look for the fighter: 1 or 3 (the button shows with
  // that picture), 0 hidden; neutral: 0.
  std::function<uint8_t(int32_t slot)> RideButtonLook;
  // The skill record window's request text becomes the byte and 5/18 goes
  // out; neutral: nothing.
  std::function<void(uint8_t code)> SendAutoModeRequest;
};
TBattleMainFormLinks& BattleMainFormLinks();

// The battle command bar: fourteen command buttons that follow the
// commanded fighter (ring layout) or sit in a fixed, draggable bar, the
// fan-out of a newly shown fighter, the per-frame rule of what is offered,
// the commands themselves, the slide in turn with the status bar and the
// member table. The window sits at the screen origin without a size, so its
// buttons' places are screen places.
class TGY_BattleMainForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kButtons = 14;
  static constexpr int32_t kFanSteps = 200;

  TGY_BattleMainForm();
  ~TGY_BattleMainForm() override;

  // --- State ------------------------------------------------------------------
  std::array<TFq_FixedButton*, kButtons + 1> FButtons{};  // 0 unused
  std::array<TPoint, kButtons + 1> FButtonPos{};
  std::array<TPoint, kButtons + 1> FButtonAnchor{};  // (0, 0): not animated
  std::array<int32_t, kButtons + 1> FPicNormal{};    // picture number n of each look
  std::array<int32_t, kButtons + 1> FPicGrey{};
  uint8_t FLayout = 1;  // 1 ring; any other value (2 as written) the fixed bar
  int32_t FXOffset = 0;
  int8_t FShownFighter = -1;
  uint8_t FDraggedButton = 0;
  uint8_t FAnimState = 0;  // 0 idle, 1 fan out, 2 fold in, 3 rest
  double FAnimStart = 0;
  double FAnimProgress = 0;
  uint8_t FBarMode = 0;  // 0 none, 1 sliding in, 2 sliding out, 3 settled
  double FBarStart = 0;  // tick count + 1; 0: no slide
  TPoint FBarOffset{0, 0};
  std::array<TFq_FixedButton*, 4> FCancelButtons{};  // 1..3, never shown
  TFq_FixedButton* FAutoButton = nullptr;
  // Element panel 1 shows the status panel's fighter; the others stay hidden.
  std::array<TGy_ElementIconPanel*, 7> FElementPanels{};  // 1..6
  // The panels around the field.
  // The partners' mini panels, all hidden (1..5 with their parts at (19, 0)).
  std::array<TGy_MiniPetInfo*, 7> FMiniPetPanels{};  // 1..6
  // Partner panel k (1..10) shows pet slot k's fighter; 11 is spare, 12 is
  // the owner's panel.
  std::array<THv_BattleNpcForm*, 13> FPartnerPanels{};
  std::array<THv_FightTeamHead*, 6> FTeamHeads{};  // 1..4 for team rows 2..5; 5 spare
  TBattleMemberTable Members;

  // --- Layout and buttons --------------------------------------------------------
  void ApplyLayout(uint8_t Layout, int32_t XOffset);
  void SetLayout(uint8_t Layout, int32_t XOffset) { ApplyLayout(Layout, XOffset); }
  void SetButtonsEnabled(bool Show);
  void ShowFighter(int32_t Slot);
  void UpdateButtonLooks(int32_t Slot);
  void CloseCommands();
  void HideMoveWayForms();
  void SetAnimState(uint8_t State);
  void AnimateButtons();
  // The button's look: its normal (false) or grey picture.
  void SetButtonLook(int32_t Button, bool Grey);
  bool ButtonGrey(int32_t Button) const;

  // --- Commands and the mouse ------------------------------------------------------
  void DoCommand(int32_t N);
  void ButtonLeftDown();
  void ButtonRightDown(int32_t N);
  void ButtonRightUp();
  void DragButtonTo(int32_t X, int32_t Y);

  // --- Slide and frame ----------------------------------------------------------------
  void SetBarMode(uint8_t Mode);
  void SlideBar();
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  // The per-frame rule of what is offered (the frame's logic before the
  // drawing).
  void FrameLogic();
  void Show() override;
  void Hide() override;
  // A double click on the main window goes to every visible team head 1..4.
  void TeamHeadDblClick();

  // --- Status panel and team rows (battle_status_panel.cpp) -------------------
  static constexpr int32_t kTeamRows = 5;
  // The same-side players in the order they came, rows 1..5; 0 unused.
  std::array<uint8_t, kTeamRows + 1> FTeamRows{};
  uint8_t FTeamCount = 0;
  uint8_t FPanelFighter = 0;
  uint8_t FHoverBar = 0;                  // value-bar area under the mouse, 1..16; 0 none
  uint8_t FHoverPortrait = 0;             // portrait area under the mouse, 1..8; 0 none
  std::array<TRect, 17> FValueBars{};     // four a row, rows 1..4; only HP and SP are set
  std::array<TRect, 9> FPortraitAreas{};  // two a row, rows 1..4
  TFq_panel* FClassIcon = nullptr;
  std::unique_ptr<THuman> FFigure;  // draws the portrait
  uint8_t FFigureStyle = 0;         // the display style chosen last frame

  // One more row while fewer than five are used; the last used row (the new
  // one, or row 5 when all are used) takes the slot.
  void AddTeamRow(uint8_t Slot);
  // The row holding the slot goes, the rows after it move up, the last
  // row's element and mini panels hide. Nothing when no row holds it.
  void RemoveTeamRow(uint8_t Slot);
  // No rows; the commands close.
  void ResetTeam();
  // Row 1..5; 0 for an unused row or one out of range.
  uint8_t TeamRow(int32_t Row) const;
  // Applies the commanded fighter's chosen skill or item to the team member
  // whose portrait is under the mouse; true when it did.
  bool ClickTeamPortrait();
  // The panel's origin on the screen (it slides with the bar).
  TPoint PanelOrigin() const;
  void LayoutValueBars();
  void LayoutPortraitAreas();
  uint8_t ValueBarAt(TPoint Mouse) const;
  uint8_t PortraitAt(TPoint Mouse) const;
  // The fighter the panel shows this frame (1 when none of its own acts).
  uint8_t PanelFighter();
  // Draws the panel; answers the slot drawn.
  uint8_t DrawStatusPanel();
  // The panel from the local player's own data (watching, no field).
  void DrawOwnStatus();
  void DrawValueTip(uint8_t Slot);
  void DrawExpTip();
  void ShowTeamHeads();
  // The status panel's part of the frame, after the window is drawn.
  void PaintStatusPanel();
  // The ring layout at its default places, then the character's layout
  // file as far as it goes (method_btn_form.cpp).
  void LoadMethodButtons();

  // --- Member table ---------------------------------------------------------------
  int32_t MemberIndex(int32_t Kind, int32_t PetSlot) const {
    return Members.MemberIndex(Kind, PetSlot);
  }
  int32_t FirstFreeMember() const { return Members.FirstFreeMember(); }
  uint8_t MemberAutoMode(int32_t Kind, int32_t PetSlot) const {
    return Members.MemberAutoMode(Kind, PetSlot);
  }
  void SetMemberLock(int32_t Kind, int32_t PetSlot, bool IsFighter, int32_t Target) {
    Members.SetMemberLock(Kind, PetSlot, IsFighter, Target);
  }
  void SetMemberMode(int32_t Kind, int32_t PetSlot, uint8_t Mode) {
    Members.SetMemberMode(Kind, PetSlot, Mode);
  }
  void SetMemberStandMode(int32_t Kind, int32_t PetSlot, uint8_t Value) {
    Members.SetMemberStandMode(Kind, PetSlot, Value);
  }
  void ClearMembers() { Members.ClearMembers(); }
  // 0 without a field, for slot 0 or less, or for a fighter without an
  // entry; a clone answers for its source fighter.
  uint8_t AutoModeOfFighter(int32_t Slot) const;
  // What 1 auto mode, 2 locked (0/1), 3 lock target, 4 lock kind, 5 stand
  // mode; 0 otherwise.
  int32_t MemberValue(int32_t Slot, int32_t What) const;
  int32_t MemberOption(int32_t Slot, int32_t What) const { return MemberValue(Slot, What); }
  void RegisterMember(int32_t Kind, int32_t PetSlot);
  void SelectMember(int32_t Kind, int32_t PetSlot) { RegisterMember(Kind, PetSlot); }
  void SetAutoMark(int32_t Kind, int32_t PetSlot, uint8_t Mode) {
    SetMemberStandMode(Kind, PetSlot, Mode);
  }
  void ClearMemberOfFighter(int32_t Slot);
  void ClearMemberOfPet(int32_t PetSlot);
  void AutoButtonClick(int32_t Tag);
  // The auto button's hint for the current state ("" when entry 1 is on
  // hand play).
  const char* AutoButtonHint() const;

 private:
  // The fighter's member entry (clones by their source); 0 when none.
  int32_t MemberOfFighter(int32_t Slot) const;
  TPoint FanPoint(int32_t Button) const;
  void PlacePanelFigure(const TFightHum& F, TPoint O);
  void ShowClassIcon(TPoint O);
  void ShowPartnerPanels(const TFightHum& F, TPoint O);
  void PlaceButton(int32_t Button, TPoint Point);
  void PlaceSpecialButtons();
};

extern TGY_BattleMainForm* BattleMainForm;
// A move target is being picked on the field.
extern bool MovePicking;

// 1 own character, 2 pet, 3 partner, 4 clone of the own side; 0 otherwise
// (no field, an empty slot, another side's fighter).
uint8_t CommandClassOf(int32_t Slot);

namespace registration {
class WindowRegistry;
}
void RegisterWindowClasses_battleBar(registration::WindowRegistry& Factories);
