// The right-hand panel of the mall window: the player as the mall opened,
// with the try-on figure, its bars and its combat figures changed by the
// tried goods.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human_draw.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "features/mall/mall_links.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_preview.h"
#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/widgets/element_icon_panel.h"
#include "hud/main_status.h"
#include "platform/hook_calls.h"
#include "platform/rect.h"
#include "text/chinese.h"

namespace {

constexpr uint32_t kPanelWhite = 0xFFFFFF;
constexpr int32_t kPanelLineStep = 20;
constexpr int32_t kPanelWrap = 200;
// OpenMall gives this id to the figure after the copy from the player. It must not be 0, because
// DrawPreviewPanel leaves out a figure whose CharId is 0.
constexpr uint32_t kTryOnFigureId = 9'999'999;

// Live values of the local player the panel reads every frame; 0 without one
// and for a stored value the attribute refuses (a negative one).
int32_t PanelLiveAttribute(int32_t index) {
  const THuman* local = LocalHuman();
  if (!local) return 0;
  try {
    return local->GetAttribute(index);
  } catch (const std::exception&) {
    return 0;
  }
}

void PanelText(int32_t x, int32_t y, const std::string& text, uint32_t colour = kPanelWhite,
               int32_t wrap = kPanelWrap) {
  Tju_Chinese::DrawText(x, y, 0, colour, 0, wrap, kPanelLineStep, text);
}

// An index of 0 or more also proves that PicDB exists, so callers test the index alone before they
// use PicDB.
int32_t PanelPicture(const char* name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

// The frame whole at (x, y), then its bar two pixels lower and two to the
// right, cut to `columns` of the measure picture's width and its height.
void PanelBarFrame(const char* frame, int32_t x, int32_t y) {
  const int32_t index = PanelPicture(frame);
  if (index >= 0) PicDB->Draw(index, x, y, true, 0);
}

// The cut starts at the picture's left edge, so a bar empties from the right. A missing picture or
// an empty cut draws nothing.
void PanelBar(const char* bar, int32_t x, int32_t y, int32_t columns, int32_t height) {
  const int32_t index = PanelPicture(bar);
  if (index < 0 || columns <= 0 || height <= 0) return;
  PicDB->DrawRect(index, x, y, Rect(0, 0, columns, height), true, 0);
}

struct PanelJobIcon {
  uint8_t Job;
  const char* Picture;
  const char* Hint;
};
// A job that is not in this table leaves the picture name empty, and the panel then hides the
// icon.
constexpr PanelJobIcon kPanelJobIcons[] = {{7, "Icon_Berserker_2", "Berserk"},
                                           {8, "Icon_Defender_2", "Warrior"},
                                           {9, "Icon_Enchanter_2", "Wizard"},
                                           {10, "Icon_Speeder_2", "Envoy"}};

}  // namespace

int32_t PreviewBarWidth(int32_t width, double part, double whole) {
  // Written as a negation so that a whole that is not a number also ends here, before the
  // division.
  if (width <= 0 || !(whole > 0)) return 0;
  const double share = part / whole;
  if (!(share > 0)) return 0;
  // Rounding up keeps a sliver visible for a small share: width 100 with 1 of 1000 gives 0.1, so
  // one column.
  const double columns = std::ceil(double(width) * share);
  // The limit is tested while the value is still a double, since a huge share would not fit the
  // int32_t cast.
  return columns >= double(width) ? width : int32_t(columns);
}

std::string PreviewExpPercentText(int64_t part, int64_t whole) {
  if (whole <= 0) return "0%";
  // The product comes before the division, otherwise a part below the whole would give 0. For 199
  // of 200 it is 19900 / 200 = 99, and a negative part gives a negative percentage.
  return std::to_string(100 * part / whole) + "%";
}

TPreviewStatText PreviewStatText(int32_t stat, int32_t diff) {
  if (diff == 0) return {std::to_string(stat), kPanelWhite};
  // A negative difference brings its own minus sign, so only the plus is added: 50 with 3 gives
  // "50+3", 50 with -3 gives "50-3".
  return {std::to_string(stat) + (diff > 0 ? "+" : "") + std::to_string(diff), 255};
}

// Prepares the try-on figure and freezes the player's values in Snapshot, which the panel draws
// from afterwards. TryOnDiffs serves here as a scratch sum for the looks already worn and is
// emptied at the end, so that it then holds only what tried goods change.
void TKz_ShoppingForm::OpenMall() {
  const THuman* local = LocalHuman();
  if (TryOnFigure) {
    TBasePlayer& figure = *TryOnFigure;
    if (local) figure.Assign(*local);
    // These fields are set after Assign so that they replace whatever the copy brought from the
    // player.
    figure.CharId = kTryOnFigureId;
    figure.RidingPet = 0;
    figure.Pets[0].reset();
    // Still a figure of this window, whatever the player's own marks.
    figure.PreviewFlag = 1;
    figure.WindowFigure = 1;
  }
  ClearPreview();
  if (TryOnFigure) links::Call(MallLinks().EndTransform, static_cast<THuman&>(*TryOnFigure));

  // Emptied even without a local player, so that the panel then shows default values and not those
  // of an earlier opening.
  Snapshot = {};
  if (local) {
    const THuman& p = *local;
    for (size_t slot = 1; slot <= 6; ++slot)
      AddPreviewItemBonus(TryOnDiffs, p.CostumeLooks[slot].ItemId, 1);
    AddPreviewItemBonus(TryOnDiffs, p.CostumeLooks[12].ItemId, 1);
    TPreviewSnapshot& s = Snapshot;
    s.Name = p.Name;
    s.Level = uint8_t(p.StoredAttribute(attr::kLevel));
    s.Job = uint8_t(p.StoredAttribute(attr::kJob));
    s.ArmyRank = uint8_t(p.StoredAttribute(67));
    s.ExpCurve = uint8_t(p.StoredAttribute(attr::kCurve));
    s.Element = uint8_t(p.StoredAttribute(attr::kType));
    s.Hp = p.StoredAttribute(attr::kHp);
    s.Sp = p.StoredAttribute(attr::kSp);
    s.Exp = p.GetUnsignedAttribute(attr::kExp);
    // The server's item bonus gives way to the one counted here.
    auto own = [&](int32_t stored, int32_t bonus) {
      // Example: stored 500 with a server bonus of 30 and worn looks worth 45 gives 500 - 30 + 45
      // = 515. The sum runs in 64 bits and is clamped on return. The bonus code must be one of
      // kPreviewBonusAttributes, because the -1 for any other code would index outside TryOnDiffs.
      const int64_t v =
          int64_t(stored) - p.StoredAttribute(bonus) + TryOnDiffs[size_t(PreviewBonusIndex(bonus))];
      return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
    };
    s.MaxHp = own(p.StoredAttribute(attr::kMaxHp), 207);
    // Maximum SP and the five combat figures are read as unsigned 16-bit values, so a stored -1
    // counts as 65535. Maximum HP keeps its full 32 bits.
    s.MaxSp = own(uint16_t(p.StoredAttribute(attr::kMaxSp)), 208);
    s.Atk = own(uint16_t(p.StoredAttribute(41)), 210);
    s.Def = own(uint16_t(p.StoredAttribute(42)), 211);
    s.Matk = own(uint16_t(p.StoredAttribute(43)), 215);
    s.Mdef = own(uint16_t(p.StoredAttribute(44)), 216);
    s.Spd = own(uint16_t(p.StoredAttribute(45)), 214);
  }
  // The worn bonuses are now part of the snapshot. Left here, they would be added a second time to
  // the maxima and appear as differences beside the stats.
  TryOnDiffs = {};

  // Tabs 1 and 2 take pose 0, tab 3 pose 1 and tab 4 pose 2. On another tab the pose is left as it
  // is.
  if (CurrentTab == 1 || CurrentTab == 2)
    SetFigurePose(0);
  else if (CurrentTab == 3)
    SetFigurePose(1);
  else if (CurrentTab == 4)
    SetFigurePose(2);
  // Done last, so that the copy also receives the pose chosen above.
  if (FigureCopy && TryOnFigure) FigureCopy->Assign(*TryOnFigure);
}

// Mixes three sources: Snapshot for the values at opening, TryOnDiffs for the tried goods, and the
// local player's live attributes for power and the right column of numbers. HP, SP and EXP
// therefore stay as they were when the mall opened.
void TKz_ShoppingForm::DrawPreviewPanel() {
  const TPoint at = AbsolutePos();
  const int32_t X = at.X;
  const int32_t Y = at.Y;

  // A copy keeps no place on the map: it stands at its screen point.
  if (TryOnFigure && TryOnFigure->CharId != 0) {
    TBasePlayer& figure = *TryOnFigure;
    figure.ScreenX = figure.PosX = X + 668;
    figure.ScreenY = figure.PosY = Y + 206;
    // The follower is drawn before the figure, so the figure covers it where they overlap.
    if (TFollowNpc* follower = figure.Pets[0].get()) {
      follower->ScreenX = follower->PosX = figure.PosX;
      follower->ScreenY = follower->PosY = figure.PosY;
      follower->Draw();
    }
    figure::Draw(figure, 0, 1, 255, 0);
    if (FigureCopy) {
      // The copy is taken afresh on each draw, so its own frame set, place and target have to be
      // set again after it.
      FigureCopy->Assign(figure);
      FigureCopy->FrameSet = 12;
      FigureCopy->ScreenX = FigureCopy->PosX = X + 668;
      FigureCopy->ScreenY = FigureCopy->PosY = Y + 310;
      FigureCopy->TargetId = -2;
      figure::DrawBody(*FigureCopy, {0, 1, 255, 0, 255});
    }
  }

  const TPreviewSnapshot& s = Snapshot;
  if (MainStatus) {
    MainStatus->DrawLevel(s.Level, {X + 692, Y + 80}, false);
    MainStatus->DrawRankIcon(s.ArmyRank, {X + 720, Y + 52}, -1, 0, false);
  }
  PanelText(X + 618, Y + 54, s.Name, kPanelWhite, 138);

  if (JobIconPanel) {
    TFq_panel& job = *JobIconPanel;
    // Hidden first and shown again only when the job has a picture and PicDB knows it.
    job.Visible = false;
    const char* picture = "";
    const char* hint = "";
    for (const PanelJobIcon& j : kPanelJobIcons)
      if (j.Job == s.Job) {
        picture = j.Picture;
        hint = j.Hint;
      }
    job.SetPicture(picture, 669, 73, 22, 22, true, 0, 0, 22, 22);
    job.SetHint(hint);
    job.Visible = *picture != '\0' && PanelPicture(picture) >= 0;
  }
  if (ElementIcon) {
    // A child of the window stands at window coordinates: the icon's place
    // is the window's corner plus (582, 45) on the screen.
    ElementIcon->SetPicture("Icon_Element_" + std::to_string(s.Element) + "_1", 582, 45, 25, 25,
                            false, 0, 0, 0, 0);
    ElementIcon->SetHint(ElementHint(s.Element));
  }

  // Bars.
  const int32_t measure = PanelPicture("Panel31");
  const int32_t powMeasure = PanelPicture("Panel_PowFrame");
  const int32_t w = measure >= 0 ? PicDB->PicWidth(measure) : 0;
  const int32_t h = measure >= 0 ? PicDB->PicHeight(measure) : 0;
  const int32_t powW = powMeasure >= 0 ? PicDB->PicWidth(powMeasure) : 0;
  const int32_t powH = powMeasure >= 0 ? PicDB->PicHeight(powMeasure) : 0;
  PanelBarFrame("Panel34", X + 619, Y + 363);
  PanelBarFrame("Panel35", X + 619, Y + 378);
  PanelBarFrame("Panel36", X + 619, Y + 392);
  PanelBarFrame("Panel_PowFrame", X + 619, Y + 405);

  // Tried goods change the maximum but not the current value: 600 HP of 600 with a difference of
  // 200 reads 600/800, and the bar falls to three quarters.
  const int64_t maxHp = int64_t(s.MaxHp) + TryOnDiffs[0];
  const int64_t maxSp = int64_t(s.MaxSp) + TryOnDiffs[1];
  PanelBar("Panel31", X + 621, Y + 365, PreviewBarWidth(w, s.Hp, double(maxHp)), h);
  PanelBar("Panel32", X + 621, Y + 380, PreviewBarWidth(w, s.Sp, double(maxSp)), h);

  int64_t expInto = 0;
  int64_t expNeed = 0;
  try {
    const TCalculator fallback;
    const TCalculator& calc = Calculator ? *Calculator : fallback;
    // Turns total EXP into progress within the level: with 5500 in all, 5000 at the start of this
    // level and 2000 for the next, it is 500 of 2000, or 25%.
    expInto = int64_t(s.Exp) - int64_t(calc.TotalExp(s.Level, s.ExpCurve));
    // The last level has no next one: its share shows 0.
    if (s.Level < 255) expNeed = int64_t(calc.LevelExp(uint8_t(s.Level + 1), s.ExpCurve));
  } catch (const std::exception&) {
    // A need of 0 makes both the bar and the text show an empty share.
    expNeed = 0;
  }
  PanelBar("Panel33", X + 621, Y + 394, PreviewBarWidth(w, double(expInto), double(expNeed)), h);

  // Power above 100 fills a second bar over the full first one: 130 draws the second at 30 of 100.
  // From 200 on both are full, while the text still gives the real number.
  const int32_t power = PanelLiveAttribute(66);
  if (power <= 100) {
    PanelBar("Panel_Pow", X + 621, Y + 407, PreviewBarWidth(powW, power, 100), powH);
  } else {
    PanelBar("Panel_Pow", X + 621, Y + 407, powW, powH);
    PanelBar("Panel_Pow2", X + 621, Y + 407, PreviewBarWidth(powW, double(power) - 100, 100), powH);
  }

  PanelText(X + 690, Y + 360, std::to_string(s.Hp) + "/" + std::to_string(maxHp));
  PanelText(X + 690, Y + 375, std::to_string(s.Sp) + "/" + std::to_string(maxSp));
  PanelText(X + 690, Y + 389, PreviewExpPercentText(expInto, expNeed));
  PanelText(X + 690, Y + 403, std::to_string(power) + "/" + std::to_string(100));
  PanelText(X + 716, Y + 425, std::to_string(PanelLiveAttribute(38)));

  struct Row {
    int32_t Live;
    int32_t Stat;
    int32_t Diff;
  };
  // Differences 2 to 6 must stay in the order of kPreviewBonusAttributes, whose first two places,
  // HP and SP, are used by the bars above.
  const Row rows[5] = {{attr::kStr, s.Atk, TryOnDiffs[2]},
                       {attr::kCon, s.Def, TryOnDiffs[3]},
                       {attr::kInt, s.Matk, TryOnDiffs[4]},
                       {attr::kWis, s.Mdef, TryOnDiffs[5]},
                       {attr::kAgi, s.Spd, TryOnDiffs[6]}};
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t y = Y + 440 + 14 * i;
    PanelText(X + 716, y, std::to_string(PanelLiveAttribute(rows[i].Live)));
    const TPreviewStatText left = PreviewStatText(rows[i].Stat, rows[i].Diff);
    PanelText(X + 622, y, left.Text, left.Colour);
  }
}
