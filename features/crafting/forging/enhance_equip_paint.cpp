// The forging window's frame: the rows and the stones read again from the
// player, then the page and the names, the target's bonus table and the ten
// potential marks with their flames.
#include <cstdio>
#include <string>

#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/equip_bonus_lines.h"
#include "data/item_table.h"
#include "features/crafting/forging/enhance_equip_form.h"
#include "graphics/pic_db.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "player/player.h"
#include "text/chinese.h"

namespace enhance_paint {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;  // $00BBGGRR
// Shared by the stone icons and the frames PaintTree draws around them, so both move together when
// it changes.
constexpr int32_t kStoneTop = 450;
// Left-to-right order of the stone row. Kind 3 has to stay first and kind 1 second: CountStones
// puts kind 1 at the current column without moving on, so another kind handled before it would end
// up in the same column.
constexpr uint8_t kLayoutOrder[] = {3, 1, 2, 6, 5, 8, 4, 7};
// Order in which a kind is picked when none was chosen by use. Kind 8 comes last here, although
// the row shows it before 4 and 7.
constexpr uint8_t kChoiceOrder[] = {3, 1, 2, 6, 5, 4, 7, 8};
constexpr int32_t kMaxCount = 999;

// The bonus rows in their order: ATK, DEF, MATK, MDEF, SPD, MaxHp, MaxSp.
constexpr int32_t kBonusRows[] = {210, 211, 215, 216, 214, 207, 208};

}  // namespace enhance_paint

using namespace enhance_paint;

// Works from a fresh count on every call, so a stone that is used up or becomes busy leaves the
// row in the same frame. Without a player or ThingManage the counts stay 0 and only kind 1 is
// shown.
void TEnhanceEquipForm::CountStones() {
  std::array<int32_t, kStoneKinds + 1> counts{};
  if (LocalPlayer && ThingManage) {
    for (int32_t kind = 1; kind <= kStoneKinds; ++kind) {
      int32_t sum = 0;
      for (int32_t s = 1; s <= 50 && sum < kMaxCount; ++s) {
        const TThing& t = LocalPlayer->Inventory[size_t(s)];
        // Counted quietly: a stone another window holds must not repeat
        // that window's refusal in every frame.
        if (t.ItemId != kStoneItems[size_t(kind)] || t.Count == 0 ||
            ThingManage->SlotBusyState(s, false, 0) != 0 || !ThingManage->CanUseSlot(s))
          continue;
        sum += t.Count;
      }
      // The loop stops after the slot that reaches the cap, so the sum can overshoot: 980 plus a
      // stack of 50 gives 1030, kept as 999.
      counts[size_t(kind)] = sum < kMaxCount ? sum : kMaxCount;
    }
  }
  int32_t n = 0;
  for (const uint8_t kind : kLayoutOrder) {
    TWk_EquipImage& stone = *StoneIcons[kind];
    const int32_t count = counts[kind];
    stone.Count = count;
    // Asked again in every frame while the picture index is negative, so an item table that
    // arrives late still fills the icon.
    if (stone.ItemId != kStoneItems[kind] || stone.PictureIndex < 0) {
      stone.ItemId = kStoneItems[kind];
      stone.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(kStoneItems[kind]) : -1;
      if (ItemTable) stone.Hint = ItemTable->GetName(kStoneItems[kind]);
    }
    // n is the column last given to a counted stone. With kinds 3, 1 and 2 held, they stand at 32,
    // 72 and 112; without kind 3, kind 1 moves to 32 and kind 2 to 72.
    if (kind == 3 && count > 0) {
      stone.SetPosition(32, kStoneTop);
      n = 1;
    } else if (kind == 1) {
      stone.SetPosition(32 + 40 * n, kStoneTop);
    } else if (kind != 3 && count > 0) {
      ++n;
      stone.SetPosition(32 + 40 * n, kStoneTop);
    }
    // Kind 1 keeps its place even at a count of 0. A hidden stone gets frame -1, which PaintTree
    // skips.
    const bool shown = kind == 1 || count > 0;
    stone.Visible = shown;
    StoneFrames[kind] = shown ? frame_ : -1;
  }
  bool chosen = false;
  // A kind chosen by use is not swapped for another: once its count is 0 nothing is chosen, even
  // if other kinds are held. The range test comes first because StoneKind indexes counts.
  if (StoneChosenByUse) {
    chosen = StoneKind >= 1 && StoneKind <= kStoneKinds && counts[StoneKind] > 0 && HasTarget();
  } else if (HasTarget()) {
    for (const uint8_t kind : kChoiceOrder)
      if (counts[kind] > 0) {
        StoneKind = kind;
        chosen = true;
        break;
      }
  }
  if (chosen) {
    ForgeButton->Visible = true;
    LastChosenKind = StoneKind;
  } else if (LastChosenKind == 2) {
    ForgeButton->Visible = false;
  }
}

void TEnhanceEquipForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Looked up once, in the first visible frame that has a PicDB. The flag is set whatever the
  // lookups answer, so they are not repeated.
  if (!picturesLooked_ && PicDB) {
    fire1_ = PicDB->IndexOrLoad("PotentialFire1");
    fire2_ = PicDB->IndexOrLoad("PotentialFire2");
    mark_ = PicDB->IndexOrLoad("Icon_PotentialMark_1");
    frame_ = PicDB->IndexOrLoad("Icon_ImageFrame");
    picturesLooked_ = true;
  }
  StepDelayedSound();
  try {
    // The order matters: CountStones asks HasTarget and sets the icons' places and visibility, so
    // it runs after Refresh and before the base class paints. The stone frames and texts follow
    // the controls.
    Refresh();
    CountStones();
    TFq_FixedForm::PaintTree(Device);
    if (PicDB) {
      const TPoint at = AbsolutePos();
      for (int32_t kind = 1; kind <= kStoneKinds; ++kind) {
        const TWk_EquipImage& stone = *StoneIcons[size_t(kind)];
        if (StoneFrames[size_t(kind)] < 0) continue;
        const int32_t left = kind == 1 ? stone.Left : stone.Left - 3;
        PicDB->Draw(StoneFrames[size_t(kind)], at.X + left, at.Y + kStoneTop, true, 0);
      }
    }
    DrawPageAndPlayer();
    DrawPetNames();
    DrawBonusTable();
    DrawPotentialFire();
  } catch (...) {
    // An inconsistent list ends this frame's drawing; the next one tries again.
  }
}

void TEnhanceEquipForm::DrawText(const std::string& Text, int32_t Left, uint32_t Colour,
                                 int32_t Top) {
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + Left, at.Y + Top, 0, Colour, 0, 100, 16, Text);
}

void TEnhanceEquipForm::DrawPageAndPlayer() {
  // Page 1 holds the player and four pets, later pages five pets each: 4 pets give 1 page, 5 give
  // 2 and 10 give 3.
  PageCount = (LocalPlayer ? LocalPlayer->PetCount : 0) / 5 + 1;
  const int len = std::snprintf(pageText_.data(), pageText_.size(), "%d / %d", Page, PageCount);
  const TPoint at = AbsolutePos();
  if (len > 0)
    Tju_Chinese::DrawText(at.X + 164, at.Y + 261, 0, kWhite, 0, 100, 16,
                          std::string_view(pageText_.data(), size_t(len)));
  if (Page != 1 || !LocalPlayer) return;
  DrawText(LocalPlayer->Name, 20 + 38, kWhite, 86 + 8);
  const uint8_t body = LocalPlayer->BodyType;
  if (body != 3 && body != 4) return;
  if (!figure_) figure_ = std::make_unique<THuman>(-2);
  THuman& f = *figure_;
  // Assign has to come before the lines below, which replace the copied target, place and
  // animation state. Done later, it would put the player's own values back.
  f.Assign(*LocalPlayer);
  f.TargetId = -2;
  f.ScreenX = at.X + 20 + 16;
  f.ScreenY = at.Y + 86 - 3;
  f.FrameIndex = 0;
  f.FrameTick = 0;
  const int32_t picture = (body == 3 ? 4641 : 5641) + int32_t(f.LookVariant);
  RoleDrawer().DrawRole(body == 3 ? "004f" : "005f", picture, f.FrameSet, f.FrameCount,
                        f.FrameIndex, f, 0, 0, 1, 255, 0, 0, 0);
}

void TEnhanceEquipForm::DrawPetNames() {
  if (!LocalPlayer) return;
  // Page 1 names pets 1 to 4 under the player's row, page 2 names 5 to 9. The row is n % 5, so pet
  // 5 stands at the top of page 2 and pet 9 at its bottom.
  const int32_t first = Page == 1 ? 1 : 5 * (Page - 1);
  const int32_t last = Page == 1 ? 4 : 5 * Page - 1;
  // kMaxLevel also bounds the pets here: page 3 would run from 10 to 14 but ends after 10.
  for (int32_t n = first; n <= last && n <= kMaxLevel; ++n) {
    if (LocalPlayer->PetSlotByOrder(uint8_t(n)) == 0) return;
    bool stop = false, mercenary = false;
    const uint8_t slot = RowSlot(n, stop, mercenary);
    if (stop || slot == 0) return;
    // A mercenary keeps its row but gets no name here; the pets after it do not move up.
    if (mercenary) continue;
    DrawText(LocalPlayer->Pets[slot]->Name, 20 + 38, kWhite, 86 + 34 * (n % 5) + 8);
  }
}

void TEnhanceEquipForm::DrawBonusTable() {
  if (!HasTarget()) return;
  // Holds every input of EquipBonusLines. A value added to that call belongs in the key too, or
  // the table would keep showing the old lines. The default ItemId of -1 makes the first target
  // differ.
  const TBonusKey key{Target->ItemId, Target->PlusLevel, Target->ForgeLevel, Target->Attribute3,
                      Target->InsertedItemId};
  if (!(key == bonusKey_)) {
    bonus_ = rStrItemAttr{};
    EquipBonusLines(uint16_t(Target->ItemId), Target->PlusLevel, Target->ForgeLevel,
                    Target->InsertedItemId, Target->Attribute3, bonus_);
    forgeBonusText_ = "+" + std::to_string(bonus_.ForgePart);
    bonusKey_ = key;
  }
  std::array<const std::string*, 7> texts{};
  for (size_t line = 0; line < 2; ++line) {
    if (bonus_.Lines[line].empty()) continue;
    // Each line goes to the row of its attribute: 215 is row 2, drawn at 294 + 28 = 322. An
    // attribute outside kBonusRows is not shown, and rows without a line show 0 and no forge part.
    for (size_t row = 0; row < texts.size(); ++row)
      if (bonus_.Attributes[line] == kBonusRows[row] && !texts[row]) {
        texts[row] = &bonus_.Lines[line];
        break;
      }
  }
  static const std::string kZero = "0";
  for (size_t row = 0; row < texts.size(); ++row) {
    const int32_t top = 294 + 14 * int32_t(row);
    DrawText(texts[row] ? *texts[row] : kZero, 93, kWhite, top);
    if (texts[row]) DrawText(forgeBonusText_, 143, kYellow, top);
  }
}

// Marks up to the target's level burn with the large flame and the next one with the small flame:
// level 3 lights marks 1 to 3 large and mark 4 small. At level 10 there is no next mark.
void TEnhanceEquipForm::DrawPotentialFire() {
  TargetLevel = uint8_t(Target->ForgeLevel);
  if (!HasTarget()) return;
  // A level past the last mark burns every mark and never reads past them.
  const int32_t level = TargetLevel > kMaxLevel ? kMaxLevel : TargetLevel;
  const TPoint at = AbsolutePos();
  // A counter runs from 0 to 11 and is divided by 3, so each of the four flame pictures lasts
  // three painted frames. Counter 7 gives picture 2, cut from rows 52 to 78 of the large strip.
  const auto advance = [this](int32_t i) {
    FireCounters[size_t(i)] = uint8_t((FireCounters[size_t(i)] + 1) % 12);
  };
  for (int32_t i = 1; i <= level; ++i) {
    const TPoint m = kMarkPositions[size_t(i)];
    const int32_t frame = FireCounters[size_t(i)] / 3;
    if (PicDB && mark_ >= 0) PicDB->Draw(mark_, at.X + m.X, at.Y + m.Y, true, 0);
    if (PicDB && fire1_ >= 0)
      PicDB->DrawRect(fire1_, at.X + m.X + 2, at.Y + m.Y - 11,
                      TRect{0, 26 * frame, 16, 26 * frame + 26}, true, 0);
    advance(i);
  }
  if (level <= 9) {
    const int32_t i = level + 1;
    const TPoint m = kMarkPositions[size_t(i)];
    const int32_t frame = FireCounters[size_t(i)] / 3;
    if (PicDB && mark_ >= 0) PicDB->Draw(mark_, at.X + m.X, at.Y + m.Y, true, 0);
    if (PicDB && fire2_ >= 0)
      PicDB->DrawRect(fire2_, at.X + m.X + 7, at.Y + m.Y + 1,
                      TRect{0, 14 * frame, 8, 14 * frame + 14}, true, 0);
    advance(i);
  }
}
