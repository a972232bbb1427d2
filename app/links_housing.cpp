// The house's slots: the house pass reads the layout (records, cells,
// floor and area rectangles, occupancy), the scene pass the furniture
// manager's pieces, the scene change the floor's view origin; the walk
// between the pieces and the bodies of the bag's placement requests.
#include <cstdint>
#include <string>

#include "actors/path_build.h"
#include "app/links.h"
#include "battle/ui/mini_pet_info.h"
#include "features/events/event_links.h"
#include "features/events/scene_change_messages.h"
#include "features/housing/bed_form.h"
#include "features/housing/change_camp_form.h"
#include "features/housing/gd_utensil_pass.h"
#include "features/housing/house_walk_path.h"
#include "features/housing/poto_book_form.h"
#include "features/housing/spec_floor_item.h"
#include "features/housing/use_apron_form.h"
#include "features/housing/utensil_manage.h"
#include "features/travel/car_case_form.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "player/layouts.h"
#include "player/player.h"
#include "shell/input/main_mouse.h"
#include "shell/main_form.h"
#include "world/actor_texts.h"
#include "world/camp_manage.h"
#include "world/house_pass.h"
#include "world/scene_pass.h"

namespace {

TGY_FurnitureMng* HousingLayout() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

// The house pass reads the layout model and draws each placed object whole
// or by its footprint strips, in the cell walk (the only draw of the pieces).
void WireHousePassLinks() {
  THousePassLinks& pass = HousePassLinks();
  pass.DrawPiece = house_piece::DrawPiece;
  pass.DrawSlice = house_piece::DrawSlice;
  pass.Highlighted = house_piece::Highlighted;
  pass.DrawCaption = house_piece::DrawCaption;
  pass.GoodsOf = house_piece::GoodsOf;
  pass.GoodsHighlighted = house_piece::GoodsHighlighted;
  pass.DrawGoodsLabel = house_piece::DrawGoodsLabel;
  pass.PieceObject = house_piece::PieceObject;
  pass.HouseOwner = []() -> const THuman* {
    return UtensilManage ? UtensilManage->HouseOwner() : LocalPlayer;
  };
  pass.CellAt = [](int32_t x, int32_t y, int32_t& column, int32_t& row) {
    const TGY_FurnitureMng* home = HousingLayout();
    if (!home) return false;
    const THouseCell c = home->ScreenToCell(x, y);
    column = c.X;
    row = c.Y;
    return true;
  };
  pass.Layout = [](uint16_t record, THouseLayout& out) {
    const TGY_FurnitureMng* home = HousingLayout();
    const TFurnitureRec* r = home ? home->RecordAt(record) : nullptr;
    if (!r || r->ItemId == 0) return false;
    out = {r->ItemId, r->X, r->Y, uint8_t(r->Z), r->Rotation, r->Floor};
    return true;
  };
  pass.FloorRect = [](uint8_t floor) {
    const TGY_FurnitureMng* home = HousingLayout();
    return home ? home->FloorArea(floor) : TRect{};
  };
  pass.AreaRect = [](uint8_t kind) { return FloorAreaRect(kind); };
  pass.AreaOf = [](int32_t column, int32_t row) {
    return LocalPlayer ? FloorKindAt(column, row, LocalPlayer->FloorKind) : uint8_t(0);
  };
  pass.GridValueAt = [](uint8_t floor, int32_t column, int32_t row, int32_t level) {
    const TGY_FurnitureMng* home = HousingLayout();
    const uint8_t v = home ? home->GridValueAt(column, row, level, floor) : uint8_t(0);
    return v == TGY_FurnitureMng::kNoValue ? 0 : int32_t(v);
  };
  // The wall check reads the player's own cell; the pass keeps only the area.
  pass.SetLocalCell = [](int32_t, int32_t, uint8_t area) {
    TGY_FurnitureMng* home = HousingLayout();
    if (!home) return;
    home->ViewerAreaKind = area;
    home->ViewerFloor = LocalPlayer->FloorKind;
  };
}

}  // namespace

void WireHousingLinks() {
  WireHousePassLinks();
  // The house shape window: opened from the shape items, and the looks the
  // map draws houses with.
  ItemUseLinks().AskHouseShape = [](uint8_t slot, uint8_t kind) {
    if (HouseShapeWindow) HouseShapeWindow->AskServer(slot, kind);
  };
  ItemUseLinks().ConfirmHouseShape = [](uint8_t slot, uint8_t kind, uint8_t shape) {
    if (HouseShapeWindow) HouseShapeWindow->AskConfirm(slot, kind, shape);
  };
  // The photo-book item opens the book at its first page; its double click
  // in the bag at the page last viewed.
  ItemUseLinks().OpenPhotoBook = [](bool fromFirstPage) {
    if (!PhotoBook) return;
    if (fromFirstPage)
      PhotoBook->OpenFromUse();
    else
      PhotoBook->Open();
  };
  CampLinks().DesignLook = [](uint8_t design, uint8_t kind) {
    return int32_t(TChangeCampForm::LookOf(design, kind));
  };
  TScenePassLinks& scene = ScenePassLinks();
  // Numbers above the highest placed one have no slot: an empty house, or no
  // house, asks nothing.
  scene.FurnitureCount = [] { return UtensilManage ? UtensilManage->HighestNumber() : 0; };
  scene.FurnitureState = [](int32_t slot) {
    const TGdUtensil* o = UtensilManage ? UtensilManage->At(slot) : nullptr;
    return o && o->ItemId != 0 ? uint8_t(0) : uint8_t(100);
  };
  scene.FurnitureOfRecord = [](uint16_t record, int32_t& y, uint16_t& item) {
    const int32_t slot = UtensilManage ? UtensilManage->IndexOfUtensil(record) : 0;
    const TGdUtensil* o = slot ? UtensilManage->At(slot) : nullptr;
    if (!o) return false;
    y = o->MapY;
    item = o->ItemId;
    return true;
  };
  SceneChangeLinks().SetFurnitureViewOrigin = [](uint8_t room) {
    TGY_FurnitureMng* home = HousingLayout();
    if (!home) return;
    const TPoint o = home->ArrivalOrigin(room);
    home->SetViewOrigin(o.X, o.Y);
  };
  pathbuild::PathBuildLinks().HouseWalkPath = housewalk::FindHouseWalkPath;
  // The item on a special floor is named beside the mouse with the local
  // player's texts.
  ActorTextLinks().DrawHouseItemTexts = [] {
    if (SpecFloorItem) SpecFloorItem->DrawLabel();
  };
  // A crafting job started in person ends the press on the world.
  UtensilLinks().EndWorldPress = [] {
    if (fMouse) fMouse->Held = 0;
    if (Form1) Form1->HoldWalkActive = 0;
  };
  // The vehicle case's take-out lets the display case go of the place.
  CarCaseLinks().ReleaseDisplaySlot = [](uint8_t slot) {
    if (DisplayCaseWindow) DisplayCaseWindow->ReleasePlace(slot);
  };
  ItemWindowLinks().FurniturePlacement = [](uint8_t minor) {
    return UtensilManage ? UtensilManage->PlacementBody(minor) : std::string();
  };

  // A house scene's event pictures, loaded once they are needed.
  EventLinks().LoadHousePictures = [] {
    if (UtensilManage) UtensilManage->LoadMissingHousePictures();
  };

  // The bed window's stored partners (source 3) for their panels; the
  // other sources wait for their windows.
  MiniPetInfoLinks().ReadSource = [](uint8_t source, uint8_t index, TMiniPetValues& out) {
    return source == 3 && UseBedForm && UseBedForm->StoredValues(index, out);
  };
}
