// The display switch between the normal and the large view, the in-game
// shortcut keys, the nearby-target marking and Esc's closing of the top
// window.
#include "shell/frame/display_helpers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/item_table.h"
#include "features/events/event_manage.h"
#include "features/events/task_view.h"
#include "features/skills/skill_form.h"
#include "features/social/social_form.h"
#include "features/social/team_form.h"
#include "features/trade/money_menu.h"
#include "features/travel/map_frame.h"
#include "graphics/pic_db.h"
#include "gui/base/gr_basic.h"
#include "gui/base/gui_types.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/manager/ui_handler.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "hud/status_info_form.h"
#include "items/equip_form.h"
#include "minigames/sport_manage.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "shell/frame/auto_use_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "text/draw_font.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using links::Ask;
using links::Call;
using shell::AutoUseLinks;
using shell::KeyAnswer;

constexpr uint16_t kShortcutF1 = 112;
constexpr int32_t kNearbyRadius = 200;
constexpr int32_t kDisplayBagSlots = 50;

// Rounded to the nearest integer, halves to even.
int32_t DisplayScaleCoord(int32_t value, int32_t oldSize, int32_t newSize) {
  // A coordinate of 100 at width 800 becomes 128 at 1024, and 128 goes back to 100.
  return int32_t(std::nearbyint(double(value) / double(oldSize) * double(newSize)));
}

// ScreenWidth and ScreenHeight must already hold the new size; the old one comes in as arguments.
// A frame within 3 pixels of the old right edge is docked to the new one and keeps its Top. Any
// other frame is scaled in both directions.
void PlaceMiniMapFrame(TFq_GrBasic& frame, int32_t oldW, int32_t oldH) {
  if (frame.Right() + 3 >= oldW) {
    frame.Left = ScreenWidth - frame.Width - 3;
    return;
  }
  frame.Left = DisplayScaleCoord(frame.Left, oldW, ScreenWidth);
  frame.Top = DisplayScaleCoord(frame.Top, oldH, ScreenHeight);
}

// Each direction is docked or scaled on its own, then pulled back inside the new screen. Docking
// at the bottom first sets Top to ScreenHeight - 50, and the last test then lifts the bar by its
// own height: at 748 high, a 40 pixel bar goes from 698 to 658.
void PlaceHotKeyBar(TFq_GrBasic& bar, int32_t oldW, int32_t oldH) {
  bar.Left = bar.Right() >= oldW ? ScreenWidth - bar.Width
                                 : DisplayScaleCoord(bar.Left, oldW, ScreenWidth);
  bar.Top = bar.Bottom() + 50 >= oldH ? ScreenHeight - 50
                                      : DisplayScaleCoord(bar.Top, oldH, ScreenHeight);
  if (bar.Right() > ScreenWidth) bar.Left = ScreenWidth - bar.Width;
  if (bar.Bottom() > ScreenHeight - 50) bar.Top = ScreenHeight - 50 - bar.Height;
}

bool HoldsSubKind100Item() {
  if (!ItemTable || !LocalPlayer) return false;
  for (int32_t slot = 1; slot <= kDisplayBagSlots; ++slot) {
    const uint16_t id = LocalPlayer->Inventory[size_t(slot)].ItemId;
    if (id != 0 && ItemTable->IsSubKind100(id)) return true;
  }
  return false;
}

// With no focused object both casts give null, so the answer is false.
bool FocusedFieldHoldsText() {
  const TFq_GrBasic* focus = InputDevice ? InputDevice->FFocusedObject : nullptr;
  if (const auto* editor = dynamic_cast<const TFq_Editor*>(focus)) return !editor->Text.empty();
  if (const auto* memo = dynamic_cast<const TFq_Memo*>(focus)) return !memo->Text.empty();
  return false;
}

// The log opens only while the bag holds an item of sub kind 100; otherwise a timed message
// appears.
void OpenQuestLog() {
  if (HoldsSubKind100Item()) {
    if (Ux_TaskView) Ux_TaskView->Toggle();
  } else if (TimedMsgBox) {
    TimedMsgBox->ShowMessage("No mission event record", 1200, false, false);
  }
}

}  // namespace

namespace shell {

bool InsideEllipse(int32_t dx, int32_t dy, int32_t rx, int32_t ry) {
  if (rx <= 0 || ry <= 0) return false;
  // The products need 64 bits: with both radii 200, the corner offset (200, 200) adds up to
  // 3,200,000,000, too much for int32_t. The box test before them also keeps far offsets out of
  // the multiplication.
  const int64_t x = dx, y = dy, a = rx, b = ry;
  if (x > a || -x > a || y > b || -y > b) return false;
  return x * x * b * b + y * y * a * a <= a * a * b * b;
}

// A row with the same key and shift condition is replaced where it stands, so it keeps its turn in
// the order. Key 0 rows are always appended, because several of them may share one condition.
void TShortcutKeyTable::Set(uint16_t key, uint8_t shiftMask, uint8_t shiftValue,
                            ShortcutAction action) {
  for (TShortcutRow& row : Rows) {
    if (key != 0 && row.Key == key && row.ShiftMask == shiftMask && row.ShiftValue == shiftValue) {
      row.Action = std::move(action);
      return;
    }
  }
  Rows.push_back({key, shiftMask, shiftValue, std::move(action)});
}

// The key counts as used even when the action is empty or game type 18 blocks it, so no later row
// sees it. Only Ctrl is tested, so Ctrl+Shift with the same key matches too.
void TShortcutKeyTable::SetCtrlKey(uint16_t key, std::function<void()> action) {
  Set(key, ssCtrl, ssCtrl, [action = std::move(action)](uint16_t&, uint8_t) {
    const bool frozen = SportManage && SportManage->GameType == 18;
    if (!frozen && action) action();
    return KeyAnswer::Used;
  });
}

// The first answer other than Pass ends the search. Actions get the key by reference, so a change
// one makes is what the following rows compare with. An action must not add or clear rows, since
// the loop is still walking them.
KeyAnswer TShortcutKeyTable::Run(uint16_t& key, uint8_t shift) const {
  for (const TShortcutRow& row : Rows) {
    if (row.Key != 0 && row.Key != key) continue;
    if ((shift & row.ShiftMask) != row.ShiftValue || !row.Action) continue;
    const KeyAnswer answer = row.Action(key, shift);
    if (answer != KeyAnswer::Pass) return answer;
  }
  return KeyAnswer::Pass;
}

// Row order is behaviour here: each catch-all row decides whether the rows below it get the key at
// all.
void TShortcutKeyTable::Reset() {
  Rows.clear();
  // The steps that look at every key are rows of key 0, in the game's order.
  Rows.push_back({0, 0, 0, [](uint16_t& key, uint8_t shift) {
                    return Ask(AutoUseLinks().SocialWindowTakesKey, false, key, shift)
                               ? KeyAnswer::Used
                               : KeyAnswer::Pass;
                  }});
  // F1..F8 use the slots of the shown page, in every layout; the key goes on
  // to the rows after.
  for (uint16_t n = 0; n < 8; ++n)
    Set(uint16_t(kShortcutF1 + n), ssAlt, 0, [](uint16_t& k, uint8_t) {
      // Key 114 uses slot 3. The row's condition skips the key while Alt is held.
      if (HotKeyForm && HotKeyForm->Visible) HotKeyForm->UseSlot(uint8_t(k - kShortcutF1 + 1));
      return KeyAnswer::Pass;
    });
  Rows.push_back({0, 0, 0, [](uint16_t& key, uint8_t shift) {
                    // In battle roles other than 4 and 12, a key the input bar claims stops here
                    // as used, so the Ctrl rows below do not also act on it. Without a local
                    // player the role counts as 0.
                    const uint8_t role = LocalPlayer ? LocalPlayer->BattleRole : 0;
                    if (role == 0 || role == 4 || role == 12) return KeyAnswer::Pass;
                    return TFq_InputBar::IsShortcutKey(key, (shift & ssAlt) != 0) ? KeyAnswer::Used
                                                                                  : KeyAnswer::Pass;
                  }});
  // Ends the search for every key pressed without Ctrl. A plain key row appended after this one
  // would never run.
  Rows.push_back({0, ssCtrl, 0, [](uint16_t&, uint8_t) { return KeyAnswer::Refused; }});
  // The editing keys typed into a text field that holds text stay in the
  // field; an empty field (the chat bar waiting) leaves them to the game.
  Rows.push_back(
      {0, ssCtrl, ssCtrl, [](uint16_t& key, uint8_t) {
         // This has to stand before the Ctrl rows: with text in the focused field, Ctrl+A is
         // refused here and does not open the status window.
         const bool editing = key == 'A' || key == 'C' || key == 'V' || key == 'X' || key == 'Z';
         return editing && FocusedFieldHoldsText() ? KeyAnswer::Refused : KeyAnswer::Pass;
       }});
  SetCtrlKey('E', [] {
    if (TFq_EmotiomForm* social = SocialFormIfCreated()) social->ToggleVisible();
  });
  // The empty action makes Ctrl+F count as used while doing nothing.
  SetCtrlKey('F', {});
  SetCtrlKey('S', [] {
    if (SkillForm) SkillForm->Toggle();
  });
  // The character status window names Ctrl+A in its hint; the key is its
  // only way in.
  SetCtrlKey('A', [] {
    if (StatusInfoForm) StatusInfoForm->ToggleVisible();
  });
  SetCtrlKey('G', [] {
    if (MoneyMenu) MoneyMenu->ToggleVisible();
  });
  SetCtrlKey('I', [] {
    if (EquipForm) EquipForm->ToggleVisible();
  });
  SetCtrlKey('M', OpenQuestLog);
  SetCtrlKey('T', [] {
    if (HvTeamForm) HvTeamForm->ToggleVisible();
  });
}

TShortcutKeyTable& ShortcutKeyTable() {
  static TShortcutKeyTable table;
  return table;
}

}  // namespace shell

// Refused and Pass both come back as false; only a used key gives true.
bool TForm1::ShortcutKeys(uint16_t& Key, uint8_t Shift) {
  if (!FCtrl || !FCtrl->InWorld) return false;
  return shell::ShortcutKeyTable().Run(Key, Shift) == KeyAnswer::Used;
}

// Any value but 1 selects the normal view. The old size is taken to be that of the other view, not
// read from the screen, so call this only on a real switch. Repeating the call for the large view
// would move a frame from 400 to 512 and then on to 655.
void TForm1::ResizeDisplay(int32_t Large) {
  const bool large = Large == 1;
  const int32_t newW = large ? 1024 : 800, newH = large ? 748 : 600;
  const int32_t oldW = large ? 800 : 1024, oldH = large ? 600 : 748;
  if (PicDB) {
    PicDB->JpgTilesAcross = large ? 17 : 13;
    PicDB->JpgTilesDown = large ? 13 : 10;
  }
  OuterWidth = newW + 6;
  OuterHeight = newH + 25;
  if (DXDraw1) DXDraw1->Resize(newW, newH);

  // These globals must change before the layout steps below, which read them as the new size.
  ScreenWidth = uint16_t(newW);
  ScreenHeight = uint16_t(newH);
  ScreenHalfWidth = uint16_t(newW / 2);
  ScreenHalfHeight = uint16_t(newH / 2);
  // This follows the resize of DXDraw1 because the font takes its target size from that surface
  // when there is one.
  if (DrawFont && FrameBuffer) {
    DrawFont->SetTarget(DXDraw1 ? DXDraw1->Width() : newW, DXDraw1 ? DXDraw1->Height() : newH,
                        FrameBuffer);
  }

  if (SceneMap && LocalPlayer) {
    SceneMap->CenterView(LocalPlayer->X, LocalPlayer->Y);
    LocalPlayer->PlaceAt(LocalPlayer->X, LocalPlayer->Y);
  }
  // Both button bars lay their buttons out again in their current modes.
  if (FuncBtnForm) FuncBtnForm->LayoutButtons(FuncBtnForm->LayoutMode);
  if (MainBtnForm) MainBtnForm->LayoutButtons(MainBtnForm->LayoutMode);
  // OuterHeight was set above, so the offset comes to 604 in the normal view and 752 in the large
  // one.
  if (InputBar)
    InputBar->SetPicture("main_input_1", 0, OuterHeight - 21, 471, 26, false, 0, 0, 0, 0);
  // This gives 550 or 698, the same line that PlaceHotKeyBar keeps the hot key bar above.
  if (TalkMsgForm) TalkMsgForm->Top = ScreenHeight - 50;

  for (int32_t n = 1; n <= 2; ++n) {
    if (TFq_GrBasic* frame = MapFrameNumber(n)) PlaceMiniMapFrame(*frame, oldW, oldH);
  }
  if (HotKeyForm) PlaceHotKeyBar(*HotKeyForm, oldW, oldH);
}

// Starts a fresh pick on every call. The list holds plain pointers to actors owned by MapNpcs and
// PlayersArray, so an entry is good only as long as its actor lives. Candidates stand in slot
// order, map NPCs before players, not by distance.
void TForm1::CollectNearbyTargets() {
  TargetPickOn = 1;
  TargetList = std::make_unique<std::vector<THuman*>>();
  if (LocalPlayer) {
    const int32_t cx = LocalPlayer->X, cy = LocalPlayer->Y;
    const int32_t mark = PicDB ? PicDB->IndexOfName("Diamond") : -1;
    auto consider = [&](THuman* actor) {
      // Equal radii make this a circle with its edge included: an offset of (120, 160) is exactly
      // 200 away and still counts.
      if (!actor ||
          !shell::InsideEllipse(actor->PosX - cx, actor->PosY - cy, kNearbyRadius, kNearbyRadius))
        return;
      TargetList->push_back(actor);
      actor->TargetMarkPicture = mark;
      actor->TargetMarkState = 1;
    };
    const int32_t npcs = MapNpcLoopCount();
    for (int32_t i = 1; i <= npcs; ++i)
      consider(MapNpcs[size_t(i)].get());
    // The cap keeps the index within the player slots; slot 0 is not looked at.
    const int32_t highest = HumManage ? std::min(HumManage->HighestSlot, kMaxPlayerSlot) : 0;
    for (int32_t i = 1; i <= highest; ++i)
      consider(PlayersArray[size_t(i)].get());
  }
  // Picking never stays on with an empty list, which also makes front() below valid.
  if (TargetList->empty()) {
    TargetPickOn = 0;
    TargetList.reset();
    return;
  }
  TargetIndex = 0;
  // The first target gets state 2 to match TargetIndex 0; the others keep state 1.
  TargetList->front()->TargetMarkState = 2;
}

// Shows the bar again only when no event is running and both the talk window and the hot key bar
// are visible. If either of those is hidden or missing, the main bar stays hidden too.
void shell::RestoreMainButtonBar() {
  if (!MainBtnForm || MainBtnForm->Visible) return;
  if (EventManage && EventManage->Running) return;
  if (!TalkMsgForm || !TalkMsgForm->Visible || !HotKeyForm || !HotKeyForm->Visible) return;
  MainBtnForm->SetVisible(true);
}

void TForm1::EscCloseTop() {
  if (UIHandler) UIHandler->CloseTopmost();
}
