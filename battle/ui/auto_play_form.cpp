/*
 * Runs the window in which automatic play is set up, started and stopped. Edits collect in the
 * window's own options, editors, bars and item slots; Start corrects them, copies them into
 * LocalPlayer, builds StartBody from that applied copy and then sends 23/78, whose composer reads
 * StartBody. Both stop paths share one reset of the player's running state, but only the user's
 * own stop tells the server. Show works the other way and refills options and numbers from the
 * player, which drops edits that were never started. After a lost connection the first scene
 * arrival can call Start again.
 */
#include "battle/ui/auto_play_form.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/ui/auto_battle_settings_form.h"
#include "battle/ui/auto_play_form_plus.h"
#include "battle/ui/auto_play_return_log.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/method_keys.h"
#include "data/attribute_codes.h"
#include "data/attribute_labels.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"

TZi_AutoPlayForm* AutoPlayForm = nullptr;

namespace {

// Ceiling that Start puts on a typed number. It lies below 65535, so numbers 5 to 7 fit the 16-bit
// fields of the start body without being clamped there.
constexpr int32_t kAutoPlayNumberCap = 40000;
constexpr uint8_t kAutoPlayRemoteBusy = 10;
constexpr uint8_t kAutoPlayThrowKind = 18;
constexpr uint8_t kAutoPlayExpKind = 41;
// Slots count from 1 to this number; it bounds both the supply range and each index into
// EquipForm->Icons.
constexpr int32_t kAutoPlayBagSlots = 50;
constexpr uint32_t kAutoPlayWhite = 0xFFFFFF;

TFq_FixedButton* AutoPlayButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X,
                                int32_t Y, int32_t W, int32_t H) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  b->Focusable = false;
  return b;
}

void AutoPlayMark(TFq_FixedButton& b, bool Checked) {
  b.SetPicture(Checked ? "btn_Check_1" : "btn_UnCheck_1", b.Left, b.Top, 16, 16, true, 0, 0, 16,
               16);
}

TFq_Editor* AutoPlayEditor(TFq_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t MaxDigits,
                           const std::string& Text) {
  auto* e = new TFq_Editor(Parent);
  e->SetPicture("", X, Y, W, 16, false, 0, 0, 0, 0);
  e->SetColor(0xFFFFFF);
  e->SetInputFilter(1);
  e->SetMaxLength(MaxDigits);
  e->SetText(Text);
  return e;
}

// Without a connection the request is dropped silently, so the callers still carry through their
// local changes.
void AutoPlaySend(uint8_t Major, uint8_t Minor, uint32_t Arg = 0) {
  if (FConnect) FConnect->Send(Major, Minor, Arg);
}

// 5/18 with the automatic-play state byte; the skill record window composes
// it.
void AutoPlaySendState(uint8_t Code) {
  links::Call(BattleMainFormLinks().SendAutoModeRequest, Code);
}

// Low byte first, after clamping to what 16 bits hold: 300 goes out as 2C 01, a negative number as
// 00 00 and 70000 as FF FF.
void AutoPlayPutWord(std::string& out, int64_t v) {
  const uint16_t w = uint16_t(std::clamp<int64_t>(v, 0, 65535));
  out.push_back(char(w & 0xFF));
  out.push_back(char(w >> 8));
}

// Low byte first and without clamping: 7000070, which is 0x6AD006, goes out as 06 D0 6A 00.
void AutoPlayPutInt(std::string& out, uint32_t v) {
  for (int32_t k = 0; k < 4; ++k)
    out.push_back(char(v >> (8 * k) & 0xFF));
}

// --- The tabbed method window, the auto-battle window and the return log ------------

void ApplyMethodWindow() {
  if (AutoPlayFormPlus) AutoPlayFormPlus->Apply();
}
void ApplyAutoBattleWindow() {
  if (AutoBattleSettingsForm) AutoBattleSettingsForm->Apply();
}
void ReloadAutoBattleWindow() {
  if (AutoBattleSettingsForm) AutoBattleSettingsForm->ReloadFromPlayer();
}
void ToggleAutoBattleWindow() {
  if (AutoBattleSettingsForm) AutoBattleSettingsForm->Toggle();
}
void ShowReturnLog() {
  if (AutoPlayReturnLog) AutoPlayReturnLog->Show();
}

}  // namespace

// --- The window ------------------------------------------------------------------------

TZi_AutoPlayForm::TZi_AutoPlayForm() {
  ClassTag = "TZi_AutoPlayForm";
  SetPicture("form_autoPlay_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  CloseMark = AutoPlayButton(this, "Btn_Close_S_1", 241, 23, 17, 17);
  CloseButton = AutoPlayButton(this, "Btn_Close_2", 168, 475, 67, 25);
  for (TFq_FixedButton* close : {CloseMark, CloseButton})
    close->OnLeftUp = [this] { Hide(); };
  OkButton = AutoPlayButton(this, "Btn_OK_2", 30, 475, 67, 25);
  OkButton->OnLeftUp = [this] { Start(); };
  StopButton = AutoPlayButton(this, "Btn_Stop_2", 99, 475, 67, 25);
  StopButton->OnLeftUp = [this] { StopAutoPlay(); };
  FlySaveButton = AutoPlayButton(this, "Btn_FlySave", 170, 444, 72, 21);
  FlySaveButton->OnLeftUp = [] { ShowReturnLog(); };
  PlusSetButton = AutoPlayButton(this, "Btn_PlusSet", 139, 61, 88, 25);
  PlusSetButton->OnLeftUp = [] { ToggleAutoBattleWindow(); };

  for (int32_t n = 1; n <= kOptions; ++n) {
    // The value has to be stored before ShowOptionMark runs below, because the mark is chosen from
    // this array.
    Options[size_t(n)] = n == 7 ? 0 : 1;
    TFq_FixedButton* box = AutoPlayButton(this, "btn_Check_1", 27, kOptionTops[size_t(n)], 16, 16);
    box->Tag = n;
    box->OnLeftUpTag = [this](int32_t Tag) { OptionClick(Tag); };
    OptionButtons[size_t(n)] = box;
    ShowOptionMark(n);
  }
  OptionButtons[7]->Visible = false;

  // Numbers 1 to 4 are edited with the percent bars. Their editors stay hidden and only mirror the
  // bar positions, which lets Start treat all seven numbers in one loop.
  for (int32_t n = 1; n <= 4; ++n) {
    NumberEditors[size_t(n)] = AutoPlayEditor(this, 0, 0, 30, 3, "70");
    NumberEditors[size_t(n)]->Visible = false;
  }
  NumberEditors[5] = AutoPlayEditor(this, 115, 253, 30, 3, "10");
  NumberEditors[6] = AutoPlayEditor(this, 115, 275, 30, 3, "10");
  NumberEditors[7] = AutoPlayEditor(this, 70, 298, 40, 4, "120");

  for (int32_t n = 1; n <= 4; ++n) {
    auto* bar = new TPerScrollBar(this);
    // Rows lie 22 pixels apart, giving tops of 150, 172, 194 and 216. Odd bars get the HP fill and
    // even bars the SP fill, so the start body's pairs (1 with 3, 2 with 4) each join two bars of
    // the same sort.
    bar->SetPicture("rail_w4", 119, 150 + 22 * (n - 1), 96, 4, true, 0, 0, 96, 4);
    bar->SetVertical(false);
    bar->SetThumbPicture("bar_w3", 0, 0, 8, 16);
    bar->SetThumbMargins(4, 2);
    bar->SetFillPicture(n % 2 == 1 ? "Main_Hp" : "Main_Sp", 0, 0, 96, 4);
    bar->SetRange(100, 1);
    bar->SetPosition(70);
    bar->Kind = 2;
    bar->Tag = n;
    bar->SetHint("10%");
    PercentBars[size_t(n)] = bar;
  }

  for (int32_t n = 1; n <= 5; ++n) {
    auto* slot = new TKz_ItemUnit(this);
    slot->SetPicture("", 34 * n + 15, 364, 30, 30, false, 0, 0, 0, 0);
    // The source kind tells the two sorts of item slot apart in TakeItem and FillSlot, and the tag
    // carries the slot's index within its sort. Both are needed to route a dropped item.
    slot->SetSourceKind(kAutoPlayThrowKind);
    slot->Tag = n;
    ThrowItemSlots[size_t(n)] = slot;
  }
  for (int32_t n = 1; n <= 2; ++n) {
    auto* slot = new TKz_ItemUnit(this);
    slot->SetPicture("", 34 * n + 117, 404, 30, 30, false, 0, 0, 0, 0);
    slot->SetSourceKind(kAutoPlayExpKind);
    slot->Tag = n;
    ExpItemSlots[size_t(n)] = slot;
  }
  SlotRangeEditors[1] = AutoPlayEditor(this, 105, 121, 30, 2, "1");
  SlotRangeEditors[2] = AutoPlayEditor(this, 191, 121, 30, 2, "50");

  ReconnectButton = AutoPlayButton(this, "btn_UnCheck_1", 27, 444, 16, 16);
  ReconnectButton->OnLeftUp = [this] { ToggleReconnect(); };
  LogoutModeButton = AutoPlayButton(this, "btn_autologout", 165, 297, 74, 21);
  LogoutModeButton->OnLeftUp = [this] { LogoutModeClick(); };
  LogoutModeButton->Visible = false;
  ReturnModeButton = AutoPlayButton(this, "btn_autoreturn", 165, 297, 74, 21);
  ReturnModeButton->OnLeftUp = [this] { ReturnModeClick(); };
  ReturnModeButton->Visible = false;
}

TZi_AutoPlayForm::~TZi_AutoPlayForm() {
  // Clears the global only if it still points at this window, so destroying an old instance cannot
  // wipe the pointer to a newer one.
  if (AutoPlayForm == this) AutoPlayForm = nullptr;
}

// Reads the text digit by digit: "120" gives 1, then 12, then 120. A single other character makes
// the whole result 0, so "-5" counts as 0, just like an empty text.
int64_t TZi_AutoPlayForm::EditorValue(const TFq_Editor& Editor) {
  int64_t v = 0;
  for (const char c : Editor.Text) {
    if (c < '0' || c > '9') return 0;
    // Editors hold at most four digits; anything longer is capped anyway.
    v = std::min<int64_t>(v * 10 + (c - '0'), INT32_MAX);
  }
  return v;
}

// Redraws one box from Options; an index outside 1 to kOptions or a box not yet created is
// ignored.
void TZi_AutoPlayForm::ShowOptionMark(int32_t Index) {
  if (Index < 1 || Index > kOptions || !OptionButtons[size_t(Index)]) return;
  AutoPlayMark(*OptionButtons[size_t(Index)], Options[size_t(Index)] != 0);
}

void TZi_AutoPlayForm::TimedLogoutReached() {
  SetOption(8, false);
  SaveProfile();
}

// Changes the window's copy and its mark only; the player's applied option follows at the next
// Start. Index must lie within 1 to kOptions, since the array is written before ShowOptionMark
// tests the range.
void TZi_AutoPlayForm::SetOption(int32_t Index, bool On) {
  Options[size_t(Index)] = On ? 1 : 0;
  ShowOptionMark(Index);
}

void TZi_AutoPlayForm::SetReconnectMark(bool On) {
  if (ReconnectButton) AutoPlayMark(*ReconnectButton, On);
}

// --- Start and stop ----------------------------------------------------------------------

std::string TZi_AutoPlayForm::BuildStartBody(uint8_t Mode, bool AutoReconnect) {
  // Reads only the player's applied settings, never the controls, so Start must have copied
  // everything first. Without a local player the body is empty.
  std::string b;
  if (!LocalPlayer) return b;
  const TPlayer& p = *LocalPlayer;
  uint16_t bits = 0;
  // Option n becomes bit n - 1: options 1, 3 and 11 alone give 1 + 4 + 1024 = 1029.
  for (int32_t n = 1; n <= kOptions; ++n)
    if (p.AutoPlayOptions[size_t(n)] == 1) bits = uint16_t(bits | 1u << (n - 1));
  const auto& num = p.AutoPlayNumbers;
  AutoPlayPutWord(b, bits);
  // Wrapping arithmetic: a profile may carry numbers that do not fit.
  AutoPlayPutInt(b, uint32_t(num[1]) * 100000u + uint32_t(num[3]));
  // Two percentages share one 32-bit number, the first multiplied by 100000. With both at 70 this
  // is 7000070, from which division and remainder by 100000 give the two back.
  AutoPlayPutInt(b, uint32_t(num[2]) * 100000u + uint32_t(num[4]));
  AutoPlayPutWord(b, num[5]);
  AutoPlayPutWord(b, num[6]);
  AutoPlayPutWord(b, num[7]);
  b.push_back(char(p.SupplySlotFirst));
  b.push_back(char(p.SupplySlotLast));
  b.push_back(char(p.AutoPlayOptions[8] == 1 ? 1 : 0));
  // Number 7 goes out a second time, now next to option 8, the switch it belongs to. The fields
  // are positional, so leaving out the repeat would shift the three bytes after it.
  AutoPlayPutWord(b, num[7]);
  b.push_back(char(p.AutoPlayOptions[9] == 1 ? 1 : 0));
  b.push_back(char(AutoReconnect ? 1 : 0));
  b.push_back(char(Mode));
  return b;
}

// Applies the window's settings and switches automatic play on. The controls are the source here,
// not the player's earlier settings, and corrected values are written back into them so that
// window and player agree. The vehicle test comes first, so a refused start changes nothing.
void TZi_AutoPlayForm::Start() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (p.VehicleState == 2) {
    ShowTimedMessage("In vehicle, cant use remote", 1500);
    return;
  }
  StartBody.clear();
  for (int32_t n = 1; n <= 4; ++n)
    NumberEditors[size_t(n)]->SetText(std::to_string(PercentBars[size_t(n)]->Position));
  for (int32_t n = 1; n <= 7; ++n)
    if (NumberEditors[size_t(n)]->Text.empty()) NumberEditors[size_t(n)]->SetText("0");
  for (int32_t n = 1; n <= 2; ++n)
    if (SlotRangeEditors[size_t(n)]->Text.empty()) SlotRangeEditors[size_t(n)]->SetText("0");

  for (int32_t n = 1; n <= kOptions; ++n) {
    // Option 4 cannot stay on without option 3. The test runs before each copy, so by the time n
    // reaches 4 the player receives the corrected value.
    if (!Options[3]) SetOption(4, false);
    p.AutoPlayOptions[size_t(n)] = Options[size_t(n)];
  }
  for (int32_t n = 1; n <= 7; ++n) {
    TFq_Editor& e = *NumberEditors[size_t(n)];
    const int64_t v = EditorValue(e);
    if (v > kAutoPlayNumberCap) e.SetText(std::to_string(kAutoPlayNumberCap));
    // A zero means different things by number: 1 and 3 fall back to 100, 5, 6 and 7 switch off the
    // option that uses them, and 2 and 4 simply stay 0.
    if (v == 0) {
      // Number 7 belongs to option 8, while 5 and 6 match the options of the same number; 0 stands
      // for no option.
      const int32_t option = n == 5 ? 5 : n == 6 ? 6 : n == 7 ? 8 : 0;
      if (n == 1 || n == 3) e.SetText("100");
      if (option != 0) {
        SetOption(option, false);
        // The options were copied to the player in the loop above, so switching one off now must
        // be repeated in the applied copy.
        p.AutoPlayOptions[size_t(option)] = 0;
      }
    }
    // Read again instead of using v, because the text may just have been corrected: a 0 in number
    // 1 is stored as 100.
    p.AutoPlayNumbers[size_t(n)] = int32_t(EditorValue(e));
  }

  TFq_Editor& first = *SlotRangeEditors[1];
  TFq_Editor& last = *SlotRangeEditors[2];
  // Keeps 1 <= first <= last <= 50. The first slot is settled before the last, which falls back on
  // it: 20 and 10 become 20 and 20, 0 and 60 become 1 and 50, and 60 and 0 become 50 and 50.
  if (EditorValue(first) < 1) first.SetText("1");
  if (EditorValue(first) > kAutoPlayBagSlots) first.SetText("50");
  p.SupplySlotFirst = uint8_t(EditorValue(first));
  if (EditorValue(last) < 1) last.SetText(first.Text);
  if (EditorValue(last) > kAutoPlayBagSlots) last.SetText("50");
  if (EditorValue(last) < p.SupplySlotFirst) last.SetText(first.Text);
  p.SupplySlotLast = uint8_t(EditorValue(last));

  for (size_t n = 1; n <= 5; ++n)
    p.ThrowItems[n] = uint32_t(ThrowItemIds[n]);
  for (size_t n = 1; n <= 2; ++n)
    p.ExpItems[n] = uint32_t(ExpItemIds[n]);
  p.PlayerLossCount = 0;
  p.PartnerLossCount = 0;
  if (p.AutoPlayOptions[2]) {
    p.StartAutoRoam();
  } else {
    p.StopAutoRoam();
  }
  // RemoteSlot 0 means that no bag slot is in use; the range test also keeps the index within the
  // icons. StopCommon takes the mark off again.
  if (p.RemoteSlot >= 1 && p.RemoteSlot <= kAutoPlayBagSlots && EquipForm)
    EquipForm->Icons[p.RemoteSlot]->BusyKind = kAutoPlayRemoteBusy;
  p.AutoPlayRunning = 1;
  AutoPlaySendState(p.AutoPlayOptions[1] ? 6 : 7);

  const bool reconnect = SystemForm && SystemForm->AutoReconnect != 0;
  // Must follow the copying above and precede the 23/78 request: the composer takes StartBody as
  // it stands when it builds the message.
  StartBody = BuildStartBody(TimedMode, reconnect);
  // Option 8 was already switched off above if number 7 was 0, so the notice appears only with a
  // real number of minutes.
  if (Options[8] && p.AutoPlayNumbers[7] != 0)
    ShowTimedMessage("You'll be " + std::to_string(p.AutoPlayNumbers[7]) + "min after" +
                         (TimedMode == 1 ? "Log out" : "Saved Point"),
                     2000);
  AutoPlaySend(23, 78);

  // The other window's edits are applied before the save, so the profile is written after they
  // have taken effect.
  ApplyMethodWindow();
  SaveProfile();
  // Working battle records are applied before their profile is saved. A standard exception from
  // either step ends here, and the rest of the start still runs.
  try {
    ApplyAutoBattleWindow();
    SaveAdvProfile();
  } catch (const std::exception&) {
    // The profile stays as it was; automatic play runs on.
  }
  if (p.BattleRole != 0 && p.BattleRole != 4 && p.AutoPlayOptions[1]) p.RefreshBattleButtons();
  Hide();
  p.TakeOffPending = 0;
  p.TakeOffChecked = 0;
  p.ThrowStep = 1;
  if (SystemForm) SystemForm->SaveSettings();
}

void TZi_AutoPlayForm::ClearRemoteBusy(uint8_t Slot) {
  if (Slot >= 1 && Slot <= kAutoPlayBagSlots && EquipForm) EquipForm->Icons[Slot]->BusyKind = 0;
}

// The state reset common to both stop paths. It sends nothing itself, which is what allows the
// server's own stop message to use it.
void TZi_AutoPlayForm::StopCommon() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  p.AutoPlayRunning = 0;
  p.StopAutoRoam();
  p.PlayerLossCount = 0;
  p.PartnerLossCount = 0;
  // Needs the old slot number to find the icon, so it has to run before RemoteSlot is set to 0.
  ClearRemoteBusy(p.RemoteSlot);
  p.RemoteSlot = 0;
  p.SupplyPause = 0;
  p.TakeOffPending = 0;
  p.TakeOffChecked = 0;
  p.ThrowStep = 0;
  p.ReturnPending = 0;
  p.ReturnTime = 0;
}

// The user's stop: besides the common reset it sends 23/79 and state 7, then clears the automatic
// mode of a running fight field.
void TZi_AutoPlayForm::StopAutoPlay() {
  StopCommon();
  AutoPlaySend(23, 79);
  Hide();
  AutoPlaySendState(7);
  if (BattleMainForm) BattleMainForm->ClearMembers();
  if (TFightField* field = FightField()) field->AutoInEffect = 0;
}

// Used when 23/79 arrives from the server. Answering with another 23/79 would only repeat what the
// server has just said, so nothing is sent.
void TZi_AutoPlayForm::StopSilently() {
  StopCommon();
  Hide();
}

// --- Showing -----------------------------------------------------------------------------

void TZi_AutoPlayForm::Show() {
  TFq_FixedForm::Show();
  if (LocalPlayer) {
    const TPlayer& p = *LocalPlayer;
    // Overwrites the window's options with the applied ones, so clicks made before the window was
    // closed without a start are forgotten.
    for (int32_t n = 1; n <= kOptions; ++n)
      SetOption(n, p.AutoPlayOptions[size_t(n)] != 0);
    for (int32_t n = 1; n <= 7; ++n)
      NumberEditors[size_t(n)]->SetText(std::to_string(p.AutoPlayNumbers[size_t(n)]));
    for (int32_t n = 1; n <= 4; ++n) {
      const int32_t v = p.AutoPlayNumbers[size_t(n)];
      // A stored percentage outside 0 to 100 shows as 70: 250 becomes 70, while 0 and 100 are
      // kept. The hidden editor then takes the bar's position, not the stored number.
      PercentBars[size_t(n)]->SetPosition(v > 100 || v < 0 ? 70 : v);
      NumberEditors[size_t(n)]->SetText(std::to_string(PercentBars[size_t(n)]->Position));
    }
  }
  // Item choices live in this window, not in the player, so they are set again from their own ids,
  // which renews picture and hint. Id 0 returns at once and leaves an empty slot empty.
  for (int32_t n = 1; n <= 5; ++n)
    SetThrowItem(n, ThrowItemIds[size_t(n)]);
  for (int32_t n = 1; n <= 2; ++n)
    SetExpItem(n, ExpItemIds[size_t(n)]);
  // The reminder is due once; the flag goes down even when there is no message window to show it.
  if (UpgradedReminder) {
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, "(Reminder):Remote upgraded", 10, 255, 0);
    UpgradedReminder = false;
  }
  if (SystemForm) {
    // The switch is flipped here so that ToggleReconnect flips it back and redraws the mark. With
    // option 8 off the value ends as it was. With both switches on, ToggleReconnect puts its
    // question instead of flipping back.
    SystemForm->AutoReconnect = SystemForm->AutoReconnect ? 0 : 1;
    ToggleReconnect();
  }
  ReloadAutoBattleWindow();
  LogoutModeButton->Visible = false;
  ReturnModeButton->Visible = false;
}

void TZi_AutoPlayForm::Paint() {
  // Each paint puts the button of the current mode in the main row. The mode click handlers
  // therefore only change TimedMode and leave moving the chosen button to the next paint.
  TFq_FixedButton* current = TimedMode == 1 ? LogoutModeButton : ReturnModeButton;
  current->SetPosition(165, 297);
  current->Visible = true;
  TFq_FixedForm::Paint();
  for (int32_t n = 1; n <= 4; ++n) {
    TPerScrollBar& bar = *PercentBars[size_t(n)];
    bar.UpdateHint();
    const TPoint at = bar.AbsolutePos();
    Tju_Chinese::DrawText(at.X + bar.Width, at.Y - 3, 0, kAutoPlayWhite, 0, 40, 16,
                          std::to_string(bar.Position) + "%");
  }
}

// --- Controls ----------------------------------------------------------------------------

void TZi_AutoPlayForm::OptionClick(int32_t n) {
  if (n < 1 || n > kOptions) return;
  // Timed logout and reconnection exclude each other. Switching option 8 on while reconnection is
  // on only asks; the change itself happens in PreferTimedAction once the question is accepted.
  if (n == 8 && !Options[8] && SystemForm && SystemForm->AutoReconnect) {
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Timed logout will cancel re-connection", true, [this] { PreferTimedAction(); }, [] {},
          false);
    return;
  }
  const bool on = !Options[size_t(n)];
  SetOption(n, on);
  // Option 4 needs option 3, and the click just made decides which one gives way: switching 4 on
  // brings 3 on with it, switching 3 off takes 4 off too.
  if (on && Options[4] && !Options[3]) SetOption(3, true);
  if (!on && !Options[3] && Options[4]) SetOption(4, false);
}

void TZi_AutoPlayForm::PreferTimedAction() {
  if (SystemForm) SystemForm->AutoReconnect = 0;
  SetReconnectMark(false);
  SetOption(8, true);
}

// Accepted answer to ToggleReconnect's question. The reconnect switch goes on and is saved at
// once, while option 8 goes off in the window only.
void TZi_AutoPlayForm::PreferReconnect() {
  if (SystemForm) {
    SystemForm->AutoReconnect = 1;
    try {
      SystemForm->SaveReconnect();
    } catch (const std::exception&) {
      // The switch holds for this run even when its file cannot be written.
    }
  }
  SetReconnectMark(true);
  SetOption(8, false);
}

void TZi_AutoPlayForm::ToggleReconnect() {
  if (!SystemForm) return;
  // Mirror of the test in OptionClick: with option 8 on, reconnection is not switched on before
  // the user agrees.
  if (!SystemForm->AutoReconnect && Options[8]) {
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Auto-reconnect will cancel auto logout?", true, [this] { PreferReconnect(); }, [] {},
          false);
    return;
  }
  SystemForm->AutoReconnect = SystemForm->AutoReconnect ? 0 : 1;
  // Only switching on writes the file here; a failed write is ignored and the switch keeps its new
  // value.
  if (SystemForm->AutoReconnect) {
    try {
      SystemForm->SaveReconnect();
    } catch (const std::exception&) {
    }
  }
  SetReconnectMark(SystemForm->AutoReconnect != 0);
}

void TZi_AutoPlayForm::LogoutModeClick() {
  // In the other mode this button can be seen only as the opened choice in the lower row, so a
  // click selects it and closes the choice. In mode 1 it is the main button, and a click opens or
  // closes the alternative 21 pixels below.
  if (TimedMode != 1) {
    ReturnModeButton->Visible = false;
    TimedMode = 1;
    return;
  }
  ReturnModeButton->SetPosition(165, 318);
  ReturnModeButton->Visible = !ReturnModeButton->Visible;
}

void TZi_AutoPlayForm::ReturnModeClick() {
  // Same scheme as LogoutModeClick with the roles exchanged: mode 0 is the one this button
  // selects.
  if (TimedMode != 0) {
    LogoutModeButton->Visible = false;
    TimedMode = 0;
    return;
  }
  LogoutModeButton->SetPosition(165, 318);
  LogoutModeButton->Visible = !LogoutModeButton->Visible;
}

// --- Item slots --------------------------------------------------------------------------

std::string AutoPlayBonusText(uint16_t ItemId) {
  if (!ItemTable) return "";
  if (ItemTable->GetSubKind(ItemId) == 123) return " Hp/Sp: Max";
  std::string text;
  for (int32_t n = 1; n <= 2; ++n) {
    const TFItem::TEffect e = ItemTable->GetEffect(ItemId, n);
    // These two effect kinds never appear in the hint.
    if (e.Kind == 73 || e.Kind == 250) continue;
    const std::string name = AttributeLabel(e.Kind, AttrLabels::Equip);
    if (n == 2 && !name.empty()) text += ",";
    // Effect values are centred on 100, which means no change, and 0 means no effect. Below, 115
    // prints as "+15" and 90 as "-10".
    if (e.Value == 0 || e.Value == 100 || ItemTable->GetBonus25Kind(ItemId) != 0) continue;
    if (e.Value > 100)
      text += " " + name + "+" + std::to_string(e.Value - 100);
    else
      text += " " + name + "-" + std::to_string(100 - e.Value);
  }
  return text;
}

// Callers have already checked that ItemId fits 16 bits, so the cast for the picture lookup loses
// nothing. The kind is captured when the slot is filled; the tag arrives with the click and names
// the slot to clear.
void TZi_AutoPlayForm::FillSlot(TKz_ItemUnit& Slot, int32_t ItemId, const std::string& Hint) {
  Slot.ItemId = ItemId;
  Slot.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(uint16_t(ItemId)) : -1;
  Slot.SetHint(Hint);
  const bool exp = Slot.SourceKind == kAutoPlayExpKind;
  Slot.OnRightUpTag = [this, exp](int32_t Tag) {
    if (exp)
      ClearExpItem(Tag);
    else
      ClearThrowItem(Tag);
  };
}

void TZi_AutoPlayForm::EmptySlot(TKz_ItemUnit& Slot) {
  Slot.ItemId = 0;
  Slot.PictureIndex = -1;
  Slot.SetHint("");
  Slot.OnRightUpTag = nullptr;
}

// Puts an item into a discard slot. Each early return leaves the slot's former item in place, and
// id 0 is ignored; emptying a slot is ClearThrowItem's task.
void TZi_AutoPlayForm::SetThrowItem(int32_t n, int32_t ItemId) {
  if (n < 1 || n > 5 || ItemId == 0 || !LocalPlayer || !ItemTable) return;
  const TPlayer& p = *LocalPlayer;
  if (p.GetAttribute(attr::kEffectiveLevel) <= 9) {
    ShowTimedMessage("Can't use until LV10", 2000);
    return;
  }
  if (!p.OnlineTimeEnough) {
    ShowTimedMessage("Not enough time online", 2000);
    return;
  }
  const uint16_t id = uint16_t(ItemId);
  const uint8_t kind = ItemTable->GetKind(id);
  const uint8_t sub = ItemTable->GetSubKind(id);
  // The range test stands first because id is a truncated copy: 65537 would otherwise be judged as
  // item 1. The flag mask refuses an item as soon as one of the three bits is set.
  const bool refused = ItemId < 0 || ItemId > 65535 || ItemTable->IndexOf(id) == 0 || kind == 29 ||
                       kind == 30 || kind == 39 || ItemTable->IsMultiCell(id) ||
                       (ItemTable->GetRestrictFlags(id) & (1 | 2 | 128)) != 0 || sub == 104 ||
                       sub == 152 || sub == 153 || id == 34058 || id == 25154 || id == 25155 ||
                       id == 25193;
  if (refused) {
    ShowTimedMessage("Unable to set this item", 2000);
    return;
  }
  // An item may occupy one discard slot only, so choosing it again moves it: dropping slot 2's
  // item on slot 4 empties slot 2.
  for (int32_t other = 1; other <= 5; ++other)
    if (other != n && ThrowItemIds[size_t(other)] == ItemId) ClearThrowItem(other);
  FillSlot(*ThrowItemSlots[size_t(n)], ItemId, ItemTable->GetName(id) + AutoPlayBonusText(id));
  ThrowItemIds[size_t(n)] = ItemId;
}

void TZi_AutoPlayForm::ClearThrowItem(int32_t n) {
  if (n < 1 || n > 5) return;
  EmptySlot(*ThrowItemSlots[size_t(n)]);
  ThrowItemIds[size_t(n)] = 0;
}

// Takes only items of sub-kind 161. Unlike SetThrowItem it asks for neither a level nor online
// time.
void TZi_AutoPlayForm::SetExpItem(int32_t n, int32_t ItemId) {
  if (n < 1 || n > 2 || ItemId == 0 || !ItemTable) return;
  const uint16_t id = uint16_t(ItemId);
  if (ItemId < 0 || ItemId > 65535 || ItemTable->GetSubKind(id) != 161) {
    ShowTimedMessage("Unable to set this item", 2000);
    return;
  }
  // With two slots the other one is 3 - n: 2 for slot 1 and 1 for slot 2. The same item in it is
  // cleared, so no item fills both.
  const int32_t other = 3 - n;
  if (ExpItemIds[size_t(other)] == ItemId) ClearExpItem(other);
  FillSlot(*ExpItemSlots[size_t(n)], ItemId, ItemTable->GetName(id));
  ExpItemIds[size_t(n)] = ItemId;
}

void TZi_AutoPlayForm::ClearExpItem(int32_t n) {
  if (n < 1 || n > 2) return;
  EmptySlot(*ExpItemSlots[size_t(n)]);
  ExpItemIds[size_t(n)] = 0;
}

void TZi_AutoPlayForm::TakeItem(TKz_ItemUnit& Slot, int32_t ItemId) {
  if (Slot.SourceKind == kAutoPlayExpKind)
    SetExpItem(Slot.Tag, ItemId);
  else
    SetThrowItem(Slot.Tag, ItemId);
}

// --- Settings ----------------------------------------------------------------------------

void TZi_AutoPlayForm::ResetSettings() {
  // The controls for options and numbers are not touched here; the next Show refills them from the
  // reset player settings.
  if (LocalPlayer) LocalPlayer->ResetAutoPlaySettings();
  for (int32_t n = 1; n <= 5; ++n)
    ClearThrowItem(n);
  for (int32_t n = 1; n <= 2; ++n)
    ClearExpItem(n);
  TimedMode = 1;
}

void TZi_AutoPlayForm::ClearRoaming() {
  if (LocalPlayer) LocalPlayer->AutoPlayOptions[2] = 0;
}

// Any login that is not a reconnection only loses roaming; automatic play is not started.
void TZi_AutoPlayForm::AfterLogin(bool Reconnected) {
  if (!Reconnected) {
    ClearRoaming();
    return;
  }
  // Start copies the battle window's working records over the applied ones, so they are first
  // reloaded from the player; otherwise outdated edits would replace the applied records.
  ReloadAutoBattleWindow();
  if (!LocalPlayer) return;
  // Has to be set before Start, which marks this bag slot's icon as busy.
  LocalPlayer->RemoteSlot = ResumeRemoteSlot;
  AutoPlaySend(23, 76);
  if (LocalPlayer->Id != 0) Start();
}

bool TZi_AutoPlayForm::SceneArrived(bool Reconnected) {
  if (!AwaitingArrival) return false;
  // Lowered before AfterLogin runs, so later scene arrivals return false until the next world
  // entry raises the flag again.
  AwaitingArrival = false;
  AfterLogin(Reconnected);
  return true;
}

// --- Registration ------------------------------------------------------------------------

void RegisterWindowClasses_autoPlay(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_AutoPlayForm",
                      registration::WindowClass<TZi_AutoPlayForm>("battle", {&AutoPlayForm}));
}

void RegisterAutoPlayEntry(registration::StepRegistry& Entry) {
  Entry.Register("AutoPlayProfile", [] {
    if (!AutoPlayForm) return;
    // Raised before the profile is read, so the coming scene arrival is still recognised if
    // loading ends in an exception.
    AutoPlayForm->AwaitingArrival = true;
    AutoPlayForm->LoadProfile();
  });
  Entry.Register("AutoPlayAdvProfile", [] {
    if (AutoPlayForm) AutoPlayForm->LoadAdvProfile();
  });
}

void RegisterAutoPlayMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  constexpr const char* kOwner = "automatic play";
  Builders.on(
      23, 78,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!AutoPlayForm) return;
        // The two leading bytes are the message numbers, 0x17 for 23 and 0x4E for 78, followed by
        // the body Start prepared.
        out.add(std::string("\x17\x4e", 2) + AutoPlayForm->StartBody);
      },
      kOwner);
  Builders.on(
      23, 79, [](uint8_t, uint32_t, net::BodyList& out) { out.add(std::string("\x17\x4f", 2)); },
      kOwner);
  Handlers.on(
      23, 79,
      [](std::string_view) {
        if (AutoPlayForm) AutoPlayForm->StopSilently();
      },
      kOwner);
}
