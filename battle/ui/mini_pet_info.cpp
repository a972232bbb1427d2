/*
 * Draws the panel of one partner anew each frame. PaintTree calls DrawInfo, which lets ReadValues
 * fill a plain TMiniPetValues from the place named by FSource and FIndex, then draws figure, level
 * and bars from that alone. Sources 0 to 2 are read here, the others through the function in
 * MiniPetInfoLinks. Drawing goes from back to front and may stop early: a maximum of 0 throws, and
 * DrawInfo catches it, leaving what is already on screen.
 */
#include "battle/ui/mini_pet_info.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_panel_parts.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/companion_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "hud/main_status.h"
#include "platform/hook_calls.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_partners.h"

namespace bp = battle_panels;

// The one shared instance, built on the first call, so it can be filled at startup whatever the
// order of the program's static objects.
TMiniPetInfoLinks& MiniPetInfoLinks() {
  static TMiniPetInfoLinks links;
  return links;
}

namespace {

// The tint a partner without loyalty is drawn with (four bytes of 102).
constexpr int32_t kNoLoyaltyTint = 1717986918;

// A maximum of 0 is a failure of the drawing: the frame ends there.
struct TZeroMaximum {};

// Throws instead of dividing by zero; the exception leaves the bar helper as well and ends the
// whole DrawInfo pass.
int32_t PercentOf(int64_t value, int64_t max) {
  if (max == 0) throw TZeroMaximum{};
  return bp::CeilPercent(value, max);
}

// Covers only what a pet and a fighter have in common. Look, cage and EXP are left to the caller,
// which has already reset v.
void ValuesOf(const THuman& p, TMiniPetValues& v) {
  v.NpcId = p.CharId;
  v.Level = p.GetAttribute(attr::kLevel);
  v.Hp = p.GetAttribute(attr::kHp);
  v.Sp = p.GetAttribute(attr::kSp);
  v.MaxHp = p.GetAttribute(attr::kMaxHp);
  v.MaxSp = p.GetAttribute(attr::kMaxSp);
  v.Loyalty = p.GetAttribute(attr::kLoyalty);
}

}  // namespace

TGy_MiniPetInfo::TGy_MiniPetInfo(TFq_GrBasic* Parent) : TFq_panel(Parent) {
  ClassTag = "TGy_MiniPetInfo";
  FFigure = std::make_unique<TFollowNpc>(-2, 0);
  FFigure->PattDigits.fill(4);
  // The index is the part number used by the drawing: 1 to 3 are word, fill and frame of HP, 4 to
  // 6 the same for SP, 7 and 8 the level word and digits, 9 to 11 percent sign, frame and fill of
  // EXP. Offsets count from FPartsOrigin: with its default (25, 0) the HP fill lies at (39, 12) in
  // the panel.
  const TPart parts[12] = {{},
                           {-1, "Word_Hp_1", 0, 10},
                           {-1, "Pet_Bmp_Hp", 14, 12},
                           {-1, "Pet_Frame_Hp", 13, 11},
                           {-1, "Word_Sp_1", 0, 18},
                           {-1, "Pet_Bmp_Sp", 14, 20},
                           {-1, "Pet_Frame_Sp", 13, 19},
                           {-1, "Word_Lv_1", 0, 2},
                           {-1, "Pet_Num_Lv_White_1", 17, 2},
                           {-1, "Pet_Percent_Exp", -10, 29},
                           {-1, "Pet_Frame_Exp", -31, 30},
                           {-1, "Pet_Bmp_Exp", -30, 31}};
  std::copy(std::begin(parts), std::end(parts), FParts.begin());
}

// Defined here because the header only forward-declares TFollowNpc, and unique_ptr needs the full
// type to delete it.
TGy_MiniPetInfo::~TGy_MiniPetInfo() = default;

void TGy_MiniPetInfo::SetLevelDigits(int32_t Kind) {
  if (Kind != 0 && Kind != 1) return;
  FParts[8].Name = Kind == 0 ? "Pet_Num_Lv_White_1" : "Pet_Num_Lv_Black_1";
  // Forgetting the cached picture makes PartPicture look up the new name; without this the old
  // digits would stay.
  FParts[8].Picture = -1;
}

// Relative to the panel, not to the screen: (38, 11) with the default offsets.
TPoint TGy_MiniPetInfo::HpFrameOrigin() const {
  return {FPartsOrigin.X + FParts[3].X, FPartsOrigin.Y + FParts[3].Y};
}

TPoint TGy_MiniPetInfo::SpFrameOrigin() const {
  return {FPartsOrigin.X + FParts[6].X, FPartsOrigin.Y + FParts[6].Y};
}

// The name is looked up only while Picture is negative, so changing Name alone has no effect once
// the part has been drawn.
int32_t TGy_MiniPetInfo::PartPicture(int32_t n) {
  TPart& p = FParts[size_t(n)];
  if (p.Picture < 0) p.Picture = bp::Picture(p.Name);
  return p.Picture;
}

TPoint TGy_MiniPetInfo::PartAt(int32_t n, TPoint origin) const {
  return {origin.X + FPartsOrigin.X + FParts[size_t(n)].X,
          origin.Y + FPartsOrigin.Y + FParts[size_t(n)].Y};
}

bool TGy_MiniPetInfo::ReadValues(TMiniPetValues& v) const {
  // Values of an earlier frame must not survive a failed read; the defaults have no NpcId, so no
  // figure is drawn.
  v = {};
  switch (FSource) {
    case 0: {
      if (!LocalPlayer || FIndex < 1 || FIndex > 10) return false;
      const TFollowNpc* pet = LocalPlayer->Pets[FIndex].get();
      if (!pet) return false;
      ValuesOf(*pet, v);
      v.InCage = pet->Caged != 0;
      v.LookId = pet->TransformNpcId;
      // EXP is read only for a panel sitting directly on the status bar; elsewhere ShowsExp stays
      // false and the drawing ends after the SP bar.
      if (MainStatus && Parent == MainStatus && Calculator) {
        // The cap of 254 keeps level + 1 within a byte: 254 asks for 255, while an uncapped 255
        // would wrap to 0.
        const auto level = uint8_t(std::clamp(v.Level, 0, 254));
        const auto curve = uint8_t(pet->GetAttribute(attr::kCurve));
        v.ShowsExp = true;
        // The attribute is signed but taken as unsigned, so totals above 2147483647 stay positive.
        // A total of 1500 at a level that starts at 1200 gives 300.
        v.ExpInLevel = int64_t(uint32_t(pet->GetAttribute(attr::kExp))) -
                       int64_t(Calculator->TotalExp(level, curve));
        v.ExpNeeded = Calculator->LevelExp(uint8_t(level + 1), curve);
      }
      return true;
    }
    case 1: {
      TFightField* field = FightField();
      if (!field || FIndex < 1 || FIndex > 100) return false;
      const TFightHum* f = field->Fighter(FIndex);
      if (!f) return false;
      ValuesOf(*f, v);
      v.LookId = f->FLookId;
      return true;
    }
    case 2: {
      // An inn partner keeps no maxima: they follow from its level and the
      // stats behind HP and SP.
      const TPlayerPartners* partners = LocalPlayerPartners();
      if (!partners || !Calculator || FIndex < 1 || FIndex > 10) return false;
      const TInnPartner& p = partners->InnPartners[FIndex];
      v.NpcId = p.NpcId;
      v.Level = p.Level;
      v.Hp = p.Hp;
      v.Sp = p.Sp;
      v.MaxHp = Calculator->MaxHpOf(p.Level, p.Con, 0, 0, 0, nullptr);
      v.MaxSp = Calculator->MaxSpOf(p.Level, p.Wis, 0, 0);
      v.Loyalty = p.Loyalty;
      v.InCage = p.Caged != 0;
      v.LookId = p.LookNpcId;
      return true;
    }
    default:
      // Only source 5 has its index checked here; for the others the linked function has to judge
      // it.
      if (FSource == 5 && (FIndex < 1 || FIndex > 10)) return false;
      return links::Ask(MiniPetInfoLinks().ReadSource, false, FSource, FIndex, v);
  }
}

void TGy_MiniPetInfo::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_panel::PaintTree(Device);
  DrawInfo();
}

void TGy_MiniPetInfo::DrawInfo() {
  // Cleared ahead of the returns below, so that a pass which draws no tip leaves no old text
  // behind.
  TipShown.clear();
  if (!Visible || !FFigure) return;
  try {
    TFq_panel::Paint();
    TMiniPetValues v;
    const bool read = ReadValues(v);
    // For sources 0 to 2 a failed read still goes on: with the parts shown, level 0 and the empty
    // HP frame appear, then the maximum of 0 ends the pass.
    if (!read && FSource == 5) return;
    const TPoint o = AbsolutePos();
    if ((FSource == 0 && v.ShowsExp) || FSource == 1) {
      if (FBackPicture < 0) FBackPicture = bp::Picture("form_petinfo");
      // The panel's own place, taken as a screen point.
      bp::Draw(FBackPicture, Left - 10, Top - 5);
    }
    if (v.NpcId != 0) {
      const uint32_t npc = v.LookId != 0 ? v.LookId : v.NpcId;
      if (v.InCage) {
        bp::Draw(bp::Picture("Icon_PetInCage"), o.X + FFigureOrigin.X - 9,
                 o.Y + FFigureOrigin.Y - 1);
      } else if (NpcTable && NpcTable->IndexOf(npc) != 0) {
        // One figure object serves every frame, so its place and digits are set again before each
        // drawing.
        TFollowNpc& fig = *FFigure;
        fig.ScreenX = o.X + FFigureOrigin.X + 6;
        fig.ScreenY = o.Y + FFigureOrigin.Y - 6;
        const tables::RecordView record = NpcTable->RecordOf(npc);
        namespace nf = tables::npc_field;
        const uint16_t looks[] = {nf::Look1, nf::Look2, nf::Look3, 30};
        for (int32_t part = 1; part <= 4; ++part)
          SeparatePatt(fig.PattDigits, record.I32(looks[part - 1]), part, 255);
        // Asks with the partner's own id, not its look, so a transformed companion keeps its
        // chosen colours.
        if (const uint8_t companion = CompanionIndexOfId(v.NpcId); companion != 0 && LocalPlayer)
          SeparatePetPatt(fig.PattDigits, int32_t(LocalPlayer->CompanionColours.at(companion)), 1,
                          255);
        bp::DrawNpcFigure(fig, npc, v.Loyalty < 1 ? kNoLoyaltyTint : 0);
      }
    }
    if (FPartsOrigin.X == 0 && FPartsOrigin.Y == 0) return;
    TPoint at = PartAt(7, o);
    bp::Draw(PartPicture(7), at.X, at.Y);
    at = PartAt(8, o);
    const int32_t digits = PartPicture(8);
    bp::DrawStripDigits(digits, 10, 6, at.X, at.Y, 5, std::to_string(v.Level));
    // The frame is drawn before PercentOf can throw, so a zero maximum still shows word and frame.
    // The fill is cut to the percentage of its width: 25 percent of a picture 40 wide is 10
    // pixels.
    const auto bar = [&](int32_t word, int32_t fill, int32_t frame, int64_t value, int64_t max) {
      TPoint p = PartAt(word, o);
      bp::Draw(PartPicture(word), p.X, p.Y);
      p = PartAt(frame, o);
      bp::Draw(PartPicture(frame), p.X, p.Y);
      const int32_t percent = PercentOf(value, max);
      p = PartAt(fill, o);
      const int32_t pic = PartPicture(fill);
      bp::DrawCut(pic, p.X, p.Y, int64_t(bp::PictureWidth(pic)) * percent / 100);
    };
    bar(1, 2, 3, v.Hp, v.MaxHp);
    bar(4, 5, 6, v.Sp, v.MaxSp);
    if (!v.ShowsExp) return;
    at = PartAt(10, o);
    bp::Draw(PartPicture(10), at.X, at.Y);
    // Must come before the division below: it throws when ExpNeeded is 0.
    const int32_t percent = PercentOf(v.ExpInLevel, v.ExpNeeded);
    at = PartAt(11, o);
    bp::DrawCut(PartPicture(11), at.X, at.Y,
                int64_t(bp::PictureWidth(PartPicture(11))) * percent / 100);
    // Rounded down, so 299 of 300 prints 99 and 100 appears only when the level's EXP is complete.
    const std::string number = std::to_string(v.ExpInLevel * 100 / v.ExpNeeded);
    at = PartAt(9, o);
    bp::DrawStripDigits(digits, 10, 6, at.X, at.Y, 5, number);
    // The sign follows the number, 5 pixels for each character: "42" moves it 10 to the right.
    bp::Draw(PartPicture(9), at.X + 5 * int32_t(number.size()), at.Y + 1);
    DrawExpTip(v.ExpInLevel, v.ExpNeeded, o);
  } catch (const TZeroMaximum&) {
    // The drawing of this frame ends here; the next frame tries again.
  } catch (const std::exception&) {
    // An index outside its table ends this frame's drawing the same way.
  }
}

void TGy_MiniPetInfo::DrawExpTip(int64_t Current, int64_t Needed, TPoint origin) {
  const uint8_t role = bp::LocalRole();
  // Other roles get no tip, and TipShown stays empty as DrawInfo left it.
  if (role != 0 && role != 4) return;
  const int32_t x = origin.X + FParts[9].X + 3;
  const int32_t y = origin.Y + FParts[9].Y;
  if (!bp::MouseIn(Rect(x, y, x + 18, y + 4))) return;
  TipShown = "Exp: " + std::to_string(Current) + "/" + std::to_string(Needed);
  const TPoint m = bp::MousePoint();
  bp::DrawMouseTipBox(m.X, m.Y, TipShown);
}
