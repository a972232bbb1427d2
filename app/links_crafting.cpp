#include "app/links.h"
#include "features/crafting/compound_form.h"
#include "features/crafting/forging/point_enc_form.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/storage/eq_chg_form.h"
#include "features/crafting/storage/extra_bag_form.h"
#include "features/guild/alliance_info_form.h"
#include "features/housing/computer_form.h"
#include "features/housing/fnpc_make_form.h"
#include "features/housing/utensil_manage.h"
#include "features/mall/mall_links.h"
#include "features/pets/battle_organ_form.h"
#include "features/pets/time_effect_status.h"
#include "hud/main_buttons.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "player/usability_checks.h"

namespace {

constexpr uint8_t kCraftQueueIcon = 34, kStrongholdIcon = 29;

// The crafting tree and the recipe window read the house's jobs, its
// furniture objects and the crafter choice.
void WireCraftHouse() {
  TCraftTreeLinks& house = CraftTreeLinks();
  // A job slot crafting the product under its hourglass bit.
  house.HourglassJob = [](uint16_t productId) {
    if (!UtensilManage) return false;
    for (uint8_t i = 1; i <= TUtensilManage::kCraftJobs; ++i)
      if (UtensilManage->CraftJobs[i].ItemId == productId && TTimeEffectStatusForm::HasStatusBit(i))
        return true;
    return false;
  };
  house.Job = [](int32_t number) {
    const TCraftJobRecord* job = UtensilManage ? UtensilManage->CraftJobAt(number) : nullptr;
    if (!job) return TCraftJobInfo{};
    return TCraftJobInfo{job->ItemId, job->Key, job->Active != 0};
  };
  house.FreeJobSlot = [] { return UtensilManage ? UtensilManage->FreeCraftJobSlot() : 0; };
  house.RecordHasGoods = [](uint16_t record) {
    const TGdUtensil* object =
        UtensilManage ? UtensilManage->At(UtensilManage->IndexOfUtensil(record)) : nullptr;
    if (!object) return false;
    for (size_t s = 1; s < object->Contents.size(); ++s)
      if (object->Contents[s] != 0) return true;
    return false;
  };
  house.CurrentObject = [] {
    const TGdUtensil* object =
        UtensilManage ? UtensilManage->At(UtensilManage->CurrentObject) : nullptr;
    return object ? TCraftObjectInfo{object->ItemId, object->FurnitureNo} : TCraftObjectInfo{};
  };
  house.OfferWaitingJob = [](uint16_t product, uint16_t firstMaterial) {
    return UtensilManage && UtensilManage->OfferWaitingJob(product, firstMaterial);
  };
  house.CrafterShown = [] { return FNPC_MakeForm && FNPC_MakeForm->Visible; };
  house.ShowCrafter = [] {
    if (!FNPC_MakeForm) return;
    if (MakeThingForm) FNPC_MakeForm->RecipeNumber = MakeThingForm->LastRecipe;
    FNPC_MakeForm->Show();
  };
  // Proceeding without a partner: the player crafts himself.
  house.ProceedCrafter = [] {
    if (FNPC_MakeForm) FNPC_MakeForm->StartCrafting(0);
  };
  house.HideCrafter = [] {
    if (FNPC_MakeForm && FNPC_MakeForm->Visible) FNPC_MakeForm->Hide();
  };
  // The one builder of the craft request reads the crafter choice's fields.
  house.SendCraft = [](uint16_t furniture, uint16_t recipe, const std::string& staged) {
    if (!FNPC_MakeForm || !FConnect) return;
    FNPC_MakeForm->RequestFurniture = furniture;
    FNPC_MakeForm->RecipeNumber = recipe;
    FNPC_MakeForm->RequestBody = staged;
    FConnect->Send(64, 1, 0);
  };
}

}  // namespace

// The status window's compound button toggles the compound window, and the
// game windows' hide (ShowGameUi kind 2) takes it and the guild storehouse
// away.
// The inventory reaches the three extra bags by bag and cell: their
// contents, their gate, and their requests from drops, the count dialog
// and the expansion items.
void WireExtraBags() {
  TExtraBagLinks& bags = ExtraBagLinks();
  bags.BagSize = [](uint8_t bag) -> uint8_t {
    const TUw_Form* w = ExtraBagForm(bag);
    return w ? w->Level() : 0;
  };
  bags.Cell = [](uint8_t bag, uint8_t cell) -> TBagCell {
    const TUw_Form* w = ExtraBagForm(bag);
    return w ? w->CellAt(cell) : TBagCell{};
  };
  bags.CanUseItem = [](uint8_t bag, uint8_t cell) {
    const TUw_Form* w = ExtraBagForm(bag);
    return w && w->CanUseItem(cell);
  };
  bags.SetCellCount = [](uint8_t bag, uint8_t cell, uint8_t count) {
    if (TUw_Form* w = ExtraBagForm(bag)) w->SetCellCount(cell, count);
  };
  bags.PutItem = [](uint8_t bag, uint8_t slot, uint8_t cell, uint8_t count) {
    if (TUw_Form* w = ExtraBagForm(bag)) w->PutItem(slot, cell, count);
  };
  bags.TakeItemTo = [](uint8_t bag, uint8_t cell, uint8_t slot, uint8_t count) {
    if (TUw_Form* w = ExtraBagForm(bag)) w->TakeItemTo(cell, slot, count);
  };
  bags.MoveItem = [](uint8_t bag, uint8_t from, uint8_t to, uint8_t count) {
    if (TUw_Form* w = ExtraBagForm(bag)) w->MoveItem(from, to, count);
  };
  bags.RequestExpand = [](uint8_t bag, uint8_t slot) {
    if (TUw_Form* w = ExtraBagForm(bag)) w->RequestExpand(slot);
  };
}

void WireCraftingLinks() {
  WireExtraBags();
  ItemWindowLinks().ToggleCompound = [] {
    if (CompoundForm) CompoundForm->Toggle();
  };
  GameUiLinks().HideStoreAndCompound = [] { CloseStoreAndCompound(); };
  WireCraftHouse();
  // The timed-effect bar's schedule icon opens the crafting queue; the
  // bar's other kinds have no window yet.
  // The status bar's fast-finish button asks the house task's completion.
  TimeEffectLinks().FastFinish = [] {
    if (UtensilManage) UtensilManage->AskInstantCompletion();
  };
  TimeEffectLinks().OtherAction = [](uint8_t kind, bool right) {
    if (kind == kCraftQueueIcon && !right && ComputerForm) ComputerForm->Show();
    // The guild stronghold's icon asks whether to leave it.
    if (kind == kStrongholdIcon && !right && AllianceInfoForm)
      AllianceInfoForm->AskLeaveStronghold();
  };
  // The point balance asks each window that takes it in turn; the first
  // that wants it shown otherwise than as usual decides.
  MallLinks().BalanceStep = [](int64_t points) -> uint8_t {
    const std::function<uint8_t()> steps[] = {
        [] { return UsePointEncForm ? UsePointEncForm->BalanceShown() : uint8_t(0); },
        [points] { return LineUpBalanceStep(points); },
    };
    for (const auto& step : steps)
      if (const uint8_t shown = step(); shown != 0) return shown;
    return 0;
  };
  ItemWindowLinks().ToggleEquipSets = [] {
    if (EQChgForm) EQChgForm->Toggle();
  };
  ItemWindowLinks().DropOnEquipSet = [](uint8_t slot, int32_t tag) {
    if (EQChgForm) EQChgForm->DropItem(slot, tag);
  };
  WireCraftingStorageLinks();
}
