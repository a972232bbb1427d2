/*
 * Runs point forging as a loop of request, answer and pause. The buttons go through Warn, which
 * may ask first, to TryOnce or StartRun; these check the target again, stage the bytes with
 * SendTry and raise Running and WaitingReply. RevForgeResult lowers WaitingReply and counts the
 * result, and StepRun, called from PaintTree, then sends the next try or stops the run. UseMode,
 * PetIndex, FromInventory and EquipSlot name the target, must be set before Show, and are read
 * afresh at each step instead of being copied into a run.
 */
#include "features/crafting/forging/point_enc_form.h"

#include <cstdlib>
#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/companion_rules.h"
#include "data/goods_marks.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

THv_UsePointEncForm* UsePointEncForm = nullptr;

namespace {

constexpr const char* kPointOwner = "point forging";
constexpr uint32_t kPointWhite = 0xFFFFFF;
constexpr uint32_t kPointYellow = 0xFFFF;
constexpr uint32_t kPointRed = 0xFF;
constexpr uint16_t kOwnLookException = 34194;
constexpr uint16_t kRestrictNoTrade = 2;
constexpr uint16_t kRestrictNoForge = 512;
constexpr uint8_t kLastByte = 1;  // the last request byte is always 1
// Big5: "mercenaries cannot use this".
constexpr const char* kMercenary =
    "\xB6\xC4\xA7\x4C\xA4\xA3\xA5\x69\xA8\xCF\xA5\xCE\xB8\xD3\xA5\x5C\xAF\xE0";
// Big5: "after its potential is raised this pet #Rcannot be traded/#R\r
// raise the potential of:".
constexpr const char* kPetWarning =
    "\xBC\xE7\xAF\xE0\xBF\x45\xB5\x6F\xAB\xE1\xB8\xD3\xC3\x64\xAA\xAB\xB1\x4E"
    "#R\xB5\x4C\xAA\x6B\xA5\xE6\xA9\xF6\xC2\xE0\xC5\xFD/#R\r"
    "\xBD\x54\xA9\x77\xBC\xE7\xAF\xE0\xBF\x45\xB5\x6F\x3A";
// The fixed text above takes 49 of these bytes, which leaves 18 for the pet's name and the
// question mark; a name longer than 17 bytes pushes the mark out.
constexpr size_t kPetWarningBytes = 67;
// The suffix " forged to max" is 14 bytes, so an item name of up to 12 bytes keeps the whole
// message and a longer one shortens the suffix.
constexpr size_t kMaxNameText = 26;

// The limit n counts bytes, not characters, and a Big5 character takes two of them.
std::string CutText(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

}  // namespace

THv_UsePointEncForm::THv_UsePointEncForm() {
  ClassTag = "THv_UsePointEncForm";
  SetPicture("Form_Strengthen", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  const auto button = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                             const char* hint) {
    TFq_FixedButton* b = NewPictureButton(this, picture, x, y, w, h);
    b->SetHint(hint);
    return b;
  };
  button("Btn_Close_s_1", 284, 23, 17, 17, "[ESC]")->OnLeftUp = [this] { Hide(); };
  CloseButton = button("Btn_close_1", 111, 193, 88, 25, "[ESC]");
  CloseButton->OnLeftUp = [this] { Hide(); };
  TryButton = button("Btn_Strengthen", 42, 164, 67, 25, "Upgrade once");
  TryButton->OnLeftUp = [this] { TryClick(); };
  RunButton = button("Btn_continuous", 122, 164, 67, 25, "Auto upgrade");
  RunButton->OnLeftUp = [this] { RunClick(); };
  StopButton = button("Btn_Stop", 203, 164, 67, 25, "Stop upgrade");
  StopButton->OnLeftUp = [this] { Stop(); };
  // Both number fields are built alike and differ only in their left edge; the loop walks the
  // addresses of the two members so that it can store each new editor in its own field.
  for (TFq_Editor** editor : {&TargetEditor, &TriesEditor}) {
    const int32_t left = editor == &TargetEditor ? 120 : 225;
    TFq_Editor* e = NewTextField(this, left, 100, 30, 22, kPointWhite);
    e->SetPicture("Panel27", left, 100, 30, 22, true, 0, 0, 30, 22);
    e->SetAlignment(2);
    e->SetMaxLength(3);
    e->SetInputFilter(1);
    e->SetText("1");
    *editor = e;
  }
  Visible = false;
}

// The global is cleared only if it still points here, so destroying one instance leaves the
// pointer to another intact.
THv_UsePointEncForm::~THv_UsePointEncForm() {
  if (UsePointEncForm == this) UsePointEncForm = nullptr;
}

// --- The target ---------------------------------------------------------------------------

TFollowNpc* THv_UsePointEncForm::PetOfIndex() const {
  // Index 0 means the player and gives null here, as does an empty slot, so callers that accept
  // the player must test PetIndex first. The pointer is borrowed from the player's pet list; look
  // it up again rather than keep it.
  if (!LocalPlayer || PetIndex < 1 || PetIndex > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[PetIndex].get();
}

bool THv_UsePointEncForm::PetSlotEmpty() const {
  return PetIndex != 0 && !PetOfIndex();
}

THuman* THv_UsePointEncForm::Wearer() const {
  if (PetIndex == 0) return LocalPlayer;
  return PetOfIndex();
}

// Potential comes from the wearer, a bag item's level from its icon, and a worn item's level from
// the wearer's equipment looks. A missing source reads as 0, which looks the same as an unforged
// item.
int32_t THv_UsePointEncForm::CurrentLevel() const {
  if (UseMode == 2) {
    const THuman* who = Wearer();
    return who ? who->Potential : 0;
  }
  if (FromInventory == 1) {
    const TWk_EquipImage* icon = BagMarkIcon(EquipSlot);
    return icon ? icon->ForgeLevel : 0;
  }
  const THuman* who = Wearer();
  if (!who || EquipSlot >= who->EquipLooks.size()) return 0;
  return who->EquipLooks[EquipSlot].ForgeLevel;
}

uint16_t THv_UsePointEncForm::ItemIdOfTarget() const {
  if (FromInventory == 1) {
    if (!LocalPlayer || EquipSlot < 1 || EquipSlot > 50) return 0;
    return LocalPlayer->Inventory[EquipSlot].ItemId;
  }
  const THuman* who = Wearer();
  if (!who || EquipSlot >= who->EquipLooks.size()) return 0;
  return who->EquipLooks[EquipSlot].ItemId;
}

std::string THv_UsePointEncForm::ItemNameOfTarget() const {
  const uint16_t id = ItemIdOfTarget();
  return ItemTable && id != 0 ? ItemTable->GetName(id) : std::string();
}

// --- Opening and closing -----------------------------------------------------------------

void THv_UsePointEncForm::Say(const std::string& Text, int32_t Ms) {
  ShowTimedMessage(Text, Ms);
}

// A refused opening returns before the base Show, leaving the caller's target fields as they were.
// A successful one clears the counters left by the last session, and offers the current level plus
// one as the goal: 4 gives 5.
void THv_UsePointEncForm::Show() {
  if (PlayingOnInterserver()) return Say("Doesn't work on Interserver", 3000);
  if (UseMode != 1 && UseMode != 2) return;
  if (LocalPlayer && LocalPlayer->BattleState != 0) return Say("Can't use here");
  TFq_FixedForm::Show();
  TriesWanted = 0;
  TargetLevel = 0;
  TriesDone = 0;
  SingleTry = false;
  if (FConnect) FConnect->Send(34, 1, 0);
  // Set along with the 34/1 request, so that BalanceShown can keep the first balance report after
  // opening quiet.
  QuietBalanceOnce = true;
  SetEditor(TargetEditor, CurrentLevel() + 1);
}

// Refuses while Running, so a run has to be stopped before the window can close. Closing resets
// UseMode to 0, and Show rejects that value, so the next opening must set the mode again.
void THv_UsePointEncForm::Hide() {
  if (Running) return Say("Stop upgrade");
  QuietBalanceOnce = false;
  UseMode = 0;
  TargetEditor->SetText("1");
  TFq_FixedForm::Hide();
}

void THv_UsePointEncForm::Stop() {
  // A zero goal also tells RevForgeResult that the run was ended, so a success still on its way is
  // not counted.
  TargetLevel = 0;
  Running = false;
  SingleTry = false;
  Say("Stop upgrade");
  TriesEditor->SetText("1");
  SetEditor(TargetEditor, CurrentLevel() + 1);
}

uint8_t THv_UsePointEncForm::BalanceShown() {
  if (!Visible) return 0;
  // Tested before the quiet flag, so a report that arrives during a run leaves the flag set for a
  // later one.
  if (Running) return 1;
  if (!QuietBalanceOnce) return 0;
  QuietBalanceOnce = false;
  return 2;
}

// --- Editors ------------------------------------------------------------------------------

int32_t THv_UsePointEncForm::EditorValue(const TFq_Editor* Editor) const {
  return Editor ? std::atoi(Editor->Text.c_str()) : 0;
}

void THv_UsePointEncForm::SetEditor(TFq_Editor* Editor, int32_t Value) {
  if (Editor) Editor->SetText(std::to_string(Value));
}

// --- Tries --------------------------------------------------------------------------------

bool THv_UsePointEncForm::IntervalPassed(uint32_t Milliseconds, uint32_t& Time) {
  const uint32_t now = GetTickCount();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 5 it gives
  // 261. The comparison is strict, so with 1000 the first passing tick is 1001 after Time, and
  // Time moves only on a pass.
  if (now - Time <= Milliseconds) return false;
  Time = now;
  return true;
}

// Tells the player the reason itself, so callers just return on false. A missing table or an
// unknown id, which IndexOf reports as record 0, is refused without a message.
bool THv_UsePointEncForm::CanForgeItem(uint16_t ItemId) {
  if (!ItemTable) return false;
  const uint32_t record = ItemTable->IndexOf(ItemId);
  if (record == 0) return false;
  if (ItemTable->IsFirearm(ItemId)) return Say("Cant upgrade guns", 1000), false;
  const tables::RecordView r = ItemTable->Record(record);
  namespace f = tables::item_field;
  const uint8_t pos = r.U8(f::EquipPos);
  const auto refuse = [this] { return Say("Unable to forge", 1000), false; };
  if (pos < 1 || pos > 6) return refuse();
  if (r.U16(f::ExclusivePartner) != 0 && !IsSpecialEquip(ItemId)) return refuse();
  if (IsItem21191Set(ItemId)) return refuse();
  if ((r.U16(f::RestrictFlags) & kRestrictNoForge) != 0) return refuse();
  const bool bonus1 =
      goods_marks::RaisableAttribute(r.U16(f::BonusAttr1)) && r.I32(f::BonusValue1) > 100;
  const bool bonus2 =
      goods_marks::RaisableAttribute(r.U16(f::BonusAttr2)) && r.I32(f::BonusValue2) > 100;
  // One raisable bonus is enough, but its value must be above 100: 101 qualifies and 100 does not.
  if (!bonus1 && !bonus2) return refuse();
  return true;
}

// The bytes must be staged before Send, because the builder for 88/22 to 88/24 reads RequestText.
// The brace lists keep zero bytes, which matter here: raising the player's own potential stages 0,
// 1. A piece in slot 3 worn by pet 2 stages 3, 2, 1 and goes out as 88/23.
void THv_UsePointEncForm::SendTry() {
  if (!FConnect) return;
  if (UseMode == 2) {
    RequestText = {char(PetIndex), char(kLastByte)};
    FConnect->Send(88, 24, 0);
  } else if (FromInventory == 1) {
    RequestText = {char(EquipSlot), char(kLastByte)};
    FConnect->Send(88, 22, 0);
  } else {
    RequestText = {char(EquipSlot), char(PetIndex), char(kLastByte)};
    FConnect->Send(88, 23, 0);
  }
}

// Repeats the pet checks Warn has made, since its question may be answered later, when the pet is
// gone or caged.
void THv_UsePointEncForm::TryOnce() {
  if (Running) return Say("Upgrade");
  const int32_t level = CurrentLevel();
  if (UseMode == 1) {
    if (FromInventory != 1 && PetIndex != 0) {
      if (!PetOfIndex()) return;
      if (PetOfIndex()->Caged != 0) return Say("Can't use. Pet in cage.");
    }
    if (level + 1 > kMaxLevel)
      return Say(CutText(ItemNameOfTarget() + " forged to max", kMaxNameText));
    TargetLevel = uint8_t(level + 1);
    if (!CanForgeItem(ItemIdOfTarget())) return;
  } else if (UseMode == 2) {
    if (PetIndex != 0) {
      const TFollowNpc* pet = PetOfIndex();
      if (!pet) return;
      if (NpcTable && NpcTable->GetMercenaryFlag(uint16_t(pet->CharId)) != 0)
        return Say("Mercenary can't use");
      if (pet->Caged != 0) return Say("Can't use. Pet in cage.");
    }
    if (level >= kMaxLevel) return Say("Reached max potential");
    TargetLevel = uint8_t(level + 1);
    TriesWanted = 1;
  } else {
    return;
  }
  SendTry();
  // SingleTry keeps StepRun from sending another try, and RevForgeResult ends the attempt when the
  // answer comes. The counters are set to 1 of 1 at once because that path does not count results.
  WaitingReply = Running = SingleTry = true;
  TriesWanted = 1;
  TriesDone = 1;
}

void THv_UsePointEncForm::StartRun() {
  if (Running) return Say("Upgrade");
  if (LocalPlayer && LocalPlayer->BattleState != 0) return Say("Can't use here");
  const int32_t tries = EditorValue(TriesEditor);
  const int32_t target = EditorValue(TargetEditor);
  if (tries == 0) return Say("Times not set");
  if (target > kMaxLevel) return Say("Reached max limit");
  const int32_t level = CurrentLevel();
  const std::string maxed = CutText(ItemNameOfTarget() + " forged to max", kMaxNameText);
  if (UseMode == 1) {
    // The limit here is 11, not kMaxLevel. A worn piece at level 10 passes this line and is turned
    // away below, since the goal cannot exceed 10 and must be above the current level.
    if (FromInventory != 1 && PetIndex == 0 && level >= 11) return Say(maxed);
    if (FromInventory != 1 && PetIndex != 0) {
      const TFollowNpc* pet = PetOfIndex();
      if (!pet) return;
      if (pet->Caged != 0) return Say("Can't use. Pet in cage.");
      if (level >= kMaxLevel) return Say(maxed);
    }
    if (level >= target) return Say("Cant set less existing");
    TargetLevel = uint8_t(target);
    if (!CanForgeItem(ItemIdOfTarget())) return;
  } else if (UseMode == 2) {
    if (PetIndex != 0) {
      const TFollowNpc* pet = PetOfIndex();
      if (!pet) return;
      if (NpcTable && NpcTable->GetMercenaryFlag(uint16_t(pet->CharId)) != 0)
        return Say("Mercenary can't use");
      if (pet->Caged != 0) return Say("Can't use. Pet in cage.");
    }
    if (level >= kMaxLevel) return Say("Reached max potential");
    if (level >= target) return Say("Cant set less existing");
    TargetLevel = uint8_t(target);
  } else {
    return;
  }
  SendTry();
  // The narrowing to a byte relies on Paint, which pulls entries above 100 back to 100; 300 would
  // become 44.
  TriesWanted = uint8_t(tries);
  WaitingReply = Running = true;
  SingleTry = false;
  // The first try is already out, but it counts only when its result arrives. With 3 tries wanted,
  // StartRun sends one and StepRun two more, then the third result ends the run.
  TriesDone = 0;
}

void THv_UsePointEncForm::RunAction(bool Run) {
  if (Run) {
    StartRun();
  } else {
    TryOnce();
  }
}

// Asks for consent only where forging would newly cost the player the right to trade, and
// otherwise goes straight to RunAction. Nothing is sent from here, and without a MsgBox the
// question and the action are both dropped.
void THv_UsePointEncForm::Warn(bool Run) {
  // The callbacks run after Warn has returned, so they capture the window and the flag but no pet
  // or item pointer; RunAction finds the target again from the slot fields.
  const auto ask = [this, Run](const std::string& text) {
    if (!MsgBox) return;
    MsgBox->AskTimed(
        text, 5000, [this, Run] { RunAction(Run); }, [this] { Stop(); }, [] {}, false, false);
  };
  if (UseMode == 1) {
    if (FromInventory != 1 && PetIndex != 0) {
      const TFollowNpc* pet = PetOfIndex();
      if (!pet) return;
      if (pet->Caged != 0) return Say("Cant upgrade pet in cage");
    }
    const uint16_t id = ItemIdOfTarget();
    uint16_t look = 0;
    uint16_t gem = 0;
    if (FromInventory == 1) {
      if (LocalPlayer && EquipSlot >= 1 && EquipSlot <= 50) {
        look = LocalPlayer->Inventory[EquipSlot].LookItemId;
        gem = LocalPlayer->Inventory[EquipSlot].InsertedItemId;
      }
    } else if (const THuman* who = Wearer(); who && EquipSlot < who->EquipLooks.size()) {
      look = who->EquipLooks[EquipSlot].LookItemId;
      gem = who->EquipLooks[EquipSlot].InsertedItemId;
    }
    // A look counts as foreign when it is set and differs from the item's own id. In the bag
    // kOwnLookException is let through, so an unforged piece with that look and no other mark
    // still brings up the question.
    const bool foreignLook =
        look != 0 && look != id && !(FromInventory == 1 && look == kOwnLookException);
    const bool noTrade = ItemTable && (ItemTable->GetRestrictFlags(id) & kRestrictNoTrade) != 0;
    // Any one of these marks skips the question: a level above 0, a foreign look, an inserted item
    // or the no-trade flag.
    if (CurrentLevel() > 0 || foreignLook || gem != 0 || noTrade) return RunAction(Run);
    return ask("Forged equipment #Rcan't be traded/#R.\nForge " + ItemNameOfTarget() + "?");
  }
  if (UseMode != 2) return;
  if (PetIndex == 0) return RunAction(Run);
  const TFollowNpc* pet = PetOfIndex();
  if (!pet) return;
  const uint16_t npc = uint16_t(pet->CharId);
  if (NpcTable && NpcTable->GetMercenaryFlag(npc) != 0) return Say(kMercenary);
  if (pet->Caged != 0) return Say("Cant upgrade pet in cage");
  if ((NpcTable && NpcTable->GetByte105(npc) != 0) || pet->Potential > 0) return RunAction(Run);
  ask(CutText(std::string(kPetWarning) + pet->Name + "?", kPetWarningBytes));
}

void THv_UsePointEncForm::TryClick() {
  Warn(false);
}

void THv_UsePointEncForm::RunClick() {
  Warn(true);
}

// --- The run ------------------------------------------------------------------------------

void THv_UsePointEncForm::StepRun() {
  // IntervalPassed must stay last: it restamps LastTryTime when it succeeds, and the earlier tests
  // keep that from happening while an answer is pending or no run is active.
  if (SingleTry || !Running || WaitingReply || !IntervalPassed(kPauseMs, LastTryTime)) return;
  const int32_t level = CurrentLevel();
  if (UseMode == 1) {
    const std::string maxed = CutText(ItemNameOfTarget() + " forged to max", kMaxNameText);
    // Used-up tries are tested before the goal, so a last try that also reaches the goal is
    // reported as "Tries finished". Stop comes last because it clears the run and resets both
    // editors.
    if (TriesDone >= TriesWanted) return Say(maxed), Say("Tries finished", 3000), Stop();
    if (level >= TargetLevel) return Say(maxed), Say("Goal reached", 3000), Stop();
    if (level >= 11) {
      const bool ownWorn = FromInventory != 1 && PetIndex == 0;
      return Say(maxed), Say("Enhance done", ownWorn ? 2000 : 3000), Stop();
    }
  } else if (UseMode == 2) {
    if (TriesDone >= TriesWanted) return Say("Tries finished", 3000), Stop();
    if (level >= TargetLevel) return Say("Goal reached", 3000), Stop();
    if (level >= kMaxLevel) return Say("Reached max potential"), Say("Enhance done"), Stop();
  } else {
    return;
  }
  SendTry();
  WaitingReply = true;
}

void THv_UsePointEncForm::PaintTree(TFq_HInputDevice& Device) {
  if (Visible) {
    for (TFq_Editor* e : {TargetEditor, TriesEditor})
      if (e->Text.empty()) e->SetText("0");
    // The run advances only while the window is visible and being drawn; Hide's refusal during a
    // run keeps it from being closed midway.
    StepRun();
  }
  TFq_FixedForm::PaintTree(Device);
}

void THv_UsePointEncForm::RevForgeResult(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t code = r.u8();
  static constexpr const char* kTexts[] = {"",
                                           "",
                                           "Equip upgraded!",
                                           "Equip upgraded!",
                                           "Potential success",
                                           "Potential failure",
                                           "Forge eq failed",
                                           "Forge eq failed"};
  // Ends the run without calling Stop, so the shortage message is not followed by "Stop upgrade"
  // and the goal field keeps its number.
  if (code == 99) {
    Say("Not enough points");
    TargetLevel = 0;
    Running = false;
    SingleTry = false;
    TriesEditor->SetText("1");
    return;
  }
  // This guard also bounds the index into kTexts, which has entries 0 to 7; a new code needs both
  // changed.
  if (code < 1 || code > 7) return;
  if (code == 1) return Stop();
  const std::string text = kTexts[code];
  Say(text);
  if (TalkMsgForm) TalkMsgForm->AddMessage(LocalPlayer ? LocalPlayer->CharId : 0, text, 0, 255, 0);
  WaitingReply = false;
  const bool hasFell = r.remaining() >= 1;
  const uint8_t fell = hasFell ? r.u8() : 0;
  const uint32_t now = GetTickCount();
  // Code 6 without a second byte restarts the pause but adds nothing to TriesDone, so in a run the
  // same try is made again.
  if (code == 6 && !hasFell) {
    LastTryTime = now;
    return;
  }
  const int32_t level = CurrentLevel();
  if (SingleTry) {
    SingleTry = false;
    Running = false;
    // Suggests the next goal from the level as it reads now. At level 4 code 2 gives 6, code 6
    // with a second byte of 1 gives 4, and the rest give 5.
    int32_t next = level + 1;
    if (code == 2) next = level + 2;
    if (code == 6 && fell == 1) next = level;
    SetEditor(TargetEditor, next);
    if (code >= 5) LastTryTime = now;
    return;
  }
  // Stop has set the goal to 0, so a success that was under way at that moment leaves the count
  // alone.
  if ((code == 3 || code == 4) && TargetLevel == 0) return;
  ++TriesDone;
  LastTryTime = now;
}

// --- Drawing ------------------------------------------------------------------------------

void THv_UsePointEncForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  const auto text = [&](int32_t x, int32_t y, uint32_t colour, const std::string& s) {
    Tju_Chinese::DrawText(at.X + x, at.Y + y, 0, colour, 0, 500, 15, s);
  };
  text(180, 53, kPointWhite, "Points:");
  text(252, 53, kPointYellow, std::to_string(LocalPlayer ? LocalPlayer->MallPoints : 0));
  if (UseMode == 1 || UseMode == 2) {
    // Oversized entries are corrected while drawing, not while typing. The literals "100" and "10"
    // must follow kMaxTries and kMaxLevel if those change.
    if (EditorValue(TriesEditor) > kMaxTries) TriesEditor->SetText("100");
    if (EditorValue(TargetEditor) > kMaxLevel) TargetEditor->SetText("10");
    if (UseMode == 1) {
      text(20, 53, kPointWhite, "Equipment:" + ItemNameOfTarget());
    } else {
      const THuman* who = Wearer();
      text(20, 53, kPointWhite, "Potential:" + (who ? who->Name : std::string()));
    }
    const std::string each = "Each try cost";
    text(20, 78, kPointWhite, each);
    // The price is placed after its label at 8 pixels a character: 13 characters give 13 * 8 + 28
    // = 132, just left of "pts" at 150. The numbers are display text and play no part in the
    // checks.
    text(int32_t(each.size()) * 8 + 28, 78, kPointRed, UseMode == 1 ? "8" : "26");
    text(150, 78, kPointWhite, "pts");
    text(40, 102, kPointWhite, UseMode == 1 ? "Forge to +" : "Upgrade to +");
    text(160, 102, kPointWhite, "perform");
    text(260, 102, kPointWhite, "use");
    text(110, 135, kPointWhite,
         "Upgrades" + std::to_string(TriesDone) + "/" + std::to_string(TriesWanted));
  }
  text(209, 78, kPointYellow, "25% Off!");
}

// --- Registration -------------------------------------------------------------------------

void RegisterWindowClasses_pointForging(registration::WindowRegistry& Factories) {
  Factories.AddWindow("THv_UsePointEncForm", registration::WindowClass<THv_UsePointEncForm>(
                                                 "features/crafting", {&UsePointEncForm}));
}

// Both callbacks look up the global on each call, so a result without a window is dropped and a
// request without staged bytes adds no body.
void RegisterPointForgingMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      88, 34,
      [](std::string_view payload) {
        if (UsePointEncForm) UsePointEncForm->RevForgeResult(payload);
      },
      kPointOwner);
  Builders.on(
      88, {22, 23, 24},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (!UsePointEncForm || UsePointEncForm->RequestText.empty()) return;
        out.add(net::Body(88, minor).bytes(UsePointEncForm->RequestText).take());
      },
      kPointOwner);
}
