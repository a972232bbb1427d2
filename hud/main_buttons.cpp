/*
 * Runs the two button bars of the game screen and brings up the windows that are always visible. A
 * click passes refusals that depend on account, team role, scene and spectator mode; then it
 * toggles a window, calls a hook from MainButtonsLinks, or sets a pointer mode so that the next
 * map click picks the target. Each bar has a narrow layout 0 and a wide layout 1: LayoutButtons
 * places the buttons and stores the mode, and Paint then picks the background and shows the extra
 * button. The entry steps registered at the end reset both layouts and show the set.
 */
#include "hud/main_buttons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/base_player.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/main_status.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_walk_state.h"
#include "player/rule_checks.h"
#include "text/chinese.h"

TGY_MainBtnForm* MainBtnForm = nullptr;
TGY_FuncBtnForm* FuncBtnForm = nullptr;

TMainButtonsLinks& MainButtonsLinks() {
  // Built at the first call, so other code can fill the hooks during start-up without depending on
  // the order of static objects.
  static TMainButtonsLinks links;
  return links;
}

namespace {

// The index is the button's tag; entry 0 belongs to the hidden button 0.
constexpr const char* kMainHints[9] = {"",      "Status", "Skill",    "Team", "Social",
                                       "Stage", "Mall",   "Settings", "City"};
constexpr const char* kFuncHints[9] = {
    "", "PK", "Join", "Spectate", "Invite or join", "Make friends", "business", "Recruit", "Mine"};
constexpr int32_t kNoTeamScene = 10701;
constexpr uint8_t kNoTeamFlag = 0x10;

int32_t W() {
  return ScreenWidth;
}
int32_t H() {
  return ScreenHeight;
}

void DrawPic(const char* Name, int32_t X, int32_t Y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOfName(Name);
  if (i >= 0) PicDB->Draw(i, X, Y, true, 0);
}

// The player pointer is tested before the account is looked up; without a player nobody is a game
// master.
bool GameMaster() {
  return LocalPlayer && IsGameMasterKind(AccountKind(LocalPlayerBase()->CharId));
}
bool TeamMember() {
  return LocalPlayer && LocalPlayerBase()->TeamRole == 2;
}
// Gives 0 without a player, which the callers treat like any other scene number.
uint16_t Scene() {
  return LocalPlayer ? LocalPlayerWalkState()->SceneNumber : 0;
}
uint8_t BattleRole() {
  return LocalPlayer ? LocalPlayerBase()->BattleState : 0;
}
bool InCastleWar() {
  return links::Ask(MainButtonsLinks().InCastleWar, false);
}

// Pointer mode Mode with cursor kind Kind: the next map click picks a target.
void Pick(uint8_t Mode, int32_t Kind) {
  links::Call(MainButtonsLinks().SetupMouse, Mode);
  if (MouseInfo) MouseInfo->SetCursorKind(Kind);
}

TFq_FixedButton* MakeButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t Left,
                            int32_t Top, int32_t Width, int32_t Height, const char* Hint) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, Left, Top, Width, Height, false, 0, 0, 0, 0);
  b->SetSize(Width, Height);
  b->SetPosition(Left, Top);
  b->SetHint(Hint);
  return b;
}

}  // namespace

// --- Main button bar ----------------------------------------------------------------------

TGY_MainBtnForm::TGY_MainBtnForm() {
  ClassTag = "TGY_MainBtnForm";
  Movable = false;
  EscRole = TEscRole::AlwaysPresent;  // Esc never closes the bars
  ShowWhenRestricted = true;
  Visible = false;
  SetPosition(0, 0);
  // Button 0 exists only so that index and tag agree, and it is hidden below. Button 1 starts at
  // W() - 301, which is 723 on a screen 1024 wide, and each following one is a Pitch further
  // right.
  for (int32_t i = 0; i <= 8; ++i) {
    const std::string name = i == 0 ? std::string() : "Btn_1" + std::to_string(i);
    TFq_FixedButton* b =
        MakeButton(this, name, W() - 301 + (i - 1) * Pitch, H() - 58, 42, 43, kMainHints[i]);
    b->Tag = i;
    b->OnLeftUpTag = [this](int32_t Tag) { ButtonClick(Tag); };
    Buttons[size_t(i)] = b;
  }
  Buttons[0]->Visible = false;
  Buttons[8]->Visible = false;
  Buttons[8]->SetPosition(Buttons[8]->Left - 40, Buttons[8]->Top);
  PickupButton = MakeButton(this, "Btn_BringUpFur_1", W() - 37, H() - 93, 28, 28, "Pickup Furn");
  PickupButton->SetPicture("Btn_BringUpFur_1", W() - 37, H() - 93, 28, 28, true, 0, 0, 28, 28);
  PickupButton->OnLeftUp = [this] { PickupFurnitureClick(); };
}

TGY_MainBtnForm::~TGY_MainBtnForm() {
  // Cleared only if it still points to this window, so a newer bar is not forgotten when an old
  // one is destroyed.
  if (MainBtnForm == this) MainBtnForm = nullptr;
}

// slot gives each button its place from the left. In mode 1 button 8 takes place 4 and buttons 4
// to 7 move one place right. A mode above 1 is ignored and leaves the layout as it was.
void TGY_MainBtnForm::LayoutButtons(uint8_t Mode) {
  if (Mode > 1) return;
  std::array<int32_t, 9> slot{0, 1, 2, 3, 4, 5, 6, 7, 8};
  // Hidden in both modes at first; in the wide mode Paint makes it visible again.
  Buttons[8]->Visible = false;
  int32_t count = 7;
  if (Mode == 0) {
    Buttons[8]->StopAnimation();
  } else {
    count = 8;
    slot[4] = 5, slot[5] = 6, slot[6] = 7, slot[7] = 8, slot[8] = 4;
  }
  // The wide bar starts one Pitch further left, so the additional button fits while the right end
  // stays where it was.
  const int32_t x0 = W() - 301 - Mode * Pitch - 1;
  for (int32_t i = 1; i <= count; ++i) {
    Buttons[size_t(i)]->SetPosition(x0 + (slot[size_t(i)] - 1) * Pitch, H() - 58);
    Buttons[size_t(i)]->SetHint(kMainHints[i]);
  }
  // Stored before the chat bar is laid out, so MainButtonsCompact already answers for the new mode
  // during that call.
  LayoutMode = Mode;
  if (InputBar && TalkMsgForm) InputBar->ApplyChatLayout(TalkMsgForm->DisplayMode);
}

// True ends the flashing and false starts it. A running animation is stopped first, so that a
// repeated call begins again.
void TGY_MainBtnForm::SetFirstButtonFlash(bool Stop) {
  TFq_FixedButton& b = *Buttons[1];
  if (Stop) {
    b.StopAnimation();
    return;
  }
  if (b.Animating) b.StopAnimation();
  b.SetAnimation("Btn_11_1", 0, 0, 42, 43, 100, 0, 0);
  b.StartAnimation();
}

// Same rule as for the first button: true stops. LayoutButtons(0) also stops this animation,
// because button 8 has no place in the narrow bar.
void TGY_MainBtnForm::SetCityButtonFlash(bool Stop) {
  TFq_FixedButton& b = *Buttons[8];
  if (Stop) {
    b.StopAnimation();
    return;
  }
  if (b.Animating) b.StopAnimation();
  b.SetAnimation("Icon_MainBtnFlash", 0, 0, 42, 40, 100, 0, 0);
  b.StartAnimation();
}

// The first refusal that fits is the one shown. Game masters are kept from buttons 2 to 5, and
// spectator mode blocks all but 7, so the settings can still be reached there.
void TGY_MainBtnForm::ButtonClick(int32_t Tag) {
  if (Tag < 1 || Tag > 8) return;
  if (Tag >= 2 && Tag <= 5 && GameMaster()) {
    ShowTimedMessage("Unable to use", 1200);
    return;
  }
  if (Tag != 7 && InCastleWar()) {
    ShowTimedMessage("Can't use in spectator mode", 1200);
    return;
  }
  // Buttons 1 and 7 toggle their window directly; if that window does not exist, they go to the
  // hook like the others.
  if (Tag == 1 && EquipForm) {
    // The enhance button may have been moved or repainted by its menu.
    if (TFq_FixedButton* enhance = EquipForm->ForgeMenuButton)
      enhance->SetPicture("btn_EnhanceEquip", 140, 76, 56, 21, true, 0, 0, 56, 21);
    return EquipForm->ToggleVisible();
  }
  if (Tag == 7 && SystemForm) return SystemForm->Toggle();
  links::Call(MainButtonsLinks().OpenMainWindow, Tag);
}

void TGY_MainBtnForm::PickupFurnitureClick() {
  // 9 lies past the button tags 1 to 8, so the same hook can tell this click from theirs.
  links::Call(MainButtonsLinks().OpenMainWindow, 9);
}

std::string TGY_MainBtnForm::MasteryText(int32_t Points, int32_t SkillLevel) {
  // The limit grows by 1000 with each level: 2500 points at level 3 give "2500/13000". Paint
  // computes the same limit for the bar, so the two formulas must be changed together.
  return std::to_string(Points) + "/" + std::to_string(10000 + 1000 * SkillLevel);
}

void TGY_MainBtnForm::Paint() {
  const bool wide = LayoutMode == 1;
  const int32_t x = W() - (wide ? 348 : 305), y0 = H() - 59;
  if (wide) Buttons[8]->Visible = true;
  DrawPic(wide ? "Btn_BackGround_2_c" : "Btn_BackGround_2", x, y0);
  DrawPic(wide ? "MasteryBar_Back" : "MasteryBar_Back_s", x + 7, y0 + 46);
  DrawPic(wide ? "MasteryBar_Empty" : "MasteryBar_empty_s", x + 47, y0 + 48);
  // A negative level counts as 0, which keeps the limit at 10000 or more and the division below
  // away from zero.
  const int32_t level = std::max(0, links::Ask(MainButtonsLinks().MasterySkillLevel, 0));
  const int32_t max = 10000 + 1000 * level;
  // Points are held to the limit, so the bar cannot be overfilled: 15000 at level 2 is shown as
  // 12000.
  const int32_t points = std::clamp(links::Ask(MainButtonsLinks().MasteryPoints, 0), 0, max);
  int32_t barW = 0;
  if (PicDB) {
    const int32_t bar = PicDB->IndexOfName(wide ? "MasteryBar" : "MasteryBar_s");
    if (bar >= 0) {
      barW = PicDB->PicWidth(bar);
      // Rounded up so that the smallest progress is visible: 1 point of 10000 on a bar 200 wide is
      // 0.02 and fills one pixel.
      const int32_t fill = int32_t(std::ceil(double(barW) * points / max));
      if (fill > 0)
        PicDB->DrawRect(bar, x + 47, y0 + 48, TRect{0, 0, fill, PicDB->PicHeight(bar)}, true, 0);
    }
  }
  const std::string text = MasteryText(points, level);
  // Moves left by 6 pixels per character from a point that depends on half the bar's width:
  // "0/10000" has 7 characters and moves by 42. If the bar picture is missing, barW stays 0 and
  // the text is still drawn.
  Tju_Chinese::DrawText12(x + 72 + barW / 2 - 6 * int32_t(text.size()), y0 + 46, 2, 0xFFFFFF, 0,
                          176, 18, text);
  TFq_FixedForm::Paint();
}

bool MainButtonsCompact() {
  return MainBtnForm && MainBtnForm->LayoutMode == 1;
}

// --- Function button bar ------------------------------------------------------------------

TGY_FuncBtnForm::TGY_FuncBtnForm() {
  ClassTag = "TGY_FuncBtnForm";
  Movable = false;
  EscRole = TEscRole::AlwaysPresent;  // Esc never closes the bars
  ShowWhenRestricted = true;
  Visible = false;
  SetPosition(0, 0);
  FoldButton = MakeButton(this, "Btn_Minimize_1", 493, 7, 17, 17, "Toggle bar");
  FoldButton->SetPicture("Btn_Minimize_1", 493, 7, 17, 17, true, 0, 0, 17, 17);
  FoldButton->OnLeftUp = [this] { ToggleBar(); };
  for (int32_t i = 0; i <= 8; ++i) {
    // Tags 7 and 8 are not in order of place: 8 takes the seventh place and 7 the last one, so the
    // bar can drop 7 without leaving a gap.
    int32_t left = 512 + (i - 1) * Pitch;
    if (i == 7) left = 512 + 7 * Pitch - 40;
    if (i == 8) left = 512 + 6 * Pitch;
    const std::string name = i == 0 ? std::string() : "Btn_" + std::to_string(i);
    TFq_FixedButton* b = MakeButton(this, name, left, 0, 41, 35, kFuncHints[i]);
    b->Tag = i;
    b->OnLeftUpTag = [this](int32_t Tag) { ButtonClick(Tag); };
    Buttons[size_t(i)] = b;
  }
  Buttons[0]->Visible = false;
  Buttons[7]->Visible = false;
  BattleListButton = MakeButton(this, "btn_WarList_1", 592, 35, 48, 21, "Battle List");
  BattleListButton->OnLeftUp = [this] { BattleListClick(); };
  BattleListButton->Visible = false;
}

TGY_FuncBtnForm::~TGY_FuncBtnForm() {
  if (FuncBtnForm == this) FuncBtnForm = nullptr;
}

// Reads Folded and LayoutMode, so it must run after either has changed. At a width of 1024 the
// open bar has its fold button at 717 in mode 0 and at 677 in mode 1; folded, it goes to 1004 with
// the other picture.
void TGY_FuncBtnForm::PlaceFoldButton() {
  if (Folded)
    FoldButton->SetPicture("Btn_Window_1", W() - 20, 8, 17, 17, true, 0, 0, 17, 17);
  else
    FoldButton->SetPicture("Btn_Minimize_1", W() - 306 - (LayoutMode - 1) * 40 - 41, 7, 17, 17,
                           true, 0, 0, 17, 17);
  FoldButton->SetPosition(FoldButton->Left, FoldButton->Top);
}

void TGY_FuncBtnForm::LayoutButtons(uint8_t Mode) {
  if (Mode > 1) return;
  Buttons[7]->Visible = false;
  const int32_t count = Mode == 0 ? 7 : 8;
  // Comes to the screen width less count times Pitch, so 7 or 8 places end exactly at the right
  // edge.
  const int32_t x0 = W() - (count - 1) * Pitch - Pitch;
  for (int32_t i = 1; i <= 6; ++i) {
    Buttons[size_t(i)]->SetPosition(x0 + (i - 1) * Pitch, 1);
    Buttons[size_t(i)]->SetHint(kFuncHints[i]);
  }
  Buttons[8]->SetPosition(x0 + 6 * Pitch, 1);
  Buttons[8]->SetHint("Mining");
  if (Mode == 1) {
    Buttons[7]->SetPosition(x0 + 7 * Pitch, 1);
    Buttons[7]->SetHint(kFuncHints[7]);
  }
  LayoutMode = Mode;
  PlaceFoldButton();
}

// The mode decides what button 4 does: 1 starts pointer mode 2 and 2 starts pointer mode 16. Any
// other value is stored too, and then the button picks nothing.
void TGY_FuncBtnForm::SetJoinMode(uint8_t Mode) {
  JoinMode = Mode;
  if (Mode == 1 || Mode == 2) Buttons[4]->SetHint("Invite or join");
}

// Refusals run from general to special: the scene, then account and spectator mode, then the team
// role and the rules of each button. What remains mostly sets a pointer mode, and the action
// itself follows at the map click.
void TGY_FuncBtnForm::ButtonClick(int32_t Tag) {
  if (Tag < 1 || Tag > 8) return;
  const uint16_t scene = Scene();
  if ((Tag == 4 || Tag == 5) && scene == kNoTeamScene) {
    ShowTimedMessage("Temporarily unavailable here", 1200);
    return;
  }
  // Button 3 skips these tests, so spectating stays open to game masters and in spectator mode.
  if (Tag != 3) {
    if (GameMaster() || links::Ask(MainButtonsLinks().ActionBlocked, false)) {
      ShowTimedMessage("Unable to use", 1200);
      return;
    }
    if (InCastleWar()) {
      ShowTimedMessage("Can't use in spectator mode", 1200);
      return;
    }
  }
  switch (Tag) {
    case 1:
      if (TeamMember()) return ShowTimedMessage("Only the leader can PK", 2000);
      return Pick(1, 1);
    case 2:
      if (TeamMember()) return ShowTimedMessage("Can't attack", 1000);
      return Pick(4, 4);
    case 3:
      if (TeamMember()) return ShowTimedMessage("Not allowed", 1000);
      Pick(3, 3);
      // LayoutButtons does not move the battle list button, so it is lined up with button 3 each
      // time it is shown.
      BattleListButton->SetPosition(Buttons[3]->Left - 3, BattleListButton->Top);
      BattleListButton->Visible = true;
      return;
    case 4:
      if (SceneTable && (SceneTable->GetRestrictFlags(scene) & kNoTeamFlag) != 0)
        return ShowTimedMessage("Can't team here", 1200);
      if (JoinMode == 1) {
        if (TeamMember()) return ShowTimedMessage("Leave this team to join another", 1000);
        return Pick(2, 2);
      }
      if (JoinMode == 2) Pick(16, 2);
      return;
    case 5:
      if (PlayingOnInterserver()) return ShowTimedMessage("Doesn't work on Interserver", 3000);
      if (IsBattleRoyaleScene(scene)) return ShowTimedMessage("Can't be used here", 1000);
      // With 50 friends or more the click does nothing and shows no message.
      if (links::Ask(MainButtonsLinks().FriendCount, 0) >= 50) return;
      return Pick(5, 5);
    case 6:
      if (IsBattleRoyaleScene(scene)) return ShowTimedMessage("Can't be used here", 1000);
      return links::Call(MainButtonsLinks().OpenFuncWindow, 6);
    case 8:
      return StartMining();
    case 7:
      if (IsBattleRoyaleScene(scene)) return ShowTimedMessage("Can't be used here", 1000);
      return Pick(18, 2);
  }
}

void TGY_FuncBtnForm::ToggleBar() {
  Folded = !Folded;
  for (int32_t i = 1; i <= 8; ++i) {
    // Button 7 comes back only in the wide layout; the other seven follow the fold alone.
    const bool shown = !Folded && (i != 7 || LayoutMode == 1);
    Buttons[size_t(i)]->Visible = shown;
  }
  PlaceFoldButton();
}

void TGY_FuncBtnForm::BattleListClick() {
  if (BattleRole() != 0) return ShowTimedMessage("Can't use here", 1500);
  links::Call(MainButtonsLinks().OpenFuncWindow, 10);
  // Ends the spectate pick that had brought the battle list button up.
  Pick(0, 0);
  BattleListButton->Visible = false;
}

void TGY_FuncBtnForm::PaintTree(TFq_HInputDevice& Device) {
  const uint16_t scene = Scene();
  // The bar folds itself once on entering such a scene. FoldedByScene records that, so a player
  // who then opens it is not overruled at the next paint, and on leaving the bar unfolds only if
  // the scene had folded it. A bar the player had folded beforehand, and left folded, stays
  // folded.
  if (IsCityMap(scene) || FindCastleScene(scene)) {
    if (!Folded && FoldedByScene == 0) {
      FoldedByScene = 1;
      ToggleBar();
    }
  } else {
    if (FoldedByScene == 1 && Folded) ToggleBar();
    FoldedByScene = 0;
  }
  TFq_FixedForm::PaintTree(Device);
}

void TGY_FuncBtnForm::Paint() {
  const bool wide = LayoutMode == 1;
  // LayoutButtons hides button 7 in both modes, so the wide layout shows it from here.
  if (wide && !Folded) Buttons[7]->Visible = true;
  const char* background = wide ? "Btn_BackGround_1" : "Btn_BackGround_1_1";
  DrawPic(background, Folded ? W() - 30 : W() - (wide ? 357 : 316), 0);
  // Rebuilt at each paint to carry the current number, replacing the hint from the table.
  Buttons[6]->SetHint("Trading " + std::to_string(links::Ask(MainButtonsLinks().TradingNumber, 0)));
  // The battle list button lasts only as long as pointer mode 3; any other mode takes it away at
  // the next paint.
  if (MouseMode != 3) BattleListButton->Visible = false;
  TFq_FixedForm::Paint();
}

void TGY_FuncBtnForm::Show() {
  const uint8_t role = BattleRole();
  // In battle states other than 0 and 4 the call does nothing, so a general request to show the
  // windows leaves this bar as it was.
  if (role != 0 && role != 4) return;
  BattleListButton->Visible = false;
  TFq_FixedForm::Show();
}

// --- The always-visible set -------------------------------------------------------------

TGameUiLinks& GameUiLinks() {
  static TGameUiLinks links;
  return links;
}

// Kind 1 shows the set and kind 2 hides windows; other kinds do nothing. Reduced leaves out the
// function bar and the small map, and has no effect on kind 2.
void ShowGameUi(int32_t Kind, bool Reduced) {
  TGameUiLinks& hooks = GameUiLinks();
  if (Kind == 1) {
    // Shown whether visible or not, so the activation order is always the same.
    if (InputBar) InputBar->Show();
    if (MainBtnForm) MainBtnForm->Show();
    if (!Reduced && FuncBtnForm) FuncBtnForm->Show();
    if (MainStatus) MainStatus->Show();
    links::Call(hooks.ShowTimeEffectBar);
    links::Call(hooks.ShowHotKeyBar);
    if (TalkMsgForm) TalkMsgForm->Show();
    if (!Reduced && MemoryMode != ShortMemory) links::Call(hooks.ShowMiniMap);
    const uint8_t role = BattleRole();
    // The same states in which the function bar refuses to show, so the battle bar is brought up
    // where that one stays away.
    if (role != 0 && role != 4) links::Call(hooks.ShowBattleBar);
  } else if (Kind == 2) {
    links::Call(hooks.HideStoreAndCompound);
    if (UIHandler) UIHandler->HideAll();
  }
}

// --- Registration ----------------------------------------------------------------------

void RegisterWindowClasses_mainButtons(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGY_MainBtnForm",
                      registration::WindowClass<TGY_MainBtnForm>("hud", {&MainBtnForm}));
  Factories.AddWindow("TGY_FuncBtnForm",
                      registration::WindowClass<TGY_FuncBtnForm>("hud", {&FuncBtnForm}));
}

// The steps read the window pointers when they run and not when they are registered, so
// registration may come before the bars exist. Entry resets both layouts and shows the set, the
// window reset touches only the main bar, and the return step sets button 4 back to join mode 1.
void RegisterMainButtons(registration::StepRegistry& Entry, registration::StepRegistry& WindowReset,
                         registration::StepRegistry& Return) {
  Entry.Register("MainButtonBar", [] {
    if (MainBtnForm) MainBtnForm->LayoutButtons(0);
  });
  Entry.Register("FuncButtonBar", [] {
    if (FuncBtnForm) FuncBtnForm->LayoutButtons(0);
  });
  // The bars come up with the rest of the always-visible set.
  Entry.Register("MainButtonExtra", [] { ShowGameUi(1, false); });
  WindowReset.Register("MainButtonLayout", [] {
    if (MainBtnForm) MainBtnForm->LayoutButtons(0);
  });
  // Back at the server list nobody leads a team.
  Return.Register("FuncBtnJoinMode", [] {
    if (FuncBtnForm) FuncBtnForm->SetJoinMode(1);
  });
}
