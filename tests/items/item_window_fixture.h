#pragma once
// A screen with the status and equipment window over a small item table and
// a local player: the picture database with the window, footprint, digit and
// item pictures made by code, a router and a window manager. Every global
// touched is put back after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/grid_pictures.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace itemtest {

// Items of the table: stacks of one cell, a 2 x 3 armour, a 2 x 2 box, a
// 6 x 1 pole (no footprint frame) and one more 1 x 1 item that does not
// stack.
inline constexpr uint16_t kBagPotion = 1001;  // 1 x 1, stacks
inline constexpr uint16_t kBagHerb = 1002;    // 1 x 1, stacks
inline constexpr uint16_t kBagArmour = 2001;  // 2 x 3
inline constexpr uint16_t kBagBox = 2002;     // 2 x 2
inline constexpr uint16_t kBagPole = 2003;    // 6 x 1
inline constexpr uint16_t kBagRing = 2004;    // 1 x 1, single
// The key used together with either of its two locks (fixed ids of the rule).
inline constexpr uint16_t kBagKey = 34217;
inline constexpr uint16_t kBagLockA = 30139;
inline constexpr uint16_t kBagLockB = 30760;
inline constexpr uint16_t kBagBomb = 2005;   // a battle item (kind 24)
inline constexpr uint16_t kBagSled = 48001;  // a vehicle (kind 39), byte 45 of 2
// For the drops: a 2 x 1 stick, a chair (furniture), a token that cannot be
// sold and an auction tag that cannot be discarded.
inline constexpr uint16_t kBagStick = 2006;
inline constexpr uint16_t kBagChair = 2007;
inline constexpr uint16_t kBagToken = 2008;
inline constexpr uint16_t kBagBound = 2009;
// House pieces: a 2 x 1 table placed on the floor, a 2 x 1 rug (a floor piece), a
// statue and a lamp that are not placed by a drop, two sale stands (two
// slots; kind 1 and kind 3), a recycling machine and ore it recycles.
inline constexpr uint16_t kHouseTable = 2010;
inline constexpr uint16_t kHouseRug = 2011;
inline constexpr uint16_t kHouseStatue = 2012;
inline constexpr uint16_t kHouseLamp = 2013;
inline constexpr uint16_t kHouseStand = 2014;
inline constexpr uint16_t kHouseStall = 2015;
inline constexpr uint16_t kHouseRecycler = 38055;
inline constexpr uint16_t kHouseOre = 2016;
inline constexpr uint16_t kHouseKeptPiece = 39019;  // kept in the house's goods
// Items the status window uses itself: the crafting hourglass, a tactics
// bag, a battle-only item, the divorce paper and a city item (sub-kind 180).
inline constexpr uint16_t kStatusHourglass = 34168;
inline constexpr uint16_t kStatusTacticsBag = 25154;
inline constexpr uint16_t kStatusBattleFlag = 34164;
inline constexpr uint16_t kStatusDivorcePaper = 34196;
inline constexpr uint16_t kStatusCityDeed = 2017;
// The camps taken back from the item menu: the home tent and the vessel.
inline constexpr uint16_t kStatusTent = 36003;
inline constexpr uint16_t kStatusVessel = 36002;

class ItemWindowTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kBagPotion, "Potion").U8(f::Kind, 16).U16(f::Picture, kBagPotion);
    AddItem(w, kBagHerb, "Herb").U8(f::Kind, 16).U16(f::Picture, kBagHerb);
    AddItem(w, kBagArmour, "Armour").U8(f::Width, 2).U8(f::Height, 3).U16(f::Picture, kBagArmour);
    AddItem(w, kBagBox, "Box")
        .U8(f::Width, 2)
        .U8(f::Height, 2)
        .U16(f::RestrictFlags, 4)
        .U16(f::Picture, kBagBox);
    AddItem(w, kBagPole, "Pole").U8(f::Width, 6).U8(f::Height, 1);
    AddItem(w, kBagRing, "Ring").U8(f::EquipPos, 1).U16(f::Picture, kBagRing);
    AddItem(w, kBagKey, "Key");
    AddItem(w, kBagBomb, "Bomb").U8(f::Kind, 24);
    AddItem(w, kBagLockA, "LockA");
    AddItem(w, kBagLockB, "LockB");
    AddItem(w, kBagSled, "Sled").U8(f::Kind, 39).U8(f::Rank, 2);
    AddItem(w, kBagStick, "Stick").U8(f::Width, 2).U8(f::Height, 1);
    AddItem(w, kBagChair, "Chair").U8(f::Kind, 29);
    AddItem(w, kBagToken, "Token").U8(f::Kind, 16).U16(f::RestrictFlags, 2);
    AddItem(w, kBagBound, "Bound").U16(f::RestrictFlags, 128);
    AddItem(w, kHouseTable, "Table")
        .U8(f::Kind, 29)
        .U8(f::Width, 2)
        .U8(f::PlaceByte1, 1)
        .U8(f::PlaceByte2, 2)
        .U8(f::PlaceByte3, 1);
    AddItem(w, kHouseRug, "Rug").U8(f::Kind, 29).U8(f::SubKind, 152).U8(f::Width, 2);
    AddItem(w, kHouseStatue, "Statue").U8(f::Kind, 29);
    AddItem(w, kHouseLamp, "Lamp").U8(f::Kind, 28);
    AddItem(w, kHouseStand, "Stand").U8(f::Kind, 28).U8(f::SubKind, 110).U8(f::Rank, 1);
    AddItem(w, kHouseStall, "Stall").U8(f::Kind, 28).U8(f::SubKind, 110).U8(f::Rank, 3);
    AddItem(w, kHouseRecycler, "Recycler").U8(f::Kind, 28);
    AddItem(w, kHouseKeptPiece, "Kept").U8(f::Kind, 28);
    AddItem(w, kHouseOre, "Ore").U8(f::Kind, 16).U8(f::Rank, 2).U16(f::Material, 5);
    AddItem(w, 11031, "Scrap").U8(f::Kind, 16);
    // The status window's own special items.
    AddItem(w, kStatusHourglass, "Hourglass");
    AddItem(w, kStatusTacticsBag, "Pouch");
    AddItem(w, kStatusBattleFlag, "Flag");
    AddItem(w, kStatusDivorcePaper, "Paper");
    AddItem(w, kStatusCityDeed, "Deed").U8(f::SubKind, 180);
    AddItem(w, kStatusTent, "Tent").U8(f::Kind, 27);
    AddItem(w, kStatusVessel, "Vessel").U8(f::Kind, 27);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();

    Solid("Form_RoleStatus_1_1", 380, 468, {40, 40, 60});
    Solid("Form_RoleStatus_2_1", 190, 468, {40, 60, 40});
    Solid("Form_RoleStatus_4_1", 200, 468, {60, 40, 40});

    LocalPlayer = &player_;
    ThingManage = &things_;
    UIHandler = new TFq_UIHandler(&device_);
    InputDevice = &device_;
    form_ = new TFq_EquipForm2();
    EquipForm = form_;
    UIHandler->AddWindow(form_);
  }

  void TearDown() override {
    delete UIHandler;  // frees the windows
    UIHandler = nullptr;
    InputDevice = nullptr;
    EquipForm = nullptr;
    LocalPlayer = nullptr;
    ThingManage = nullptr;
    ItemTable = nullptr;
    gui::ResetWindowFacades();
    ItemWindowLinks() = {};
    PicDbTest::TearDown();
  }

  int32_t Solid(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
    Db().AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
    return Db().IndexOfName(name);
  }

  // A hidden stand-in window of a table row's class.
  TFq_FixedForm* NewWindow(const std::string& className) {
    auto* w = new TFq_FixedForm();
    w->ClassName = className;
    UIHandler->AddWindow(w);
    return w;
  }

  // Puts a count of an item into a bag slot.
  TThing& Put(int32_t slot, uint16_t id, uint8_t count) {
    TThing& t = player_.Inventory[size_t(slot)];
    t.SlotNo = uint8_t(slot);
    t.ItemId = id;
    t.Count = count;
    t.PictureIndex = Db().IndexOfName(std::to_string(id));
    return t;
  }

  // A partner in pet slot `slot` at list position `order`.
  void AddPartner(uint8_t slot, uint8_t order) {
    auto pet = std::make_unique<TFollowNpc>(-1, 0);
    pet->LookReady = 1;
    pet->ListOrder = order;
    pet->CharId = 14000u + slot;
    pet->Kind = 4;
    player_.Pets[slot] = std::move(pet);
    ++player_.PetCount;
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TThingManage things_;
  TFq_HInputDevice device_;
  TFq_EquipForm2* form_ = nullptr;
};

}  // namespace itemtest
