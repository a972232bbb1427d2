/*
 * Turns a qualifying partner into another NPC kind by means of an upgrade item, with the server at
 * both ends. Message 44/2 shows the window, which pairs bag items with partners, fills two figures
 * and loads their skill icons for Paint to draw. Candidates and Current are the shared state: Show
 * rebuilds the list and the arrows move through it. ShowCandidate must run before LoadSkillIcons,
 * which reads the figures' CharId. OK checks the shown pair again and leaves its slot in
 * ChosenSlot, where the 44/1 builder picks it up; the reply is only shown as text.
 */
#include "features/pets/npc_upgrade_form.h"

#include <string>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "features/events/event_manage.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TFq_NPCUpgradeForm* NPCUpgradeForm = nullptr;

namespace {

constexpr const char* kUpgradeOwner = "partner upgrade";
// Attribute number under which friendship is stored; the required amount is kMinFriendship.
constexpr int32_t kUpgradeFriendship = 64;
constexpr uint8_t kUpgradeItemKind = 37;

// Slots count from 1, so 0 and anything above kMaxPetSlot give null, as does an empty slot. The
// pointer is borrowed from the player's Pets; callers keep the slot number and look the partner up
// again.
TFollowNpc* UpgradePartnerAt(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

}  // namespace

// The code is the index in the table, so the order of the texts is part of the protocol: 0 is
// success and 7 the friendship refusal. 255 lies outside the table and is handled apart; 9 to 254
// give an empty text, which the 44/1 handler does not show.
std::string_view UpgradeResultText(uint8_t Code) {
  static constexpr const char* kTexts[] = {"Reborn!",
                                           "No tokens required",
                                           "Player has no reborn partner",
                                           "Applicant LV is below 30",
                                           "Can't have duplicate partner in inn",
                                           "Can't have duplicate partner in team",
                                           "Partner can't increase",
                                           "Friendship is below 60",
                                           "Remove all partner equipment"};
  if (Code < std::size(kTexts)) return kTexts[Code];
  return Code == 255 ? "Exception" : "";
}

TFq_NPCUpgradeForm::TFq_NPCUpgradeForm() {
  ClassTag = "TFq_NPCUpgradeForm";
  SetPicture("form_NPCUpgrade", 378, 0, kWidth, kHeight, false, 0, 0, 0, 0);
  if (PicDB) TitleIcon = PicDB->IndexOfName("newborn");
  CloseButton = NewActionButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17, [this] { Hide(); });
  CloseButton->Focusable = false;
  CloseButton->CloseSound = true;
  OkButton = NewActionButton(this, "btn_ok_1", 113, 314, 70, 25, [this] { OkClick(); });
  CancelButton = NewActionButton(this, "btn_cancel", 238, 314, 70, 25, [this] { Hide(); });
  OkButton->Color = CancelButton->Color = 0xFFFFFF;
  PrevButton = NewActionButton(this, "Arrow_L2", 42, 132, 27, 19, [this] { PrevClick(); });
  NextButton = NewActionButton(this, "Arrow_R2", 155, 132, 27, 19, [this] { NextClick(); });
  // ShowCandidate, LoadSkillIcons and Paint dereference both figures without a check, so they must
  // exist from the start.
  for (auto& figure : Figures)
    figure = std::make_unique<THuman>(0);
  // -1 marks a missing icon. The zeros the arrays start with would count as a picture, since Paint
  // draws every index from 0 up.
  for (auto& icons : SkillIcons)
    icons.fill(-1);
  Visible = false;
}

// The global is cleared only while it still points to this window, so destroying an older one does
// not detach a newer one.
TFq_NPCUpgradeForm::~TFq_NPCUpgradeForm() {
  if (NPCUpgradeForm == this) NPCUpgradeForm = nullptr;
}

// From and To are written only on success, so a caller must not use them after false. Item id 0,
// an unknown id and a missing table all give false.
bool TFq_NPCUpgradeForm::UpgradeKinds(uint16_t ItemId, uint32_t& From, uint32_t& To) {
  if (!ItemTable || ItemId == 0) return false;
  const uint16_t index = ItemTable->IndexOf(ItemId);
  if (index == 0) return false;
  const tables::RecordView r = ItemTable->Record(index);
  // The kind byte alone is not enough: both fields at 30 and 32 must also hold 65 before the
  // values at 36 and 40 are read as NPC ids.
  if (!r.Data || r.U8(15) != kUpgradeItemKind || r.U16(30) != 65 || r.U16(32) != 65) return false;
  From = uint32_t(r.I32(36));
  To = uint32_t(r.I32(40));
  return true;
}

// Both limits are inclusive: level 30 with friendship 60 passes, level 29 or friendship 59 does
// not. The test for a CharId of 0 keeps an empty partner from matching an item whose From is 0.
bool TFq_NPCUpgradeForm::Qualifies(const TFollowNpc& Partner, uint32_t From) {
  return Partner.CharId != 0 && Partner.CharId == From &&
         Partner.GetAttribute(attr::kLevel) >= kMinLevel &&
         Partner.StoredAttribute(kUpgradeFriendship) >= kMinFriendship;
}

// The order matters: the list is rebuilt from the present bag and partners, the figures are filled
// from its first entry, and the icons are then looked up from the figures.
void TFq_NPCUpgradeForm::Show() {
  TFq_FixedForm::Show();
  Current = 0;
  BuildCandidates();
  ShowCandidate();
  LoadSkillIcons();
}

// The close, cancel and OK buttons all end here, so the event manager is told in each case,
// whether or not a request went out.
void TFq_NPCUpgradeForm::Hide() {
  TFq_FixedForm::Hide();
  if (EventManage) EventManage->SetEventDone();
}

// TextShade goes with the colour into each text Paint draws: 2 for plain white, 0 for any other
// colour.
void TFq_NPCUpgradeForm::SetColor(uint32_t Colour) {
  TFq_FixedForm::SetColor(Colour);
  TextShade = Colour == 0xFFFFFF ? 2 : 0;
}

// Collects pairs, not partners, ordered by bag slot and then partner slot. With fitting items in
// bag slots 3 and 7 and two qualifying partners in slots 1 and 4, the list has four entries: 1
// with 3, 4 with 3, 1 with 7, 4 with 7.
void TFq_NPCUpgradeForm::BuildCandidates() {
  Candidates.clear();
  if (!LocalPlayer) return;
  for (uint8_t s = 1; s <= 50; ++s) {
    const uint16_t item = LocalPlayer->Inventory[s].ItemId;
    uint32_t from = 0, to = 0;
    if (!UpgradeKinds(item, from, to)) continue;
    for (uint8_t p = 1; p <= kMaxPetSlot; ++p)
      if (const TFollowNpc* partner = UpgradePartnerAt(p); partner && Qualifies(*partner, from))
        Candidates.push_back({p, s, item});
  }
}

void TFq_NPCUpgradeForm::ShowCandidate() {
  if (Candidates.empty() || Current < 0 || size_t(Current) >= Candidates.size()) return;
  const TCandidate& c = Candidates[size_t(Current)];
  if (const TFollowNpc* partner = UpgradePartnerAt(c.PartnerSlot);
      partner && partner->CharId != 0) {
    THuman& f = *Figures[0];
    f.Assign(*partner);
    f.Action = 17;
    // The values Paint prints are stored one by one, so they are the partner's own whatever Assign
    // carries over.
    for (int32_t a : {attr::kLevel, attr::kHp, attr::kSp, attr::kInt, attr::kStr, attr::kCon,
                      attr::kAgi, attr::kWis, kUpgradeFriendship})
      f.StoreAttribute(a, partner->StoredAttribute(a));
  }
  uint32_t from = 0, to = 0;
  if (c.ItemId == 0 || !UpgradeKinds(c.ItemId, from, to) || !NpcTable) return;
  const tables::RecordView record = NpcTable->RecordOf(to);
  THuman& p = *Figures[1];
  p.SetupFromNpcRecord(to);
  p.Action = 17;
  // The preview stands at level 1 with the base attributes of the new kind's record, not with
  // anything taken from the partner.
  p.SetAttribute(attr::kLevel, 1);
  if (record.Data) {
    p.SetAttribute(attr::kStr, record.U16(46));
    p.SetAttribute(attr::kCon, record.U16(48));
    p.SetAttribute(attr::kInt, record.U16(50));
    p.SetAttribute(attr::kWis, record.U16(52));
    p.SetAttribute(attr::kAgi, record.U16(54));
  }
  // Must follow the attributes above: the maximum HP is worked out from the CON just set and the
  // maximum SP from the WIS.
  if (Calculator) {
    p.SetAttribute(attr::kHp,
                   Calculator->MaxHpOf(1, uint16_t(p.GetAttribute(attr::kCon)), 0, 0, 0, nullptr));
    p.SetAttribute(attr::kSp, Calculator->MaxSpOf(1, uint16_t(p.GetAttribute(attr::kWis)), 0, 0));
  }
  // Paint adds "+?" to the preview's column, so this row reads "60+?".
  p.StoreAttribute(kUpgradeFriendship, 60);
}

// Fills icons and names for both figures from their NPC records. Each side is cleared first, so a
// kind without a record or with fewer skills does not keep those of the candidate shown before.
void TFq_NPCUpgradeForm::LoadSkillIcons() {
  if (Candidates.empty()) return;
  for (size_t i = 0; i < 2; ++i) {
    SkillIcons[i].fill(-1);
    SkillNames[i] = {};
    const THuman& f = *Figures[i];
    if (f.CharId == 0 || !NpcTable) continue;
    const tables::RecordView record = NpcTable->RecordOf(f.CharId);
    if (!record.Data) continue;
    for (size_t j = 0; j < 3; ++j) {
      // Three 16-bit skill ids lie at 58, 60 and 62; 0 is an empty place. Skill 120 would look up
      // the picture icon_sk120.
      const uint16_t skill = record.U16(58 + 2 * j);
      if (skill == 0) continue;
      if (PicDB) SkillIcons[i][j] = PicDB->IndexOfName("icon_sk" + std::to_string(skill));
      if (SkillTable) SkillNames[i][j] = SkillTable->GetName(skill);
    }
  }
}

// Wraps at the end: with three candidates 2 is followed by 0. With a single one Current does not
// change and nothing is reloaded.
void TFq_NPCUpgradeForm::NextClick() {
  if (Candidates.empty()) return;
  const int32_t before = Current;
  Current = Current + 1 >= int32_t(Candidates.size()) ? 0 : Current + 1;
  if (Current != before) ShowCandidate(), LoadSkillIcons();
}

void TFq_NPCUpgradeForm::PrevClick() {
  if (Candidates.empty()) return;
  const int32_t before = Current;
  // Stepping back from 0 goes to the last candidate, 2 of three.
  Current = Current - 1 < 0 ? int32_t(Candidates.size()) - 1 : Current - 1;
  if (Current != before) ShowCandidate(), LoadSkillIcons();
}

void TFq_NPCUpgradeForm::OkClick() {
  bool sent = false;
  // The shown candidate's own slot goes out: it qualifies as long as its
  // item and its partner are still where they were found.
  if (!Candidates.empty() && Current >= 0 && size_t(Current) < Candidates.size() && LocalPlayer) {
    const TCandidate& c = Candidates[size_t(Current)];
    uint32_t from = 0, to = 0;
    const TFollowNpc* partner = UpgradePartnerAt(c.PartnerSlot);
    // The item is read from the bag again instead of trusting the ItemId kept in the candidate, as
    // the bag may have changed since the list was built.
    if (UpgradeKinds(LocalPlayer->Inventory[c.ItemSlot].ItemId, from, to) && partner &&
        Qualifies(*partner, from)) {
      // Set before Send, because the 44/1 builder takes the slot from here and adds no body while
      // it is 0.
      ChosenSlot = c.PartnerSlot;
      if (FConnect) FConnect->Send(44, 1, 0);
      sent = true;
    }
  }
  if (!sent) ShowTimedMessage("Conditions not met", 1200);
  Hide();
}

void TFq_NPCUpgradeForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible || Candidates.empty()) return;
  // The type icons are looked up once, at the first paint with candidates and a picture store.
  // Types 1 to 4 use icon_01 to icon_04, while type 5 uses icon_09.
  if (!typeIconsLoaded_ && PicDB) {
    typeIconsLoaded_ = true;
    typeIcons_.fill(-1);
    for (int32_t t = 1; t <= 4; ++t)
      typeIcons_[size_t(t)] = PicDB->IndexOfName("icon_0" + std::to_string(t));
    typeIcons_[5] = PicDB->IndexOfName("icon_09");
  }
  const TPoint at = AbsolutePos();
  for (int32_t i = 0; i < 2; ++i) {
    THuman& f = *Figures[size_t(i)];
    if (f.CharId == 0) continue;
    // Both columns share one layout, the preview about 200 to the right: the partner's figure
    // stands at 107, the preview's at 107 + 202 = 309.
    f.ScreenX = at.X + 107 + 202 * i;
    f.ScreenY = at.Y + 185;
    f.TargetId = -2;
    figure::DrawBodyByType(f, TDrawParams{1, 1, 255, 0, 255});
    const auto text = [&](int32_t x, int32_t y, const std::string& s) {
      Tju_Chinese::DrawText(x, y, TextShade, Color, 0, 100, 20, s);
    };
    text(at.X + 21 + 200 * i, at.Y + 90, f.Name);
    const int32_t type = f.GetAttribute(attr::kType);
    if (PicDB && type >= 1 && type <= 5 && typeIcons_[size_t(type)] >= 0)
      PicDB->DrawRect(typeIcons_[size_t(type)], at.X + 170 + 200 * i, at.Y + 90, {0, 0, 28, 28},
                      true, 0);
    for (size_t j = 0; j < 3; ++j)
      if (PicDB && SkillIcons[size_t(i)][j] >= 0)
        PicDB->Draw(SkillIcons[size_t(i)][j], at.X + 93 + 201 * i + 36 * int32_t(j), at.Y + 48,
                    true, 0);
    DrawNumberWithSet(at.X + 42 + 202 * i, at.Y + 66, f.GetAttribute(attr::kLevel), 6, 9, false,
                      false);
    DrawNumberWithSet(at.X + 74 + 202 * i, at.Y + 204, f.GetAttribute(attr::kHp), 6, 9, false,
                      false);
    DrawNumberWithSet(at.X + 74 + 202 * i, at.Y + 220, f.GetAttribute(attr::kSp), 6, 9, false,
                      false);
    // The fourth row repeats CON, as the background's labels expect.
    const int32_t rows[] = {attr::kInt, attr::kStr, attr::kCon,        attr::kCon,
                            attr::kWis, attr::kAgi, kUpgradeFriendship};
    // Rows are 13 apart, so the first stands at 203 and the last, friendship, at 203 + 13 * 6 =
    // 281.
    for (int32_t k = 0; k < 7; ++k)
      text(at.X + 150 + 202 * i, at.Y + 203 + 13 * k,
           std::to_string(f.StoredAttribute(rows[k])) + (i == 1 ? "+?" : ""));
  }
}

// The base paints the tree first, so the skill's name tip lies over the window and its buttons.
void TFq_NPCUpgradeForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  for (int32_t i = 0; i < 2; ++i)
    for (int32_t j = 0; j < 3; ++j) {
      const int32_t x = at.X + 93 + 202 * i + 36 * j, y = at.Y + 48;
      // Each icon answers for 32 by 32 pixels, right and bottom edges excluded. Icons are 36
      // apart, which leaves a gap of 4, so the mouse is over one at most.
      if (Device.MouseX < x || Device.MouseX >= x + 32 || Device.MouseY < y ||
          Device.MouseY >= y + 32)
        continue;
      const std::string& name = SkillNames[size_t(i)][size_t(j)];
      if (!name.empty()) DrawTipBox(x, y, name, 0xFFFFFF, 0xF98B3D, 0xFF0000);
      break;
    }
}

void RegisterWindowClasses_npcUpgrade(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_NPCUpgradeForm", registration::WindowClass<TFq_NPCUpgradeForm>(
                                                "features/pets", {&NPCUpgradeForm}));
}

// Ties the window to the connection: 44/1 is both the request built here and its answer, while
// 44/2 carries nothing that is read and just shows the window.
void RegisterPartnerUpgradeMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      44, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without a window or a chosen slot no body is added.
        if (NPCUpgradeForm && NPCUpgradeForm->ChosenSlot != 0)
          out.add(net::Body(44, 1).u8(NPCUpgradeForm->ChosenSlot).take());
      },
      kUpgradeOwner);
  Handlers.on(
      44, 1,
      [](std::string_view payload) {
        net::Reader r(payload);
        const std::string_view text = UpgradeResultText(r.u8());
        if (!text.empty()) ShowTimedMessage(text, 2000);
      },
      kUpgradeOwner);
  Handlers.on(
      44, 2,
      [](std::string_view) {
        if (NPCUpgradeForm) NPCUpgradeForm->Show();
      },
      kUpgradeOwner);
}
