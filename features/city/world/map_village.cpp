/*
 * Draws the strategic map's city, base and flag icons and turns clicks on them into card use,
 * menus or requests. The icons are made on first use by one shared registry and stay there until
 * it is reset. Grid blocks give each icon its world and thumbnail places, and the cut at the
 * view's edge gives its control size and source rectangle. Ownership, founding state and cell
 * kinds are read from WorldVillageManage at the time of drawing or clicking, so the icons hold no
 * copy that could go stale. A click first honours a card being targeted or a map mode, and only
 * then opens a menu.
 */
#include "features/city/world/map_village.h"

#include <cstdint>
#include <memory>
#include <string>

#include "features/city/model/struct_manage.h"
#include "features/city/world/village_card_manage.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "graphics/pic_db.h"
#include "hud/chat_input_bar.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// "不可對黑帝斯軍使用": not on the Hades army.
constexpr const char* kCardNotOnBases =
    "\xA4\xA3\xA5\x69\xB9\xEF\xB6\xC2\xAB\xD2\xB4\xB5\xAD\x78\xA8\xCF\xA5\xCE";

// The icons live as long as the program and may outlast the picture database
// they were set up with, so their pictures are looked up by name when drawn:
// an index kept from set-up can name another picture of a newer database.
int32_t IconPicture(const std::string& name) {
  // Without a picture database this gives -1, which the Paint methods take as nothing to draw.
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

int32_t IconOwner(int32_t city) {
  // 0 stands for no owner, and also for no world registry.
  return WorldVillageManage ? WorldVillageManage->OwnerOf(city) : 0;
}

bool IconOwnedByLocal(int32_t city) {
  const int32_t owner = IconOwner(city);
  return owner != 0 && LocalPlayer && owner == int32_t(LocalPlayer->CharId);
}

}  // namespace

// In kinds 1, 5 and 7 clipX is the hidden width on the left; in 2, 6 and 8 it is the visible
// width. clipY works likewise for top and bottom. Kind 5 with 79 x 63 and a cut of 20, 10 gives a
// 59 x 53 control showing 20, 10 to 79, 63.
TIconClip MapIconClip(uint8_t clipKind, int32_t clipX, int32_t clipY, int32_t aw, int32_t ah) {
  switch (clipKind) {
    case 1:
      return {aw - clipX, ah, clipX, 0, aw, ah};
    case 2:
      return {clipX, ah, 0, 0, clipX, ah};
    case 3:
      return {aw, ah - clipY, 0, clipY, aw, ah};
    case 4:
      return {aw, clipY, 0, 0, aw, clipY};
    case 5:
      return {aw - clipX, ah - clipY, clipX, clipY, aw, ah};
    case 6:
      return {clipX, ah - clipY, 0, clipY, clipX, ah};
    case 7:
      return {aw - clipX, clipY, clipX, 0, aw, clipY};
    case 8:
      return {clipX, clipY, 0, 0, clipX, clipY};
    default:
      return {aw, ah, 0, 0, aw, ah};
  }
}

TMapVillage::TMapVillage(int32_t id) : CityIndex(id) {
  Setup("Icon_Village", 0, 0, kIconW, kIconH, false, 0, 0);
}

void TMapVillage::SetBlock(int32_t x, int32_t y) {
  // Blocks count from 1 and measure 80 x 64: block (3, 2) lies at world 160, 64 and mark 14, 4.
  // The 16-bit world x holds up to block 410.
  WorldX = int16_t((x - 1) * 80);
  WorldY = int16_t((y - 1) * 64);
  MarkX = int16_t(x * 5 - 1);
  MarkY = int16_t((y - 1) * 4);
}

void TMapVillage::FullSize(int32_t& aw, int32_t& ah) const {
  // The range test must come before the Built lookup it guards. With no registry the icon takes
  // the normal size.
  const bool founding = WorldVillageManage && CityIndex >= 1 &&
                        CityIndex <= TWorldVillageManage::kCities &&
                        WorldVillageManage->Built[size_t(CityIndex)] == 0;
  aw = founding ? kFoundingW : kIconW;
  ah = founding ? kFoundingH : kIconH;
}

void TMapVillage::ApplyClip() {
  int32_t aw = 0, ah = 0;
  FullSize(aw, ah);
  // Paint works out the same cut from the same fields, so the control's size and the drawn part
  // agree as long as this runs after the clip fields are set.
  const TIconClip clip = MapIconClip(ClipKind, ClipX, ClipY, aw, ah);
  Width = clip.Width;
  Height = clip.Height;
}

void TMapVillage::Paint() {
  if (!PicDB) return;
  int32_t aw = 0, ah = 0;
  FullSize(aw, ah);
  const TIconClip clip = MapIconClip(ClipKind, ClipX, ClipY, aw, ah);
  const char* special = nullptr;
  int32_t x = Left, y = Top;
  // The width doubles as the founding test, as 94 comes only from FullSize's founding case. Bases
  // must skip both special pictures: their CityIndex is a base number, and looking it up would
  // find the owner of an unrelated city.
  if (!IsBase() && aw == kFoundingW) {
    special = "Icon_construt";
    x -= 5;
    y -= 4;
  } else if (!IsBase() && IconOwnedByLocal(CityIndex)) {
    special = "Icon_PrimVillage";
  }
  const int32_t picture = IconPicture(special ? std::string(special) : PictureName);
  if (picture < 0) return;
  const TRect src = Rect(clip.SrcLeft, clip.SrcTop, clip.SrcRight, clip.SrcBottom);
  PicDB->DrawRectToBuffer(picture, x, y, src, nullptr);
  // The hover blend of strength 75 goes into the frame buffer with the
  // picture database's additive draw.
  if (Hovered) PicDB->DrawAddRectFast(picture, x, y, src, 75);
}

void TMapVillage::Click() {
  // A card being targeted takes the click before any map mode, and without asking for Hovered.
  if (VillageCardManage && VillageCardManage->Targeting == 1) {
    VillageCardManage->ApplyToCity(*this);
    return;
  }
  if (WorldMapAddCityMode() || WorldMapMoveCityMode()) return;
  // Delete mode ends after one hovered click, even if no registry was there to take the request. A
  // click that isn't hovered falls through and only sets the mail recipient.
  if (WorldMapDeleteCityMode() && Hovered) {
    if (WorldVillageManage) WorldVillageManage->RequestDeleteCity(CityIndex);
    WorldMapEndDeleteCityMode();
    return;
  }
  if (Hovered) WorldMapShowActionMenu(1, CityIndex);
  WorldMapSetMailRecipient(IconOwner(CityIndex));
}

void TMapVillage::RightButtonUp(TShiftState, int32_t, int32_t) {
  // Click is virtual, so a base gets its own handling here.
  Click();
}

void TMapVillage::DblClick() {
  const int32_t owner = IconOwner(CityIndex);
  if (InputBar && owner != 0) InputBar->SetWhisperTarget(uint32_t(owner));
}

TGdNpcTownBase::TGdNpcTownBase(int32_t index) : TMapVillage(index) {
  Setup("Icon_NpcTownBase", 0, 0, kIconW, kIconH, false, 0, 0);
}

void TGdNpcTownBase::ShowRecord(bool destroyed, int32_t x, int32_t y) {
  // The position passed is 0, 0, where ShowKind passes the current one, so the map has to place
  // the icon again afterwards.
  Setup(destroyed ? "Icon_NpcBaseBroken" : "Icon_NpcTownBase", 0, 0, kIconW, kIconH, false, 0, 0);
  SetBlock(x, y);
}

void TGdNpcTownBase::FullSize(int32_t& aw, int32_t& ah) const {
  // The city version would read Built with a base number and could take the founding size from an
  // unrelated city.
  aw = kIconW;
  ah = kIconH;
}

void TGdNpcTownBase::Click() {
  if (VillageCardManage && VillageCardManage->Targeting == 1) {
    // Kinds 1 and 3 are refused with a message, kind 2 is applied and other kinds do nothing. The
    // click ends here in each case, so no menu opens while a card is targeted.
    const uint8_t kind = VillageCardManage->CardKind();
    if (kind == 1 || kind == 3)
      CityTimedBox(CityCut(CityItemName(VillageCardManage->CardItem) + kCardNotOnBases, 32), 1000);
    else if (kind == 2)
      VillageCardManage->ApplyToCity(*this);
    return;
  }
  if (!WorldMapAddCityMode() && Hovered) WorldMapShowActionMenu(2, CityIndex);
}

TOccupyImage::TOccupyImage(int32_t x, int32_t y) {
  Setup("Icon_OccupyFlag", 0, 0, TMapVillage::kIconW, TMapVillage::kIconH, false, 0, 0);
  SetBlock(x, y);
}

void TOccupyImage::SetBlock(int32_t x, int32_t y) {
  CellX = x;
  CellY = y;
  WorldX = int16_t((x - 1) * 80);
  WorldY = int16_t((y - 1) * 64);
  MarkX = int16_t(x * 5 - 1);
  MarkY = int16_t((y - 1) * 4);
}

void TOccupyImage::ShowKind(uint8_t kind) {
  // Set up again only when the picture changes: the map asks every frame.
  const bool subTown = kind == 2;
  // ShowsSubTown starts false, matching the flag picture set by the constructor, so the first call
  // with kind 2 does switch.
  if (subTown == ShowsSubTown) return;
  ShowsSubTown = subTown;
  Setup(subTown ? "Icon_OccupySubTown" : "Icon_OccupyFlag", Left, Top, TMapVillage::kIconW,
        TMapVillage::kIconH, false, 0, 0);
}

void TOccupyImage::Paint() {
  const int32_t picture = IconPicture(PictureName);
  // This also covers a null PicDB, since IconPicture then returns -1.
  if (picture < 0) return;
  const TRect src = Rect(0, 0, Width, Height);
  PicDB->DrawRectToBuffer(picture, Left, Top, src, nullptr);
  if (Hovered) PicDB->DrawAddRectFast(picture, Left, Top, src, 30);
}

void TOccupyImage::Click() {
  // The cell test must come before OccupyCells is indexed with the same pair.
  if (!WorldVillageManage || !TWorldVillageManage::CellInWorld(CellX, CellY)) return;
  TWorldVillageManage& w = *WorldVillageManage;
  const uint8_t kind = w.OccupyCells[size_t(CellX)][size_t(CellY)].Kind;
  // On the player's own site the click stops here for each kind, so a kind 2 cell there doesn't
  // open the block menu.
  if (w.OwnSiteOn && w.OwnSiteX == CellX && w.OwnSiteY == CellY) {
    if (kind == 1) w.AskBuildHere(CellX, CellY);
    if (kind == 3) w.AskColonize(CellX, CellY);
    return;
  }
  if (kind == 2) WorldMapShowBlockMenu(CellX, CellY);
}

TVillageMapIcons::TVillageMapIcons() = default;

TMapVillage& TVillageMapIcons::City(int32_t id) {
  if (id < 1 || id > TWorldVillageManage::kCities)
    throw net::RangeError("city icon " + std::to_string(id));
  // Ids index the array directly and slot 0 stays empty, hence 2001 slots for 2000 cities.
  auto& icon = cities_[size_t(id)];
  if (!icon) icon = std::make_unique<TMapVillage>(id);
  return *icon;
}

TGdNpcTownBase& TVillageMapIcons::Base(int32_t index) {
  if (index < 1 || index > TWorldVillageManage::kNpcBases)
    throw net::RangeError("base icon " + std::to_string(index));
  auto& icon = bases_[size_t(index)];
  if (!icon) icon = std::make_unique<TGdNpcTownBase>(index);
  return *icon;
}

TOccupyImage& TVillageMapIcons::Flag(int32_t x, int32_t y) {
  if (!TWorldVillageManage::CellInWorld(x, y))
    throw net::RangeError("flag " + std::to_string(x) + "," + std::to_string(y));
  // Cells are stored by x in strides of 51: (3, 7) is slot 160, and (50, 50) is 2600, the last
  // one.
  auto& flag = flags_[size_t(x * 51 + y)];
  if (!flag) flag = std::make_unique<TOccupyImage>(x, y);
  return *flag;
}

TMapVillage* TVillageMapIcons::FindCity(int32_t id) const {
  // Unlike City, this neither creates an icon nor throws, so it suits callers that only want to
  // update existing ones.
  return id >= 1 && id <= TWorldVillageManage::kCities ? cities_[size_t(id)].get() : nullptr;
}

TGdNpcTownBase* TVillageMapIcons::FindBase(int32_t index) const {
  return index >= 1 && index <= TWorldVillageManage::kNpcBases ? bases_[size_t(index)].get()
                                                               : nullptr;
}

TOccupyImage* TVillageMapIcons::FindFlag(int32_t x, int32_t y) const {
  return TWorldVillageManage::CellInWorld(x, y) ? flags_[size_t(x * 51 + y)].get() : nullptr;
}

void TVillageMapIcons::Reset() {
  // This destroys the icons, so references and pointers handed out earlier must not be used
  // afterwards.
  for (auto& icon : cities_)
    icon.reset();
  for (auto& icon : bases_)
    icon.reset();
  for (auto& flag : flags_)
    flag.reset();
}

TVillageMapIcons& VillageMapIcons() {
  static TVillageMapIcons icons;
  return icons;
}
