// The mall's try-on: goods put on the preview figure and taken off again,
// the contents requests of eggs and packs, and the figure seated on a partner.
#include "features/mall/shopping_preview.h"

#include <memory>
#include <string>

#include "actors/base_player.h"
#include "actors/equip_looks.h"
#include "actors/equip_looks_rules.h"
#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/lookups.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "player/usability_checks.h"

namespace {

constexpr int32_t kTryOnMessageMs = 1500;
// Companions of a window figure carry this target id.
constexpr int32_t kTryOnCompanionTarget = 1901;
constexpr uint8_t kRidingFrameSet = 21;
constexpr uint8_t kMountFrameSet = 3;
constexpr uint8_t kRidingPartnerSubKind = 146;

// The worn or part slot's item whose look shows: the look item when set.
uint16_t TryOnShownItem(const TEquip& e) {
  return e.LookItemId != 0 ? e.LookItemId : e.ItemId;
}

// Rewrites the figure's look digits of part k from item I, for its body type.
void TryOnRewriteLook(THuman& figure, uint8_t part, uint16_t item) {
  const uint8_t body = figure.BodyType;
  // A figure without a body type of its own (an NPC look) keeps its digits.
  if (body < 1 || body > 4) return;
  ApplyLookRecord(figure.PattDigits, item, part, body);
}

// The pose class of an item for the figure, or its equipment position when
// it has none.
uint8_t TryOnLookPart(const THuman& figure, uint16_t item) {
  const uint8_t pose = WeaponPoseOf(figure, item);
  if (pose != 0) return pose;
  return ItemTable ? ItemTable->GetEquipPos(item) : 0;
}

}  // namespace

int32_t PreviewBonusIndex(int32_t attribute) {
  for (size_t i = 0; i < kPreviewBonusAttributes.size(); ++i)
    if (kPreviewBonusAttributes[i] == attribute) return int32_t(i);
  return -1;
}

void AddPreviewItemBonus(std::array<int32_t, 7>& diffs, uint16_t item, int32_t sign) {
  if (!ItemTable || item == 0) return;
  const uint16_t index = ItemTable->IndexOf(item);
  if (index == 0) return;
  namespace f = tables::item_field;
  const tables::RecordView r = ItemTable->Record(index);
  const std::pair<uint16_t, uint16_t> slots[] = {{f::BonusAttr1, f::BonusValue1},
                                                 {f::BonusAttr2, f::BonusValue2}};
  for (const auto& [attrOffset, valueOffset] : slots) {
    const int32_t at = PreviewBonusIndex(r.U16(attrOffset));
    if (at < 0) continue;
    // Values are stored plus 100; taken wide so a wild record cannot wrap.
    const int64_t change = (int64_t(r.I32(valueOffset)) - 100) * sign;
    const int64_t sum = int64_t(diffs[size_t(at)]) + change;
    diffs[size_t(at)] = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
  }
}

void TKz_ShoppingForm::ClearPreview() {
  TryOnItems = {};
  TryOnParts = {};
  TryOnDiffs = {};
  HoveredSlot = 0;
  TriedSlot = 0;
}

void TKz_ShoppingForm::TryOn(int32_t slot, uint16_t itemId) {
  if (!TryOnFigure) return;
  TMallOffer entry;
  if ((CurrentSection >= 2 && CurrentSection <= 4) || CurrentSection == 6) {
    const TMallOffer* found = PageSlotEntry(slot);
    // Saved entry 0 is no saved goods: the list counts from 1.
    const bool savedZero =
        found && ShoppingManager && CurrentSection == 6 && found == &ShoppingManager->Saved[0];
    if (!found || savedZero) {
      if (itemId == 0) return;
    } else {
      entry = *found;
    }
  }
  if (itemId != 0) {
    entry.ItemId = itemId;
    entry.Category = 1;
  }
  const uint16_t item = entry.ItemId;
  if (item == 0 || !ItemTable) return;

  if (ItemTable->GetWord425(item) != 0) {
    BoxQueryItem = item;
    if (FConnect) FConnect->Send(75, 10, item);
    return;
  }
  if (ItemTable->IsKind26(item)) {
    BoxQueryItem = item;
    if (FConnect) FConnect->Send(75, 11, item);
    return;
  }
  const uint8_t pos = ItemTable->GetEquipPos(item);
  if (entry.Category != 1 && entry.Category != 2) return;
  ApplyTryOnBonus(item);

  THuman& figure = *TryOnFigure;
  const std::string name = ItemTable->GetName(item);
  uint16_t previous = 0;
  auto wearOrTakeOff = [&](TEquip& e, uint16_t& tried) {
    previous = TryOnShownItem(e);
    const bool on = e.ItemId == item;
    tried = on ? 0 : item;
    e.ItemId = on ? 0 : item;
    e.LookItemId = 0;
    ShowTimedMessage("Try on [" + name + (on ? "] unset" : "]"), kTryOnMessageMs);
  };
  if (pos >= 1 && pos <= 6) {
    wearOrTakeOff(figure.EquipLooks[pos], TryOnItems[pos]);
  } else if (pos >= 11 && pos <= 18) {
    const uint8_t part = PartSlotOfPos(pos);
    wearOrTakeOff(figure.CostumeLooks[part], TryOnParts[part]);
  } else {
    return;
  }

  // The look of the replaced piece comes back from what its place now holds;
  // machine parts keep their look and the copy.
  if (previous != 0) {
    const uint8_t k = TryOnLookPart(figure, previous);
    if (k >= 11 && k <= 18) return;
    if (k >= 1 && k <= 6) {
      const uint16_t shown = TryOnShownItem(figure.EquipLooks[k]);
      if (shown != 0) TryOnRewriteLook(figure, k, shown);
    }
  }
  const uint8_t k = TryOnLookPart(figure, item);
  if (k < 1 || k > 6) return;
  const uint16_t shown = TryOnShownItem(figure.EquipLooks[k]);
  uint8_t part = k;
  uint16_t lookItem = shown;
  if (WeaponPoseOf(figure, shown) == 2) {
    part = 2;
  } else {
    const uint16_t held = figure.EquipLooks[6].ItemId;
    if (WeaponPoseOf(figure, held) == k && ItemTable->IndexOf(held) != 0) lookItem = held;
  }
  TryOnRewriteLook(figure, part, lookItem);
  if (FigureCopy) FigureCopy->Assign(figure);
}

void TKz_ShoppingForm::SetTryOnPartner(int32_t npcId) {
  if (!TryOnFigure) return;
  TBasePlayer& figure = *TryOnFigure;
  if (!figure.RidePetFigure)
    figure.RidePetFigure = std::make_unique<TFollowNpc>(kTryOnCompanionTarget, figure.TargetId);
  if (!figure.Pets[0])
    figure.Pets[0] = std::make_unique<TFollowNpc>(kTryOnCompanionTarget, figure.TargetId);
  TFollowNpc& mount = *figure.RidePetFigure;
  TFollowNpc& follower = *figure.Pets[0];
  mount.OwnerId = figure.CharId;
  const uint32_t npc = uint32_t(npcId);
  follower.SetupFromNpcRecord(npc);
  mount.SetupFromNpcRecord(npc);
  mount.PosX = figure.PosX;
  mount.PosY = figure.PosY;
  mount.ScreenX = figure.ScreenX;
  mount.ScreenY = figure.ScreenY;
  mount.FrameSet = kMountFrameSet;
  mount.Carried = 1;
  mount.PreviewFlag = 1;
  figure.RidingPet = 1;
  mount.RidingPet = 1;
  figure.RidePetSlot = 1;
  figure.RideHeight = mount.RideHeight;
  figure.FrameSet = kRidingFrameSet;
  figure.WindowFigure = 0;
}

void TKz_ShoppingForm::ApplyTryOnBonus(uint16_t itemId) {
  if (itemId == 0 || !ItemTable || !TryOnFigure) return;
  const uint8_t p = ItemTable->GetEquipPos(itemId);
  const TEquip* worn = nullptr;
  uint16_t tried = 0;
  if (p >= 1 && p <= 6) {
    worn = &TryOnFigure->EquipLooks[p];
    tried = TryOnItems[p];
  } else if (p >= 11 && p <= 18) {
    // The same part slot the try-on dresses, so a part tried twice at
    // position 18 takes its own bonus away.
    const uint8_t part = PartSlotOfPos(p);
    worn = &TryOnFigure->CostumeLooks[part];
    tried = TryOnParts[part];
  } else {
    return;
  }
  if (tried != 0) {
    AddPreviewItemBonus(TryOnDiffs, worn->ItemId, -1);
    if (itemId == worn->ItemId) return;
  }
  AddPreviewItemBonus(TryOnDiffs, itemId, 1);
}

void TKz_ShoppingForm::SetFigurePose(uint8_t pose) {
  if (!TryOnFigure) return;
  if (TryOnFigure->Pets[0] && TryOnFigure->RidingPet == 1) return;
  static constexpr uint8_t kPoseFrameSets[3] = {11, 16, 49};
  if (pose > 2) pose = 0;
  TryOnFigure->FrameSet = kPoseFrameSets[pose];
  FigurePose = pose;
}

void MallTryContentItem(uint16_t item) {
  if (!ShoppingForm || !ItemTable) return;
  if (CanEquipItem(item, false)) ShoppingForm->TryOn(0, item);
  // Not only after a try-on: the wear check refuses every item made for one
  // partner, and a riding partner item names its partner that way.
  if (ItemTable->GetSubKind(item) != kRidingPartnerSubKind) return;
  const uint16_t index = ItemTable->IndexOf(item);
  if (index == 0) return;
  ShoppingForm->SetTryOnPartner(ItemTable->Record(index).U16(tables::item_field::ExclusivePartner));
}
