// The recipe window's two actions: crafting the recipe (its refusals, the
// hand-over of a timed recipe to the crafter choice, the craft request) and
// buying the missing materials with points, with the server's account of
// what was bought.
#include <algorithm>
#include <string>
#include <string_view>

#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {

namespace cf = tables::compound_field;

// Both actions work from what ShowRecipe leaves in the window: StagedRequest for crafting and
// PointItems for buying. MakeClick runs its refusals, hands a recipe with a craft time to the
// crafter links, and otherwise evaluates the recipe afresh and sends it through SendCraft.
// AcquireClick only asks; AcquireConfirmed builds the request body and sends it, and
// RevPointsSpent turns the server's answer into a chat line.
constexpr uint8_t kPictureWallHung = 4;

// Kinds 31, 33 to 38 and 51 pass; 32 does not. ShowRecipe shows the purchase button by the same
// kinds, so change both together, or the button can appear with nothing to offer.
bool PointBoughtKind(uint8_t kind) {
  return kind == 31 || (kind >= 33 && kind <= 38) || kind == 51;
}

// A material or the tool of this recipe is busy in a job of the house.
bool RefusedForJobs(const tables::RecordView& recipe, int32_t materials) {
  // Looks for a conflict in both directions: a material of this recipe that serves as the tool of
  // a job, or the tool of this recipe being used up as an ingredient of a job's product.
  const TCraftTreeLinks& house = CraftTreeLinks();
  const uint16_t tool = recipe.U16(cf::Product);
  for (int32_t h = 0; h < materials; ++h) {
    const uint16_t material = recipe.U16(cf::IngredientItem(h));
    for (int32_t d = 1; d <= 5; ++d) {
      const TCraftJobInfo job = links::Ask(house.Job, TCraftJobInfo{}, d);
      // An unset Job link answers with empty slots, so nothing is refused then.
      if (job.ProductId == 0) continue;
      if (job.ToolId == material) {
        const std::string name = ItemTable ? ItemTable->GetName(job.ProductId) : std::string();
        ShowTimedMessage((name + " already upgrading").substr(0, 33), 1500);
        return true;
      }
      // A job reports its product but not its recipe row, so the product's first recipe stands for
      // its ingredients.
      const uint16_t first = Compound2Table->FindRecipe(job.ProductId, 0);
      if (first == 0) continue;
      const tables::RecordView made = Compound2Table->Record(first);
      for (int32_t k = 0; k < TGy_MakeThingInfoForm::kMaterials; ++k)
        if (made.U16(cf::IngredientItem(k)) == tool) {
          ShowTimedMessage("Equip is being upgraded", 1500);
          return true;
        }
    }
  }
  return false;
}

}  // namespace

void TGy_MakeThingInfoForm::MakeClick() {
  if (!Compound2Table || !ItemTable) return;
  const bool inRange = Recipe != 0 && Recipe <= Compound2Table->Count();
  const tables::RecordView r = inRange ? Compound2Table->Record(Recipe) : tables::RecordView{};
  const int32_t materials = inRange ? std::min<int32_t>(r.U8(cf::SlotsInUse), kMaterials) : 0;
  // Placed before the split on craft time, so that timed recipes are held to the same refusal.
  if (inRange && RefusedForJobs(r, materials)) return;
  if (!inRange) return;
  const TCraftTreeLinks& house = CraftTreeLinks();
  // A timed recipe is crafted by whom the crafter choice names.
  if (r.U16(cf::CraftTime) != 0) {
    // The first click opens the choice. A second click while it is still shown goes ahead with the
    // player himself and closes it.
    if (links::Ask(house.CrafterShown, false)) {
      links::Call(house.ProceedCrafter);
      links::Call(house.HideCrafter);
    } else {
      links::Call(house.ShowCrafter);
    }
    // Timed recipes end here, so everything below, including SendCraft, concerns recipes without a
    // craft time.
    return;
  }
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (p.Bathing != 0) return ShowTimedMessage("Can't craft in bath", 2000);
  if (p.CraftJob != 0) return ShowTimedMessage("Only 1 item a time!", 2000);
  p.CraftPartnerSlot = 0;
  if (!TGy_MakeThingForm::InHouse()) {
    Hide();
    if (MakeThingForm) MakeThingForm->Hide();
    return;
  }
  // An unset link answers 0, which reads as no free slot and refuses the craft.
  if (links::Ask(house.FreeJobSlot, int32_t(0)) == 0)
    return ShowTimedMessage("Max 5 craft tasks simultaneously", 3000);
  // Rebuilds StagedRequest from the bag and house as they are now. Asking for the lack message
  // makes a shortage return false, so only a fully covered recipe gets past this line.
  if (!ShowRecipe(true, false)) return;
  // Needs its own test, because at quantity 0 nothing is required and ShowRecipe succeeds.
  if (QuantityEdit->Text == "0") return ShowTimedMessage("Times can't be 0", 2000);
  const uint16_t product = r.U16(cf::RecipeId);
  const uint16_t index = ItemTable->IndexOf(product);
  if (index == 0) return;
  const tables::RecordView item = ItemTable->Record(index);
  // The refusal needs all five tests to fail; a place kind, the wall flag, either sub-kind or a
  // non-zero PlaceWord1 is enough to pass.
  if (ItemTable->GetFurniturePlaceKind(product) == 0 &&
      (item.U8(tables::item_field::FurnitureFlags) & kPictureWallHung) == 0 &&
      !ItemTable->IsSubKind152(product) && !ItemTable->IsSubKind153(product) &&
      item.U16(tables::item_field::PlaceWord1) == 0)
    return ShowTimedMessage("No picture", 2000);
  const TGY_FurnitureMng* layout = p.HomeLayout.get();
  const TCraftObjectInfo object = links::Ask(house.CurrentObject, TCraftObjectInfo{});
  // Applies only when the object in use is the recipe's first material, which must not carry other
  // items when it is consumed.
  if (object.ItemId != 0 && materials > 0 && object.ItemId == r.U16(cf::IngredientItem(0)) &&
      layout && layout->HasStackedItems(object.Number))
    return ShowTimedMessage("Remove stacked items ", 2000);
  // The tool must stand on the player's own floor; its layout entry, not its item id, goes into
  // the request.
  const int32_t tool = layout ? layout->FindFurniture(r.U16(cf::Product), p.FloorKind, true) : 0;
  if (tool == 0) return;
  links::Call(house.SendCraft, uint16_t(tool), Recipe, StagedRequest);
  Hide();
  p.UpdateHomeItemFlags();
}

void TGy_MakeThingInfoForm::AcquireClick() {
  if (!ItemTable) return;
  std::string list;
  // Counts missing pieces and is also shown as the price, one point per piece: 3 of one material
  // and 4 of another ask for 7 points.
  int32_t total = 0;
  // Only what is still missing is offered.
  for (int32_t h = 1; h <= kMaterials; ++h) {
    const TPointItem& point = PointItems[size_t(h)];
    if (point.ItemId == 0 || point.Missing <= 0 ||
        !PointBoughtKind(ItemTable->GetKind(point.ItemId)))
      continue;
    list += ItemTable->GetName(point.ItemId) + " " + std::to_string(point.Missing) + "pcs " + " ";
    total += point.Missing;
  }
  if (total == 0 || !MsgBox4) return;
  MsgBox4->ShowMessageBox(
      "Get resource now" + list + "Points req." + std::to_string(total) + "Points. Sure?", false,
      [this] { AcquireConfirmed(); }, [this] { AcquireCancelled(); }, false);
}

void TGy_MakeThingInfoForm::AcquireConfirmed() {
  // The field may have changed since the question was asked; a zero or unreadable quantity is
  // bought as 1.
  if (Quantity() == 0) QuantityEdit->SetText("1");
  // The body names the recipe and the quantity, not the list shown in the question. It is filled
  // before Send, whose arguments carry no body.
  AcquireRequest =
      TBasicConnect::EncodeWord(Recipe) + TBasicConnect::EncodeWord(uint16_t(Quantity()));
  if (FConnect) FConnect->Send(23, 152, 0);
}

void TGy_MakeThingInfoForm::RevPointsSpent(std::string_view Payload) {
  // The body is one byte, four bytes of points, a one-byte count and then four bytes per entry, an
  // item id and its pieces, so two entries make 14 bytes. The reads must keep this order.
  net::Reader r(Payload);
  r.u8();  // the sub-code
  const uint32_t points = r.u32();
  const uint8_t n = r.u8();
  // Every entry the count promises must be there; a short body is dropped.
  r.need(size_t(n) * 4);
  std::string list;
  for (uint8_t k = 0; k < n; ++k) {
    const uint16_t id = r.u16();
    const uint16_t pieces = r.u16();
    list += (ItemTable ? ItemTable->GetName(id) : std::string()) + std::to_string(pieces) + "pcs " +
            " ";
  }
  if (TalkMsgForm && LocalPlayer)
    TalkMsgForm->AddMessage(
        LocalPlayer->Id,
        "Get resource now" + list + "Spent points" + std::to_string(points) + "pts", 0, 255, 0);
}
