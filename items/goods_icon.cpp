/*
 * Decodes a goods record into the fields of an item icon and empties such an icon. The record is
 * read by seeking to fixed offsets, with the extra values skipped when only the looks are asked
 * for.
 */
#include "items/goods_icon.h"

#include <cstddef>
#include <string>

#include "data/item_table.h"
#include "items/item_icon.h"
#include "net/field_reader.h"

namespace {
constexpr size_t kGoodsBytes = 50;
}  // namespace

void ShowGoodsRecord(TWk_EquipImage& Icon, std::string_view Record, GoodsFields Fields) {
  net::Reader r(Record, 1);
  r.need(kGoodsBytes);
  const bool all = Fields == GoodsFields::All;
  // The record's offsets; reader positions count from 1.
  const auto at = [&r](size_t offset) { r.seek(offset + 1); };
  at(1);
  const uint16_t id = r.u16();
  Icon.Count = r.u8();
  Icon.Wear = r.u8();
  if (all) {
    at(11);
    Icon.ForgeLevel = r.u8();
    at(13);
    Icon.Value1 = r.u32();
    at(21);
    Icon.Content = r.u16();
  }
  // One seek serves this whole run: 26 + 2 = 28 for the time, + 8 = 36, then 37 and 38, so the
  // order of these reads matters.
  at(26);
  Icon.InsertedItemId = r.u16();
  Icon.TimeValue = r.f64();
  Icon.PlusLevel = r.u8();
  Icon.Attribute3 = r.u8();
  Icon.LookItemId = r.u16();
  if (all) {
    at(42);
    Icon.Attribute1 = r.u8();
  }
  Icon.ItemId = id;
  Icon.PictureName.clear();
  Icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(id) : -1;
  Icon.SetHint(ItemTable ? ItemTable->GetName(id) : std::string());
}

void EmptyGoodsIcon(TWk_EquipImage& Icon) {
  Icon.ItemId = 0;
  Icon.Count = 0;
  Icon.PictureIndex = -1;
  Icon.PictureName.clear();
  Icon.SetHint("");
}
