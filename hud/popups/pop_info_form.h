#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/item_records.h"
#include "gui/forms/form.h"

class TFq_ItemImage;
class TGy_TreeList;
class TGy_TreeLine;

// What a building window under the mouse tells the building pop-up: the
// building id (0 none) and the anchor it is placed against. Found false:
// the mouse is off the window's building area.
struct TBuildingHover {
  bool Found = false;
  uint16_t BuildingId = 0;
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
  int32_t AnchorWidth = 0;
};

// An item offered inside a furniture stall, as its hover label hands it to
// the pop-up: the goods object (compared by nothing, named for the window)
// and the item's fields, with the goods' screen position.
struct TStallGoodsView {
  const void* Goods = nullptr;
  int32_t ItemId = 0;
  uint8_t Wear = 0;
  uint8_t ForgeLevel = 0;
  uint8_t PlusLevel = 0;
  uint8_t BonusAdjust = 0;  // two sign-magnitude nibbles, bonus slot 1 high
  uint16_t SocketStone = 0;
  uint16_t ModelId = 0;
  uint16_t BaseId = 0;
  double StartTime = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t SourceWidth = 0;
};

// The translucent information window beside the thing under the mouse: item
// icons, recipe lines and city buildings (the skill pop-up derives from it).
// Nobody opens it: the window manager hands it the hovered control every
// frame, and the text is rebuilt only when that control changed.
class TFq_PopInfoForm : public TFq_Form {
 public:
  TFq_PopInfoForm();

  std::vector<std::string> Lines;
  // The image whose text is in Lines; compared by identity only.
  const void* ShownObject = nullptr;
  const TGy_TreeLine* ShownTreeLine = nullptr;
  uint16_t ShownBuildingId = 0;
  // Scratch copy of the slot behind an image, for stored amounts.
  TThing AmountSlot;
  // Set after the inventory changed: the next call rebuilds even for the
  // same image.
  uint8_t ForceRebuild = 0;
  // How many texts were built (the rebuild-on-change rule is measured by it).
  uint32_t BuildCount = 0;

  void ShowItemInfo(TFq_ItemImage* Image);
  // The twin of ShowItemInfo for furniture stall goods; rebuilt every call.
  void ShowStallItemInfo(const TStallGoodsView& Goods);
  void ShowRecipeInfo(TGy_TreeList& List);
  // The skill icons of the skill tree start window, the learning window and
  // the partner learning window (SkillId: that window's list entry).
  void ShowSkillButtonInfo(const struct TSkillIconView& Icon);
  void ShowSkillStudyInfo(const struct TSkillIconView& Icon);
  void ShowPartnerSkillStudyInfo(const struct TSkillIconView& Icon, uint16_t SkillId);
  void ShowBuildingInfo(const TBuildingHover& Hover);

  void Paint() override;
  void Hide() override;

 protected:
  // The window's frame as the constructor sets it (the skill pop-up again).
  void SetupFrame();
  // The translucent fill inside the frame.
  void PaintFill();
  // Lines at (Left + 10, Top + 10 + 20 i) wrapped at WrapWidth.
  void PaintLines(int32_t WrapWidth, uint32_t ForceColour, bool UseForceColour);
  // The common rule: beside the thing, flipped left at the right edge,
  // pushed up at the bottom, then shown.
  void PlaceAndShow(int32_t RightOf, int32_t LeftOf, int32_t Y, int32_t AWidth, int32_t AHeight);
  // The skill pop-ups' placement: beside the icon, Extra rows added.
  void PlaceBesideIcon(const struct TSkillIconView& Icon, int32_t AWidth, int32_t Extra,
                       int32_t TopShift);

 private:
  uint32_t LineColour(const std::string& Line) const;
  // For the paint's red model line: the item shown, its model and base.
  uint16_t shownItem_ = 0;
  uint16_t shownModel_ = 0;
  uint16_t shownBase_ = 0;
};

extern TFq_PopInfoForm* PopInfoForm;

// The partner set values of a worn piece H against the six worn pieces
// (Worn[1..6], 0 empty) of a wearer (its NPC id; Local: the local player).
struct TItemSetValues {
  int32_t A = 0;  // set value
  int32_t P = 0;  // special count
  int32_t W = 0;  // weapon count
  int32_t K = 0;  // skill-pair count
  int32_t G = 0;  // gear value
};
TItemSetValues ItemSetValues(uint16_t H, const std::array<uint16_t, 7>& Worn, uint32_t WearerNpc,
                             bool Local);

// "[ " + Name cut to Bytes without splitting a character + Suffix + " ]".
std::string PopupTitle(const std::string& Name, int32_t Bytes, const std::string& Suffix = "");
// Extra 20-pixel rows of a description of D bytes wrapped at WrapWidth.
int32_t DescriptionRows(int32_t D, int32_t WrapWidth);
