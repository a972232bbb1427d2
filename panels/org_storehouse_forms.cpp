/*
 * Runs two guild windows: one marks bag items and deposits them in the guild storehouse, the other
 * shows a member's contributions and army rank. In the first, MarkItem and UnmarkItem keep
 * DepositMarks and the bag icons' busy marks in step, RefreshTotals works out what the marked
 * items are worth, and DepositClick sends their slots as 39/63. The marks stay until 39/70
 * confirms the deposit or the window is shown or hidden again. The second reads GuildMembers
 * afresh at each paint, so it holds no lasting copy of its own.
 */
#include "panels/org_storehouse_forms.h"

#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

TLy_OrgStoreHouseForm* OrgStoreHouseForm = nullptr;
TContributiveInfoForm* ContributiveInfoForm = nullptr;

// Indexed by rank 0..11, in the same order as kRankIconNames. Rank 0 has neither title nor icon.
const std::array<const char*, 12> ArmyRankTitles{"",         "Recruit",  "Private", "PFC",
                                                 "Corporal", "Sergeant", "SSG",     "2d Lieut",
                                                 "1t Lieut", "Captain",  "Major",   "Colonel"};

namespace {
namespace org_store {

constexpr const char* kOwner = "guild storehouse";
constexpr uint16_t kNoTrade = 2;
constexpr int32_t kArmyRankAttribute = 67;
// Compared with the total of all three groups, not with each group.
constexpr uint32_t kMinDeposit = 10;
constexpr uint32_t kYellow = 0x00FFFF;  // $00BBGGRR
constexpr std::array<const char*, 12> kRankIconNames{"",
                                                     "Icon_Army_rookie",
                                                     "Icon_Army_Private",
                                                     "Icon_Army_PFC",
                                                     "Icon_Army_Corp",
                                                     "Icon_Army_Sgt",
                                                     "Icon_Army_1stSgt",
                                                     "Icon_Army_2ndLt",
                                                     "Icon_Army_1stLt",
                                                     "Icon_Army_Capt",
                                                     "Icon_Army_major",
                                                     "Icon_Army_major1"};

TFq_Editor* NewFigure(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  TFq_Editor* e = NewTextField(parent, x, y, w, h, 0xFFFFFF);
  e->SetAlignment(0);
  e->SetInputFilter(1);
  // The figures are shown in editors but set by code, so the player cannot type into them.
  e->ReadOnly = true;
  e->SetText("0");
  return e;
}

// Kinds 10 and 16..32 fall between the ranges and are refused.
bool StorableKind(uint8_t kind) {
  return (kind >= 1 && kind <= 9) || (kind >= 11 && kind <= 15) || (kind >= 33 && kind <= 37);
}

// 'A', 'B', 'C' or 0 for an item of no group.
char GroupOf(uint16_t group) {
  if ((group >= 1 && group <= 4) || group == 11) return 'A';
  if (group == 5 || group == 6) return 'B';
  if (group == 7) return 'C';
  return 0;
}

// An empty id or a missing table gives 0, which belongs to no group.
uint16_t GroupWord(uint16_t id) {
  if (!ItemTable || id == 0) return 0;
  return ItemTable->Record(ItemTable->IndexOf(id)).U16(tables::item_field::Material);
}

// The Rank byte of the item's record serves as the units one piece is worth.
uint8_t UnitValue(uint16_t id) {
  if (!ItemTable || id == 0) return 0;
  return ItemTable->Record(ItemTable->IndexOf(id)).U8(tables::item_field::Rank);
}

// The refusal text of an item that cannot go into the storehouse; nullptr
// when it may.
const char* Refusal(const TThing& t) {
  if (t.ForgeLevel > 0) return "Can't store forged";
  if (t.InsertedItemId != 0) return "Cant store item with gem";
  if (!ItemTable) return "Can't store this";
  if ((ItemTable->GetRestrictFlags(t.ItemId) & kNoTrade) != 0) return "Can't store this";
  if (ItemTable->GetSubKind(t.ItemId) != 0) return "Can't store this";
  if (!StorableKind(ItemTable->GetKind(t.ItemId))) return "Can't store this";
  const uint16_t group = GroupWord(t.ItemId);
  // These are the same numbers GroupOf maps to a letter, so an item accepted here counts towards
  // one of the three gains. A new group must be added in both places.
  if (!((group >= 1 && group <= 7) || group == 11)) return "Can't store this";
  if (t.VehicleState != 0) return "Put things away before deposit!";
  return nullptr;
}

// The body is the bare slot list with no count byte in front. An empty list adds no body.
void BuildDeposit(uint8_t, uint32_t, net::BodyList& out) {
  if (!OrgStoreHouseForm || OrgStoreHouseForm->RequestBody.empty()) return;
  net::Body body(39, 63);
  body.bytes(OrgStoreHouseForm->RequestBody);
  out.add(body);
}

// The message itself is the order to open, so its payload is ignored.
void ShowStoreHouse(std::string_view) {
  if (OrgStoreHouseForm) OrgStoreHouseForm->Show();
}

}  // namespace org_store
}  // namespace

// --- The storehouse --------------------------------------------------------------------

TLy_OrgStoreHouseForm::TLy_OrgStoreHouseForm() {
  ClassTag = "TLy_OrgStoreHouseForm";
  SetPicture("Form_OrgStoreHouse", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  PixelHitTest = false;
  LayoutIcons(227, 79);
  for (int32_t i = 1; i <= kSlots; ++i) {
    TWk_EquipImage* icon = Icons[size_t(i)];
    // A left press marks the slot and a right press takes the mark back; the icon's tag arrives as
    // the slot number.
    icon->OnLeftDownTag = [this](int32_t slot) { MarkItem(slot); };
    icon->OnRightDownTag = [this](int32_t slot) { UnmarkItem(slot); };
  }
  DepositButton =
      NewActionButton(this, "Btn_ArrowL_1", 199, 235, 17, 27, [this] { DepositClick(); });
  NewActionButton(this, "Btn_Close_s_1", 392, 23, 17, 17, [this] { Hide(); })->CloseSound = true;
  NewActionButton(this, "Btn_Close_1", 166, 438, 88, 25, [this] { Hide(); })->CloseSound = true;
  // Entry 0 is filler, so that k is also the resource's number in GuildResources.
  constexpr std::array<int32_t, 4> kTops{0, 133, 249, 365};
  for (size_t k = 1; k <= 3; ++k) {
    StockEditors[k] = org_store::NewFigure(this, 65, kTops[k], 80, 20);
    GainEditors[k] = org_store::NewFigure(this, 65, kTops[k] + 20, 80, 20);
  }
  Visible = false;
}

TLy_OrgStoreHouseForm::~TLy_OrgStoreHouseForm() {
  if (OrgStoreHouseForm == this) OrgStoreHouseForm = nullptr;
}

// Clears marks of kStoreBusy alone, since the same icons may carry marks set by other windows.
void TLy_OrgStoreHouseForm::ReleaseMarks() {
  for (int32_t slot = 1; slot <= kSlots; ++slot) {
    TWk_EquipImage* icon = BagMarkIcon(slot);
    if (icon && icon->BusyKind == kStoreBusy) icon->BusyKind = 0;
  }
  DepositMarks.fill(0);
  GroupGainA = GroupGainB = GroupGainC = GainTotal = 0;
}

void TLy_OrgStoreHouseForm::Show() {
  TGy_ItemGridForm::Show();
  // Marks are dropped on opening as well as on hiding, so each visit begins with nothing chosen.
  ReleaseMarks();
}

void TLy_OrgStoreHouseForm::Hide() {
  TGy_ItemGridForm::Hide();
  ReleaseMarks();
}

void TLy_OrgStoreHouseForm::Paint() {
  TGy_ItemGridForm::Paint();
  // Recounting at each paint lets a changed inventory or stock show without any notice to this
  // window.
  RefreshTotals();
}

void TLy_OrgStoreHouseForm::MarkItem(int32_t Slot) {
  if (!LocalPlayer || Slot < 1 || Slot > kSlots) return;
  TWk_EquipImage* icon = BagMarkIcon(Slot);
  const TThing& t = LocalPlayer->Inventory[size_t(Slot)];
  // The icon and the inventory must both hold an item. An empty slot, or one already marked for
  // the storehouse, is ignored without a message.
  if (!icon || icon->BusyKind == kStoreBusy || icon->ItemId == 0 || t.ItemId == 0 || t.Count == 0)
    return;
  if (const char* refusal = org_store::Refusal(t)) return ShowTimedMessage(refusal, 2'000);
  if (!ThingManage || ThingManage->SlotBusyState(Slot, true, kStoreBusy) != 0) return;
  if (!ThingManage->CanUseSlot(Slot)) return ShowTimedMessage("Locked, can't use item", 2'000);
  // Another window's mark must not be overwritten here, because ReleaseMarks would later clear it
  // as one of ours.
  if (icon->BusyKind != 0) return;
  icon->BusyKind = kStoreBusy;
  // Set together with the icon's mark: the deposit and the totals read DepositMarks, while the
  // mark and unmark tests read BusyKind.
  DepositMarks[size_t(Slot)] = 1;
}

void TLy_OrgStoreHouseForm::UnmarkItem(int32_t Slot) {
  TWk_EquipImage* icon = BagMarkIcon(Slot);
  // Does nothing to a slot this window has not marked, so another window's mark survives a right
  // press.
  if (!icon || icon->BusyKind != kStoreBusy) return;
  icon->BusyKind = 0;
  DepositMarks[size_t(Slot)] = 0;
}

void TLy_OrgStoreHouseForm::RefreshTotals() {
  using namespace org_store;
  GroupGainA = GroupGainB = GroupGainC = 0;
  // Without a player the loop does not run and all gains stay 0.
  for (int32_t slot = 1; LocalPlayer && slot <= kSlots; ++slot) {
    if (DepositMarks[size_t(slot)] != 1) continue;
    const TThing& t = LocalPlayer->Inventory[size_t(slot)];
    // Units are count times unit value: 20 pieces worth 5 each add 100. A slot emptied since it
    // was marked has item id 0 and adds 0.
    const uint32_t value = uint32_t(t.Count) * UnitValue(t.ItemId);
    switch (GroupOf(GroupWord(t.ItemId))) {
      case 'A':
        GroupGainA += value;
        break;
      case 'B':
        GroupGainB += value;
        break;
      case 'C':
        GroupGainC += value;
        break;
      default:
        break;
    }
  }
  GainTotal = GroupGainA + GroupGainB + GroupGainC;
  for (size_t k = 1; k <= 3; ++k)
    StockEditors[k]->SetText(std::to_string(LocalPlayer ? LocalPlayer->GuildResources[k] : 0));
  // The rows run C, A, B, not A, B, C. Each gain stands under the stock of the same row,
  // GuildResources 1, 2 and 3.
  GainEditors[1]->SetText(std::to_string(GroupGainC));
  GainEditors[2]->SetText(std::to_string(GroupGainA));
  GainEditors[3]->SetText(std::to_string(GroupGainB));
}

// Marked slots 3 and 12 give a request of the bytes 3, 12, in rising order.
void TLy_OrgStoreHouseForm::DepositClick() {
  RequestBody.clear();
  for (int32_t slot = 1; slot <= kSlots; ++slot)
    if (DepositMarks[size_t(slot)] == 1) RequestBody.push_back(char(slot));
  if (RequestBody.empty()) return ShowTimedMessage("Select items to store", 2'000);
  // The totals are counted again so that the minimum is tested against the inventory as it is now,
  // not as last painted. A total of 9 is refused and 10 passes.
  RefreshTotals();
  if (GainTotal < org_store::kMinDeposit)
    return ShowTimedMessage("Min exchange is 10 units", 2'000);
  if (FConnect) FConnect->Send(39, 63, 0);
}

void TLy_OrgStoreHouseForm::RecvStock(std::string_view Payload) {
  // A value missing from a short body reads as 0.
  net::Reader in(Payload);
  if (!LocalPlayer) return;
  // The values are absolute and replace the old ones. A body of eight bytes sets the first two and
  // leaves the third at 0.
  for (size_t k = 1; k <= 3; ++k)
    LocalPlayer->GuildResources[k] = in.remaining() >= 4 ? in.i32() : 0;
}

// The bag icons are freed even when the form is gone. The gains are not reset here; the next
// RefreshTotals finds no marks and brings them to 0.
void TLy_OrgStoreHouseForm::RecvDepositDone(std::string_view) {
  for (int32_t slot = 1; slot <= kSlots; ++slot) {
    TWk_EquipImage* icon = BagMarkIcon(slot);
    if (icon && icon->BusyKind == kStoreBusy) icon->BusyKind = 0;
  }
  if (OrgStoreHouseForm) OrgStoreHouseForm->DepositMarks.fill(0);
}

// The first byte chooses the text: 1 for a suspended system, 11 for another member's gift in the
// chat, 12 for the player's own result. Other kinds are ignored.
void TLy_OrgStoreHouseForm::RecvNotice(std::string_view Payload) {
  net::Reader in(Payload);
  if (in.remaining() < 1) return;
  const uint8_t kind = in.u8();
  if (kind == 1) return ShowTimedMessage("Guild Resources System suspended", 1'500);
  if (kind == 11) {
    // Six bytes are the u32 member id and the u16 count; a shorter body is dropped whole.
    if (in.remaining() < 6) return;
    const uint32_t id = in.u32();
    const uint16_t count = in.u16();
    const uint8_t slot = OrganManage ? OrganManage->MemberIndexOf(id) : 0;
    // Index 0 stands for a member not found, so there is no name to show and the message is
    // skipped.
    if (slot == 0 || !TalkMsgForm) return;
    TalkMsgForm->AddMessage(id,
                            "(Guild) Member " + GuildMembers[slot].Name + " donate " +
                                std::to_string(count) + "mats to Guild Storage",
                            10, 255, 0);
    return;
  }
  if (kind == 12) {
    if (in.remaining() < 4) return;
    const uint16_t first = in.u16();
    const uint16_t second = in.u16();
    ShowTimedMessage(" donate " + std::to_string(first) + "Guild mats, obtained" +
                         std::to_string(second) + "Guild Deposit",
                     1'500);
  }
}

// --- The contribution card -------------------------------------------------------------

TContributiveInfoForm::TContributiveInfoForm() {
  ClassTag = "TContributiveInfoForm";
  SetPicture("Form_Contribution", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  PixelHitTest = false;
  NewActionButton(this, "Btn_Close_S_1", 201, 23, 17, 17, [this] { Hide(); })->CloseSound = true;
  CloseButton = NewActionButton(this, "Btn_Close_1", 69, 155, 88, 25, [this] { Hide(); });
  CloseButton->CloseSound = true;
  for (size_t k = 1; k <= 4; ++k)
    ValueEditors[k] = org_store::NewFigure(this, 90, 56 + 18 * int32_t(k), 100, 12);
  for (size_t r = 1; r <= 11; ++r)
    RankIcons[r] = PicDB ? PicDB->IndexOfName(org_store::kRankIconNames[r]) : -1;
  Visible = false;
}

TContributiveInfoForm::~TContributiveInfoForm() {
  if (ContributiveInfoForm == this) ContributiveInfoForm = nullptr;
}

// A slot outside the member list changes nothing, so a card already open keeps its member.
void TContributiveInfoForm::ShowMember(int32_t Slot) {
  if (Slot < 1 || Slot > kGuildMemberSlots) return;
  MemberIndex = uint8_t(Slot);
  RefreshValues();
  Show();
}

void TContributiveInfoForm::RefreshValues() {
  if (MemberIndex < 1 || MemberIndex > kGuildMemberSlots) return;
  const TGuildMemberRec& m = GuildMembers[MemberIndex];
  MemberName = m.Name;
  // The player's own rank is read from the live attribute, other members' from their record. The
  // test for Id 0 keeps an empty record from matching a player whose id is not yet set.
  const bool own = LocalPlayer && m.Id != 0 && m.Id == LocalPlayer->CharId;
  const int32_t rank = own ? LocalPlayer->GetAttribute(org_store::kArmyRankAttribute) : m.ArmyRank;
  // A rank outside 0..11 becomes 0, which keeps the index into ArmyRankTitles and RankIcons in
  // bounds.
  Rank = rank >= 0 && rank <= 11 ? uint8_t(rank) : 0;
  // The world map's city list has not landed: no city has an owner, so the
  // prosperity is city 0's, which is 0.
  const uint32_t prosperity = 0;
  ValueEditors[1]->SetText(std::to_string(m.ContributionC));
  ValueEditors[2]->SetText(std::to_string(m.ContributionB));
  ValueEditors[3]->SetText(std::to_string(prosperity));
  ValueEditors[4]->SetText(std::to_string(m.Contribution));
}

void TContributiveInfoForm::Paint() {
  // Must come first, since it sets the name and rank drawn below as well as the editors' texts.
  RefreshValues();
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 30, at.Y + 54, 2, 0xFFFFFF, 0, 200, 16, MemberName);
  const std::string title = ArmyRankTitles[Rank];
  // Titles of up to four characters, such as "PFC", use the larger text; longer ones, such as
  // "Sergeant", use the 12-high text and start two pixels lower.
  if (title.size() <= 4)
    Tju_Chinese::DrawText(at.X + 137, at.Y + 52, 0, org_store::kYellow, 0, 80, 16, title);
  else
    Tju_Chinese::DrawText12(at.X + 136, at.Y + 54, 0, org_store::kYellow, 0, 80, 12, title);
  if (Rank >= 1 && Rank <= 11 && PicDB && RankIcons[Rank] >= 0)
    PicDB->Draw(RankIcons[Rank], at.X + 190, at.Y + 48, true, 0);
}

void RegisterOrgStoreHouseWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TLy_OrgStoreHouseForm", registration::WindowClass<TLy_OrgStoreHouseForm>(
                                                   "panels", {&OrgStoreHouseForm}));
  Factories.AddWindow("TContributiveInfoForm", registration::WindowClass<TContributiveInfoForm>(
                                                   "panels", {&ContributiveInfoForm}));
}

// None of these handlers is bound to an object, so they can be registered before the windows
// exist; those that use the form test OrgStoreHouseForm themselves.
void RegisterOrgStoreHouseMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(39, 63, org_store::BuildDeposit, org_store::kOwner);
  Handlers.on(39, 69, TLy_OrgStoreHouseForm::RecvStock, org_store::kOwner);
  Handlers.on(39, 70, TLy_OrgStoreHouseForm::RecvDepositDone, org_store::kOwner);
  Handlers.on(39, 73, TLy_OrgStoreHouseForm::RecvNotice, org_store::kOwner);
  Handlers.on(104, 8, org_store::ShowStoreHouse, org_store::kOwner);
}
