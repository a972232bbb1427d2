// The actions and emotions page of the social window.
#include "features/social/emotion_page.h"

#include "battle/fighters/fight_hum.h"

#include "battle/field/fight_field.h"

#include "actors/figure_links.h"
#include "actors/two_entry_table.h"
#include "features/social/animate_image.h"
#include "gui/forms/fixed_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/chat_window.h"
#include "hud/talk_settings.h"
#include "items/drag_item.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_work_state.h"
#include "player/rule_checks.h"

namespace {

// Runs a page of emotion and action icons, a row of hot-key slots and a set of quick phrases. A
// click on an icon or slot performs it and also leaves a pick behind, which ReleaseOver turns into
// a slot change. The slots and phrases live in the shared set returned by ActionHotKeys; the
// controls only mirror it, so a change there must be followed by SetSlotLook or ShowHotKeys and by
// SaveHotKeys to last. ArmDrop and DropIcon give an icon its content back when a drag ends.
constexpr int32_t kIconSize = 32;
constexpr int32_t kSlotTop = 337;  // slot 9 stands 59 higher
constexpr int32_t kNineRowRise = 59;
constexpr uint32_t kPhraseWhite = 0xFFFFFF;
constexpr uint8_t kKeepDirection = 255;
constexpr const char* kUnableToType = "Unable to type";

// The division gives 0 for slots 1 to 8 and 1 for slot 9, so slot 9 stands at 337 - 59 = 278.
int32_t SlotTop(int32_t i) {
  return kSlotTop - kNineRowRise * (i / 9);
}

template <typename T>
T* MakeIcon(TFq_FixedForm& owner, int32_t tag) {
  auto* icon = new T(&owner);
  // The tag comes back as the argument of the icon's click handler, so it must be the number that
  // handler expects.
  icon->Tag = tag;
  icon->Visible = false;
  return icon;
}

void SetIconPicture(TAnimateImage& icon, const std::string& name, int32_t x, int32_t y) {
  icon.SetPicture(name, x, y, kIconSize, kIconSize, true, 0, 0, kIconSize, kIconSize);
  // Set after SetPicture, so no index of an earlier picture stays with the new name.
  icon.PictureIndex = -1;
}

// One byte other than zero in either state array is enough. Without a player or a work state the
// answer is no.
bool Gathering() {
  const TPlayerWorkState* work = LocalPlayer ? LocalPlayerWorkState() : nullptr;
  if (!work) return false;
  for (uint8_t b : work->FishingState)
    if (b != 0) return true;
  for (uint8_t b : work->GatheringState)
    if (b != 0) return true;
  return false;
}

bool SceneBusy() {
  const TRuleCheckLinks& rules = RuleCheckLinks();
  return links::Ask(rules.SceneEventRunning, false) || links::Ask(rules.CutScenePlaying, false) ||
         links::Ask(rules.ViewModeActive, false);
}

// Both conditions are needed: the player's map must be in the table and the figure must be of the
// robot style.
bool RobotArena() {
  return LocalPlayer && IsInTwoEntryTable(uint32_t(LocalPlayer->MapNo), false, false) &&
         LocalPlayer->IsRobotStyle();
}

}  // namespace

std::string EmotionPicture(int32_t Number) {
  // Emotion 5 is "E105". CurrentEmote uses the same offset of 100, so the two must change
  // together.
  return "E" + std::to_string(Number + 100);
}

std::string ActionPicture(int32_t Number) {
  return "btn_Action_" + std::to_string(Number);
}

// Icons, slots, phrases and buttons are numbered from 1, and entry 0 of their arrays is not filled
// here. The handlers keep this, so the page has to stay in place as long as its controls do.
TSocialEmotionPage::TSocialEmotionPage(TFq_FixedForm& Owner) : Owner_(Owner) {
  EmotionShortcuts.fill(-1);
  const auto release = [this](int32_t x, int32_t y) { return ReleaseOver(x, y); };
  const auto arm = [this] { ArmDrop(); };
  for (int32_t i = 1; i <= kIcons; ++i) {
    // Four icons to a row, 34 pixels apart. Icon 6 is in column 1 of row 1, so its emotion stands
    // at (66, 115) and its action at (209, 115).
    const int32_t c = (i - 1) % 4, r = (i - 1) / 4;
    auto* e = MakeIcon<TEmotionImage>(Owner, i);
    SetIconPicture(*e, EmotionPicture(i), 32 + 34 * c, 81 + 34 * r);
    e->Number = i;
    e->OnRelease = release;
    e->OnLeftDown = arm;
    e->OnLeftUpTag = [this](int32_t tag) { PerformEmotion(tag); };
    EmotionIcons[size_t(i)] = e;
    auto* a = MakeIcon<TActionImage>(Owner, i);
    SetIconPicture(*a, ActionPicture(i), 175 + 34 * c, 81 + 34 * r);
    a->Number = i;
    a->OnRelease = release;
    a->OnLeftDown = arm;
    a->OnLeftUpTag = [this](int32_t tag) { PerformAction(tag); };
    ActionIcons[size_t(i)] = a;
  }
  for (int32_t i = 1; i <= kHotKeySlots; ++i) {
    auto* s = MakeIcon<TEmotionImage>(Owner, i);
    SetIconPicture(*s, "", kSlotLeft[size_t(i)] + 1, SlotTop(i) + 1);
    s->Number = 0;
    s->OnRelease = release;
    s->OnLeftDown = arm;
    s->OnLeftUpTag = [this](int32_t tag) { UseActionSlot(tag); };
    Slots[size_t(i)] = s;
  }
  for (int32_t k = 1; k <= kQuickPhrases; ++k) {
    // Rows are 21 pixels apart: the first phrase is at 393, the second at 414.
    const int32_t y = 393 + 21 * (k - 1);
    auto* editor = new TFq_Editor(&Owner);
    editor->SetPicture("", 74, y, 239, 17, false, 0, 0, 0, 0);
    editor->SetColor(kPhraseWhite);
    editor->SetMaxLength(int32_t(kPhraseText));
    editor->Visible = false;
    editor->OnChange = [this, k] { PhraseEdited(k); };
    PhraseEditors[size_t(k)] = editor;
    auto* button = new TFq_FixedButton(&Owner);
    const std::string name = "Btn_Alt" + std::to_string(k) + "_1";
    button->SetPicture(name, 30, y, 43, 16, true, 0, 0, 43, 16);
    button->Tag = k;
    button->Focusable = false;
    button->Visible = false;
    button->OnLeftUpTag = [this](int32_t tag) { TypeQuickPhrase(tag); };
    button->OnLeftDown = arm;
    PhraseButtons[size_t(k)] = button;
  }
  // These icons are tagged from 0, unlike the others. They take their numbers from
  // EmotionShortcuts, which the fill at the top has set to -1.
  for (size_t n = 0; n < ShortCuts.size(); ++n) {
    ShortCuts[n] = MakeIcon<TShortCutImage>(Owner, int32_t(n));
    ShortCuts[n]->Number = EmotionShortcuts[n];
  }
  // A new character's page before any file is read: action 13 in slot 1.
  ActionHotKeys().Slots[0] = {13, HotKeyKind::Action};
  // Comes last because it writes to every slot icon and phrase editor, which must exist by now.
  ShowHotKeys();
}

// Shows the controls without refreshing them. The ShortCuts icons are left out both here and in
// Close, so they stay hidden.
void TSocialEmotionPage::Open() {
  for (int32_t i = 1; i <= kIcons; ++i) {
    EmotionIcons[size_t(i)]->Visible = true;
    ActionIcons[size_t(i)]->Visible = true;
  }
  for (int32_t i = 1; i <= kHotKeySlots; ++i)
    Slots[size_t(i)]->Visible = true;
  for (int32_t k = 1; k <= kQuickPhrases; ++k) {
    PhraseEditors[size_t(k)]->Visible = true;
    PhraseButtons[size_t(k)]->Visible = true;
  }
}

void TSocialEmotionPage::Close() {
  for (int32_t i = 1; i <= kIcons; ++i) {
    EmotionIcons[size_t(i)]->Visible = false;
    ActionIcons[size_t(i)]->Visible = false;
  }
  for (int32_t i = 1; i <= kHotKeySlots; ++i)
    Slots[size_t(i)]->Visible = false;
  for (int32_t k = 1; k <= kQuickPhrases; ++k) {
    PhraseEditors[size_t(k)]->Visible = false;
    PhraseButtons[size_t(k)]->Visible = false;
  }
}

// Draws slot i from entry i - 1 of the key set. The index is not checked, so callers pass 1 to
// kHotKeySlots.
void TSocialEmotionPage::SetSlotLook(int32_t i) {
  const THotKeySlot& slot = ActionHotKeys().Slots[size_t(i - 1)];
  TEmotionImage& icon = *Slots[size_t(i)];
  const int32_t left = kSlotLeft[size_t(i)], top = SlotTop(i);
  icon.Number = slot.Number;
  // An emotion sits one pixel higher and further left than an action.
  if (slot.Kind == HotKeyKind::Emotion)
    SetIconPicture(icon, EmotionPicture(slot.Number), left, top);
  else if (slot.Kind == HotKeyKind::Action)
    SetIconPicture(icon, ActionPicture(slot.Number), left + 1, top + 1);
  else
    SetIconPicture(icon, "", left, top);
}

void TSocialEmotionPage::ShowHotKeys() {
  for (int32_t i = 1; i <= kHotKeySlots; ++i)
    SetSlotLook(i);
  // Should SetText raise OnChange, PhraseEdited sees this flag and returns, so filling the editors
  // does not write the keys back to the file.
  Syncing_ = true;
  for (int32_t k = 1; k <= kQuickPhrases; ++k)
    PhraseEditors[size_t(k)]->SetText(ActionHotKeys().Phrases[size_t(k - 1)]);
  Syncing_ = false;
}

// Goes by the slot's kind, not its number, and answers false for an index out of range.
bool TSocialEmotionPage::SlotHasPicture(int32_t i) const {
  if (i < 1 || i > kHotKeySlots) return false;
  return ActionHotKeys().Slots[size_t(i - 1)].Kind != HotKeyKind::Empty;
}

// Shows CurrentEmote, so callers set that first.
void TSocialEmotionPage::ShowEmoticon() {
  if (!LocalPlayer) return;
  if (LocalPlayer->BattleRole == 0) return LocalPlayer->ShowEmoticon(CurrentEmote);
  // In a battle the figure on the map is not drawn: the field's fighter of
  // slot 0 shows it.
  if (TFightField* field = FightField())
    if (TFightHum* fighter = field->Fighter(0)) fighter->ShowEmoticon(CurrentEmote);
}

void TSocialEmotionPage::PerformEmotion(int32_t n) {
  if (n < 1 || n > kIcons) return;
  PickedEmotion = n;
  EmotionPicked = true;
  // Emotion 5 becomes 105. The sum has to fit in a byte, which limits the icons to 155.
  CurrentEmote = uint8_t(n + 100);
  ShowEmoticon();
  if (FConnect) FConnect->Send(32, 1, 0);
}

bool TSocialEmotionPage::ActionRefused() const {
  // Refusing when there is no player lets callers use LocalPlayer without a test of their own once
  // this returns false.
  if (!LocalPlayer) return true;
  const TPlayer& p = *LocalPlayer;
  return p.DrawnInWater != 0 || p.Fishing != 0 || p.Bathing != 0 || p.PianoPlaying != 0 ||
         Gathering() || SceneBusy() || RobotArena();
}

void TSocialEmotionPage::PerformAction(int32_t n) {
  if (n < 1 || n > kIcons || ActionRefused()) return;
  // The pick is recorded before furniture and wedding are looked at, so an action that cannot be
  // played now can still be put in a slot. One turned down by ActionRefused leaves no pick.
  PickedAction = n;
  ActionPicked = true;
  TPlayer& p = *LocalPlayer;
  if (p.FurnitureInUse == 0 && p.WeddingInProgress == 0)
    p.PlayEmote(kPoseTable[size_t(n)], kKeepDirection);
}

void TSocialEmotionPage::UseActionSlot(int32_t i) {
  if (i < 1 || i > kHotKeySlots) return;
  // Recorded before the slot's content is examined, so a slot can be moved even when its action is
  // refused.
  GrabbedSlot = i;
  SlotGrabbed = true;
  const THotKeySlot slot = ActionHotKeys().Slots[size_t(i - 1)];
  if (slot.Kind == HotKeyKind::Emotion) {
    // The slots can come from a file, so the number is checked before use.
    if (slot.Number < 1 || slot.Number > kIcons) return;
    CurrentEmote = uint8_t(slot.Number + 100);
    ShowEmoticon();
    if (FConnect) FConnect->Send(32, 1, 0);
  } else if (slot.Kind == HotKeyKind::Action) {
    // Action numbers may be 0 here, though the icons start at 1. The bounds also protect the index
    // into kPoseTable.
    if (slot.Number < 0 || slot.Number > kIcons || ActionRefused()) return;
    TPlayer& p = *LocalPlayer;
    // Stricter than a click on the icon, which does not look at BattleRole. Furniture is treated
    // more mildly: it stops a slot's action only for the two items below.
    if (p.WeddingInProgress != 0 || p.BattleRole != 0) return;
    if (p.FurnitureInUse != 0) {
      // FurnitureInUse is a layout record; the refusal goes by the item on it.
      const auto seat = links::Ask(FigureLinks().Furniture, std::optional<TFurnitureView>(),
                                   uint32_t(p.FurnitureInUse));
      // If the furniture is not found, the action is played.
      if (seat && (seat->ItemId == 39105 || seat->ItemId == 39100)) return;
    }
    p.PlayEmote(kPoseTable[size_t(slot.Number)], kKeepDirection);
  }
}

void TSocialEmotionPage::TypeQuickPhrase(int32_t k) {
  if (k < 1 || k > kQuickPhrases) return;
  // A blocked player gets a notice, and the text in the input bar stays as it was.
  if (LocalPlayer && LocalPlayer->ChatBlocked != 0) {
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, kUnableToType, 0, 255, 10);
    return;
  }
  const std::string& phrase = ActionHotKeys().Phrases[size_t(k - 1)];
  // An empty phrase leaves what the player has typed.
  if (phrase.empty()) return;
  // The detached bar gets the phrase only while Form6 is visible; otherwise it goes to InputBar.
  const bool detached = Form6 && Form6->Visible && DetachedInputBar;
  TChatBarRules* bar = detached ? static_cast<TChatBarRules*>(DetachedInputBar)
                                : static_cast<TChatBarRules*>(InputBar);
  if (bar && bar->TextBox) bar->TextBox->SetText(phrase);
  if (InputBar) InputBar->OutText.clear();
}

// Returns 0 when no slot is hit, which works because slots count from 1. Both comparisons are
// strict, so a slot's outermost pixels on the left and top do not count.
int32_t TSocialEmotionPage::SlotAt(int32_t X, int32_t Y) const {
  const int32_t l = Owner_.Left, t = Owner_.Top;
  for (int32_t j = 1; j <= kHotKeySlots; ++j) {
    const int32_t x0 = l + kSlotLeft[size_t(j)], y0 = t + SlotTop(j);
    if (x0 < X && X < x0 + kSlotSize && y0 < Y && Y < y0 + kSlotSize) return j;
  }
  return 0;
}

// Settles whatever the last click left pending. A grabbed slot is handled first, then an emotion,
// then an action, so if several are pending the later one overwrites the target slot.
bool TSocialEmotionPage::ReleaseOver(int32_t X, int32_t Y) {
  THotKeySet& keys = ActionHotKeys();
  const int32_t j = SlotAt(X, Y);
  if (SlotGrabbed) {
    const int32_t g = GrabbedSlot;
    // Letting go on the same slot is no move: the grab ends, nothing is saved and false is
    // returned.
    if (j == g) {
      SlotGrabbed = false;
      return false;
    }
    if (g >= 1 && g <= kHotKeySlots) {
      // A move, not a swap: slot 2 with action 13 dropped on slot 5 overwrites slot 5 and leaves
      // slot 2 empty. Outside the slots j is 0, and the grabbed slot is just emptied. The copy
      // must come before the clearing.
      if (j != 0) keys.Slots[size_t(j - 1)] = keys.Slots[size_t(g - 1)];
      keys.Slots[size_t(g - 1)] = {0, HotKeyKind::Empty};
      if (j != 0) SetSlotLook(j);
      SetSlotLook(g);
    }
    SlotGrabbed = false;
  }
  if (EmotionPicked) {
    if (j != 0) {
      keys.Slots[size_t(j - 1)] = {PickedEmotion, HotKeyKind::Emotion};
      SetSlotLook(j);
    }
    // Cleared even when no slot was hit, so the pick cannot land on a slot at some later release.
    EmotionPicked = false;
  }
  if (ActionPicked) {
    if (j != 0) {
      keys.Slots[size_t(j - 1)] = {PickedAction, HotKeyKind::Action};
      SetSlotLook(j);
    }
    ActionPicked = false;
  }
  SaveHotKeys();
  return true;
}

// Forgets a pending pick or grab without touching any slot, so the next ReleaseOver changes none.
void TSocialEmotionPage::ClearDrag() {
  EmotionPicked = false;
  ActionPicked = false;
  SlotGrabbed = false;
}

void TSocialEmotionPage::ArmDrop() {
  if (!DragItem) return;
  TFq_DragItem& drag = *DragItem;
  // A drag whose release never came (the button went up outside the
  // program) still holds an icon's content: it goes home first.
  if (drag.Visible && dynamic_cast<TAnimateImage*>(drag.Source)) DropIcon(drag, drag.Source);
  // DragItem is shared, so the handler is set again at each press and replaces whatever another
  // user of it left there.
  drag.OnDrop = [this](TFq_DragItem& d, TFq_GrBasic* target) { DropIcon(d, target); };
  drag.DragKind = 1;
}

void TSocialEmotionPage::DropIcon(TFq_DragItem& Drag, TFq_GrBasic* Target) {
  if (!Drag.Visible) return;
  auto* icon = dynamic_cast<TAnimateImage*>(Drag.Source);
  // Cleared before the work starts, so a second call for the same drag finds no icon and returns.
  Drag.Source = nullptr;
  if (!icon) return;
  // The drag carried the icon's picture, hint, tag, number and click handler; all of them are put
  // back before the click below uses the tag and the handler.
  icon->PictureIndex = Drag.PictureIndex;
  icon->PictureName = Drag.PictureName;
  icon->SetHint(Drag.Hint);
  icon->Tag = Drag.Tag;
  icon->Number = Drag.ItemId;
  icon->OnLeftUpTag = Drag.CarriedClick;
  // Read before it is reset, because the decision about the click comes further down.
  const bool live = icon->LiveDrag;
  icon->LiveDrag = false;
  // Released on itself the icon's own release makes the click; away from
  // the page's icons the drag only ends.
  const auto* below = dynamic_cast<const TAnimateImage*>(Target);
  if (!below || below == icon || below->Parent != &Owner_) return;
  // The icon may have been hidden or covered by a modal window during the drag, and then it gets
  // no click.
  if (!live || !icon->OnLeftUpTag || !icon->Visible || !icon->RootVisible() ||
      icon->IsBlockedByModal())
    return;
  icon->OnLeftUpTag(icon->Tag);
}

void TSocialEmotionPage::PhraseEdited(int32_t k) {
  if (Syncing_) return;
  // Each change of the text goes straight into the key set and to the file.
  ActionHotKeys().Phrases[size_t(k - 1)] = PhraseEditors[size_t(k)]->Text;
  SaveHotKeys();
}

void TSocialEmotionPage::LoadHotKeys(bool DefaultsWhenMissing) {
  // The leading colons pick the free function; without them the name would mean this method. With
  // no player nothing is read and the keys already held are shown.
  if (LocalPlayer) ::LoadHotKeys(LocalPlayer->Id, ActionHotKeys(), DefaultsWhenMissing);
  ShowHotKeys();
}

void TSocialEmotionPage::SaveHotKeys() {
  // The file goes by the player's id, so without a player nothing is written.
  if (LocalPlayer) ::SaveHotKeys(LocalPlayer->Id, ActionHotKeys());
}

void TSocialEmotionPage::ClearActionSlots() {
  // Empties the set in memory and on screen but writes no file. The stored keys change at the next
  // SaveHotKeys.
  ClearHotKeys(ActionHotKeys());
  ShowHotKeys();
}

void TSocialEmotionPage::SaveEmotionKeys() {
  // Writes EmotionShortcuts, which is separate from the set that SaveHotKeys stores.
  if (LocalPlayer) WriteEmotionKeys(LocalPlayer->Id, EmotionShortcuts);
}
