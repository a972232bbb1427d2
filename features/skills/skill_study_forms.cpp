/*
 * Receives the lists of teachable skills for the player or a partner, shows each as a pair of
 * stacked icons and turns a click into a request to the server. A received list fills OfferedIds;
 * painting then works out from it which skill each slot currently stands for and stores that in
 * ShownIds, which the click handler consults. A click passes a chain of local refusals, each with
 * its own message, before the request text is stored and sent. Grades are read from the player or
 * the pet when needed and are not changed here. The player's and the partner's window share the
 * free helpers and the geometry but follow prerequisites by different rules.
 */
#include "features/skills/skill_study_forms.h"

#include <algorithm>
#include <string>

#include "actors/follow_npc.h"
#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "items/item_window_links.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

// Null while there is no window. The message handlers test these before use and each destructor
// resets its own.
TSkillStudyForm* SkillStudyForm = nullptr;
TSkillNpcStudyForm* SkillNpcStudyForm = nullptr;

namespace {

namespace stf = tables::skill_field;
// Side of the square icon in pixels; it serves as control size, as source rectangle and as the
// width of the level text.
constexpr int32_t kStudyIcon = 28;
// A prerequisite chain longer than this is a loop in the table: the slot
// stops where it is.
constexpr int32_t kStudyChainLimit = 64;
constexpr const char* kStudyOwner = "skill study";

// Index 0 counts as not found. This is the guard to pass before StudyRecord, which uses SkillTable
// without a null check of its own.
bool StudySkillKnown(uint16_t id) {
  return SkillTable && id != 0 && SkillTable->IndexOf(id) != 0;
}

tables::RecordView StudyRecord(uint16_t id) {
  return SkillTable->RecordOf(id);
}

// An unknown skill has a highest grade of 0, so any held grade reaches it: as a prerequisite it
// counts as met, and as a skill to learn it counts as finished.
uint8_t StudyMaxGrade(uint16_t id) {
  return StudySkillKnown(id) ? StudyRecord(id).U8(stf::MaxGrade) : 0;
}

int32_t StudyElement() {
  return LocalPlayer ? LocalPlayer->GetAttribute(24) : 0;
}

// Grades are stored by the table's key, not by skill id, so the id is translated first. A key
// beyond the array reads as grade 0.
uint8_t StudyPlayerGrade(uint16_t id) {
  if (!LocalPlayer || !SkillTable) return 0;
  const uint16_t key = SkillTable->GetKey(id);
  return key < LocalPlayer->SkillGrades.size() ? LocalPlayer->SkillGrades[key] : 0;
}

// A prerequisite is met when it is absent or held at its highest grade.
bool StudyPrerequisiteMet(uint16_t id) {
  // With a highest grade of 5, holding 4 is not enough and holding 5 is.
  return id == 0 || StudyPlayerGrade(id) >= StudyMaxGrade(id);
}

// Innate entries are 1-based; an index outside 1 to 6 means the pet lacks the skill and gives
// grade 0.
uint8_t PetGradeOf(const TFollowNpc& pet, uint16_t id) {
  const uint8_t entry = pet.InnateSkillIndex(id);
  return entry >= 1 && entry <= 6 ? pet.InnateSkillLevels[entry] : 0;
}

bool StudyInBattle() {
  return LocalPlayer && LocalPlayer->InBattle();
}

// Without a player the bag counts as full, so a caller refuses instead of going on.
bool StudyBagFull() {
  return !LocalPlayer || LocalPlayer->FreeInventorySlots() == 0;
}

void SetStudyPicture(TFq_GrBasic& icon, const std::string& name) {
  // This runs for the slots on each repaint, so the picture is set again only when its name
  // changes. ClearSlots empties the name, which forces the next call through.
  if (icon.PictureName != name)
    icon.SetPicture(name, icon.Left, icon.Top, kStudyIcon, kStudyIcon, true, 0, 0, kStudyIcon,
                    kStudyIcon);
}

// The grey picture is named after the table's icon number, while the coloured one is named after
// the skill id. Icon number 37 gives "Icon_sk37s_g"; an unknown skill uses number 0.
std::string StudyGreyPicture(uint16_t id) {
  const uint16_t icon = StudySkillKnown(id) ? StudyRecord(id).U16(stf::Icon) : 0;
  return "Icon_sk" + std::to_string(icon) + "s_g";
}

std::string StudyName(uint16_t id) {
  return SkillTable ? SkillTable->GetName(id) : std::string();
}

// The offered ids of a 23/251 or 23/252 body; only the first five are kept.
// A body shorter than the ids it announces raises before anything changes.
std::array<uint16_t, 6> ReadStudyIds(std::string_view payload, int32_t& count) {
  net::Reader r(payload);
  const uint8_t n = r.u8();
  // An announced count of 7 becomes 5, and the two ids after the fifth stay unread.
  count = std::min<int32_t>(n, TSkillStudyForm::kSlots);
  // Index 0 stays unused so that positions match the 1-based slots; places past count stay 0.
  std::array<uint16_t, 6> ids{};
  for (int32_t k = 1; k <= count; ++k) {
    r.need(2);
    ids[size_t(k)] = r.u16();
  }
  return ids;
}

// Both close buttons of a study window.
TFq_FixedButton* StudyCloseButton(TFq_GrBasic* parent, const char* name, int32_t x, int32_t y,
                                  int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(name, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  b->CloseSound = true;
  return b;
}

void PlaceStudyWindow(TFq_FixedForm& form, const char* background) {
  // Centred from the screen size at construction: on an 800 by 600 screen the 256 by 179 window
  // lands at (272, 210).
  form.SetPicture(background, (ScreenWidth - TSkillStudyForm::kWidth) / 2,
                  (ScreenHeight - TSkillStudyForm::kHeight) / 2, TSkillStudyForm::kWidth,
                  TSkillStudyForm::kHeight, true, 0, 0, TSkillStudyForm::kWidth,
                  TSkillStudyForm::kHeight);
  // Stays hidden until a received list shows it.
  form.Visible = false;
}

void SendStudyRequest(std::string& text, uint8_t kind, int32_t slot, uint16_t id, uint8_t minor) {
  // The text must be complete before Send, because the builder registered for the same message
  // takes its body from it. Without a connection the text is stored but nothing goes out.
  text = std::string(1, char(kind)) + TBasicConnect::EncodeWord(uint16_t(slot)) +
         TBasicConnect::EncodeWord(id);
  if (FConnect) FConnect->Send(23, minor, 0);
}

// "Learn [" and the name together cut to 27 bytes, the whole to 42.
std::string LearnFirstText(uint16_t prerequisite) {
  // The prefix takes 7 bytes, which leaves 20 for the name. The closing part adds 13, so the
  // longest text is 40 bytes and fits the limit of 42.
  const std::string head = ("Learn [" + StudyName(prerequisite)).substr(0, 27);
  return (head + "] to get this").substr(0, 42);
}

}  // namespace

void DrawStudyLevel(int32_t X, int32_t Y, uint8_t Level, uint32_t Colour) {
  if (Level == 0) return;
  const std::string digits = std::to_string(Level);
  Tju_Chinese::DrawText(X + (digits.size() == 1 ? 17 : 12), Y + 15, 2, Colour, 0, kStudyIcon, 15,
                        digits);
}

TFollowNpc* PetWithInnateSkill(uint16_t SkillId, uint8_t& Entry) {
  Entry = 0;
  // An empty innate entry reads as skill 0: no pet "has" skill 0.
  if (!LocalPlayer || SkillId == 0) return nullptr;
  // Pets is indexed by slot from 1 and may be shorter than ten or have empty places. The lowest
  // slot with the skill wins, whether or not that pet is the current one.
  for (size_t i = 1; i <= 10 && i < LocalPlayer->Pets.size(); ++i) {
    TFollowNpc* pet = LocalPlayer->Pets[i].get();
    if (!pet) continue;
    Entry = pet->InnateSkillIndex(SkillId);
    if (Entry >= 1 && Entry <= 6) return pet;
  }
  // The last pet tried may have left a value here that does not belong to a match.
  Entry = 0;
  return nullptr;
}

// --- Icons ---------------------------------------------------------------------------

TSkillStudy::TSkillStudy(TFq_GrBasic* Parent) : TFq_panel(Parent) {
  ClassTag = "TSkillStudy";
  PixelHitTest = false;  // the whole icon square answers
  PopupRole = TPopupRole::SkillStudy;
  Focusable = false;
  // Paint writes Hint under the icon itself. The partner icons neither clear this flag nor draw
  // the text.
  ShowHint = false;
  SetSize(kStudyIcon, kStudyIcon);
}

void TSkillStudy::Paint() {
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  if (ResolvePicture())
    PicDB->DrawRect(PictureIndex, at.X, at.Y, Rect(0, 0, kStudyIcon, kStudyIcon), true, 0);
  // Drawn even when the picture could not be resolved.
  DrawStudyLevel(at.X, at.Y, Level, Color);
  // The text starts 4 pixels further left for each byte of the name: 5 bytes start at X + 5, 10
  // bytes at X - 15.
  if (!Hint.empty())
    Tju_Chinese::DrawText12(at.X + 25 - 4 * int32_t(Hint.size()), at.Y + 35, 2, Color, 0, 0, 16,
                            Hint);
}

TSkillNpcStudy::TSkillNpcStudy(TFq_GrBasic* Parent) : TFq_FixedButton(Parent) {
  ClassTag = "TSkillNpcStudy";
  PixelHitTest = false;  // the whole icon square answers
  PopupRole = TPopupRole::NpcStudy;
  Focusable = false;
  SetSize(kStudyIcon, kStudyIcon);
}

void TSkillNpcStudy::Paint() {
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  if (ResolvePicture())
    PicDB->DrawRect(PictureIndex, at.X, at.Y, Rect(0, 0, kStudyIcon, kStudyIcon), true, 0);
  DrawStudyLevel(at.X, at.Y, Level, Color);
}

TSkillNpcStudyg::TSkillNpcStudyg(TFq_GrBasic* Parent) : TFq_panel(Parent) {
  ClassTag = "TSkillNpcStudyg";
  PixelHitTest = false;  // the whole icon square answers
  PopupRole = TPopupRole::NpcStudy;
  Focusable = false;
  // Like the player's grey icons, this one does not react to the mouse visually, though its clicks
  // are still handled.
  HoverLook = false;
  SetSize(kStudyIcon, kStudyIcon);
}

void TSkillNpcStudyg::Paint() {
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  if (ResolvePicture())
    PicDB->DrawRect(PictureIndex, at.X, at.Y, Rect(0, 0, kStudyIcon, kStudyIcon), true, 0);
  DrawStudyLevel(at.X, at.Y, Level, Color);
}

// --- The player's window ---------------------------------------------------------------

TSkillStudyForm::TSkillStudyForm() {
  ClassTag = "TSkillStudyForm";
  PlaceStudyWindow(*this, "SkillPointEve");
  CloseMark = StudyCloseButton(this, "Btn_Close_S_1", 234, 23, 17, 17);
  CloseButton = StudyCloseButton(this, "Btn_Close_1", 85, 150, 88, 25);
  for (TFq_FixedButton* b : {CloseMark, CloseButton})
    b->OnLeftUp = [this] { Close(); };
  for (int32_t s = 1; s <= kSlots; ++s) {
    // The coloured icon is made first so that it lies over the grey one.
    Icons[size_t(s)] = new TSkillStudy(this);
    GreyIcons[size_t(s)] = new TSkillStudy(this);
    GreyIcons[size_t(s)]->HoverLook = false;
    for (TSkillStudy* icon : {Icons[size_t(s)], GreyIcons[size_t(s)]}) {
      icon->Visible = false;
      // The grey icon takes clicks too, so a click on a skill that is not yet open still reaches
      // LearnSkill and gets a message naming the reason.
      icon->OnLeftUpTag = [this](int32_t Tag) { LearnSkill(Tag); };
    }
  }
}

TSkillStudyForm::~TSkillStudyForm() {
  // Reset only if the global still points at this window, so destroying one instance does not lose
  // another.
  if (SkillStudyForm == this) SkillStudyForm = nullptr;
}

int32_t TSkillStudyForm::SlotLeft(int32_t Width, int32_t Count, int32_t Index) {
  // Icons stand 90 pixels apart. In a 256 wide window a single icon starts at 114, which centres
  // its 28 pixels; three icons start at 34, 124 and 214.
  return Width / 2 - 40 * (Count - 1) - 14 + 90 * (Index - 1);
}

uint16_t TSkillStudyForm::MenuEntryOfSkill(uint16_t SkillId) {
  // Entries count from 1, which frees 0 to mean "none"; both the count and the list's real size
  // bound the search.
  for (uint16_t k = 1; k <= SkillMenuCount && k < SkillMenuList.size(); ++k)
    if (SkillMenuList[k][1] == SkillId) return k;
  return 0;
}

uint16_t TSkillStudyForm::SpecialMenuEntry(uint16_t SkillId) {
  if (SkillId != 14010 && SkillId != 14012 && SkillId != 14013 && SkillId != 14025 &&
      SkillId != 14028)
    return 0;
  for (uint16_t k = 1; k <= SkillMenuCount && k < SkillMenuList.size(); ++k) {
    const TSkillMenuEntry& e = SkillMenuList[k];
    // RefreshSlots only asks whether the result is nonzero; if so, the slot keeps the offered
    // skill and does not walk down to a prerequisite.
    if (e[1] == SkillId && e[7] == 0 && e[8] == 0) return k;
  }
  return 0;
}

void TSkillStudyForm::ClearSlots() {
  for (int32_t s = 1; s <= kSlots; ++s) {
    for (TSkillStudy* icon : {Icons[size_t(s)], GreyIcons[size_t(s)]}) {
      icon->Visible = false;
      icon->Tag = 0;
      icon->Level = 0;
      icon->Hint.clear();
      // The empty name has two uses: RefreshSlots skips icons without one, and SetStudyPicture
      // sees a change when the slot is next filled.
      icon->PictureName.clear();
      icon->PictureIndex = -1;
    }
    OfferedIds[size_t(s)] = 0;
    ShownIds[size_t(s)] = 0;
  }
}

void TSkillStudyForm::StandFor(int32_t Slot, uint16_t SkillId) {
  TSkillStudy& icon = *Icons[size_t(Slot)];
  TSkillStudy& grey = *GreyIcons[size_t(Slot)];
  // The Tag is a menu entry, not a slot. A skill missing from the menu gets 0, and LearnSkill
  // ignores a click with that value.
  icon.Tag = grey.Tag = MenuEntryOfSkill(SkillId);
  SetStudyPicture(icon, "BtnSk" + std::to_string(SkillId));
  SetStudyPicture(grey, StudyGreyPicture(SkillId));
  grey.Visible = true;
  icon.Hint = grey.Hint = StudyName(SkillId);
  // Only the coloured icon carries the level; the grey one stays at 0, so no number shows while
  // the coloured icon is hidden.
  icon.Level = StudyPlayerGrade(SkillId);
  ShownIds[size_t(Slot)] = SkillId;
}

void TSkillStudyForm::RevStudyList(std::string_view Payload) {
  int32_t n = 0;
  // Parsed before ClearSlots, so a malformed body that raises leaves the previous list in place.
  const std::array<uint16_t, 6> ids = ReadStudyIds(Payload, n);
  ClearSlots();
  for (int32_t s = 1; s <= n; ++s) {
    const uint16_t id = ids[size_t(s)];
    const int32_t left = SlotLeft(Width, n, s);
    Icons[size_t(s)]->SetPosition(left, kIconTop);
    GreyIcons[size_t(s)]->SetPosition(left, kIconTop);
    OfferedIds[size_t(s)] = id;
    // A zero id leaves a gap: its position is still counted in the layout, but nothing is shown
    // there.
    if (id == 0) continue;
    StandFor(s, id);
    Icons[size_t(s)]->Visible = true;
  }
  // An empty list clears the slots without opening the window.
  if (n >= 1) Show();
}

void TSkillStudyForm::RefreshSlots() {
  // Works in two passes: the first picks the skill each slot stands for, the second decides
  // whether its coloured icon covers the grey one.
  const int32_t element = StudyElement();
  for (int32_t s = 1; s <= kSlots; ++s) {
    const uint16_t offered = OfferedIds[size_t(s)];
    if (offered == 0) continue;
    const bool special = SpecialMenuEntry(offered) != 0;
    // Each walk begins again at the offered skill, so the slot climbs back up as grades are
    // gained. If C needs B and B needs A, the slot shows A until A is finished, then B, then C.
    uint16_t skill = offered;
    bool found = false;
    for (int32_t step = 0; step < kStudyChainLimit; ++step) {
      if (!StudySkillKnown(skill)) break;
      const tables::RecordView r = StudyRecord(skill);
      const uint16_t first = r.U16(stf::Prerequisite1);
      found = true;
      // The walk ends here for a skill with a second prerequisite, a special one, one without a
      // first prerequisite, and 14011.
      if (r.U16(stf::Prerequisite2) != 0 || special || first == 0 || skill == 14011) break;
      if (StudyPrerequisiteMet(TFSkill::MapStatus13708(element, first))) break;
      skill = first;
      // The prerequisite is accepted only once the next step finds its record. If that fails or
      // the step limit is hit, StandFor is not called and the slot keeps its skill.
      found = false;
    }
    if (found) StandFor(s, skill);
  }
  for (int32_t s = 1; s <= kSlots; ++s) {
    TSkillStudy& icon = *Icons[size_t(s)];
    if (icon.PictureName.empty()) continue;
    // Hidden first, so every early exit below leaves just the grey icon showing.
    icon.Visible = false;
    const uint16_t shown = ShownIds[size_t(s)];
    if (!StudySkillKnown(shown)) continue;
    const tables::RecordView r = StudyRecord(shown);
    icon.Level = StudyPlayerGrade(shown);
    // A prerequisite word of 0 is no prerequisite, special skills included.
    icon.Visible =
        StudyPrerequisiteMet(TFSkill::MapStatus13708(element, r.U16(stf::Prerequisite1))) &&
        StudyPrerequisiteMet(r.U16(stf::Prerequisite2));
  }
}

void TSkillStudyForm::LearnSkill(int32_t Tag) {
  if (Tag <= 0 || Tag > int32_t(SkillMenuCount) || Tag >= int32_t(SkillMenuList.size()) ||
      !LocalPlayer)
    return;
  // The menu entry leads back to the skill id; the slot number needed by the request is looked up
  // at the end.
  const uint16_t id = SkillMenuList[size_t(Tag)][1];
  // The checks run in order and the first that fails gives the only message.
  if (StudyBagFull()) return ShowTimedMessage("Make sure to have 1 slot", 1200);
  if (StudyInBattle()) return ShowTimedMessage("Can't use here", 1200);
  if (id == 12515 || id == 13515) return ShowTimedMessage("CB is closed", 1200);
  const int32_t intelligence = LocalPlayer->GetAttribute(27);
  const int32_t strength = LocalPlayer->GetAttribute(28);
  // Widened to 64 bits so that adding 100 cannot overflow. With intelligence 150, strength 249 is
  // refused and 250 passes.
  if ((id == 12412 || id == 13412) && int64_t(strength) < int64_t(intelligence) + 100)
    return ShowTimedMessage("STR must be higher than INT by 100 to learn this skill", 1500);
  if ((id == 12712 || id == 13710) && int64_t(intelligence) < int64_t(strength) + 100)
    return ShowTimedMessage("INT must be higher than STR by 100 to learn this skill", 1500);
  if (StudySkillKnown(id)) {
    const tables::RecordView r = StudyRecord(id);
    const int32_t element = StudyElement();
    for (const uint16_t field : {stf::Prerequisite1, stf::Prerequisite2}) {
      const uint16_t before = TFSkill::MapStatus13708(element, r.U16(field));
      // The first unmet prerequisite is the one named in the message.
      if (!StudyPrerequisiteMet(before)) return ShowTimedMessage(LearnFirstText(before), 1200);
    }
  }
  // Tested after the prerequisites, so a missing prerequisite is reported first. An unknown id
  // skips those and stops here, its highest grade being 0.
  if (StudyPlayerGrade(id) >= StudyMaxGrade(id)) return ShowTimedMessage("Reached max grade", 1200);
  for (int32_t s = 1; s <= kSlots; ++s) {
    // The first slot showing the skill is reported; if none shows it any more, nothing is sent.
    if (ShownIds[size_t(s)] != id) continue;
    SendStudyRequest(RequestText, 1, s, id, 146);
    return;
  }
}

void TSkillStudyForm::Close() {
  // Both close buttons do nothing during a battle; the window stays open and the event is not
  // marked done.
  if (StudyInBattle()) return;
  links::Call(ItemWindowLinks().SetEventDone);
  Hide();
}

void TSkillStudyForm::Paint() {
  TFq_FixedForm::Paint();
  // LearnSkill reads ShownIds and the icon Tags as the latest refresh left them.
  RefreshSlots();
}

// --- The partner window ----------------------------------------------------------------

TSkillNpcStudyForm::TSkillNpcStudyForm() {
  ClassTag = "TSkillNpcStudyForm";
  PlaceStudyWindow(*this, "SkillPointEve");
  CloseMark = StudyCloseButton(this, "Btn_Close_S_1", 234, 23, 17, 17);
  CloseButton = StudyCloseButton(this, "Btn_Close_1", 85, 150, 88, 25);
  for (TFq_FixedButton* b : {CloseMark, CloseButton})
    b->OnLeftUp = [this] { Close(); };
  for (int32_t s = 1; s <= kSlots; ++s) {
    auto* icon = new TSkillNpcStudy(this);
    auto* grey = new TSkillNpcStudyg(this);
    Icons[size_t(s)] = icon;
    GreyIcons[size_t(s)] = grey;
    icon->Visible = grey->Visible = false;
    // Here the Tag is the slot number itself, so LearnSkill needs no menu lookup.
    icon->Tag = grey->Tag = s;
    icon->OnLeftUpTag = [this](int32_t Tag) { LearnSkill(Tag); };
    grey->OnLeftUpTag = [this](int32_t Tag) { LearnSkill(Tag); };
  }
}

TSkillNpcStudyForm::~TSkillNpcStudyForm() {
  if (SkillNpcStudyForm == this) SkillNpcStudyForm = nullptr;
}

uint16_t TSkillNpcStudyForm::ShownIdOfSlot(int32_t Slot) const {
  return Slot >= 1 && Slot <= kSlots ? ShownIds[size_t(Slot)] : 0;
}

void TSkillNpcStudyForm::ClearSlots() {
  for (int32_t s = 1; s <= kSlots; ++s) {
    for (TFq_GrBasic* c : {static_cast<TFq_GrBasic*>(Icons[size_t(s)]),
                           static_cast<TFq_GrBasic*>(GreyIcons[size_t(s)])}) {
      c->Visible = false;
      c->Hint.clear();
      c->PictureName.clear();
      c->PictureIndex = -1;
    }
    // Level is declared separately in the two icon classes, so it cannot be reset through the base
    // pointer used above. The Tag is left alone because it is the fixed slot number.
    Icons[size_t(s)]->Level = GreyIcons[size_t(s)]->Level = 0;
    OfferedIds[size_t(s)] = 0;
    ShownIds[size_t(s)] = 0;
  }
}

void TSkillNpcStudyForm::StandFor(int32_t Slot, uint16_t SkillId, uint8_t Level) {
  TSkillNpcStudy& icon = *Icons[size_t(Slot)];
  TSkillNpcStudyg& grey = *GreyIcons[size_t(Slot)];
  icon.Tag = grey.Tag = Slot;
  SetStudyPicture(icon, "BtnSk" + std::to_string(SkillId));
  SetStudyPicture(grey, StudyGreyPicture(SkillId));
  grey.Visible = true;
  icon.Hint = grey.Hint = StudyName(SkillId);
  // The level comes from the caller, since it depends on which pet is meant.
  icon.Level = Level;
  ShownIds[size_t(Slot)] = SkillId;
}

void TSkillNpcStudyForm::RevStudyList(std::string_view Payload) {
  int32_t n = 0;
  const std::array<uint16_t, 6> ids = ReadStudyIds(Payload, n);
  ClearSlots();
  const TFollowNpc* follower = LocalPlayer ? LocalPlayer->CurrentPet() : nullptr;
  for (int32_t s = 1; s <= n; ++s) {
    const uint16_t id = ids[size_t(s)];
    const int32_t left = TSkillStudyForm::SlotLeft(Width, n, s);
    Icons[size_t(s)]->SetPosition(left, TSkillStudyForm::kIconTop);
    GreyIcons[size_t(s)]->SetPosition(left, TSkillStudyForm::kIconTop);
    OfferedIds[size_t(s)] = id;
    if (id == 0) continue;
    // The first level shown comes from the current pet, or is 0 without one. RefreshSlots
    // afterwards uses the pet that PetWithInnateSkill finds.
    StandFor(s, id, follower ? PetGradeOf(*follower, id) : 0);
    Icons[size_t(s)]->Visible = true;
  }
  Show();
}

void TSkillNpcStudyForm::RefreshSlots() {
  for (int32_t s = 1; s <= kSlots; ++s) {
    const uint16_t offered = OfferedIds[size_t(s)];
    uint8_t entry = 0;
    // An empty slot has id 0, for which no pet is found, so it is skipped here as well.
    const TFollowNpc* pet = PetWithInnateSkill(offered, entry);
    if (!pet) continue;
    uint16_t skill = offered;
    bool found = false;
    for (int32_t step = 0; step < kStudyChainLimit; ++step) {
      // The walk stays within this pet's innate skills; leaving them ends it without changing the
      // slot.
      if (!StudySkillKnown(skill) || pet->InnateSkillIndex(skill) == 0) break;
      const uint16_t first = StudyRecord(skill).U16(stf::Prerequisite1);
      if (first == 0) {
        found = true;
        break;
      }
      // A first prerequisite the pet does not have leaves the slot standing for what it showed
      // before.
      if (pet->InnateSkillIndex(first) == 0) break;
      // A finished prerequisite settles the slot on the current skill. At grade 3 of 5 the walk
      // goes on to the flag test below.
      if (PetGradeOf(*pet, first) >= StudyMaxGrade(first)) {
        found = true;
        break;
      }
      const uint8_t category =
          StudySkillKnown(first) ? StudyRecord(first).U8(stf::FirstGradeFlag) : 1;
      // Only an unfinished prerequisite with flag 0 or 2 is stepped down to; with any other value
      // the slot stays on the skill that needs it.
      if (category != 0 && category != 2) {
        found = true;
        break;
      }
      skill = first;
    }
    if (found) StandFor(s, skill, PetGradeOf(*pet, skill));
  }
  for (int32_t s = 1; s <= kSlots; ++s) {
    TSkillNpcStudy& icon = *Icons[size_t(s)];
    if (icon.PictureName.empty()) continue;
    icon.Visible = false;
    const uint16_t shown = ShownIds[size_t(s)];
    uint8_t entry = 0;
    // Looked up again, because the slot may now stand for a different skill than the offered one.
    const TFollowNpc* pet = PetWithInnateSkill(shown, entry);
    if (!StudySkillKnown(shown) || !pet) continue;
    const uint8_t category = StudyRecord(shown).U8(stf::FirstGradeFlag);
    // With any flag but 0 or 2 the coloured icon stays hidden and the grey one remains.
    if (category != 0 && category != 2) continue;
    icon.Level = PetGradeOf(*pet, shown);
    icon.Visible = true;
  }
}

void TSkillNpcStudyForm::LearnSkill(int32_t Tag) {
  if (Tag < 1 || Tag > kSlots || !LocalPlayer) return;
  if (StudyBagFull()) return ShowTimedMessage("Make sure to have 1 slot", 1200);
  if (StudyInBattle()) return ShowTimedMessage("Can't use here", 1200);
  const uint16_t id = ShownIds[size_t(Tag)];
  uint8_t entry = 0;
  const TFollowNpc* pet = PetWithInnateSkill(id, entry);
  // A slot without a skill has id 0 and also ends here.
  if (!pet) {
    if (TimedMsgBox) TimedMsgBox->ShowMessage("Partner absent", 2000, true, false);
    return;
  }
  // Must come before the grade test: an unknown skill has highest grade 0 and would otherwise be
  // reported as finished.
  if (!StudySkillKnown(id)) return;
  if (PetGradeOf(*pet, id) >= StudyMaxGrade(id)) return ShowTimedMessage("Reached max grade", 1200);
  // The leading byte is 2 for a partner and 1 for the player; the request names the slot and the
  // skill, but not the pet.
  SendStudyRequest(RequestText, 2, Tag, id, 149);
}

void TSkillNpcStudyForm::Close() {
  if (StudyInBattle()) return;
  links::Call(ItemWindowLinks().SetEventDone);
  Hide();
}

void TSkillNpcStudyForm::Paint() {
  TFq_FixedForm::Paint();
  RefreshSlots();
  if (!Visible || !PicDB) return;
  const int32_t title = PicDB->IndexOfName("SkillPointEveNpc");
  // Without the title picture the window simply keeps the background it shares with the player's
  // window.
  if (title == -1) return;
  const TPoint at = AbsolutePos();
  PicDB->DrawRect(title, at.X + 24, at.Y + 55, Rect(0, 0, 181, 19), true, 0);
}

// --- Registration ----------------------------------------------------------------------

void RegisterSkillStudyMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  // The window pointer is tested when a message arrives, not at registration, so a list that comes
  // while there is no window is dropped.
  Handlers.on(
      23, 251,
      [](std::string_view payload) {
        if (SkillStudyForm) SkillStudyForm->RevStudyList(payload);
      },
      kStudyOwner);
  Handlers.on(
      23, 252,
      [](std::string_view payload) {
        if (SkillNpcStudyForm) SkillNpcStudyForm->RevStudyList(payload);
      },
      kStudyOwner);
  Builders.on(
      23, 146,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The two bytes are the message codes, 23 and 146. The text is read when the body is
        // built, so a later click replaces an earlier one's text.
        out.add(std::string("\x17\x92", 2) + TSkillStudyForm::RequestText);
      },
      kStudyOwner);
  Builders.on(
      23, 149,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(std::string("\x17\x95", 2) + TSkillNpcStudyForm::RequestText);
      },
      kStudyOwner);
}

void RegisterWindowClasses_skillStudy(registration::WindowRegistry& Factories) {
  // Each class is registered with the address of its global pointer, the same one the message
  // handlers go through.
  Factories.AddWindow("TSkillStudyForm",
                      registration::WindowClass<TSkillStudyForm>("skills", {&SkillStudyForm}));
  Factories.AddWindow("TSkillNpcStudyForm", registration::WindowClass<TSkillNpcStudyForm>(
                                                "skills", {&SkillNpcStudyForm}));
}
