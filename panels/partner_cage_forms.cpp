/*
 * Lists the player's partners in a scrolling window and turns a click on a line into a request: a
 * summon into the battle or a move into the cage. One form class does the listing and painting for
 * both windows, and its IsCage flag sends the click either through the summon checks or on to
 * CagePartner. Both paths put two bytes into RequestText before calling Send, and the message body
 * is taken from that text. A click counts only while an item slot is armed. Replies are handled by
 * static functions that work without an open window.
 */
#include "panels/partner_cage_forms.h"

#include <string>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/mini_pet_info.h"
#include "data/attribute_codes.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/social/partner_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "player/player.h"
#include "text/chinese.h"

THv_SummonFNpcForm* HvSummonFNpcForm = nullptr;
THv_NPCCageForm* HvNPCCageForm = nullptr;

namespace {
namespace partner_cage {

constexpr const char* kOwner = "partner summon and cage windows";
constexpr int32_t kMs = 2000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr int32_t kHateType = 6;
constexpr int32_t kMostHate = 80;
constexpr uint8_t kGroupPvp = 9;
constexpr uint16_t kSummonSkill = 60021;
constexpr size_t kCagedTextBytes = 29;
constexpr size_t kReleasedTextBytes = 31;
constexpr size_t kItemNameBytes = 24;
// "has been put into the pet cage", "has been let out of the cage"
constexpr const char* kCagedText = "\xA4\x77\xA9\xF1\xA4\x4A\xC3\x64\xAA\xAB\xC5\xA2";
constexpr const char* kReleasedText = "\xA4\x77\xB1\x71\xC5\xA2\xA4\x6C\xA4\xA4\xA9\xF1\xA5\x58";
// Partners the cage never takes.
constexpr uint32_t kUncageable[] = {17767, 17768, 17615, 17626};

void Say(const std::string& text) {
  ShowTimedMessage(text, kMs);
}

// Gives null for a slot outside 1..10, an empty slot or a partner whose LookReady is still 0, so
// callers may pass a raw byte from a message or the 0 of SlotOfLine.
TFollowNpc* PetIn(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > 10) return nullptr;
  TFollowNpc* pet = LocalPlayer->Pets[slot].get();
  return pet && pet->LookReady != 0 ? pet : nullptr;
}

// The partners in list order, up to the first one the NPC table lacks.
template <typename Visit>
void ForListedPartners(Visit visit) {
  if (!LocalPlayer) return;
  int32_t j = 0;
  for (uint8_t k = 1; k <= 10; ++k) {
    const uint8_t slot = LocalPlayer->PetSlotByOrder(k);
    TFollowNpc* pet = PetIn(slot);
    if (!pet) continue;
    if (!NpcTable || NpcTable->IndexOf(pet->CharId) == 0) break;
    visit(j++, slot, *pet);
  }
}

// Full means that positions 1..4 are all taken; entry 0 is not looked at.
bool PartyFull(const TPlayer& p) {
  for (size_t i = 1; i <= 4; ++i)
    if (p.BattleParty[i] == 0) return false;
  return true;
}

bool InParty(const TPlayer& p, uint8_t slot) {
  return p.BattlePetPosition(slot) != 0;
}

bool GroupPvp() {
  const TFightField* field = FightField();
  return field && field->BattleKind == kGroupPvp;
}

// True only when the fighter now under command is the local player's own, so it turns false when
// the command passes to another fighter.
bool CommandingPlayer() {
  const TFightField* field = FightField();
  const TFightHum* f = field ? field->CommandedFighter() : nullptr;
  return f && LocalPlayer && f->CharId == LocalPlayer->CharId && (f->Kind == 1 || f->Kind == 2);
}

// The limit counts bytes, not characters, and drops the tail.
std::string Cut(std::string text, size_t most) {
  if (text.size() > most) text.resize(most);
  return text;
}

std::string ItemHead(uint16_t id) {
  return "Inventory[ " + Cut(ItemTable ? ItemTable->GetName(id) : std::string(), kItemNameBytes) +
         " ]";
}

// An item that may not leave its owner: non-tradeable in the table, or worn
// in another item's look.
bool Untradeable(const TEquip& e) {
  // Bit value 2 of the flags blocks the item: flags 6 are refused, flags 5 pass this test. The
  // look test then lets an item 500 pass with look 0 or 500 and refuses it with look 501.
  if (ItemTable && (ItemTable->GetRestrictFlags(e.ItemId) & 2) != 0) return true;
  return e.LookItemId != 0 && e.LookItemId != e.ItemId;
}

// The refusal of the partner's items, "" when all may go into the cage.
std::string ItemRefusal(const TFollowNpc& pet) {
  // The first hit decides the message. Slots 1..6 are read from EquipLooks and 7..11 from
  // CostumeLooks, and the bag check runs in a pass of its own, so a non-tradeable item anywhere is
  // reported before a filled bag.
  for (size_t i = 1; i <= 6; ++i)
    if (const TEquip& e = pet.EquipLooks[i]; e.ItemId != 0 && Untradeable(e))
      return ItemHead(e.ItemId) + "For non-tradeable items, can't use";
  for (size_t i = 7; i <= 11; ++i)
    if (const TEquip& e = pet.CostumeLooks[i]; e.ItemId != 0 && Untradeable(e))
      return ItemHead(e.ItemId) + "For non-tradeable items, can't use";
  // A bag that still holds items carries them with it.
  for (size_t i = 7; i <= 11; ++i)
    if (const TEquip& e = pet.CostumeLooks[i]; TFItem::IsBagItem(e.ItemId) && e.BagNumber != 0)
      return ItemHead(e.ItemId) + "Item is non-tradeable";
  return {};
}

void BuildSummon(uint8_t, uint32_t, net::BodyList& out) {
  // The body comes from the window, not from the arguments, so RequestText has to be filled before
  // the send. Without exactly two bytes nothing is added to the list.
  if (!HvSummonFNpcForm || HvSummonFNpcForm->RequestText.size() != 2) return;
  net::Body body(86, 16);
  body.bytes(HvSummonFNpcForm->RequestText);
  out.add(body);
}

}  // namespace partner_cage
}  // namespace

THv_SummonFNpcForm::THv_SummonFNpcForm(bool Cage) : IsCage(Cage) {
  using namespace partner_cage;
  ClassTag = Cage ? "THv_NPCCageForm" : "THv_SummonFNpcForm";
  SetPicture("Form_NPCMake", 550, 70, 240, 292, false, 0, 0, 0, 0);
  PartnerList = new TGy_ImgListItem(this);
  PartnerList->SetLineHeight(31);
  PartnerList->LineSpacing = 3;
  PartnerList->SetBounds(kListX, kListY, 201, 187);
  PartnerList->Color = kWhite;
  PartnerList->SetIconMode(0);
  PartnerList->OnItemClick = [this](int32_t line) { PartnerClick(line); };
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 213, 67, 17, 171, true, 0, 0, 17, 182);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  ScrollBar->SetThumbMargins(7, 13);
  ScrollBar->Focusable = false;
  PartnerList->AttachScrollBar(ScrollBar);
  NewPictureButton(this, "Btn_ArrowUp_3", 213, 50, 17, 17)->OnLeftUp = [this] {
    PartnerList->ScrollUp();
  };
  NewPictureButton(this, "Btn_ArrowDn_3", 213, 238, 17, 17)->OnLeftUp = [this] {
    PartnerList->ScrollDown();
  };
  NewPictureButton(this, "Btn_Close_S_1", 217, 22, 17, 17)->OnLeftUp = [this] { Hide(); };
  NewPictureButton(this, "Btn_Close_1", 80, 263, 88, 25)->OnLeftUp = [this] { Hide(); };
  // Panels belong to screen rows, not to partners: panel 0 sits at y 53, panel 5 at 223. They
  // start hidden, and PaintTree assigns partners to them and shows at most six.
  for (int32_t i = 0; i < kPanels; ++i) {
    auto* panel = new TGy_MiniPetInfo(this);
    panel->SetPosition(kListX, kListY + kRowStep * i);
    panel->SetLevelDigits(1);
    // The level and the bars stand right of the name, not over it.
    panel->FPartsOrigin = {kBarsX, 0};
    panel->FSource = 0;
    panel->Visible = false;
    PartnerPanels[size_t(i)] = panel;
  }
  Visible = false;
}

THv_SummonFNpcForm::~THv_SummonFNpcForm() {
  // The global is cleared only if it still points here, so destroying one instance cannot drop the
  // pointer to another.
  if (HvSummonFNpcForm == this) HvSummonFNpcForm = nullptr;
}

void THv_SummonFNpcForm::Show() {
  if (!LocalPlayer) return;
  if (partner_cage::PartyFull(*LocalPlayer)) return partner_cage::Say("Reached max partners");
  if (partner_cage::GroupPvp()) return partner_cage::Say("Cant use in GroupPVP");
  // The form is shown before it is filled because FillList hides it again when there is no partner
  // to list; the other way round an empty window would stay open.
  TFq_FixedForm::Show();
  FillList();
}

void THv_SummonFNpcForm::FillList() {
  for (TGy_MiniPetInfo* panel : PartnerPanels)
    panel->Visible = false;
  PartnerList->Clear();
  // Old ids are wiped so that lines past the new count resolve to no partner.
  LineIds = {};
  int32_t count = 0;
  partner_cage::ForListedPartners([&](int32_t j, uint8_t slot, const TFollowNpc& pet) {
    PartnerList->AddLine(" ", "", "");  // blank: the panel draws the row
    PartnerPanels[size_t(j)]->FIndex = slot;
    LineIds[size_t(j)] = pet.CharId;
    count = j + 1;
  });
  // With no partner to list the window stays closed; the line-0 choice that
  // would follow has nothing to choose.
  if (count == 0) Hide();
}

void THv_SummonFNpcForm::PaintTree(TFq_HInputDevice& Device) {
  using namespace partner_cage;
  // The summon window closes itself once the player's own fighter is no longer the one under
  // command. The cage window is exempt, as it is not tied to a battle.
  if (Visible && !IsCage && !CommandingPlayer()) {
    Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
  // Painting the base may have left the form hidden, and then no names may be drawn over the
  // screen.
  if (!Visible) return;
  if (IsCage) DrawCageIcon();
  for (TGy_MiniPetInfo* panel : PartnerPanels)
    panel->Visible = false;
  const int32_t top = PartnerList->TopIndex;
  int32_t row = 0;
  ForListedPartners([&](int32_t j, uint8_t slot, const TFollowNpc& pet) {
    if (j >= kPanels) return;
    // Ids are stored for scrolled-out lines too, before the visibility test, because a click is
    // looked up by its line in the whole list and not by its screen row.
    LineIds[size_t(j)] = pet.CharId;
    if (j < top || row >= kRows) return;
    TGy_MiniPetInfo* panel = PartnerPanels[size_t(row)];
    panel->FIndex = slot;
    panel->Visible = true;
    Tju_Chinese::DrawText(Left + kListX + NameOffset.X,
                          Top + kListY + kRowStep * row + NameOffset.Y, 0,
                          pet.PartnerState == 1 ? kWhite : kRed, 0, 100, 16, pet.Name);
    ++row;
  });
}

void THv_SummonFNpcForm::DrawCageIcon() {
  if (PicDB) PicDB->Draw(PicDB->IndexOfName("Icon_CageForm"), Left + 27, Top + 5, true, 0);
}

uint8_t THv_SummonFNpcForm::SlotOfLine(int32_t Line) const {
  if (Line < 0 || Line >= kPanels) return 0;
  const uint32_t id = LineIds[size_t(Line)];
  uint8_t found = 0;
  // The partner is searched by id rather than by a remembered slot, so one that changed slots is
  // still found and one that left gives 0. An id of 0 ends the loop at once.
  for (uint8_t s = 1; s <= 10 && id != 0; ++s)
    if (const TFollowNpc* pet = partner_cage::PetIn(s); pet && pet->CharId == id) found = s;
  return found;
}

void THv_SummonFNpcForm::PartnerClick(int32_t Line) {
  using namespace partner_cage;
  if (ItemSlot == 0 || !LocalPlayer) return;
  // The cast holds only as long as THv_NPCCageForm is the one class that passes true for IsCage.
  if (IsCage) return static_cast<THv_NPCCageForm*>(this)->CagePartner(Line);
  if (!CommandingPlayer()) return Hide();
  if (GroupPvp()) {
    Say("Cant use in GroupPVP");
    return Hide();
  }
  // From here the first failing check decides the message, and the window stays open with its item
  // still armed, so another partner can be chosen.
  const uint8_t r = SlotOfLine(Line);
  const TFollowNpc* pet = PetIn(r);
  if (!pet) return;
  const TPlayer& p = *LocalPlayer;
  if (p.CurrentPetSlot != 0 && p.CurrentPetSlot == r) return Say("Already out");
  if (pet->GetAttribute(attr::kLoyalty) == 0) return Say("Cant fight with 0 lives!");
  if (pet->Caged != 0) return Say("Pet is in cage");
  // The limit itself is refused: a hate of 79 passes, 80 does not.
  if (p.PetTableValue(pet->CharId, kHateType) >= kMostHate) return Say("Partner hate is over 80");
  if (InParty(p, r)) return Say("Already out");
  if (PartyFull(p)) return Say("Reached max partners");
  if (p.CraftPartnerSlot == r) return Say("Partner busy with craft");
  // Partner slot first, then bag slot: partner 3 with the item in slot 17 gives the bytes 3 and
  // 17.
  RequestText = {char(r), char(ItemSlot)};
  if (FConnect) FConnect->Send(86, 16, 0);
  // Disarms the window, so a second click cannot send the request again; OpenPartnerSummon arms it
  // anew. The request keeps its own copy of the slot in RequestText.
  ItemSlot = 0;
  Hide();
  TFightField* field = FightField();
  if (!field) return;
  field->SelectSkill(kSummonSkill, 0, 0);
  // The skill is used only if the commanded fighter really holds it after the selection; otherwise
  // the selection did not take and nothing is triggered.
  if (TFightHum* f = field->CommandedFighter(); f && f->FSkillId == kSummonSkill)
    f->CheckUseSkill();
}

void THv_SummonFNpcForm::RevSummonResult(std::string_view Payload) {
  net::Reader in(Payload);
  // An empty payload is ignored, and a code other than 1 shows nothing.
  if (in.remaining() >= 1 && in.u8() == 1) partner_cage::Say("Reached max players");
}

THv_NPCCageForm::THv_NPCCageForm() : THv_SummonFNpcForm(true) {}

THv_NPCCageForm::~THv_NPCCageForm() {
  if (HvNPCCageForm == this) HvNPCCageForm = nullptr;
}

// Only sends the request. The partner's flag and the closing of the window wait for RevCage, so a
// request without an answer changes nothing here.
void THv_NPCCageForm::CagePartner(int32_t Line) {
  using namespace partner_cage;
  const uint8_t r = SlotOfLine(Line);
  const TFollowNpc* pet = PetIn(r);
  if (!pet || !LocalPlayer || !NpcTable) return;
  const TPlayer& p = *LocalPlayer;
  if (p.CurrentPetSlot != 0 && p.CurrentPetSlot == r) return Say("Item cant be used by partner");
  if (pet->Carried != 0) return Say("Cant use when partner riding");
  namespace nf = tables::npc_field;
  // The record is read only after the null test on NpcTable above, which has to stay in front of
  // it.
  const tables::RecordView npc = NpcTable->RecordOf(pet->CharId);
  if (npc.U8(nf::PartnerForm) == 0 || npc.U8(nf::Byte105) != 0) return Say("Cant be applied");
  for (const uint32_t id : kUncageable)
    if (pet->CharId == id) return Say("Partner cant use this");
  if (pet->Potential == 0) return Say("Partner doesnt have potential");
  if (pet->Caged != 0) return Say("Pet in cage");
  if (pet->GetAttribute(attr::kLoyalty) == 0) return Say("No Life, cant use Cage");
  if (const std::string refusal = ItemRefusal(*pet); !refusal.empty()) return Say(refusal);
  // Same byte order as the summon request, but ItemSlot is kept. CageRequestText hands these two
  // bytes out for the body.
  RequestText = {char(r), char(ItemSlot)};
  if (FConnect) FConnect->Send(19, 7, 0);
}

void THv_NPCCageForm::RevCage(std::string_view Payload) {
  using namespace partner_cage;
  net::Reader in(Payload);
  if (in.remaining() < 2) return;
  const uint8_t action = in.u8();
  const TFollowNpc* pet = PetIn(in.u8());
  // An unknown action or a slot without a usable partner is dropped before any flag is touched.
  if (!pet || (action != 1 && action != 2)) return;
  if (action == 1) {
    TFNpcManage::SetPartnerFlag(pet->CharId);
    // The fixed text takes 12 bytes here and 14 for the release, so both limits leave 17 bytes for
    // the name; with a longer name the end of the sentence is cut.
    Say(Cut(pet->Name + kCagedText, kCagedTextBytes));
    if (HvNPCCageForm) HvNPCCageForm->Hide();
    return;
  }
  TFNpcManage::ClearPartnerFlag(pet->CharId);
  Say(Cut(pet->Name + kReleasedText, kReleasedTextBytes));
}

void OpenPartnerSummon(uint8_t Slot) {
  if (!HvSummonFNpcForm) return;
  // Armed before Show, since PartnerClick ignores clicks while the slot is 0.
  HvSummonFNpcForm->ItemSlot = Slot;
  HvSummonFNpcForm->Show();
}

void ArmPartnerCage(uint8_t Slot) {
  if (HvNPCCageForm) HvNPCCageForm->ItemSlot = Slot;
}

void ShowPartnerCage() {
  if (HvNPCCageForm) HvNPCCageForm->Show();
}

std::string CageRequestText() {
  return HvNPCCageForm && HvNPCCageForm->RequestText.size() == 2 ? HvNPCCageForm->RequestText
                                                                 : std::string();
}

void RegisterPartnerCageWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("THv_SummonFNpcForm",
                      registration::WindowClass<THv_SummonFNpcForm>("panels", {&HvSummonFNpcForm}));
  Factories.AddWindow("THv_NPCCageForm",
                      registration::WindowClass<THv_NPCCageForm>("panels", {&HvNPCCageForm}));
}

void RegisterPartnerSummonMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  // The builder looks the window up when it runs, so registering may come before the window
  // exists.
  Builders.on(86, 16, partner_cage::BuildSummon, partner_cage::kOwner);
  Handlers.on(86, 20, THv_SummonFNpcForm::RevSummonResult, partner_cage::kOwner);
}
