/*
 * Edits two records of automatic battle choices on working copies and writes them to the player
 * when OK is clicked. Show loads the copies, ShowTab fills the widgets from the copy of the
 * current tab, and clicks and drops change widget and copy together. A dropped skill or item
 * passes CheckEntry, then ShowSlot, then StoreSlot. Paint carries state too: it reads the number
 * editors into the copy, closes the target popup once the mouse leaves it, and hides the form when
 * its host window is not shown. Tabs 1 and 2 have a record each; tab 3 has none.
 */
#include "battle/ui/auto_play_form_plus.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "actors/follow_npc.h"
#include "battle/ui/method_keys.h"
#include "data/form_rules.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"

TKz_AutoPlayFormPlus* AutoPlayFormPlus = nullptr;

namespace {

namespace sf = tables::skill_field;

constexpr uint8_t kMethodKeySource = 17;
// ShowTab sets this size on each call; the constructor starts from kWidth and kHeight instead.
constexpr int32_t kShownWidth = 240;
constexpr int32_t kShownHeight = 489;

struct TKeyPlace {
  int32_t X, Y;
};
// Where each key sits (slots 1..9); a sequence key stands 8 pixels further
// left while empty.
constexpr TKeyPlace kKeyPlaces[10] = {{0, 0},     {162, 91},  {162, 123}, {114, 177}, {114, 210},
                                      {114, 243}, {187, 269}, {187, 305}, {162, 410}, {92, 375}};
// The target buttons of sequence entries 1..3 and the emergency key, and
// those of heal entries 1..3.
constexpr TKeyPlace kTargetPlaces[5] = {{0, 0}, {160, 180}, {160, 213}, {160, 246}, {148, 378}};
// Index 0 is a filler in these tables, so slot and button numbers can be used as they are,
// counting from 1.
constexpr TKeyPlace kHealTargetPlaces[4] = {{0, 0}, {110, 272}, {110, 308}, {85, 413}};

// The automatic-play window owns this one: it shows only beside it. Its
// row is found by class, so the answer follows that window wherever it is
// made.
bool MethodFormHostShown() {
  const TFq_Component* w = WindowOfClass("TZi_AutoPlayForm");
  return w && w->Visible;
}

// The range test comes before the cast: 65537 cut to 16 bits would become 1 and pass as another
// skill. A missing table makes each id unknown.
bool KnownSkillId(int32_t id) {
  if (!SkillTable || id <= 0 || id > 0xFFFF) return false;
  const uint16_t i = SkillTable->IndexOf(uint16_t(id));
  return i >= 1 && i <= SkillTable->RecordCount();
}

// Index 0 stands for "not found". A true answer also proves that ItemTable exists, which DropItem
// and CheckEntry rely on when they use it without a further test.
bool KnownItemId(int32_t id) {
  return ItemTable && id > 0 && id <= 0xFFFF && ItemTable->IndexOf(uint16_t(id)) != 0;
}

// An item restores HP or SP by more than nothing.
bool RestoresHpOrSp(uint16_t id) {
  // Effect values are stored with 100 added: 150 restores 50, 100 restores nothing and 70 takes 30
  // away. Kind 25 is HP and 26 is SP, as in the hint text of ShowSlot. The caller must have made
  // sure that ItemTable exists.
  for (int32_t n = 1; n <= 2; ++n) {
    const TFItem::TEffect e = ItemTable->GetEffect(id, n);
    if ((e.Kind == 25 || e.Kind == 26) && e.Value - 100 > 0) return true;
  }
  return false;
}

TFq_FixedButton* MethodButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                              int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

// Takes the number only if the whole text is one. "120" gives 120, while an empty text, "12a" or a
// value too large for 32 bits gives the fallback.
int32_t ParsedOr(const std::string& text, int32_t fallback) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? v : fallback;
}

}  // namespace

// --- Creation -------------------------------------------------------------------------

TKz_AutoPlayFormPlus::TKz_AutoPlayFormPlus() {
  ClassTag = "TKz_AutoPlayFormPlus";
  SetPicture("Form_AutoPlayerPlus_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2,
             kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  FCloseMark = MethodButton(this, "Btn_Close_S_1", 249, 23, 17, 17);
  FCloseMark->OnLeftUp = [this] { Hide(); };
  FCloseButton = MethodButton(this, "Btn_Close_2", 145, 429, 67, 25);
  FCloseButton->OnLeftUp = [this] { Hide(); };
  FOkButton = MethodButton(this, "Btn_OK_2", 64, 429, 67, 25);
  FOkButton->OnLeftUp = [this] { Apply(); };
  FCancelButton = MethodButton(this, "Btn_Cancel_3", 100, 453, 67, 25);
  FCancelButton->OnLeftUp = [this] { Cancel(); };
  FCancelButton->Visible = false;
  for (int32_t n = 1; n <= 3; ++n) {
    TFq_FixedButton* b =
        MethodButton(this, "Icon_AutoTab_" + std::to_string(n), 66 * n - 47, 41, 66, 21);
    // The tag carries the button's number into the shared handler, so one lambda body serves the
    // whole row. The x positions come out as 19, 85 and 151, each tab 66 pixels wide and touching
    // the next.
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t Tag) { TabClick(uint8_t(Tag)); };
    FTabButtons[size_t(n)] = b;
  }
  for (int32_t n = 1; n <= 6; ++n) {
    TFq_FixedButton* b = MethodButton(this, "btn_UnCheck_1", 20, 70 + 24 * n, 16, 16);
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t Tag) { CheckClick(uint8_t(Tag)); };
    b->Visible = n != 4;  // switch 4 follows switch 3
    FChecks[size_t(n)] = b;
  }
  for (int32_t n = 1; n <= 4; ++n) {
    TFq_FixedButton* b =
        MethodButton(this, "Btn_Role_1", kTargetPlaces[n].X, kTargetPlaces[n].Y, 43, 20);
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t Tag) { TargetButtonClick(uint8_t(Tag)); };
    b->Visible = false;
    FTargetButtons[size_t(n)] = b;
  }
  for (int32_t n = 1; n <= 3; ++n) {
    TFq_FixedButton* b =
        MethodButton(this, "Btn_Role_4", kHealTargetPlaces[n].X, kHealTargetPlaces[n].Y, 67, 25);
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t Tag) { HealTargetButtonClick(uint8_t(Tag)); };
    FHealTargetButtons[size_t(n)] = b;
  }
  // Editors 1 and 2 hold the two thresholds and editor 3 the compare value; ShowTab, EditorsDiffer
  // and Paint rely on this numbering.
  constexpr TKeyPlace kEditorPlaces[4] = {{0, 0}, {30, 300}, {30, 330}, {30, 402}};
  for (int32_t n = 1; n <= 3; ++n) {
    auto* e = new TFq_Editor(this);
    e->SetPosition(kEditorPlaces[n].X, kEditorPlaces[n].Y);
    e->SetSize(48, 18);
    e->InputFilter = 1;
    e->SetMaxLength(5);
    e->SetText("0");
    FEditors[size_t(n)] = e;
  }
  FCompareButton = MethodButton(this, "Btn_Smaller", 84, 402, 30, 18);
  FCompareButton->OnLeftUp = [this] { CompareModeClick(); };
  for (int32_t slot = 1; slot <= kKeys; ++slot) {
    auto* k = new TKz_MethodKey(this);
    k->SetSourceKind(kMethodKeySource);
    k->Tag = slot;
    k->SetPosition(kKeyPlaces[slot].X, kKeyPlaces[slot].Y);
    k->SetSize(30, 30);
    k->OnDblClickTag = [this](int32_t Tag) { QuickChoice(uint8_t(Tag)); };
    FKeys[size_t(slot)] = k;
  }
  // Two popups share this array: keys 1..3 offer targets 1, 2, 3 for sequence entries and the
  // emergency key, keys 4..6 offer 4, 2, 3 for heal entries. The tag is the target code that gets
  // stored, not the key's place in the array.
  static constexpr int32_t kChoiceTags[7] = {0, 1, 2, 3, 4, 2, 3};
  for (int32_t n = 1; n <= 6; ++n) {
    auto* k = new TKz_MethodKey(this);
    k->SetSourceKind(kMethodKeySource);
    k->Tag = kChoiceTags[n];
    k->SetPicture("Btn_Role_" + std::to_string(kChoiceTags[n]), 0, 0, 43, 20, true, 0, 0, 43, 20);
    k->SetSize(43, 20);
    k->OnLeftUpTag = [this](int32_t Tag) { TargetChoiceClick(uint8_t(Tag)); };
    k->Visible = false;
    FChoiceKeys[size_t(n)] = k;
  }
  // Runs last, when the widgets exist, and gives the form its starting state: tab 1, empty records
  // and no known player.
  ResetRecords();
}

TKz_AutoPlayFormPlus::~TKz_AutoPlayFormPlus() {
  // The test keeps the global intact when it already points to another instance.
  if (AutoPlayFormPlus == this) AutoPlayFormPlus = nullptr;
}

TAutoMethodRecord& TKz_AutoPlayFormPlus::TabRecord() {
  // Tab 3 falls through to the first record, so callers that write must rule that tab out first,
  // or they would change the data of tab 1.
  return WorkingRecords[CurrentTab == 2 ? 1 : 0];
}

// --- The records ---------------------------------------------------------------------

void TKz_AutoPlayFormPlus::LoadFromPlayer() {
  if (!LocalPlayer) return;
  // The player's records count from 1 and the working copies from 0. Without a player the working
  // copies stay as they are.
  WorkingRecords[0] = LocalPlayer->MethodRecords[1];
  WorkingRecords[1] = LocalPlayer->MethodRecords[2];
}

void TKz_AutoPlayFormPlus::Apply() {
  // AnyCheck is derived here from the six switches, just before the copy, so that the player's
  // record gets a summary that fits its switches.
  for (TAutoMethodRecord& r : WorkingRecords)
    r.AnyCheck = std::any_of(r.Checks.begin(), r.Checks.end(), [](uint8_t c) { return c != 0; });
  if (LocalPlayer) {
    LocalPlayer->MethodRecords[1] = WorkingRecords[0];
    LocalPlayer->MethodRecords[2] = WorkingRecords[1];
  }
  // Must follow the copy to the player. Hide runs Cancel, which reloads the working records from
  // the player, so hiding first would throw the edits away.
  Hide();
  UpdateDirty();
}

void TKz_AutoPlayFormPlus::Cancel() {
  LoadFromPlayer();
  // Redraws the widgets from the reloaded copy. Without this the editors would keep the dropped
  // numbers, and the next Paint would read them back into the record.
  ShowTab(CurrentTab);
  Modified = false;
}

void TKz_AutoPlayFormPlus::ResetRecords() {
  CurrentTab = 1;
  WorkingRecords = {};
  CloseTargetPopup();
  Modified = false;
  // Forgetting the id makes the next Show for a player with a nonzero id load that player's
  // records afresh.
  CachedPlayerId = 0;
}

void TKz_AutoPlayFormPlus::UpdateDirty() {
  // Starts from "changed" and takes it back only when both records match in all the compared
  // fields. The early return at the first difference therefore leaves the flag set, and so does a
  // missing player.
  Modified = true;
  if (!LocalPlayer) return;
  for (int32_t i = 0; i < 2; ++i) {
    const TAutoMethodRecord& w = WorkingRecords[size_t(i)];
    const TAutoMethodRecord& a = LocalPlayer->MethodRecords[size_t(i + 1)];
    if (w.AnyCheck != a.AnyCheck || w.Checks != a.Checks || w.DefaultSkills != a.DefaultSkills ||
        w.SequenceSkills != a.SequenceSkills || w.SequenceTargets != a.SequenceTargets ||
        w.Thresholds != a.Thresholds || w.HealKinds != a.HealKinds || w.HealIds != a.HealIds ||
        w.HealTargets != a.HealTargets || w.CompareValue != a.CompareValue ||
        w.FaintSkill != a.FaintSkill || w.FaintTarget != a.FaintTarget)
      return;
  }
  Modified = false;
}

// --- Show and paint ---------------------------------------------------------------------

void TKz_AutoPlayFormPlus::Show() {
  if (!MethodFormHostShown()) return;
  const int32_t id = LocalPlayer ? int32_t(LocalPlayer->Id) : 0;
  // For the same player, leftover edits are dropped in favour of the applied records. Another id
  // means that the copies belong to someone else, so they are replaced without comparing.
  if (id == CachedPlayerId) {
    UpdateDirty();
    if (Modified) {
      LoadFromPlayer();
      Modified = false;
    }
  } else {
    CachedPlayerId = id;
    LoadFromPlayer();
  }
  ShowTab(CurrentTab);
  TFq_FixedForm::Show();
}

void TKz_AutoPlayFormPlus::Hide() {
  TFq_FixedForm::Hide();
  // Closing by any route drops unapplied edits, and since Cancel ends in ShowTab, the widgets
  // already show the applied values when the form opens again.
  Cancel();
}

bool TKz_AutoPlayFormPlus::EditorsDiffer() const {
  if (!LocalPlayer || CurrentTab == 3) return false;
  const TAutoMethodRecord& a = LocalPlayer->MethodRecords[CurrentTab == 2 ? 2 : 1];
  // Compares text, not numbers: "05" differs from an applied 5, and so does an empty editor,
  // although Paint would keep the old value for it.
  const int32_t applied[4] = {0, a.Thresholds[0], a.Thresholds[1], a.CompareValue};
  for (int32_t n = 1; n <= 3; ++n)
    if (FEditors[size_t(n)]->Text != std::to_string(applied[n])) return true;
  return false;
}

void TKz_AutoPlayFormPlus::Paint() {
  if (!MethodFormHostShown()) {
    // Hides itself once the host window is gone or hidden; the Hide also discards unapplied edits.
    if (Visible) Hide();
    return;
  }
  TFq_FixedForm::Paint();
  if (CurrentTab == 3 || !PicDB) return;
  const TPoint o = AbsolutePos();
  // The hover test has a side effect: it closes the popup when the mouse is off both box and
  // button. Painting is thus what makes the popup go away, and the frame is drawn only if it stays
  // open.
  if (TargetPopupOpen &&
      CheckTargetPopupHover(InputDevice ? InputDevice->GetMousePos() : TPoint{-1, -1})) {
    const TPoint at = TargetPopupType == 1
                          ? TPoint{TargetPopupAnchor.X + 43, TargetPopupAnchor.Y - 43}
                          : TPoint{TargetPopupAnchor.X - 3, TargetPopupAnchor.Y - 66};
    PicDB->Draw(PicDB->IndexOfName("Icon_RoleSelectFrame"), o.X + at.X, o.Y + at.Y, true, 0);
  }
  // The editors are read on each paint, so a typed number reaches the working record here and not
  // in a handler of its own. Whatever changes the tab must refill the editors before the next
  // paint, or the numbers of one tab would land in the record of the other.
  TAutoMethodRecord& r = TabRecord();
  // The editors take digits only, at most five: a checked parse, an empty
  // text leaves the value.
  r.Thresholds[0] = ParsedOr(FEditors[1]->Text, r.Thresholds[0]);
  r.Thresholds[1] = ParsedOr(FEditors[2]->Text, r.Thresholds[1]);
  r.CompareValue = ParsedOr(FEditors[3]->Text, r.CompareValue);
  const int32_t arrow = PicDB->IndexOfName("Icon_To");
  for (int32_t e = 1; e <= 3; ++e)
    if (FTargetButtons[size_t(e)]->Visible && r.SequenceSkills[size_t(e - 1)] != 0)
      PicDB->Draw(arrow, o.X + 145, o.Y + 185 + 30 * (e - 1), true, 0);
  if (FTargetButtons[4]->Visible && r.FaintSkill != 0)
    PicDB->Draw(arrow, o.X + 133, o.Y + 382, true, 0);
  // Can only raise the flag. Lowering it is left to UpdateDirty, Cancel, Show and ResetRecords.
  if (EditorsDiffer()) Modified = true;
  FCancelButton->Visible = Modified;
}

// --- Tabs, checks and the compare mode ---------------------------------------------------

void TKz_AutoPlayFormPlus::SetTargetPicture(TFq_FixedButton& Button, int32_t Code) {
  // Only codes 1..4 have a picture here. A stored 0, as in a cleared entry, is shown as 1 without
  // changing the record.
  const int32_t c = std::clamp(Code, 1, 4);
  Button.SetPicture("Btn_Role_" + std::to_string(c), Button.Left, Button.Top, Button.Width,
                    Button.Height, true, 0, 0, Button.Width, Button.Height);
}

void TKz_AutoPlayFormPlus::ShowChecks() {
  const TAutoMethodRecord& r = TabRecord();
  for (int32_t n = 1; n <= 6; ++n) {
    TFq_FixedButton& b = *FChecks[size_t(n)];
    b.SetPicture(r.Checks[size_t(n - 1)] != 0 ? "btn_Check_1" : "btn_UnCheck_1", b.Left, b.Top, 16,
                 16, true, 0, 0, 16, 16);
  }
}

void TKz_AutoPlayFormPlus::ShowTab(uint8_t Tab) {
  // Set before anything else, because TabRecord and CloseTargetPopup below both read it. A number
  // outside 1..3 falls back to tab 1.
  CurrentTab = Tab >= 1 && Tab <= 3 ? Tab : 1;
  SetSize(kShownWidth, kShownHeight);
  const bool page = CurrentTab != 3;
  SetPicture(page ? "Form_AutoPlayerPlus_1" : "Form_AutoPlayerPlus_2", Left, Top, kShownWidth,
             kShownHeight, true, 0, 0, kShownWidth, kShownHeight);
  for (int32_t n = 1; n <= 6; ++n)
    FChecks[size_t(n)]->Visible = page && n != 4;
  for (int32_t n = 1; n <= 3; ++n) {
    FEditors[size_t(n)]->Visible = page;
    FHealTargetButtons[size_t(n)]->Visible = page;
  }
  FCompareButton->Visible = page;
  for (int32_t slot = 1; slot <= kKeys; ++slot)
    FKeys[size_t(slot)]->Visible = page;
  // All target buttons start hidden; ShowSlot below brings back those whose slot is filled.
  for (int32_t n = 1; n <= 4; ++n)
    FTargetButtons[size_t(n)]->Visible = false;
  CloseTargetPopup();
  if (!page) return;
  const TAutoMethodRecord& r = TabRecord();
  ShowChecks();
  FEditors[1]->SetText(std::to_string(r.Thresholds[0]));
  FEditors[2]->SetText(std::to_string(r.Thresholds[1]));
  FEditors[3]->SetText(std::to_string(r.CompareValue));
  SetCompareMode(r.CompareMode);
  // Shows a stored entry without CheckEntry or StoreSlot, so changing tabs neither refuses nor
  // rewrites what the record holds. Id 0 clears the key.
  const auto show = [this](uint8_t slot, uint8_t kind, int32_t id) {
    const int32_t picture =
        kind == 1 ? (ItemTable && id > 0 ? ItemTable->GetPictureIndex(uint16_t(id)) : -1)
                  : SkillPicture(id);
    ShowSlot(slot, kind, id == 0, picture, id);
  };
  show(1, 2, r.DefaultSkills[0]);
  show(2, 2, r.DefaultSkills[1]);
  // Entry e maps to key e + 2 in the sequence group and e + 5 in the heal group: entry 1 fills
  // keys 3 and 6, entry 3 fills keys 5 and 8. A kind other than 1 is shown as a skill.
  for (uint8_t e = 1; e <= 3; ++e) {
    show(uint8_t(e + 2), r.SequenceKinds[e - 1] == 1 ? 1 : 2, r.SequenceSkills[e - 1]);
    SetTargetPicture(*FTargetButtons[e], r.SequenceTargets[e - 1]);
    show(uint8_t(e + 5), r.HealKinds[e - 1] == 1 ? 1 : 2, r.HealIds[e - 1]);
    SetTargetPicture(*FHealTargetButtons[e], r.HealTargets[e - 1]);
  }
  show(9, 2, r.FaintSkill);
  SetTargetPicture(*FTargetButtons[4], r.FaintTarget);
}

void TKz_AutoPlayFormPlus::TabClick(uint8_t Tab) {
  ShowTab(Tab);
}

void TKz_AutoPlayFormPlus::CheckClick(uint8_t N) {
  // Switch 4 has no box of its own: it follows switch 3.
  if (CurrentTab == 3 || N < 1 || N > 6 || N == 4) return;
  TAutoMethodRecord& r = TabRecord();
  r.Checks[N - 1] = r.Checks[N - 1] != 0 ? 0 : 1;
  // Checks counts from 0, so this copies switch 3 to the boxless switch 4. With switch 3 turned
  // on, entries 2 and 3 both become 1.
  if (N == 3) r.Checks[3] = r.Checks[2];
  ShowChecks();
  UpdateDirty();
}

void TKz_AutoPlayFormPlus::SetCompareMode(uint8_t Mode) {
  // Stores the mode and changes the picture in one place, so that button and record agree. Modes
  // other than 1, including 0, show "Btn_Surpass".
  TabRecord().CompareMode = Mode;
  FCompareButton->SetPicture(Mode == 1 ? "Btn_Smaller" : "Btn_Surpass", FCompareButton->Left,
                             FCompareButton->Top, FCompareButton->Width, FCompareButton->Height,
                             true, 0, 0, FCompareButton->Width, FCompareButton->Height);
}

void TKz_AutoPlayFormPlus::CompareModeClick() {
  SetCompareMode(TabRecord().CompareMode == 1 ? 2 : 1);
}

// --- Keys ---------------------------------------------------------------------------------

int32_t TKz_AutoPlayFormPlus::SkillPicture(int32_t SkillId) const {
  if (!PicDB || SkillId <= 0) return -1;
  // The three built-in actions are answered before the table lookup, so they have a picture even
  // if the skill table does not list them. A result of -1 means no picture, and CheckEntry refuses
  // such an entry.
  if (SkillId == kBasicAttack) return PicDB->IndexOfName("Icon_sk60022s");
  if (SkillId == kWait) return PicDB->IndexOfName("Icon_sk60021s");
  if (SkillId == kRunAway) return PicDB->IndexOfName("Icon_sk60041s");
  if (!KnownSkillId(SkillId)) return -1;
  const uint16_t icon = SkillTable->RecordOf(uint16_t(SkillId)).U16(sf::Icon);
  return PicDB->IndexOfName("icon_sk" + std::to_string(icon) + "s");
}

uint8_t TKz_AutoPlayFormPlus::SkillSide(int32_t SkillId) const {
  // An unknown id gives side 0, the same answer as a skill whose side is 0. StoreSlot then sets
  // target 1 for a built-in action that the table lacks.
  return KnownSkillId(SkillId) ? SkillTable->GetTargetSide(uint16_t(SkillId)) : 0;
}

bool TKz_AutoPlayFormPlus::CheckEntry(uint8_t Slot, uint8_t Kind, int32_t Picture, int32_t Id) {
  // An empty id or a missing picture is refused without a message; the refusals further down that
  // concern the slot's rules tell the player why.
  if (Slot < 1 || Slot > kKeys || Id == 0 || Picture == -1) return false;
  bool admitted = false;
  if (Kind == 2) {
    const bool quick = Id == kBasicAttack || Id == kWait || Id == kRunAway;
    if (!KnownSkillId(Id) && !quick) return false;
    const uint8_t side = SkillSide(Id);
    const uint8_t kind = KnownSkillId(Id) ? SkillTable->GetTargetKind(uint16_t(Id)) : 0;
    // The two default slots take skills of side 0 or 2, and Wait whatever its side. They have
    // their own message, so they return before the common one.
    if (Slot <= 2) {
      if (side == 0 || side == 2 || Id == kWait) return true;
      ShowTimedMessage("Can't set non-attack skill", 2000);
      return false;
    }
    // Slot 8 is the reverse of the others: it wants skills of kind 8, with Wait and side 0 also
    // let in, while slots 3..7 and 9 refuse kind 8.
    if (Slot == 8)
      admitted = kind == 8 || Id == kWait || side == 0;
    else
      admitted = kind != 8;
  } else {
    if (!KnownItemId(Id)) return false;
    const uint16_t item = uint16_t(Id);
    const uint8_t sub = ItemTable->GetSubKind(item);
    // Items fit slots 3..8 only. Slots 3..7 take subkind 123 or anything that restores HP or SP,
    // except subkind 118, which belongs to slot 8 alone. For slots 1, 2 and 9 the flag stays false
    // and the message appears.
    if (Slot >= 3 && Slot <= 7)
      admitted = sub == 123 || (RestoresHpOrSp(item) && sub != 118);
    else if (Slot == 8)
      admitted = sub == 118;
  }
  if (!admitted) ShowTimedMessage("Unable to set this item", 2000);
  return admitted;
}

bool TKz_AutoPlayFormPlus::ShowSlot(uint8_t Slot, uint8_t Kind, bool Clear, int32_t Picture,
                                    int32_t Id) {
  if (Slot < 1 || Slot > kKeys) return false;
  TKz_MethodKey& key = *FKeys[Slot];
  // Slots 3..5 own target buttons 1..3 and slot 9 owns button 4. The heal slots get none here,
  // because their buttons stay visible even when the slot is empty.
  TFq_FixedButton* target = Slot >= 3 && Slot <= 5 ? FTargetButtons[size_t(Slot - 2)]
                            : Slot == 9            ? FTargetButtons[4]
                                                   : nullptr;
  // Returns false for an emptied key and true for a filled one. Callers pass the negated result to
  // StoreSlot as Clear, which keeps display and record in step.
  if (Id == 0 || Clear) {
    key.EntryKind = 0;
    key.ItemId = 0;
    key.PictureIndex = -1;
    key.PictureName.clear();
    key.SetHint("");
    // An empty key has no right-click handler, so there is nothing to clear twice.
    key.OnRightUpTag = nullptr;
    key.QuickState = 0;
    key.SetPosition(kKeyPlaces[Slot].X - (Slot >= 3 && Slot <= 5 ? 8 : 0), kKeyPlaces[Slot].Y);
    if (target) target->Visible = false;
    return false;
  }
  key.EntryKind = Kind;
  key.ItemId = Id;
  key.PictureIndex = Picture;
  key.OnRightUpTag = [this](int32_t Tag) { ClearSlot(uint8_t(Tag)); };
  std::string hint;
  if (Kind == 1) {
    // An item is drawn 32 pixels wide instead of 30; moving it one pixel up and left keeps it
    // centred on the same spot.
    key.SetPosition(kKeyPlaces[Slot].X - 1, kKeyPlaces[Slot].Y - 1);
    key.SetSize(32, 32);
    const uint16_t item = uint16_t(Id);
    hint = ItemTable ? ItemTable->GetName(item) : "";
    if (ItemTable && ItemTable->GetSubKind(item) == 123) {
      hint += " Hp/Sp: Max";
    } else if (ItemTable) {
      std::string bonus;
      for (int32_t n = 1; n <= 2; ++n) {
        const TFItem::TEffect e = ItemTable->GetEffect(item, n);
        // A value of 250 ends the list, so a later effect is not shown either. Otherwise 150 on
        // kind 25 reads "Hp+50" and 70 on kind 26 reads "Sp-30", joined by a comma when both are
        // present.
        if (e.Value == 250) break;
        if (e.Kind != 25 && e.Kind != 26) continue;
        if (!bonus.empty()) bonus += ",";
        bonus += e.Kind == 25 ? "Hp" : "Sp";
        bonus += e.Value >= 100 ? "+" + std::to_string(e.Value - 100)
                                : "-" + std::to_string(100 - e.Value);
      }
      if (!bonus.empty()) hint += " " + bonus;
    }
    key.QuickState = 0;
  } else {
    key.SetPosition(kKeyPlaces[Slot].X, kKeyPlaces[Slot].Y);
    key.SetSize(30, 30);
    if (Id == kBasicAttack) {
      hint = "Basic Attack";
    } else if (Id == kWait) {
      hint = "Wait";
    } else if (Id == kRunAway) {
      hint = "Run away";
    } else if (KnownSkillId(Id)) {
      const tables::RecordView r = SkillTable->RecordOf(uint16_t(Id));
      hint = SkillTable->GetName(uint16_t(Id));
      if (r.U8(sf::SpPercent) != 0)
        hint += " " + std::to_string(r.U8(sf::SpPercent)) + "% MaxSP";
      else
        hint += " SP:" + std::to_string(r.U16(sf::SpCost));
    }
    // Remembers which built-in action is shown, so that QuickChoice can step to the next; an
    // ordinary skill counts as 0.
    key.QuickState = Id == kBasicAttack ? 1 : Id == kWait ? 2 : Id == kRunAway ? 3 : 0;
  }
  key.SetHint(hint);
  if (target) target->Visible = true;
  return true;
}

void TKz_AutoPlayFormPlus::StoreSlot(uint8_t Slot, uint8_t Kind, bool Clear, int32_t Id) {
  if (CurrentTab == 3 || Slot < 1 || Slot > kKeys) return;
  TAutoMethodRecord& r = TabRecord();
  const bool tab1 = CurrentTab == 1;
  if (Slot <= 2) {
    r.DefaultSkills[Slot - 1] = Clear ? 0 : Id;
  } else if (Slot <= 5) {
    const size_t e = Slot - 3;
    if (Clear) {
      // Only the skill is emptied. The target code stays in the record, unlike in ClearSlot, which
      // resets it as well.
      r.SequenceSkills[e] = 0;
      return;
    }
    // A new entry may not fit the old target, so the target is corrected to the skill's side.
    // Sides 1 and 2 keep a choice of 2 or more and raise a lower one to 2. Sides 3 and 5 force a
    // code that swaps with the tab: side 3 gives 2 on tab 1 and 3 on tab 2, side 5 the opposite.
    // Items need at least 2.
    uint8_t& t = r.SequenceTargets[e];
    if (Kind == 2) {
      switch (SkillSide(Id)) {
        case 0:
          t = 1;
          break;
        case 1:
        case 2:
          if (t < 2) t = 2;
          break;
        case 3:
          t = tab1 ? 2 : 3;
          break;
        case 5:
          t = tab1 ? 3 : 2;
          break;
        default:
          break;
      }
    } else if (t < 2) {
      t = 2;
    }
    SetTargetPicture(*FTargetButtons[e + 1], t);
    r.SequenceKinds[e] = Kind;
    r.SequenceSkills[e] = Id;
  } else if (Slot <= 8) {
    const size_t e = Slot - 6;
    if (Clear) {
      r.HealIds[e] = 0;
      r.HealKinds[e] = 0;
      return;
    }
    // Side 5 is the only one that forces a heal target; for other skills and for items the earlier
    // choice stands.
    if (Kind == 2 && SkillSide(Id) == 5) r.HealTargets[e] = tab1 ? 3 : 2;
    r.HealKinds[e] = Kind;
    r.HealIds[e] = Id;
  } else {
    if (Clear) {
      r.FaintSkill = 0;
      return;
    }
    r.FaintSkill = Id;
    const uint8_t side = SkillSide(Id);
    if (side == 0) r.FaintTarget = 1;
    if (side >= 1 && side <= 3) r.FaintTarget = 2;
    if (side == 5) r.FaintTarget = 3;
  }
}

void TKz_AutoPlayFormPlus::DropSkill(uint8_t Slot, int32_t SkillId) {
  if (CurrentTab == 3 || !LocalPlayer) return;
  // These ids skip the ownership tests below, but still have to pass CheckEntry for the slot.
  const bool exempt =
      SkillId == kBasicAttack || SkillId == kWait || SkillId == 60043 || SkillId == 10008;
  if (!exempt && CurrentTab == 1) {
    // A command skill is checked as the one belonging to the player's body type. The replacement
    // serves this check only; the id that was dropped is what gets stored.
    int32_t id = SkillId;
    if (IsCommandSkillId(uint32_t(id))) id = CommandSkillId(LocalPlayer->BodyType, 0);
    // Clamping before the cast stops a large id from wrapping round to a different, valid skill.
    const uint16_t skill = uint16_t(std::clamp(id, 0, 0xFFFF));
    // Two places can prove that the skill is learnt: its level, or a nonzero grade under its key.
    // Key 0 means no key, and the size test keeps the lookup inside the grade list.
    if (LocalPlayer->SkillLevel(0, skill) == 0) {
      const uint16_t key = SkillTable ? SkillTable->GetKey(skill) : 0;
      const bool learnt =
          key != 0 && key < LocalPlayer->SkillGrades.size() && LocalPlayer->SkillGrades[key] != 0;
      if (!learnt) {
        ShowTimedMessage("Select player skill", 2000);
        return;
      }
    }
    if (id == 17011 || id == 17013 || id == 17018 || id == 17019) {
      ShowTimedMessage("Can't use on this target", 2000);
      return;
    }
  } else if (!exempt && CurrentTab == 2) {
    bool known = false;
    // One partner who knows the skill is enough, whether through the NPC table or through a level
    // in that partner's row. Empty rows are skipped and the loop stops at the first match.
    for (uint8_t row = 1; row <= kMaxPetSlot && !known; ++row) {
      const TFollowNpc* pet = LocalPlayer->Pets[row].get();
      if (!pet || pet->CharId == 0) continue;
      const uint16_t skill = uint16_t(std::clamp(SkillId, 0, 0xFFFF));
      known = (NpcTable && NpcTable->IndexOfSkill(uint16_t(pet->CharId), skill) != 0) ||
              LocalPlayer->SkillLevel(row, skill) > 0;
    }
    if (!known) {
      ShowTimedMessage("Select partner skill", 2000);
      return;
    }
  }
  const int32_t picture = SkillPicture(SkillId);
  if (CheckEntry(Slot, 2, picture, SkillId)) {
    const bool shown = ShowSlot(Slot, 2, false, picture, SkillId);
    StoreSlot(Slot, 2, !shown, SkillId);
  }
  // Also reached when CheckEntry refused the entry; the comparison then simply finds the records
  // as they were.
  UpdateDirty();
}

void TKz_AutoPlayFormPlus::DropItem(uint8_t Slot, int32_t ItemId) {
  if (!KnownItemId(ItemId)) return;
  const int32_t picture = ItemTable->GetPictureIndex(uint16_t(ItemId));
  if (CheckEntry(Slot, 1, picture, ItemId)) {
    const bool shown = ShowSlot(Slot, 1, false, picture, ItemId);
    StoreSlot(Slot, 1, !shown, ItemId);
  }
  UpdateDirty();
}

void TKz_AutoPlayFormPlus::QuickChoice(uint8_t Slot) {
  if (CurrentTab == 3 || Slot < 1 || Slot > kKeys) return;
  const uint8_t state = FKeys[Slot]->QuickState;
  // Repeated double clicks go round in a circle: Basic Attack, Wait, Run away and back to Basic
  // Attack. An empty key or one with an ordinary skill starts at Basic Attack.
  const int32_t id = state == 1 ? kWait : state == 2 ? kRunAway : kBasicAttack;
  const bool shown = ShowSlot(Slot, 2, false, SkillPicture(id), id);
  StoreSlot(Slot, 2, !shown, id);
  Modified = true;
}

void TKz_AutoPlayFormPlus::ClearSlot(uint8_t Slot) {
  if (Slot < 1 || Slot > kKeys) return;
  ShowSlot(Slot, 0, true, -1, 0);
  if (CurrentTab != 3) {
    TAutoMethodRecord& r = TabRecord();
    if (Slot <= 2) {
      r.DefaultSkills[Slot - 1] = 0;
    } else if (Slot <= 5) {
      r.SequenceSkills[Slot - 3] = 0;
      r.SequenceTargets[Slot - 3] = 0;
    } else if (Slot <= 8) {
      r.HealKinds[Slot - 6] = 0;
      r.HealIds[Slot - 6] = 0;
    } else {
      r.FaintSkill = 0;
      r.FaintTarget = 0;
    }
  }
  UpdateDirty();
}

// --- Target popup -------------------------------------------------------------------------

void TKz_AutoPlayFormPlus::TargetButtonClick(uint8_t N) {
  if (N < 1 || N > 4) return;
  const TFq_FixedButton& b = *FTargetButtons[N];
  TargetPopupAnchor = {b.Left, b.Top};
  TargetPopupSlot = N;
  TargetPopupType = 1;
  if (TargetPopupOpen)
    CloseTargetPopup();
  else
    OpenTargetPopup();
}

void TKz_AutoPlayFormPlus::HealTargetButtonClick(uint8_t N) {
  if (N < 1 || N > 3) return;
  const TFq_FixedButton& b = *FHealTargetButtons[N];
  TargetPopupAnchor = {b.Left, b.Top};
  // Heal buttons are stored as 11..13, which keeps them apart from target buttons 1..4 in the
  // shared slot field. TargetChoiceClick takes the 10 off again.
  TargetPopupSlot = uint8_t(N + 10);
  TargetPopupType = 2;
  // While a popup is open, a click on a target button closes it instead of moving it to the new
  // place.
  if (TargetPopupOpen)
    CloseTargetPopup();
  else
    OpenTargetPopup();
}

void TKz_AutoPlayFormPlus::OpenTargetPopup() {
  TargetPopupOpen = true;
  const int32_t first = TargetPopupType == 1 ? 1 : 4;
  for (int32_t i = 0; i < 3; ++i) {
    TKz_MethodKey& k = *FChoiceKeys[size_t(first + i)];
    if (TargetPopupType == 1)
      k.SetPosition(TargetPopupAnchor.X + 46, TargetPopupAnchor.Y - 40 + 20 * i);
    else
      k.SetPosition(TargetPopupAnchor.X, TargetPopupAnchor.Y - 63 + 20 * i);
    k.Visible = true;
  }
  // The popup of heal entry 2 opens upwards over the button of entry 1: its keys span y 245 to 305
  // and that button starts at 272. The button is hidden so that the two do not overlap.
  if (TargetPopupType == 2 && TargetPopupSlot == 12) FHealTargetButtons[1]->Visible = false;
}

void TKz_AutoPlayFormPlus::CloseTargetPopup() {
  // Brings back the button that OpenTargetPopup may have hidden, but not on tab 3. The null tests
  // here and below allow for array entries that hold no widget, such as index 0.
  if (TargetPopupOpen && TargetPopupType == 2 && FHealTargetButtons[1])
    FHealTargetButtons[1]->Visible = CurrentTab != 3;
  TargetPopupOpen = false;
  for (TKz_MethodKey* k : FChoiceKeys)
    if (k) k->Visible = false;
}

bool TKz_AutoPlayFormPlus::CheckTargetPopupHover(TPoint Mouse) {
  const TPoint o = AbsolutePos();
  const int32_t x = Mouse.X - o.X, y = Mouse.Y - o.Y;
  const TPoint a = TargetPopupAnchor;
  // The box adjoins its button, so the mouse can cross from one to the other without closing the
  // popup. For sequence entry 1, with its button at 160, 180, the button area ends at x 203, just
  // where the box begins.
  const TPoint box = TargetPopupType == 1 ? TPoint{a.X + 43, a.Y - 43} : TPoint{a.X, a.Y - 63};
  const bool inBox = x >= box.X && x < box.X + 49 && y >= box.Y && y < box.Y + 66;
  const bool onButton = x >= a.X && x < a.X + 43 && y >= a.Y && y < a.Y + 20;
  if (inBox || onButton) return true;
  CloseTargetPopup();
  return false;
}

void TKz_AutoPlayFormPlus::TargetChoiceClick(uint8_t Choice) {
  const uint8_t slot = TargetPopupSlot;
  CloseTargetPopup();
  if (CurrentTab == 3 || Choice < 1 || Choice > 4) return;
  TAutoMethodRecord& r = TabRecord();
  const bool tab1 = CurrentTab == 1;
  // Targets 2 and 3 trade places between the tabs, as in StoreSlot. On tab 1 a side 3 skill
  // accepts 2 and a side 5 skill accepts 3; on tab 2 it is the other way round.
  const uint8_t self = tab1 ? 2 : 3, other = tab1 ? 3 : 2;
  const auto sideAllows = [&](uint8_t side, bool emergency) {
    switch (side) {
      case 0:
        return Choice == 1;
      case 1:
        return Choice != 1;
      case 3:
        return Choice == (emergency ? 2 : self);
      case 5:
        return Choice == other;
      default:
        return true;
    }
  };
  TFq_FixedButton* button = nullptr;
  if (slot >= 1 && slot <= 3) {
    const size_t e = slot - 1;
    const bool ok =
        r.SequenceKinds[e] == 1 ? Choice != 1 : sideAllows(SkillSide(r.SequenceSkills[e]), false);
    if (!ok) {
      ShowTimedMessage("Can't use on this target", 2000);
      return;
    }
    r.SequenceTargets[e] = Choice;
    button = FTargetButtons[slot];
  } else if (slot == 4) {
    if (!sideAllows(SkillSide(r.FaintSkill), true)) {
      ShowTimedMessage("Can't use on this target", 2000);
      return;
    }
    r.FaintTarget = Choice;
    button = FTargetButtons[4];
  } else if (slot >= 11 && slot <= 13) {
    const size_t e = slot - 11;
    // An empty heal entry keeps its visible button, so a choice made for it is ignored here
    // without a message.
    if (r.HealIds[e] == 0 || r.HealKinds[e] == 0) return;
    if (r.HealKinds[e] == 2) {
      const uint8_t side = SkillSide(r.HealIds[e]);
      if (side == 5 && Choice == (tab1 ? 2 : 3)) {
        ShowTimedMessage("Can't use on this target", 2000);
        return;
      }
      if (side == 4 || side > 5) return;
    }
    r.HealTargets[e] = Choice;
    button = FHealTargetButtons[e + 1];
  } else {
    return;
  }
  // Reached only after a target has been stored, so the picture changes together with the record.
  SetTargetPicture(*button, Choice);
  UpdateDirty();
}

// --- Registration ---------------------------------------------------------------------------

void RegisterWindowClasses_autoPlayMethods(registration::WindowRegistry& Factories) {
  // Hands over the address of the global pointer along with the class, under the same name that
  // the constructor puts in ClassTag.
  Factories.AddWindow("TKz_AutoPlayFormPlus", registration::WindowClass<TKz_AutoPlayFormPlus>(
                                                  "battle", {&AutoPlayFormPlus}));
}
