/*
 * Sets up and tears down the world the crafting benchmarks draw in: a stepped clock, an 800 x 600
 * screen, a picture cache, a player and a window handler, all reached through globals. Item rows
 * and their pictures are added first, then loaded as one table, after which bag slots can be
 * filled, windows shown and frames drawn.
 */
#include "bench/crafting/bench_world.h"

#include "data/item_layout.h"
#include "graphics/pic_db.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_form.h"
#include "platform/display_globals.h"

CraftBenchWorld::CraftBenchWorld() : ItemRows(tables::kItemLayout) {
  platform::SetClock(&Clock);
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  PicDB = new TFq_CachePicDB;
  PicDB->SetDXDraw(&Display);
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  LocalPlayer = Player.get();
  ThingManage = &Things;
  InputDevice = &Device;
  UIHandler = new TFq_UIHandler(&Device);
}

CraftBenchWorld::~CraftBenchWorld() {
  // The handler goes first, while the player, item table and picture cache are still in place.
  delete UIHandler;
  UIHandler = nullptr;
  EquipForm = nullptr;
  InputDevice = nullptr;
  ThingManage = nullptr;
  LocalPlayer = nullptr;
  Player.reset();
  ItemTable = nullptr;
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
}

void CraftBenchWorld::AddPicture(const std::string& Name, int32_t W, int32_t H, fixtures::Rgb C) {
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(W, H, C)), Name, "", 0, true);
}

// The picture is named by the decimal id, which PutInBag looks up. The returned row can take more
// fields until LoadItems writes the table.
fixtures::TableRecord& CraftBenchWorld::AddIconItem(uint16_t Id, const char* Name, uint8_t Kind) {
  namespace f = tables::item_field;
  AddPicture(std::to_string(Id), 32, 32, {uint8_t(Id % 200), 80, 40});
  return ItemRows.Add()
      .Str(f::Name, f::NameCapacity, Name)
      .U16(f::Id, Id)
      .U16(f::Picture, Id)
      .U8(f::Kind, Kind)
      .U8(f::Width, 1)
      .U8(f::Height, 1);
}

void CraftBenchWorld::LoadItems() {
  Items.LoadFromBytes(ItemRows.Write(), {}, Notices);
  ItemTable = &Items;
}

// Call after AddIconItem for the same id.
TThing& CraftBenchWorld::PutInBag(size_t Slot, uint16_t Id, uint16_t Count) {
  TThing& t = Player->Inventory[Slot];
  t.SlotNo = uint8_t(Slot);
  t.ItemId = Id;
  t.Count = Count;
  t.PictureIndex = PicDB->IndexOfName(std::to_string(Id));
  return t;
}

void CraftBenchWorld::ShowWindow(TFq_Component* Window) {
  UIHandler->AddWindow(Window);
  Window->Show();
}

void CraftBenchWorld::ShowStatusWindow() {
  EquipForm = new TFq_EquipForm2();
  ShowWindow(EquipForm);
}

void CraftBenchWorld::PointAside() {
  Device.MouseX = 700;
  Device.MouseY = 560;
}

void CraftBenchWorld::DrawFrame() {
  // Drops the stop object left from the previous frame before drawing.
  Device.ClearStopObject();
  UIHandler->DrawWindows();
}
