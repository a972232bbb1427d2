/*
 * Lets the player choose who crafts the selected recipe, himself or one of his partners, and then
 * sends the request. Show fills the list, painting records which partner stands on which line, and
 * a click runs through ChooseCrafter into StartCrafting. That method refuses, hands over to the
 * crafting computer, resumes a waiting job or starts a new one. The requests carry no arguments:
 * StartCrafting leaves their values in this form and in LocalPlayer, and the builders registered
 * below read them there, so the fields must be set before Send.
 */
#include "features/housing/fnpc_make_form.h"

#include <string>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/attribute_codes.h"
#include "data/compound_table.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/housing/computer_form.h"
#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TFNPC_MakeForm* FNPC_MakeForm = nullptr;

namespace craft_choice_detail {

constexpr const char* kOwner = "features/housing crafter choice";
constexpr int32_t kRefusalMs = 2000;
constexpr int32_t kJobsFullMs = 3000;
// Positions within a table record, read with U8 or U16 as the names end. A nonzero byte at the
// first one keeps a partner off the crafter list.
constexpr uint8_t kNpcNoCraftByte = 89;
constexpr uint16_t kItemPictureWord = 409;
constexpr uint16_t kItemFlagsByte = 415;
constexpr uint32_t kPlayerNameColour = 0xFFFF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kAwayColour = 255;
// Products whose crafting loses the materials' enhancements and stones: the
// player is asked first.
constexpr uint16_t kAskedProducts[] = {11041, 11062, 14051, 14071};

void Refuse(const char* text, int32_t ms = kRefusalMs) {
  ShowTimedMessage(text, ms);
}

// Pet slots run from 1 to 10. Slot 0 gives null, which StartCrafting relies on to mean the player
// himself.
TFollowNpc* PetIn(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > 10) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

// The item a recipe makes: its group, which the house's jobs name (the
// record's product word is the tool furniture that makes it).
uint16_t ProductOf(uint16_t recipe) {
  if (!Compound2Table || recipe == 0 || recipe > Compound2Table->Count()) return 0;
  return Compound2Table->Record(recipe).U16(tables::compound_field::RecipeId);
}

// The recipe window's selected recipe, when it lies within the table.
uint16_t SelectedRecipe() {
  const uint16_t recipe = MakeThingInfoForm ? MakeThingInfoForm->Recipe : uint16_t(0);
  if (!Compound2Table || recipe == 0 || recipe > Compound2Table->Count()) return 0;
  return recipe;
}

bool CraftUnderWay(const TPlayer& p) {
  return p.CraftJob != 0;
}

// A product that has no picture to stand in the house.
bool LacksPicture(uint16_t product) {
  const uint16_t n = ItemTable->IndexOf(product);
  const tables::RecordView r = ItemTable->Record(n);
  return ItemTable->GetFurniturePlaceKind(product) == 0 && (r.U8(kItemFlagsByte) & 4) == 0 &&
         !ItemTable->IsSubKind152(product) && !ItemTable->IsSubKind153(product) &&
         r.U16(kItemPictureWord) == 0;
}

// Slot 0 with id 0 names the player as crafter. Both are stored before Send because the request's
// tail reads them from LocalPlayer, which the caller must have checked.
void SendWithCrafter(uint8_t minor, uint8_t slot, uint32_t id) {
  LocalPlayer->CraftPartnerSlot = slot;
  LocalPlayer->CraftPartnerId = id;
  if (FConnect) FConnect->Send(64, minor, 0);
}

}  // namespace craft_choice_detail

// Packs the usable partners from entry 1 on; entry 0 stays unused so that an entry's number equals
// its list line. If the order gives slot 4, an empty slot and slot 7, the result is 4 and 7 in
// entries 1 and 2, with Count 2.
std::array<uint8_t, 11> CrafterSlots(int32_t& Count) {
  using namespace craft_choice_detail;
  std::array<uint8_t, 11> slots{};
  Count = 0;
  if (!LocalPlayer) return slots;
  for (uint8_t k = 1; k <= 10; ++k) {
    const uint8_t slot = LocalPlayer->PetSlotByOrder(k);
    const TFollowNpc* pet = PetIn(slot);
    if (!pet) continue;
    // A partner the NPC table does not know ends the list.
    if (!NpcTable || NpcTable->IndexOf(pet->CharId) == 0) break;
    if (NpcTable->RecordOf(pet->CharId).U8(kNpcNoCraftByte) != 0) continue;
    slots[size_t(++Count)] = slot;
  }
  return slots;
}

TFNPC_MakeForm::TFNPC_MakeForm() {
  ClassTag = "TFNPC_MakeForm";
  SetPicture("Form_NPCMake", 550, 70, 240, 292, false, 0, 0, 0, 0);
  List = new TGy_ImgListItem(this);
  List->SetBounds(kListX, kListY, 187, 201);
  // The list's row pitch has to agree with kRowStep, by which the badges and names are placed, or
  // clicks would land on another row than the one drawn.
  List->SetLineHeight(31);
  List->LineSpacing = 3;
  List->Color = craft_choice_detail::kWhite;
  List->SetIconMode(0);
  List->OnItemClick = [this](int32_t line) { ChooseCrafter(line); };
  UpButton = NewPictureButton(this, "Btn_ArrowUp_3", 213, 50, 17, 17);
  UpButton->OnLeftUp = [this] { List->ScrollUp(); };
  DownButton = NewPictureButton(this, "Btn_ArrowDn_3", 213, 238, 17, 17);
  DownButton->OnLeftUp = [this] { List->ScrollDown(); };
  TFq_FixedButton* closeSmall = NewPictureButton(this, "Btn_Close_S_1", 217, 22, 17, 17);
  closeSmall->OnLeftUp = [this] { Hide(); };
  TFq_FixedButton* close = NewPictureButton(this, "Btn_Close_1", 80, 263, 88, 25);
  close->OnLeftUp = [this] { Hide(); };
  for (int32_t i = 0; i < kBadges; ++i) {
    auto* badge = new TGy_MiniPetInfo(this);
    badge->SetPosition(kListX, kListY + kRowStep * i);
    // The level and the bars stand right of the row's name (drawn from x 38,
    // at most ten characters), not over it.
    badge->FPartsOrigin = {kBadgeBarsX, 0};
    badge->FSource = 0;
    badge->Visible = false;
    Badges[size_t(i)] = badge;
  }
  Visible = false;
}

TFNPC_MakeForm::~TFNPC_MakeForm() {
  // Only the instance the global points to clears it, so destroying another one leaves the pointer
  // intact.
  if (FNPC_MakeForm == this) FNPC_MakeForm = nullptr;
}

// Refill comes last because it may hide the window again when there is no partner to choose.
void TFNPC_MakeForm::Show() {
  TFq_FixedForm::Show();
  Refill();
}

void TFNPC_MakeForm::Refill() {
  for (TGy_MiniPetInfo* b : Badges)
    b->Visible = false;
  List->Clear();
  List->AddLine(" ", "", "");  // blank: the row draws itself
  int32_t count = 0;
  const std::array<uint8_t, 11> slots = CrafterSlots(count);
  for (int32_t j = 1; j <= count; ++j) {
    List->AddLine(" ", "", "");  // blank: the row draws itself
    Badges[size_t(j)]->FIndex = slots[size_t(j)];
  }
  // With nobody else to choose, the player is taken as if he had clicked his own line.
  if (count == 0) {
    Hide();
    ChooseCrafter(0);
  }
}

// The rows are drawn after the base pass so that names lie over the list's blank lines.
void TFNPC_MakeForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  if (Visible) PaintRows();
}

// Maps list lines to visible rows from TopIndex on. At top 0 the player takes row 0 and partner 1
// row 1; at top 2 the player and partner 1 are skipped and partner 2 takes row 0 with badge 0.
void TFNPC_MakeForm::PaintRows() {
  using namespace craft_choice_detail;
  if (!LocalPlayer) return;
  for (TGy_MiniPetInfo* b : Badges)
    b->Visible = false;
  const int32_t top = List->TopIndex;
  int32_t row = 0;
  const auto rowOrigin = [this](int32_t r) {
    return TPoint{Left + kListX, Top + kListY + kRowStep * r};
  };
  if (top == 0) {
    const TPoint o = rowOrigin(0);
    Tju_Chinese::DrawText12(o.X + 38, o.Y + 10, 2, kPlayerNameColour, 0, 0, 0, LocalPlayer->Name);
    row = 1;
  }
  int32_t count = 0;
  const std::array<uint8_t, 11> slots = CrafterSlots(count);
  // Filled for each listed partner, including those scrolled out of view, because StartCrafting
  // looks up the clicked line here.
  PartnerIds = {};
  for (int32_t j = 1; j <= count; ++j) {
    const TFollowNpc* pet = PetIn(slots[size_t(j)]);
    PartnerIds[size_t(j)] = pet ? pet->CharId : 0;
    if (!pet || j < top || row >= kRows) continue;
    const TPoint o = rowOrigin(row);
    Tju_Chinese::DrawText12(o.X + 38, o.Y + 10, 2, pet->PartnerState == 1 ? kWhite : kAwayColour, 0,
                            0, 0, pet->Name);
    TGy_MiniPetInfo* badge = Badges[size_t(row)];
    badge->FIndex = slots[size_t(j)];
    badge->Visible = true;
    ++row;
  }
}

// The line is remembered because the answer to the question arrives later, through ConfirmCrafter.
// In computer mode, or without a message box, crafting starts unasked.
void TFNPC_MakeForm::ChooseCrafter(int32_t Line) {
  using namespace craft_choice_detail;
  RememberedLine = Line;
  if (ComputerMode != 0) return StartCrafting(Line);
  const uint16_t product = ProductOf(SelectedRecipe());
  for (const uint16_t asked : kAskedProducts) {
    if (product != asked || !MsgBox) continue;
    const std::string name = ItemTable ? ItemTable->GetName(product).substr(0, 18) : std::string();
    // The literal is split before A and B because a hex escape takes in every hex digit that
    // follows; unsplit, the letter would become part of the escape. Both callbacks capture this
    // form, so it must still exist when the player answers.
    MsgBox->ShowMessageBox(
        "Craft " + name +
            "\xab\xe1\xa1"
            "A\xad\xec\xa9l\xa7\xf7\xae\xc6\xaa\xba#R\xb1j\xa4\xc6\xad\xc8\xa1"
            "B\xc6^\xb4O\xc4_\xa5\xdb\xb5\xa5\xb3\xa3\xb7|\xa4@\xa8\xd6\xae\xf8\xa5\xa2/"
            "#R\r\xbd\xd0\xb0\xdd\xacO\xa7_\xbdT\xa9w?",
        false, [this] { ConfirmCrafter(); }, [this] { Hide(); }, false);
    return;
  }
  StartCrafting(Line);
}

void TFNPC_MakeForm::ConfirmCrafter() {
  StartCrafting(RememberedLine);
  RememberedLine = 0;
}

// The order of the checks matters: a partner's refusals come first and leave everything unchanged,
// then the computer's queue, then a waiting job, and only then the conditions for a new job.
void TFNPC_MakeForm::StartCrafting(int32_t Line) {
  using namespace craft_choice_detail;
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  // 1. The crafter: the partner of the line, or the player.
  uint8_t slot = 0;
  // The partner is found again by id, not by slot, since slots may have changed after the last
  // paint. If the id is no longer present, slot stays 0 and the player becomes the crafter.
  const uint32_t wanted = Line >= 1 && Line < kBadges ? PartnerIds[size_t(Line)] : 0;
  if (wanted != 0) {
    for (uint8_t s = 1; s <= 10 && slot == 0; ++s)
      if (const TFollowNpc* pet = PetIn(s); pet && pet->CharId == wanted) slot = s;
  }
  const TFollowNpc* crafter = PetIn(slot);
  const uint32_t crafterId = crafter ? crafter->CharId : 0;
  // 2. A partner busy elsewhere refuses.
  if (crafter) {
    if (p.CurrentPetId == crafter->CharId) return Refuse("Partner is in battle mode!");
    if (crafter->Carried != 0) return Refuse("In riding mode!");
    if (NpcTable && NpcTable->GetMercenaryFlag(uint16_t(crafter->CharId)) != 0)
      return Refuse("Mercenary can't do");
    if (crafter->GetAttribute(attr::kLoyalty) == 0) return Refuse("Partner's Life is zero!");
    if (crafter->Caged != 0) return Refuse("Pet is in cage");
  }
  // 3-4. The crafting computer works its queue with this crafter.
  if (ComputerMode != 0) {
    // ComputerMode serves for one choice only: it turns into the running queue, and the next test
    // then takes this path. A queue already running takes it too.
    p.CraftQueueRunning = 1;
    ComputerMode = 0;
  }
  if (p.CraftQueueRunning != 0) {
    if (ComputerForm) ComputerForm->StartNextJob(int32_t(slot), crafterId);
    Hide();
    return;
  }
  // 5. A waiting job of the same product resumes.
  const uint16_t product = ProductOf(RecipeNumber);
  if (UtensilManage && product != 0) {
    for (int32_t job = 1; job <= TUtensilManage::kCraftJobs; ++job) {
      const TCraftJobRecord& j = UtensilManage->CraftJobs[size_t(job)];
      // Only an inactive job matches, and the first one found is resumed.
      if (j.ItemId == 0 || j.Active != 0 || j.ItemId != product) continue;
      p.UpdateHomeItemFlags();
      if (CraftUnderWay(p)) return Refuse("Only 1 item a time!");
      RequestJob = uint8_t(job);
      // The two requests share this field: a resume stores CraftFurniture itself, a new job the
      // index IndexOfUtensil returns for it.
      RequestFurniture = UtensilManage->CraftFurniture;
      SendWithCrafter(2, slot, crafterId);
      Hide();
      return;
    }
  }
  // 6. A new job needs the player free and at home.
  if (p.Bathing != 0) return Refuse("Can't craft in bath");
  if (CraftUnderWay(p)) return Refuse("Only 1 item a time!");
  // Away from home the recipe windows close along with this one, without a message.
  if (!IsHouseMap(p.SceneNumber) || !IsKind0156(p.HouseKind)) {
    Hide();
    if (MakeThingInfoForm) MakeThingInfoForm->Hide();
    if (MakeThingForm) MakeThingForm->Hide();
    return;
  }
  // 7. The recipe window's recipe starts as a new job.
  const uint16_t recipe = SelectedRecipe();
  if (recipe == 0) return;
  if (!UtensilManage || UtensilManage->FreeCraftJobSlot() == 0)
    return Refuse("Max 5 craft tasks simultaneously", kJobsFullMs);
  if (!MakeThingInfoForm || !MakeThingInfoForm->ShowRecipe(true, false)) return;
  const uint16_t made = ProductOf(recipe);
  // This check must precede LacksPicture, which uses ItemTable without testing it.
  if (!ItemTable || ItemTable->IndexOf(made) == 0) return;
  if (LacksPicture(made)) return Refuse("No picture");
  const int32_t furniture = UtensilManage->IndexOfUtensil(UtensilManage->CraftFurniture);
  if (UtensilManage->CraftFurniture == 0 || furniture == 0) return;
  RequestFurniture = uint16_t(furniture);
  // The staged bytes are copied only after ShowRecipe has returned true.
  RequestBody = MakeThingInfoForm->StagedRequest;
  RecipeNumber = recipe;
  SendWithCrafter(1, slot, crafterId);
  // A timed recipe came here for its crafter; the window's work is done.
  if (Compound2Table->Record(recipe).U16(tables::compound_field::CraftTime) != 0) Hide();
}

void RegisterCraftChoiceRequests(net::Composer& builders) {
  using craft_choice_detail::kOwner;
  // Both end with the crafting tree's state and the crafter.
  const auto tail = [](net::Body& body) {
    // Where the tree found the recipe's blueprint.
    body.u8(MakeThingForm ? MakeThingForm->BlueprintPlace : 0);
    body.u8(MakeThingForm ? MakeThingForm->BlueprintSlot : 0);
    body.u8(LocalPlayer ? uint8_t(LocalPlayer->CraftPartnerSlot) : 0);
    body.u32(LocalPlayer ? LocalPlayer->CraftPartnerId : 0);
  };
  builders.on(
      64, 1,
      [tail](uint8_t, uint32_t, net::BodyList& out) {
        // Returning before out.add leaves the request without a body.
        if (!FNPC_MakeForm) return;
        net::Body body(64, 1);
        body.u16(FNPC_MakeForm->RequestFurniture).u16(FNPC_MakeForm->RecipeNumber);
        body.bytes(FNPC_MakeForm->RequestBody);
        tail(body);
        out.add(body);
      },
      kOwner);
  builders.on(
      64, 2,
      [tail](uint8_t, uint32_t, net::BodyList& out) {
        // A placed object beyond the house's 130 is never named.
        if (!FNPC_MakeForm || FNPC_MakeForm->RequestFurniture > TUtensilManage::kSlots) return;
        net::Body body(64, 2);
        body.u16(FNPC_MakeForm->RequestFurniture).u8(FNPC_MakeForm->RequestJob);
        tail(body);
        out.add(body);
      },
      kOwner);
}

void RegisterWindowClasses_craftChoice(registration::WindowRegistry& Factories) {
  // The name is the same string the constructor stores in ClassTag.
  Factories.AddWindow("TFNPC_MakeForm", registration::WindowClass<TFNPC_MakeForm>(
                                            "features/housing", {&FNPC_MakeForm}));
}
