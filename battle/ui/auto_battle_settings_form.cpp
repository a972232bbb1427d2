/*
 * Runs the window that edits automatic-battle settings for the player and the partners, one role
 * page at a time. Edits live in Working, with index 0 for the player and 1 to kSlots for partner
 * slots, while LocalPlayer->AutoBattleRecords holds the applied copy; Apply copies one way and
 * ReloadFromPlayer the other. CurrentRole is a position in the partner order, not a slot, and
 * CurrentRecord translates it. A drop on a key passes admission checks before ShowSlot updates the
 * key and StoreEntry the record, whereas a double click cycles built-in actions without those
 * checks. Typed thresholds reach the record only in Paint, so a role change must refresh the
 * controls before the next frame.
 */
#include "battle/ui/auto_battle_settings_form.h"

#include <charconv>
#include <exception>
#include <string>

#include "actors/follow_npc.h"
#include "battle/ui/auto_play_form.h"
#include "battle/ui/method_keys.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"

// Handed to the window registry at registration and cleared by the destructor, so a null value
// means there is no form to reset or address.
TAutoSlgPlayForm* AutoBattleSettingsForm = nullptr;

namespace {

constexpr int32_t kMessageMs = 2000;
constexpr int32_t kKeySize = 30;
constexpr int32_t kRoleW = 67;
constexpr int32_t kRoleH = 25;
// Matches the value SkillSide falls back to without a skill table, so a missing table reads as an
// enemy-side skill.
constexpr uint8_t kSideEnemy = 0;
// Compared with the target kind of a skill, while the two sub kinds below are compared with the
// item table.
constexpr uint8_t kTargetKindRevive = 8;
constexpr uint8_t kSubKindRevive = 118;
constexpr uint8_t kSubKindFullHeal = 123;

// Indexed by option number minus one, not by screen order: option 2 sits at 345, below option 3 at
// 168.
constexpr int32_t kOptionTops[7] = {81, 345, 168, 375, 444, 289, 315};
constexpr int32_t kSequenceTops[3] = {189, 222, 255};
constexpr int32_t kTargetTops[3] = {188, 222, 255};
// The third heal key stands further left because its row shows no role picture, comparison sign or
// threshold editor.
constexpr int32_t kHealLefts[3] = {219, 219, 159};
constexpr int32_t kHealTops[3] = {369, 402, 435};

const char* const kTargetModePictures[3] = {"Btn_LessTar", "Btn_MoreTar", "Btn_PracTar"};

// Focusable is switched off for every button made here. X and Y are relative to the form, which is
// why popup hit tests add the form's Left and Top.
TFq_FixedButton* NewAutoSlgButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X,
                                  int32_t Y, int32_t W, int32_t H) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  b->Focusable = false;
  return b;
}

// Swaps only the image: the button's present position and size are passed back in, so a moved
// popup choice or target button stays where it is.
void SetAutoSlgPicture(TFq_FixedButton& b, const std::string& Picture) {
  b.SetPicture(Picture, b.Left, b.Top, b.Width, b.Height, true, 0, 0, b.Width, b.Height);
}

// Gives -1 when no picture database is loaded, the same value that ShowSlot uses for an empty key
// and CheckEntry rejects.
int32_t PictureNamed(const std::string& Name) {
  return PicDB ? PicDB->IndexOfName(Name) : -1;
}

uint8_t SkillSide(uint16_t Id) {
  return SkillTable ? SkillTable->GetTargetSide(Id) : 0;
}

// Skills every role may take whatever it has learnt.
bool IsCommonSkill(uint16_t Id) {
  return Id == 10001 || Id == 60021 || Id == 60043 || Id == 10008;
}

void Refuse(const char* Text) {
  ShowTimedMessage(Text, kMessageMs);
}

// The settings two records compare on (the partner id is not a setting).
bool SameAutoBattleSettings(TAutoBattleRecord a, TAutoBattleRecord b) {
  // Both records were taken by value, so blanking the partner id here touches neither the working
  // nor the applied copy.
  a.PartnerId = 0;
  b.PartnerId = 0;
  return a == b;
}

// Falls back to a default record when there is no local player, so comparisons still have
// something to work on.
TAutoBattleRecord AppliedRecordAt(uint8_t Position) {
  TAutoBattleRecord out;
  if (LocalPlayer) LocalPlayer->GetAutoBattleRecord(Position, false, out);
  return out;
}

// The settings follow the automatic-play window: without it shown they
// neither open nor stay.
bool SettingsFormHostShown() {
  const TFq_Component* w = WindowOfClass("TZi_AutoPlayForm");
  return w && w->Visible;
}

// The adv profile keeps the applied records between sessions.
void SaveAutoBattleProfile() {
  if (AutoPlayForm) AutoPlayForm->SaveAdvProfile();
}

// Digits only, at most five: anything else leaves the value.
bool ParseThreshold(const std::string& Text, int32_t& Value) {
  // Five characters at most keep the result within 99999, well inside int32_t.
  if (Text.empty() || Text.size() > 5) return false;
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), v);
  // The end check rejects trailing characters: "12a" parses 12 but stops before the "a", so Value
  // keeps its earlier number.
  if (ec != std::errc() || end != Text.data() + Text.size() || v < 0) return false;
  Value = v;
  return true;
}

}  // namespace

// Special lets the three built-in actions use fixed icons ahead of the skill table. Other ids, and
// built-in ones when Special is false, need a table entry; an icon number of 123 gives the name
// "icon_sk123s". The result is -1 when the skill or its picture is not found.
int32_t AutoBattleSkillPicture(uint16_t SkillId, bool Special) {
  if (Special) {
    if (SkillId == TAutoSlgPlayForm::kBasicAttack) return PictureNamed("Icon_sk60022s");
    if (SkillId == TAutoSlgPlayForm::kWait) return PictureNamed("Icon_sk60021s");
    if (SkillId == TAutoSlgPlayForm::kRunAway) return PictureNamed("Icon_sk60041s");
  }
  // IndexOf returns 0 for an id the table does not hold, so RecordOf is reached only for a listed
  // skill.
  if (!SkillTable || SkillTable->IndexOf(SkillId) == 0) return -1;
  const uint16_t icon = SkillTable->RecordOf(SkillId).U16(tables::skill_field::Icon);
  return PictureNamed("icon_sk" + std::to_string(icon) + "s");
}

// --- Creation ---------------------------------------------------------------

TAutoSlgPlayForm::TAutoSlgPlayForm() {
  ClassTag = "TAutoSlgPlayForm";
  SetPicture("Form_AutoPlayerPlus_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2,
             kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  SmallCloseButton = NewAutoSlgButton(this, "Btn_Close_S_1", 241, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  CloseButton = NewAutoSlgButton(this, "Btn_Close_2", 168, 474, 67, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  OkButton = NewAutoSlgButton(this, "Btn_OK_2", 30, 474, 67, 25);
  OkButton->OnLeftUp = [this] { Apply(); };
  CancelButton = NewAutoSlgButton(this, "Btn_Cancel_s", 99, 474, 67, 25);
  CancelButton->OnLeftUp = [this] { CancelEdits(); };
  CancelButton->Visible = false;
  PrevRoleButton = NewAutoSlgButton(this, "Btn_ArrowL_11", 62, 54, 17, 17);
  PrevRoleButton->Tag = 1;
  PrevRoleButton->SetHint("Previous");
  NextRoleButton = NewAutoSlgButton(this, "Btn_ArrowR_11", 191, 54, 17, 17);
  NextRoleButton->Tag = 2;
  NextRoleButton->SetHint("Next");
  // Both arrows share one handler and differ by Tag: 1 steps back and 2 steps forward in
  // RoleArrowClick.
  for (TFq_FixedButton* arrow : {PrevRoleButton, NextRoleButton}) {
    arrow->ShowHint = true;
    arrow->OnLeftUpTag = [this](int32_t Tag) { RoleArrowClick(Tag); };
  }
  for (uint8_t n = 1; n <= 7; ++n) {
    TFq_FixedButton* mark = NewAutoSlgButton(this, "btn_UnCheck_1", 24, kOptionTops[n - 1], 16, 16);
    mark->Tag = n;
    mark->OnLeftUpTag = [this](int32_t Tag) { OptionClick(uint8_t(Tag)); };
    OptionMarks[n - 1] = mark;
  }
  // Tag carries the one-based entry and Group the kind of slot; together they are the address that
  // KeyOf, the drop handlers and ClearSlot work with. The group is captured by value because the
  // event passes only the tag.
  const auto newKey = [this](uint8_t Group, uint8_t Entry, int32_t X, int32_t Y) {
    auto* key = new TKz_MethodKey(this);
    key->Left = X;
    key->Top = Y;
    key->Width = kKeySize;
    key->Height = kKeySize;
    key->Tag = Entry;
    key->OwnedByAutoBattle = 1;
    key->Group = Group;
    key->Draggable = 0;  // a key is filled by drops, never dragged away
    key->Focusable = false;
    key->OnDblClickTag = [this, Group](int32_t Tag) { QuickChoice(Group, uint8_t(Tag)); };
    return key;
  };
  for (uint8_t e = 1; e <= 2; ++e)
    DefaultKeys[e - 1] = newKey(1, e, 147, 103 + 33 * (e - 1));
  for (uint8_t e = 1; e <= 3; ++e) {
    SequenceKeys[e - 1] = newKey(2, e, 111, kSequenceTops[e - 1]);
    TFq_FixedButton* target =
        NewAutoSlgButton(this, "Btn_Role_1", 166, kTargetTops[e - 1], kRoleW, kRoleH);
    target->Tag = e;
    // Stays hidden until Paint finds a skill in the matching sequence entry.
    target->Visible = false;
    target->OnLeftUpTag = [this](int32_t Tag) { TargetButtonClick(uint8_t(Tag)); };
    TargetButtons[e - 1] = target;
  }
  for (uint8_t code = 1; code <= 3; ++code) {
    // The position is a placeholder, since OpenTargetPopup moves all three choices beside the
    // clicked target button. The tag is the target code stored in the record.
    TFq_FixedButton* choice =
        NewAutoSlgButton(this, "Btn_Role_" + std::to_string(code), 0, 0, kRoleW, kRoleH);
    choice->Tag = code;
    choice->Visible = false;
    choice->OnLeftUpTag = [this](int32_t Tag) { TargetChoiceClick(uint8_t(Tag)); };
    TargetChoices[code - 1] = choice;
  }
  TargetModeButton = NewAutoSlgButton(this, "Btn_LessTar", 117, 310, 88, 25);
  TargetModeButton->OnLeftDown = [this] { TargetModeClick(); };
  StandModeButton = NewAutoSlgButton(this, "Btn_AutoNormal_1", 117, 340, 75, 25);
  StandModeButton->OnLeftUp = [this] { StandModeClick(); };
  for (uint8_t row = 1; row <= 3; ++row) {
    const int32_t top = 371 + 33 * (row - 1);
    HealRolePictures[row - 1] = NewAutoSlgButton(this, "Btn_Role_Self", 59, top, 67, 25);
    ComparePictures[row - 1] = NewAutoSlgButton(this, "Btn_Smaller", 144, top, 28, 24);
    auto* editor = new TFq_Editor(this);
    editor->SetPicture("", 171, top + 3, 52, 18, false, 0, 0, 0, 0);
    editor->SetInputFilter(1);
    // Agrees with the five-character limit in ParseThreshold, so text of full length can still be
    // read.
    editor->SetMaxLength(5);
    editor->SetColor(0xFFFFFF);
    editor->SetText("0");
    ThresholdEditors[row - 1] = editor;
    HealKeys[row - 1] = newKey(3, row, kHealLefts[row - 1], kHealTops[row - 1]);
  }
  // The third row's decorations carry nothing.
  HealRolePictures[2]->Visible = false;
  ComparePictures[2]->Visible = false;
  ThresholdEditors[2]->Visible = false;
  LoadPictures();
  // Runs last because it closes the popup, which walks the choice buttons created above.
  ResetSettings();
}

TAutoSlgPlayForm::~TAutoSlgPlayForm() {
  // Clears the global only if it still points at this instance, so destroying an older form does
  // not lose a newer one.
  if (AutoBattleSettingsForm == this) AutoBattleSettingsForm = nullptr;
}

void TAutoSlgPlayForm::LoadPictures() {
  PicCheck = PictureNamed("btn_Check_1");
  PicUnCheck = PictureNamed("btn_UnCheck_1");
  PicBasicAttack = PictureNamed("Icon_sk60022s");
  PicWait = PictureNamed("Icon_sk60021s");
  PicRunAway = PictureNamed("Icon_sk60041s");
  PicStandNormal = PictureNamed("Btn_AutoNormal_1");
  PicStandOrigin = PictureNamed("Btn_StandOrigin");
  for (int32_t i = 0; i < 3; ++i) {
    PicRole[size_t(i)] = PictureNamed("Btn_Role_" + std::to_string(i + 1));
    PicTargetMode[size_t(i)] = PictureNamed(kTargetModePictures[i]);
  }
  PicIconTo = PictureNamed("Icon_To");
}

// Returns the form to its never-loaded state without touching the player's applied records.
// Zeroing CachedPlayerId makes the next Show with a nonzero player id reload them. The visible
// controls are not redrawn here; Show does that.
void TAutoSlgPlayForm::ResetSettings() {
  CloseTargetPopup();
  CurrentRole = 0;
  CachedPlayerId = 0;
  Dirty = false;
  TargetPopupEntry = 0;
  TargetPopupLeft = 0;
  TargetPopupTop = 0;
  Working.fill(TAutoBattleRecord{});
}

// --- The records -----------------------------------------------------------------

TAutoBattleRecord* TAutoSlgPlayForm::CurrentRecord() {
  if (CurrentRole == 0) return &Working[0];
  // Translates the page position into a storage slot. Without a player, or when no partner holds
  // that position, the result is null and callers must not write. The upper bound keeps the index
  // inside Working.
  const uint8_t slot = LocalPlayer ? LocalPlayer->PetSlotByOrder(CurrentRole) : 0;
  if (slot == 0 || slot > kSlots) return nullptr;
  return &Working[slot];
}

// Works like CurrentRecord for any position, but returns a copy, and a default record where no
// partner exists, so UpdateDirty can walk every position without null checks.
TAutoBattleRecord TAutoSlgPlayForm::GetRoleRecord(uint8_t Position) const {
  if (Position == 0) return Working[0];
  const uint8_t slot = LocalPlayer ? LocalPlayer->PetSlotByOrder(Position) : 0;
  if (slot == 0 || slot > kSlots) return {};
  return Working[slot];
}

// Overwrites all unapplied edits, for every role and not just the shown one. The editors keep
// their old text until RefreshControls runs, so a visible form needs that call before its next
// Paint.
void TAutoSlgPlayForm::ReloadFromPlayer() {
  if (!LocalPlayer) return;
  for (size_t i = 0; i < Working.size(); ++i)
    Working[i] = LocalPlayer->AutoBattleRecords[i];
}

void TAutoSlgPlayForm::UpdateDirty() {
  // Starts from true so that the early return on the first difference leaves the flag raised; only
  // a full pass without differences lowers it. Positions are compared, not slots, on both sides.
  Dirty = true;
  for (uint8_t p = 0; p <= kSlots; ++p)
    if (!SameAutoBattleSettings(GetRoleRecord(p), AppliedRecordAt(p))) return;
  Dirty = false;
}

// Takes over the records of all roles at once. The editors are not read here: a typed threshold
// counts only once Paint has parsed it into Working.
void TAutoSlgPlayForm::Apply() {
  if (LocalPlayer)
    for (size_t i = 0; i < Working.size(); ++i)
      LocalPlayer->AutoBattleRecords[i] = Working[i];
  // Hiding comes before the save, so a failed write cannot keep the window open.
  Hide();
  try {
    SaveAutoBattleProfile();
  } catch (const std::exception&) {
    // The applied records hold; only the file lags.
  }
  UpdateDirty();
}

void TAutoSlgPlayForm::CancelEdits() {
  ReloadFromPlayer();
  // Must follow the reload, because Paint would otherwise parse the old editor text back into the
  // restored record.
  RefreshControls();
  Dirty = false;
}

// Drops the settings of one partner from both copies and then saves the profile. Id 0 is ignored
// because default records carry it too, and matching on it would target slots that belong to
// nobody.
void TAutoSlgPlayForm::ForgetPartner(int32_t PartnerId) {
  if (PartnerId == 0) return;
  for (uint8_t slot = 1; slot <= kSlots; ++slot) {
    // A forgotten record takes the reset state, as a never-loaded one has.
    if (LocalPlayer && LocalPlayer->AutoBattleRecords[slot].PartnerId == PartnerId) {
      LocalPlayer->AutoBattleRecords[slot] = TAutoBattleRecord{};
      Working[slot] = TAutoBattleRecord{};
    }
    // Covers a working record that still names the partner although the applied record in the same
    // slot does not.
    if (Working[slot].PartnerId == PartnerId) Working[slot] = TAutoBattleRecord{};
  }
  try {
    SaveAutoBattleProfile();
  } catch (const std::exception&) {
  }
}

// --- Showing -----------------------------------------------------------------------

void TAutoSlgPlayForm::Show() {
  // Opening is silently refused unless the automatic-play window is visible; Paint applies the
  // same test to close the form later.
  if (!SettingsFormHostShown()) return;
  const uint32_t id = LocalPlayer ? LocalPlayer->Id : 0;
  // The same player reopening the window gets a reload only if something differs. Another id,
  // including the first opening after a reset, always loads that player's records.
  if (id == CachedPlayerId) {
    // Edits left unapplied when the window closed are dropped.
    UpdateDirty();
    if (Dirty) {
      ReloadFromPlayer();
      Dirty = false;
    }
  } else {
    CachedPlayerId = id;
    ReloadFromPlayer();
  }
  // Comes after the reload and before the form is shown, so the first frame has editor texts that
  // match the records it will parse them into.
  RefreshControls();
  TFq_FixedForm::Show();
}

std::string TAutoSlgPlayForm::RoleName() const {
  if (!LocalPlayer) return {};
  if (CurrentRole == 0) return LocalPlayer->Name;
  const uint8_t slot = LocalPlayer->PetSlotByOrder(CurrentRole);
  // A slot number alone is not enough, as its Pets entry may be empty; the title is then blank.
  if (slot == 0 || slot > kSlots || !LocalPlayer->Pets[slot]) return {};
  return LocalPlayer->Pets[slot]->Name;
}

// Does more than draw: each frame it closes the form when its host is gone, drops a vanished
// partner page, tracks the popup, shows or hides the target buttons and copies threshold text into
// the working record.
void TAutoSlgPlayForm::Paint() {
  if (!SettingsFormHostShown()) {
    Hide();
    return;
  }
  TFq_FixedForm::Paint();
  try {
    // The shown partner may have left since the last frame. The page falls back to the player, and
    // the refresh must come before the threshold loop below, or the departed partner's text would
    // be written into the player's record.
    if (CurrentRole != 0 && (!LocalPlayer || LocalPlayer->PetSlotByOrder(CurrentRole) == 0)) {
      CurrentRole = 0;
      RefreshControls();
    }
    const std::string name = RoleName();
    // Centres the name by assuming 8 pixels per byte: a name of 10 bytes starts 40 pixels left of
    // the middle, then shifts 4 to the right.
    Tju_Chinese::DrawText(Left + Width / 2 - int32_t(name.size()) * 8 / 2 + 4, Top + 56, 0,
                          0x0000FFFF, 0, 230, 18, name);
    if (TargetPopupOpen && InputDevice)
      CheckTargetPopupHover(InputDevice->MouseX, InputDevice->MouseY);
    TAutoBattleRecord* rec = CurrentRecord();
    // A copy with defaults stands in when the page has no record, so the loop below hides every
    // target button.
    const TAutoBattleRecord shown = rec ? *rec : TAutoBattleRecord{};
    for (uint8_t e = 1; e <= 3; ++e) {
      const bool set = shown.SequenceSkills[e - 1] != 0;
      // Tests the visibility left by the previous frame, as this frame's value is set two lines
      // further down. The arrow therefore first appears one frame after its entry is filled.
      if (TargetButtons[e - 1]->Visible && set && PicDB && PicIconTo >= 0)
        PicDB->Draw(PicIconTo, Left + 145, Top + 162 + 33 * e, true, KeyColor16);
      TargetButtons[e - 1]->Visible = set;
      if (set) SetRolePicture(*TargetButtons[e - 1], shown.SequenceTargets[e - 1]);
    }
    const TAutoBattleRecord applied = AppliedRecordAt(CurrentRole);
    for (uint8_t i = 1; i <= 2; ++i) {
      const std::string& text = ThresholdEditors[i - 1]->Text;
      int32_t value = 0;
      // Text that does not parse leaves the stored number alone. With 50 stored, an emptied editor
      // keeps 50 in the record, yet the next line still marks the form as changed.
      if (rec && ParseThreshold(text, value)) rec->Thresholds[i - 1] = value;
      // Compares text with the applied value, not the working one, which by now equals the typed
      // number. This loop can only raise Dirty; lowering it is left to UpdateDirty and the reload
      // paths.
      if (text != std::to_string(applied.Thresholds[i - 1])) Dirty = true;
    }
    CancelButton->Visible = Dirty;
  } catch (const std::exception&) {
    // A failed frame leaves the window as it stands.
  }
}

void TAutoSlgPlayForm::SetMark(uint8_t N, bool On) {
  SetAutoSlgPicture(*OptionMarks[N - 1], On ? "btn_Check_1" : "btn_UnCheck_1");
}

void TAutoSlgPlayForm::SetRolePicture(TFq_FixedButton& Button, uint8_t Code) {
  // Code 0 is what an entry without a chosen target may hold; the button then keeps its present
  // picture.
  if (Code < 1 || Code > 3) return;
  SetAutoSlgPicture(Button, "Btn_Role_" + std::to_string(Code));
}

void TAutoSlgPlayForm::SetTargetModePicture(uint8_t Mode) {
  // Mode 0 is used by RefreshControls to leave the picture unchanged for a page without a partner.
  if (Mode < 1 || Mode > 3) return;
  SetAutoSlgPicture(*TargetModeButton, kTargetModePictures[Mode - 1]);
}

void TAutoSlgPlayForm::SetStandModePicture(uint8_t Mode) {
  SetAutoSlgPicture(*StandModeButton, Mode == 2 ? "Btn_StandOrigin" : "Btn_AutoNormal_1");
}

// Rewrites every control from the current record and must run after each change of role or reload.
// A page without a record shows empty keys and default values.
void TAutoSlgPlayForm::RefreshControls() {
  TAutoBattleRecord* rec = CurrentRecord();
  TAutoBattleRecord r = rec ? *rec : TAutoBattleRecord{};
  if (!rec) r.TargetMode = 0;  // no partner: the mode picture stays
  for (uint8_t n = 1; n <= 7; ++n) {
    OptionMarks[n - 1]->Visible = true;
    SetMark(n, r.Options[n - 1] != 0);
  }
  for (uint8_t e = 1; e <= 2; ++e) {
    DefaultKeys[e - 1]->Visible = true;
    const uint16_t id = r.DefaultSkills[e - 1];
    if (id != 0)
      ShowSlot(1, e, 2, false, AutoBattleSkillPicture(id, true), id);
    else
      ShowSlot(1, e, 2, true, -1, 0);
  }
  for (uint8_t e = 1; e <= 3; ++e) {
    SequenceKeys[e - 1]->Visible = true;
    const uint16_t id = r.SequenceSkills[e - 1];
    if (id != 0)
      ShowSlot(2, e, 2, false, AutoBattleSkillPicture(id, true), id);
    else
      ShowSlot(2, e, 2, true, -1, 0);
  }
  SetStandModePicture(r.StandMode);
  for (uint8_t i = 1; i <= 2; ++i) {
    ThresholdEditors[i - 1]->Visible = true;
    // Replaces the text of the previously shown role before Paint can parse it into this role's
    // record.
    ThresholdEditors[i - 1]->SetText(std::to_string(r.Thresholds[i - 1]));
  }
  for (uint8_t e = 1; e <= 3; ++e) {
    HealKeys[e - 1]->Visible = true;
    const int32_t id = r.HealIds[e - 1];
    const uint8_t kind = r.HealKinds[e - 1];
    // Done before the empty check, so a cleared key that once held an item returns to the skill
    // position.
    PlaceHealKey(e, kind == 1);
    if (id == 0) {
      ShowSlot(3, e, 0, true, -1, 0);
      continue;
    }
    const int32_t picture = kind == 1 ? (ItemTable ? ItemTable->GetPictureIndex(uint16_t(id)) : -1)
                                      : AutoBattleSkillPicture(uint16_t(id), false);
    ShowSlot(3, e, kind, false, picture, id);
  }
  SetTargetModePicture(r.TargetMode);
  UpdateDirty();
}

// --- Slots ---------------------------------------------------------------------------

TKz_MethodKey* TAutoSlgPlayForm::KeyOf(uint8_t Group, uint8_t Entry) {
  // Entries count from one, and groups 1, 2 and 3 hold 2, 3 and 3 keys. A null result is how
  // callers learn that a group and entry do not name a key.
  if (Entry < 1) return nullptr;
  if (Group == 1 && Entry <= 2) return DefaultKeys[Entry - 1];
  if (Group == 2 && Entry <= 3) return SequenceKeys[Entry - 1];
  if (Group == 3 && Entry <= 3) return HealKeys[Entry - 1];
  return nullptr;
}

// An item icon sits two pixels further left and up than a skill icon.
void TAutoSlgPlayForm::PlaceHealKey(uint8_t Entry, bool Item) {
  if (Entry < 1 || Entry > 3) return;
  TKz_MethodKey& key = *HealKeys[Entry - 1];
  key.Left = kHealLefts[Entry - 1] - (Item ? 2 : 0);
  key.Top = kHealTops[Entry - 1] - (Item ? 2 : 0);
}

// Builds the hint for an item (kind 1) or a skill (kind 2). The return value matters beyond the
// text: ShowSlot empties the key when it is false. Id 0, another kind, an id outside 16 bits or a
// missing table all give false.
bool TAutoSlgPlayForm::SlotHintText(uint8_t Kind, int32_t Id, std::string& Text) {
  Text.clear();
  if (Id == 0) return false;
  try {
    if (Kind == 1) {
      if (!ItemTable || Id < 0 || Id > 0xFFFF) return false;
      const uint16_t id = uint16_t(Id);
      TFItem::TItemRecord r{};
      ItemTable->GetRecord(id, r);
      // Multi-byte fields are assembled low byte first from the raw record, so the result does not
      // depend on alignment.
      const auto word = [&r](size_t at) { return uint16_t(r[at] | r[at + 1] << 8); };
      const auto dword = [&r](size_t at) {
        return int32_t(uint32_t(r[at]) | uint32_t(r[at + 1]) << 8 | uint32_t(r[at + 2]) << 16 |
                       uint32_t(r[at + 3]) << 24);
      };
      std::string suffix;
      // Reads up to two bonuses, with attributes 2 bytes apart and values 4 bytes apart. Attribute
      // 25 worth 150 and attribute 26 worth 130 give " Hp+50, Sp+30". The full-heal sub kind
      // replaces all this with one fixed text.
      for (size_t i = 1; i <= 2; ++i) {
        if (r[tables::item_field::SubKind] == kSubKindFullHeal) {
          suffix = " Hp/Sp: Max";
          break;
        }
        const uint16_t attr = word(tables::item_field::BonusAttr1 + 2 * (i - 1));
        // Attribute 250 ends the list, so a second bonus after it is not read.
        if (attr == 250) break;
        std::string label = attr == 25 ? "Hp" : attr == 26 ? "Sp" : "";
        if (i == 2 && !label.empty()) suffix += ",";
        // Values are centred on 100, where 100 means no change and 0 adds no text: 150 reads +50
        // and 80 reads -20. The wider type keeps the subtraction from overflowing for extreme
        // values.
        const int64_t v = dword(tables::item_field::BonusValue1 + 4 * (i - 1));
        if (v > 100) suffix += " " + label + "+" + std::to_string(v - 100);
        if (v < 100 && v != 0) suffix += " " + label + "-" + std::to_string(100 - v);
      }
      Text = ItemTable->GetName(id) + suffix;
      return true;
    }
    if (Kind == 2) {
      if (Id == kBasicAttack) {
        Text = "Basic Attack";
      } else if (Id == kWait) {
        Text = "Wait";
      } else if (Id == kRunAway) {
        Text = "Escape";
      } else {
        if (!SkillTable || Id < 0 || Id > 0xFFFF) return false;
        const uint16_t id = uint16_t(Id);
        Text = SkillTable->GetName(id) +
               " SP:" + std::to_string(SkillTable->RecordOf(id).U16(tables::skill_field::SpCost));
      }
      return true;
    }
  } catch (const std::exception&) {
    Text.clear();
  }
  return false;
}

// Draws one key and returns true only if it ended up filled. Callers pass the negated result to
// StoreEntry as Clear, so a key that could not be shown also leaves its record entry empty.
bool TAutoSlgPlayForm::ShowSlot(uint8_t Group, uint8_t Entry, uint8_t Kind, bool Clear,
                                int32_t Picture, int32_t Id) {
  TKz_MethodKey* key = KeyOf(Group, Entry);
  if (!key) return false;
  std::string text;
  const bool known = SlotHintText(Kind, Id, text);
  key->EntryKind = Kind;
  key->Width = kKeySize;
  key->Height = kKeySize;
  key->PictureName.clear();
  if (known && !Clear) {
    key->ItemId = Id;
    key->PictureIndex = Picture;
    key->SetHint(text);
    key->ShowHint = true;
    // Right-click clearing is wired only while the key is filled; both the empty branch below and
    // ClearSlot remove it again.
    key->OnRightUpTag = [this, Group](int32_t Tag) { ClearSlot(Group, uint8_t(Tag)); };
    // Keeps the double-click cycle in step with what the key shows, even after a reload: a key
    // restored with Wait gets state 2, so the next double click picks kRunAway.
    if (Id == kBasicAttack) key->QuickState = 1;
    if (Id == kWait) key->QuickState = 2;
    if (Id == kRunAway) key->QuickState = 3;
    return true;
  }
  key->ItemId = 0;
  key->PictureIndex = -1;
  key->SetHint("");
  key->ShowHint = false;
  key->OnRightUpTag = nullptr;
  key->QuickState = 0;
  return false;
}

void TAutoSlgPlayForm::StoreEntry(uint8_t Group, uint8_t Entry, uint8_t Kind, bool Clear,
                                  int32_t Id) {
  TAutoBattleRecord* rec = CurrentRecord();
  // Id 0 returns even when Clear is set, so emptying an entry through this path needs the id that
  // failed to show.
  if (!rec || Id == 0 || Entry < 1) return;
  const size_t i = Entry - 1u;
  const bool player = CurrentRole == 0;
  if (Group == 1 && Entry <= 2) {
    rec->DefaultSkills[i] = Clear ? 0 : uint16_t(Id);
  } else if (Group == 2 && Entry <= 3) {
    // Only the skill is zeroed. Target and kind stay behind, but Paint treats a zero skill as an
    // empty entry and hides its button.
    if (Clear) {
      rec->SequenceSkills[i] = 0;
      return;
    }
    uint8_t& code = rec->SequenceTargets[i];
    // Picks a target code the skill can accept, following the rules TargetChoiceClick enforces.
    // Side 3 gives 2 on the player page and 3 on a partner page; side 5 gives the reverse.
    switch (SkillSide(uint16_t(Id))) {
      case 0:
        code = 1;
        break;
      case 1:
      case 2:
        // Keeps an earlier choice if it is still valid: a stored 3 stays 3, while 0 or 1 becomes
        // 2.
        if (code < 2) code = 2;
        break;
      case 3:
        code = player ? 2 : 3;
        break;
      case 5:
        code = player ? 3 : 2;
        break;
      default:
        break;
    }
    SetRolePicture(*TargetButtons[i], code);
    rec->SequenceKinds[i] = Kind;
    rec->SequenceSkills[i] = uint16_t(Id);
  } else if (Group == 3 && Entry <= 3) {
    if (Clear) {
      rec->HealIds[i] = 0;
      rec->HealKinds[i] = 0;
      return;
    }
    if (Kind != 1 && Kind != 2) return;
    // Only side 5 skills set a heal target here; for items and other skills the stored one is left
    // as it was.
    if (Kind == 2 && SkillSide(uint16_t(Id)) == 5) rec->HealTargets[i] = player ? 3 : 2;
    rec->HealIds[i] = Id;
    rec->HealKinds[i] = Kind;
  }
}

// --- Admission ------------------------------------------------------------------------

bool TAutoSlgPlayForm::CanUseSkillForRole(uint16_t SkillId) {
  if (SkillId == 0) return false;
  try {
    if (CurrentRole == 0) {
      // Slot 0 addresses the player in SkillLevel. Either a level above 0 or an entry in the
      // learned list is enough.
      if (IsCommonSkill(SkillId) || (LocalPlayer && (LocalPlayer->SkillLevel(0, SkillId) > 0 ||
                                                     LocalPlayer->LearnedSkillIndex(SkillId) != 0)))
        return true;
      Refuse("Select player skill");
      return false;
    }
    if (IsCommonSkill(SkillId)) return true;
    const uint8_t slot = LocalPlayer ? LocalPlayer->PetSlotByOrder(CurrentRole) : 0;
    bool known = false;
    if (slot == 0 || slot > kSlots) {
      known = LocalPlayer && LocalPlayer->SkillLevel(0, SkillId) > 0;
    } else {
      // LocalPlayer needs no check here, since a nonzero slot can only have come from it. The
      // partner object itself may still be absent, and then only the stored level counts.
      const TFollowNpc* pet = LocalPlayer->Pets[slot].get();
      known = (pet && pet->InnateSkillIndex(SkillId) != 0) ||
              LocalPlayer->SkillLevel(slot, SkillId) > 0;
    }
    if (known) return true;
    Refuse("Select partner skill");
  } catch (const std::exception&) {
  }
  return false;
}

bool TAutoSlgPlayForm::CheckEntry(uint8_t Group, uint8_t Entry, uint8_t Kind, int32_t Picture,
                                  int32_t Id) {
  // Picture indexes 0 and -1 both reject the drop without a message, so a skill or item whose icon
  // cannot be found is never placed.
  if (Entry == 0 || Id <= 0 || Id > 0xFFFF || Picture == 0 || Picture == -1) return false;
  const uint16_t id = uint16_t(Id);
  try {
    // These lookups also guarantee that the table for the given kind exists, which the group 3
    // branches below rely on when they use it unchecked.
    if (Kind == 1) {
      if (!ItemTable || ItemTable->IndexOf(id) == 0) return false;
    } else if (Kind == 2) {
      if (!SkillTable || SkillTable->IndexOf(id) == 0) return false;
    }
    if (Group == 1) {
      const uint8_t side = SkillTable ? SkillTable->GetTargetSide(id) : 0;
      // Default actions accept sides 0 and 2, plus kWait whatever its side.
      if (side == kSideEnemy || side == 2 || id == kWait) return true;
      Refuse("Can't set non-attack skill");
      return false;
    }
    if (Group == 2) {
      // Sequence entries take any listed skill except the revive kind. Without a skill table the
      // drop is refused as well.
      if (SkillTable && SkillTable->GetTargetKind(id) != kTargetKindRevive) return true;
      Refuse("Unable to set this item");
      return false;
    }
    if (Group != 3) return false;
    PlaceHealKey(Entry, Kind == 1);
    if (Kind == 2) {
      const uint8_t targetKind = SkillTable->GetTargetKind(id);
      // The third key takes revive skills, kWait or enemy-side skills; the first two take
      // everything but revive skills.
      const bool allowed = Entry == 3 ? targetKind == kTargetKindRevive || id == kWait ||
                                            SkillTable->GetTargetSide(id) == kSideEnemy
                                      : targetKind != kTargetKindRevive;
      if (!allowed) Refuse("Unable to set this item");
      return allowed;
    }
    if (Kind != 1) return false;
    const uint8_t subKind = ItemTable->GetSubKind(id);
    // For items the split is the same: the third key takes only the revive sub kind, and the first
    // two refuse it.
    if (Entry == 3) {
      if (subKind == kSubKindRevive) return true;
      Refuse("Unable to set this item");
      return false;
    }
    for (int32_t i = 1; i <= 2; ++i) {
      if (subKind == kSubKindRevive) return false;
      if (ItemTable->GetBonus25Kind(id) != 0) {
        Refuse("Can't be used in battle");
        return false;
      }
      if (subKind == kSubKindFullHeal) return true;
      const TFItem::TEffect effect = ItemTable->GetEffect(id, i);
      // One restoring effect is enough: kind 25 worth 150 passes, while kind 26 worth 80 does not.
      // If neither effect qualifies, the item is rejected without a message.
      if ((effect.Kind == 25 || effect.Kind == 26) && effect.Value > 100) return true;
    }
  } catch (const std::exception&) {
  }
  return false;
}

// --- Drops and clicks on the keys -----------------------------------------------------------

void TAutoSlgPlayForm::DropSkill(uint8_t Group, uint8_t Entry, uint16_t SkillId) {
  // Ownership is checked first because it depends on the shown role, while CheckEntry judges only
  // whether the skill fits the slot. Each gives its own refusal message.
  if (!CanUseSkillForRole(SkillId)) return;
  const int32_t picture = AutoBattleSkillPicture(SkillId, false);
  if (CheckEntry(Group, Entry, 2, picture, SkillId)) {
    const bool shown = ShowSlot(Group, Entry, 2, false, picture, SkillId);
    // A key that failed to show is stored as cleared, which keeps key and record in agreement.
    StoreEntry(Group, Entry, 2, !shown, SkillId);
  }
  UpdateDirty();
}

void TAutoSlgPlayForm::DropSkillGroup1(uint8_t Entry, uint16_t SkillId) {
  DropSkill(1, Entry, SkillId);
}
void TAutoSlgPlayForm::DropSkillGroup2(uint8_t Entry, uint16_t SkillId) {
  DropSkill(2, Entry, SkillId);
}
void TAutoSlgPlayForm::DropSkillGroup3(uint8_t Entry, uint16_t SkillId) {
  DropSkill(3, Entry, SkillId);
}

void TAutoSlgPlayForm::DropItemGroup3(uint8_t Entry, uint16_t ItemId) {
  // Items skip the role check used for skills; they only need to be listed in the table and suit
  // the heal key.
  if (ItemId == 0 || !ItemTable || ItemTable->IndexOf(ItemId) == 0) return;
  const int32_t picture = ItemTable->GetPictureIndex(ItemId);
  if (CheckEntry(3, Entry, 1, picture, ItemId)) {
    const bool shown = ShowSlot(3, Entry, 1, false, picture, ItemId);
    StoreEntry(3, Entry, 1, !shown, ItemId);
  }
  UpdateDirty();
}

void TAutoSlgPlayForm::RefuseItemDrop(uint8_t, uint16_t) {
  Refuse("Unable to set this item");
}

void TAutoSlgPlayForm::DropSkillOnKey(const TKz_MethodKey& Key, uint16_t SkillId) {
  const uint8_t entry = uint8_t(Key.Tag);
  if (Key.Group == 1) DropSkillGroup1(entry, SkillId);
  if (Key.Group == 2) DropSkillGroup2(entry, SkillId);
  if (Key.Group == 3) DropSkillGroup3(entry, SkillId);
}

void TAutoSlgPlayForm::DropItemOnKey(const TKz_MethodKey& Key, uint16_t ItemId) {
  // Only heal keys accept items; the default and sequence groups answer with a refusal message.
  if (Key.Group == 3)
    DropItemGroup3(uint8_t(Key.Tag), ItemId);
  else
    RefuseItemDrop(uint8_t(Key.Tag), ItemId);
}

// Empties the key even when the page has no record, and the matching record entry when it has one.
// Targets are left alone, as an entry with a zero id is not shown with one.
void TAutoSlgPlayForm::ClearSlot(uint8_t Group, uint8_t Entry) {
  TKz_MethodKey* key = KeyOf(Group, Entry);
  if (!key) return;
  key->EntryKind = 0;
  key->ItemId = 0;
  key->QuickState = 0;  // the next double click starts at Basic Attack
  key->PictureName.clear();
  key->PictureIndex = -1;
  key->OnRightUpTag = nullptr;
  key->SetHint("");
  key->ShowHint = false;
  if (TAutoBattleRecord* rec = CurrentRecord()) {
    // KeyOf has already accepted the pair, so the entry is at least 1 and this index is within the
    // group's arrays.
    const size_t i = Entry - 1u;
    if (Group == 1) rec->DefaultSkills[i] = 0;
    if (Group == 2) rec->SequenceSkills[i] = 0;
    if (Group == 3) {
      rec->HealIds[i] = 0;
      rec->HealKinds[i] = 0;
    }
  }
  UpdateDirty();
}

// Each double click moves to the next built-in action: state 0 or 3 gives kBasicAttack, 1 gives
// kWait and 2 gives kRunAway, after which it starts over. ShowSlot advances the state by setting
// it from the id it shows.
void TAutoSlgPlayForm::QuickChoice(uint8_t Group, uint8_t Entry) {
  TKz_MethodKey* key = KeyOf(Group, Entry);
  if (!key) return;
  uint16_t id = 0;
  const char* text = "";
  switch (key->QuickState) {
    case 0:
    case 3:
      id = kBasicAttack;
      text = "Basic Attack";
      break;
    case 1:
      id = kWait;
      text = "Wait";
      break;
    case 2:
      id = kRunAway;
      text = "Run away";
      break;
    default:
      break;
  }
  if (id == 0) {
    ShowSlot(Group, Entry, 0, true, -1, 0);
  } else {
    // The key may still stand at the item offset, and the new content is a skill icon.
    if (Group == 3) PlaceHealKey(Entry, false);
    const bool shown = ShowSlot(Group, Entry, 2, false, AutoBattleSkillPicture(id, true), id);
    StoreEntry(Group, Entry, 2, !shown, id);
    // Overrides the hint ShowSlot has just set, so kRunAway reads "Run away" here but "Escape"
    // after a refresh.
    key->SetHint(text);
  }
  Dirty = true;
}

// --- The target of a sequence entry ------------------------------------------------------

void TAutoSlgPlayForm::TargetButtonClick(uint8_t Entry) {
  if (Entry < 1 || Entry > 3) return;
  // The entry and position are remembered before the popup opens, because OpenTargetPopup places
  // the choices from them and TargetChoiceClick stores into that entry.
  TargetPopupEntry = Entry;
  TargetPopupLeft = TargetButtons[Entry - 1]->Left;
  TargetPopupTop = TargetButtons[Entry - 1]->Top;
  if (TargetPopupOpen)
    CloseTargetPopup();
  else
    OpenTargetPopup();
}

void TAutoSlgPlayForm::OpenTargetPopup() {
  for (int32_t i = 0; i < 3; ++i) {
    TFq_FixedButton& choice = *TargetChoices[size_t(i)];
    choice.Left = TargetPopupLeft + kRoleW;
    // Stacks the choices 25 pixels apart, starting 24 above the button: for a button at 188 they
    // stand at 164, 189 and 214.
    choice.Top = TargetPopupTop - 24 + kRoleH * i;
    choice.Visible = true;
  }
  TargetPopupOpen = true;
}

void TAutoSlgPlayForm::CloseTargetPopup() {
  // The null test matters only for slots of the array that hold no button.
  for (TFq_FixedButton* choice : TargetChoices)
    if (choice) choice->Visible = false;
  TargetPopupOpen = false;
}

void TAutoSlgPlayForm::CheckTargetPopupHover(int32_t X, int32_t Y) {
  const int32_t bx = Left + TargetPopupLeft;
  const int32_t by = Top + TargetPopupTop;
  const auto inside = [X, Y](int32_t l, int32_t t, int32_t w, int32_t h) {
    return X >= l && X < l + w && Y >= t && Y < t + h;
  };
  // The popup stays open over the choice column or over the target button itself. The two areas
  // touch at the button's right edge, so the cursor can cross from one to the other without
  // closing it.
  if (inside(bx + kRoleW, by - 26, kRoleW, 75) || inside(bx, by, kRoleW, kRoleH)) return;
  CloseTargetPopup();
}

void TAutoSlgPlayForm::TargetChoiceClick(uint8_t Code) {
  TAutoBattleRecord* rec = CurrentRecord();
  const uint8_t e = TargetPopupEntry;
  if (!rec || e < 1 || e > 3) return;
  const size_t i = e - 1u;
  const bool player = CurrentRole == 0;
  bool refused = false;
  // An entry stored with kind 1 refuses only code 1; skills are judged by their side instead.
  if (rec->SequenceKinds[i] == 1) {
    refused = Code == 1;
  } else {
    // Side 0 allows only code 1 and side 1 anything but 1. Sides 3 and 5 each allow a single code
    // that depends on the page: for side 3 that is 2 for the player and 3 for a partner. Other
    // sides accept every choice.
    switch (SkillSide(rec->SequenceSkills[i])) {
      case 0:
        refused = Code != 1;
        break;
      case 1:
        refused = Code == 1;
        break;
      case 3:
        refused = Code != (player ? 2 : 3);
        break;
      case 5:
        refused = Code != (player ? 3 : 2);
        break;
      default:
        break;
    }
  }
  if (refused) {
    Refuse("Can't use on this target");
    // A refusal leaves the popup open, so another choice can be clicked at once.
    return;
  }
  rec->SequenceTargets[i] = Code;
  SetRolePicture(*TargetButtons[i], Code);
  CloseTargetPopup();
  UpdateDirty();
}

// --- Options, modes and roles -------------------------------------------------------------

void TAutoSlgPlayForm::OptionClick(uint8_t N) {
  if (N < 1 || N > 7) return;
  TAutoBattleRecord* rec = CurrentRecord();
  if (rec) rec->Options[N - 1] = rec->Options[N - 1] != 0 ? 0 : 1;
  // Without a record the mark is drawn unchecked, since there is nowhere to keep the option.
  SetMark(N, rec && rec->Options[N - 1] != 0);
  UpdateDirty();
}

void TAutoSlgPlayForm::StandModeClick() {
  TAutoBattleRecord* rec = CurrentRecord();
  if (!rec) return;
  // Any value other than 1 becomes 1, so an unset mode enters the cycle at its first step.
  rec->StandMode = rec->StandMode == 1 ? 2 : 1;
  SetStandModePicture(rec->StandMode);
  UpdateDirty();
}

void TAutoSlgPlayForm::TargetModeClick() {
  TAutoBattleRecord* rec = CurrentRecord();
  if (!rec) return;
  // Cycles 1, 2, 3 and back to 1; an unset 0 also starts at 1.
  rec->TargetMode = rec->TargetMode == 1 ? 2 : rec->TargetMode == 2 ? 3 : 1;
  SetTargetModePicture(rec->TargetMode);
  UpdateDirty();
}

void TAutoSlgPlayForm::RoleArrowClick(int32_t Tag) {
  const uint8_t n = LocalPlayer ? LocalPlayer->PetCount : 0;
  // Pages run from 0 for the player to n for the last partner. With two partners, stepping back
  // from 0 goes to 2 and stepping forward from 2 goes to 0.
  if (Tag == 1) CurrentRole = CurrentRole == 0 ? n : uint8_t(CurrentRole - 1);
  // A page past the last partner (the list shrank) wraps to the player.
  if (Tag == 2) CurrentRole = CurrentRole >= n ? 0 : uint8_t(CurrentRole + 1);
  // Loads the new role's thresholds into the editors before Paint runs; otherwise the previous
  // role's numbers would be stored under the new one.
  RefreshControls();
}

// --- Registration ---------------------------------------------------------------------------

void RegisterWindowClasses_autoBattleSettings(registration::WindowRegistry& Factories) {
  // Ties the class name to the global pointer, through which the reset step below finds the form.
  Factories.AddWindow("TAutoSlgPlayForm", registration::WindowClass<TAutoSlgPlayForm>(
                                              "battle", {&AutoBattleSettingsForm}));
}

// Adds a named step that resets the form if one exists. Unapplied edits are lost, while the
// applied records stay with the player.
void RegisterAutoBattleSettingsReset(registration::StepRegistry& WindowReset) {
  WindowReset.Register("AutoSlgPlay", [] {
    if (AutoBattleSettingsForm) AutoBattleSettingsForm->ResetSettings();
  });
}
