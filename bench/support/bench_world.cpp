/*
 * Sets up and tears down the screen, player and window manager that the window benchmarks draw
 * with. Pictures and item rows are added first, LoadItems then turns the rows into the table, and
 * after that bag slots are filled and windows shown. DrawFrame can then be repeated.
 */
#include "bench/support/bench_world.h"

#include "data/item_layout.h"
#include "graphics/pic_db.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_form.h"
#include "platform/display_globals.h"

namespace benchsupport {

BenchWorld::BenchWorld() : ItemRows(tables::kItemLayout) {
  Screen.Db.SetPixelBudget(15'728'640);
  LocalPlayer = Player.get();
  ThingManage = &Things;
  UIHandler = new TFq_UIHandler(&Device);
}

BenchWorld::~BenchWorld() {
  // The manager goes first, while the picture, item and player globals are still set. LocalPlayer
  // is cleared before the player itself is freed.
  delete UIHandler;
  UIHandler = nullptr;
  EquipForm = nullptr;
  ThingManage = nullptr;
  LocalPlayer = nullptr;
  Player.reset();
  ItemTable = nullptr;
}

void BenchWorld::AddPicture(const std::string& Name, int32_t W, int32_t H, fixtures::Rgb C) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(W, H, C)), Name, "", 0, true);
}

fixtures::TableRecord& BenchWorld::AddIconItem(uint16_t Id, const char* Name, uint8_t Kind) {
  namespace f = tables::item_field;
  // PutInBag looks the icon up under this same decimal name, so the picture has to be added first.
  // The first colour part stays below 200: id 5101 gives 101.
  AddPicture(std::to_string(Id), 32, 32, {uint8_t(Id % 200), 80, 40});
  return ItemRows.Add()
      .Str(f::Name, f::NameCapacity, Name)
      .U16(f::Id, Id)
      .U16(f::Picture, Id)
      .U8(f::Kind, Kind)
      .U8(f::Width, 1)
      .U8(f::Height, 1);
}

void BenchWorld::LoadItems() {
  Items.LoadFromBytes(ItemRows.Write(), {}, Notices);
  ItemTable = &Items;
}

TThing& BenchWorld::PutInBag(size_t Slot, uint16_t Id, uint16_t Count) {
  TThing& t = Player->Inventory[Slot];
  t.SlotNo = uint8_t(Slot);
  t.ItemId = Id;
  t.Count = Count;
  t.PictureIndex = PicDB->IndexOfName(std::to_string(Id));
  return t;
}

void BenchWorld::ShowWindow(TFq_Component* Window) {
  UIHandler->AddWindow(Window);
  Window->Show();
}

void BenchWorld::ShowStatusWindow() {
  EquipForm = new TFq_EquipForm2();
  ShowWindow(EquipForm);
}

void BenchWorld::PointAside() {
  Device.MouseX = 700;
  Device.MouseY = 560;
}

void BenchWorld::DrawFrame() {
  Device.ClearStopObject();
  UIHandler->DrawWindows();
}

}  // namespace benchsupport
