/*
 * Draws a character figure inside a control by stacking picture layers. Paint places the body
 * figure, chooses a picture set from its body type and, for types 3 and 4, has DrawDressed lay
 * hair and worn items over the bare body. The stacking order comes from RoleImageLayerOrder, which
 * depends on the item in worn position 2. The face is a separate figure with its own look and
 * frames, painted last when asked for.
 */
#include "login/role_image.h"

#include <string_view>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "data/lookups.h"
#include "gui/input/input_device.h"

TCw_RoleImage* ScratchRoleImage1 = nullptr;
TCw_RoleImage* ScratchRoleImage2 = nullptr;

namespace {

// Tables A..D of the worn positions, counter 6 first.
constexpr uint8_t kOrders[4][6] = {
    {6, 5, 4, 2, 1, 3}, {6, 5, 2, 4, 1, 3}, {6, 4, 2, 5, 1, 3}, {6, 2, 5, 4, 1, 3}};

constexpr uint8_t kStandAction = 8;
// Doubles as the "nothing to draw" answer of WornPicture, so 1000 can never be drawn as a real
// picture.
constexpr int32_t kNoLook = 1000;

struct LookSets {
  int32_t Base;
  std::string_view Body, Hair, Clothes, WideClothes, Layer2, Layer4, Layer5, Weapon, Face;
};
constexpr LookSets kType3{4000,   "004",  "004h", "004c", "004c_1",
                          "004e", "004a", "004s", "004w", "004f"};
constexpr LookSets kType4{5000,   "005",  "005h", "005c", "005c_1",
                          "005e", "005a", "005s", "005w", "005f"};

void DrawLayer(THuman& h, std::string_view set, int32_t picture) {
  RoleDrawer().DrawRole(set, picture, h.FrameSetForAction(kStandAction), h.FrameCount, h.FrameIndex,
                        h, 0, h.StateByte, 1, 255, 0, 0, 0);
}

// The look word of the item in a worn position for the body type; the look
// item's when one is worn over it. 1000 (or no item) is none.
int32_t WornPicture(const THuman& h, uint8_t position) {
  const TEquip& slot = h.EquipLooks[position];
  const uint16_t item = slot.LookItemId != 0 ? slot.LookItemId : slot.ItemId;
  if (item == 0) return kNoLook;
  const int32_t word = ItemLookWord(item, h.BodyType);
  return word == 0 ? kNoLook : word;
}

void DrawDressed(THuman& h, const LookSets& s) {
  // Type 3 with LookVariant 2 gives 4000 + 100 + 2 = 4102.
  const int32_t hairPicture = s.Base + 100 + int32_t(h.LookVariant);
  bool hairDrawn = false;
  // Hair must lie under clothes and weapon, so whichever of them comes first draws it. The flag
  // keeps the later calls from painting it again over a finished layer.
  const auto drawHair = [&] {
    if (hairDrawn) return;
    hairDrawn = true;
    DrawLayer(h, s.Hair, hairPicture);
  };
  for (int32_t counter = 0; counter < 6; ++counter) {
    // Re-read each time: a layer drawn may not change the worn items, but
    // the order is the one the item in position 2 asks at that moment.
    const uint8_t* order = RoleImageLayerOrder(h.BodyType, ItemClassByte(h.EquipLooks[2].ItemId));
    const uint8_t position = order[counter];
    const int32_t picture = WornPicture(h, position);
    if (picture == kNoLook) continue;
    switch (position) {
      case 1:
        drawHair();
        // The last three digits choose the set: 4232 uses Clothes, 4233 and above use WideClothes.
        DrawLayer(h, picture % 1000 >= 233 ? s.WideClothes : s.Clothes, picture);
        break;
      case 2:
        DrawLayer(h, s.Layer2, picture);
        break;
      case 3:
        // Weapon words count from one above the base while pictures start at the base: 4001 draws
        // 4000, and a word of 4000 or less draws nothing.
        if (picture <= s.Base) break;
        drawHair();
        DrawLayer(h, s.Weapon, picture - 1);
        break;
      case 4:
        DrawLayer(h, s.Layer4, picture);
        break;
      case 5:
        DrawLayer(h, s.Layer5, picture);
        break;
      default:
        break;
    }
  }
  // Covers a figure with neither clothes nor weapon, which would otherwise stay bald.
  drawHair();
}

}  // namespace

// Class 5 on body type 1 or 3 gives table 1, as do class 9 on type 2 or 4 and class 13 on any
// type. A class that does not fit the body type falls back to table 0, so the index stays within
// 0..3.
const uint8_t* RoleImageLayerOrder(uint8_t BodyType, uint8_t LayerClass) {
  int32_t table = 0;
  if ((BodyType == 1 || BodyType == 3) && LayerClass >= 4 && LayerClass <= 7)
    table = LayerClass - 4;
  else if ((BodyType == 2 || BodyType == 4) && LayerClass >= 8 && LayerClass <= 11)
    table = LayerClass - 8;
  else if (LayerClass >= 13 && LayerClass <= 15)
    table = LayerClass - 12;
  return kOrders[table];
}

TCw_RoleImage::TCw_RoleImage(TFq_GrBasic* Parent)
    : TFq_GrBasic(Parent), Body(std::make_unique<THuman>(-2)), Face(std::make_unique<THuman>(-2)) {
  ClassTag = "TCw_RoleImage";
  Body->BodyType = 1;
  Body->FrameSet = 4;
  Face->BodyType = 0;
  Face->FrameSet = 0;
}

TCw_RoleImage::~TCw_RoleImage() = default;

void TCw_RoleImage::PaintTree(TFq_HInputDevice& Device) {
  TFq_GrBasic::PaintTree(Device);
  // Hovered only while nothing drawn over it took the mouse.
  Hovered = Device.StopObject() == this;
}

void TCw_RoleImage::Paint() {
  TFq_GrBasic::Paint();
  THuman& h = *Body;
  const TPoint at = AbsolutePos();
  // Only Body is placed here, near the bottom centre of the control; Face keeps the point it was
  // given.
  h.ScreenX = at.X + Width / 2 - 2;
  h.ScreenY = at.Y + Height - 8;
  switch (h.BodyType) {
    case 0: {
      const int32_t picture = 1000 + int32_t(h.BodyPicture);
      const std::string_view member = RoleDrawer().SelectRoleShowPart(picture, "001");
      DrawLayer(h, member.empty() ? std::string_view("001") : member, picture);
      break;
    }
    case 3:
    case 4: {
      const LookSets& s = h.BodyType == 3 ? kType3 : kType4;
      DrawLayer(h, s.Body, s.Base + int32_t(h.BodyPicture));
      DrawDressed(h, s);
      break;
    }
    default:
      // Leaves before the face as well, so ShowFace has no effect for these body types.
      return;
  }
  if (ShowFace) PaintFace();
}

void TCw_RoleImage::PaintFace() {
  THuman& f = *Face;
  f.StateByte = 0;
  if (f.BodyType != 3 && f.BodyType != 4) return;
  const LookSets& s = f.BodyType == 3 ? kType3 : kType4;
  // Type 4 with LookVariant 2 draws 5000 + 601 + 2 = 5603.
  RoleDrawer().DrawRole(s.Face, s.Base + 601 + int32_t(f.LookVariant), f.FrameSet, f.FrameCount,
                        f.FrameIndex, f, 0, f.StateByte, 1, 255, 0, 0, 0);
}

void CreateScratchRoleImages() {
  if (!ScratchRoleImage1) ScratchRoleImage1 = new TCw_RoleImage();
  if (!ScratchRoleImage2) ScratchRoleImage2 = new TCw_RoleImage();
}
