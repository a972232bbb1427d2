/*
 * Runs the small-map window: it scrolls, folds, zooms and paints the picture built by its
 * TFq_SmallMap, and turns presses on it into a walk or a view move. SetRole picks the world,
 * battle or city behaviour, and most methods branch on that role. Scroll, view size, drag mode and
 * the battle-map flag live in Info, which the small map reads too, while SyncInfo copies position
 * and visibility there after changes. PaintTree settles the scroll and the title buttons before
 * Paint draws picture, signs, outline and edges. The steps registered at the end release the old
 * map before attaching a new one.
 */
#include "features/travel/map_frame.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "battle/field/field_view.h"
#include "battle/field/fight_field.h"
#include "battle/presentation/battle_ground.h"
#include "data/attribute_codes.h"
#include "data/map_rules.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/refill_form.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "platform/bytes.h"
#include "platform/dev_switches.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "world/actor_set.h"
#include "world/map.h"

// Null until the frames are made and null again once they are destroyed, so every use tests them
// first.
Tfq_MapFrame* MainMapFrame = nullptr;
Tfq_MapFrame* FightMapFrame = nullptr;
Tfq_MapFrame* CityMapFrame = nullptr;

namespace map_frame_detail {

// The screen the frame docks to and whose view the outline shows.
constexpr int32_t kDockWidth = 800;
constexpr int32_t kViewW = 800;
// Both view sizes are in map pixels. Divided by the zoom divisor they give the outline: at 16 it
// is 50 by 37 picture pixels.
constexpr int32_t kViewH = 600;
// A picture larger than this gets the zoom button and the tall corner.
constexpr int32_t kSmallPictureW = 160;
// Exceeding one of the two limits is enough for Layout to treat the picture as large.
constexpr int32_t kSmallPictureH = 136;
// The folded frame's icon.
constexpr int32_t kFoldedW = 31;
constexpr int32_t kFoldedH = 33;
// Folding lifts the window by this much and unfolding lowers it again, so both must use the same
// value or the frame drifts with each fold.
constexpr int32_t kFoldRise = 26;
constexpr int32_t kBottomKeep = 50;
// Leaves room for the title buttons and the corner picture, which stand up to 16 pixels above the
// frame's top.
constexpr int32_t kMinTop = 21;
// How far the mouse may stray outside the frame before Paint ends an outline drag.
constexpr int32_t kDragSlack = 30;
constexpr uint16_t kNoMapScene = 10136;
constexpr int32_t kStoryGuideNoTeamRole = 2;
constexpr uint8_t kSpectator = 4;

bool MiniGameRuns() {
  return links::Ask(RuleCheckLinks().MiniGameRunning, false);
}

uint16_t Scene() {
  return LocalPlayer ? LocalPlayer->SceneNumber : uint16_t(0);
}

bool InBattle() {
  // Every nonzero role counts, so a spectator is in battle too.
  return LocalPlayer && LocalPlayer->BattleRole != 0;
}

bool Shown(const Tfq_MapFrame* frame) {
  return frame && frame->Visible;
}

void ShowWindow(const char* cls, bool shown) {
  TFq_Component* w = WindowOfClass(cls);
  if (!w) return;
  if (shown) {
    w->Show();
  } else {
    w->Hide();
  }
}

bool WindowShown(const char* cls) {
  const TFq_Component* w = WindowOfClass(cls);
  return w && w->Visible;
}

int32_t Picture(const char* name) {
  // The constructor asks once and keeps the index, so PicDB has to exist before a frame is made.
  // Otherwise the index stays -1 and DrawPicture skips that picture.
  return PicDB ? PicDB->IndexOrLoad(name) : -1;
}

void DrawPicture(int32_t index, int64_t x, int64_t y) {
  if (index < 0 || !PicDB) return;
  // Callers add in 64 bits so that an extreme window position can't overflow; the sum is narrowed
  // here.
  PicDB->Draw(index, platform::Clamp32(x), platform::Clamp32(y), true, 0);
}

int32_t PicW(int32_t index) {
  return index >= 0 && PicDB ? PicDB->PicWidth(index) : 0;
}

int32_t PicH(int32_t index) {
  return index >= 0 && PicDB ? PicDB->PicHeight(index) : 0;
}

void ShowButton(TFq_FixedButton* b, bool shown) {
  if (b) b->Visible = shown;
}

void Place(TFq_FixedButton* b, int32_t left, int32_t top) {
  if (b) b->SetPosition(left, top);
}

// A picture-button of W x H whose click runs Click.
TFq_FixedButton* FrameButton(Tfq_MapFrame* frame, const char* picture, int32_t w, int32_t h,
                             std::function<void()> click) {
  TFq_FixedButton* b = NewPictureButton(frame, picture, 0, 0, w, h);
  b->OnLeftUp = std::move(click);
  return b;
}

// A value clamped into 0 .. limit, a negative one becoming 0 first.
int32_t ClampScroll(int32_t v, int32_t limit) {
  if (v < 0) v = 0;
  // The limit is tested last, so it wins when it is negative. A picture 100 wide in a view 194
  // wide has the limit -94, and every scroll value then becomes -94.
  if (v > limit) v = limit;
  return v;
}

}  // namespace map_frame_detail

using namespace map_frame_detail;

int32_t MapFrameEffectiveLevel() {
  return LocalPlayer ? LocalPlayer->GetAttribute(attr::kEffectiveLevel) : 0;
}

Tfq_MapFrame* MapFrameNumber(int32_t Frame) {
  if (Frame == 1) return MainMapFrame;
  if (Frame == 2) return FightMapFrame;
  return nullptr;
}

// --- Creation ----------------------------------------------------------------------

Tfq_MapFrame::Tfq_MapFrame() {
  ClassTag = "Tfq_MapFrame";
  SetPicture("", 630, 57, 200, 200, true, 0, 0, 200, 200);
  SetBorders(5, 4, 20, 5);
  Movable = true;
  DockingAllowed = false;
  PixelHitTest = false;
  OnDblClickTag = [](int32_t) {};

  // Lets the small map change ViewWidth and ViewHeight through Info and have the window follow.
  Info.Resize = [this](int32_t oldWidth) { Resize(oldWidth); };
  // The small map holds a pointer into this object, so the frame must stay at its address and the
  // small map must go first, as the destructor arranges.
  SmallMap = std::make_unique<TFq_SmallMap>(&Info);
  SmallMap->ZoomDivisor = 16;

  MinimizeBtn = FrameButton(this, "Btn_Minimize_1", 17, 17, [this] { ToggleMinimize(); });
  Place(MinimizeBtn, Width - 16, 0);
  ZoomBtn = FrameButton(this, "btn_ZoomIn", 17, 17, [this] { ToggleZoom(); });
  Place(ZoomBtn, Width - 37, 0);
  // A window of 200 by 200 starts with a view of 194 by 178. After the first Resize, window and
  // view have the same size.
  ViewWidth = Width - 6;
  ViewHeight = Height - 22;
  Follow = 1;
  // Nonzero means no battle map is showing, which sends mouse input down the ordinary click and
  // window-drag path.
  BattleMapOff = -1;
  ViewDragMode = 0;
  Pressed = 0;
  DockedOnce = 0;
  Zoomed = 0;

  UpBoundPic = Picture("MiniMap_UpBound");
  LowBoundPic = Picture("MiniMap_LowBound");
  LeftBoundPic = Picture("MiniMap_LeftBound");
  RightBoundPic = Picture("MiniMap_RightBound");
  LeftUpPic = Picture("MiniMap_LeftUp");
  LeftDownPic = Picture("MiniMap_LeftDown");
  RightUp1Pic = Picture("MiniMap_RightUp_1");
  RightUp2Pic = Picture("MiniMap_RightUp_2");
  RightUpPic = RightUp1Pic;
  RightDownPic = Picture("MiniMap_RightDown");
  ZoomInPic = Picture("btn_ZoomIn");
  ZoomOutPic = Picture("btn_ZoomOut");
  BBSPanel1Pic = Picture("BBSPanel_1");
  BBSPanel2Pic = Picture("BBSPanel_2");
  VillageIconPic = Picture("Icon_VillageMap");
  ShareWinIconPic = Picture("Icon_ShareWin");

  GuideStoryBtn = FrameButton(this, "btn_GuideStory", 31, 16, [this] { StoryGuide(); });
  GuideStory2Btn = FrameButton(this, "btn_GuideStory_2", 30, 16, [this] { StoryGuide(); });
  BulletinBtn = FrameButton(this, "btn_Bulletin", 30, 16, [this] { ToggleBulletin(); });
  ActivityBtn = FrameButton(this, "btn_Activity", 30, 16, [this] { OpenActivityForm(); });
  ForumBtn = FrameButton(this, "btn_forum", 30, 16, [this] { OpenForum(); });
  Top100Btn = FrameButton(this, "btn_Top100", 31, 16, [this] { ToggleTop100(); });
  OpenStageBtn = FrameButton(this, "btn_OpenStage", 30, 16, [this] { OpenStage(); });
  ShowGameBtn = FrameButton(this, "Btn_ShowGame", 30, 16, [this] { ShowGameRequests(); });
  AuctionBtn = FrameButton(this, "btn_Auction", 30, 16, [this] { ToggleAuction(); });
  Forum2Btn = FrameButton(this, "btn_forum2", 22, 22, [this] { OpenForum(); });
  Top100_2Btn = FrameButton(this, "btn_Top100_2", 22, 22, [this] { ToggleTop100(); });
  Auc2Btn = FrameButton(this, "btn_Auc_2", 22, 22, [this] { ToggleAuction(); });
  WinLoseBtn = FrameButton(this, "Btn_WinLose", 125, 19, [this] { ToggleWinLose(); });
  ShareWinBtn = FrameButton(this, "btn_ShareWin", 74, 19, [this] { AskShareWin(); });
  ShareWinBtn->Visible = false;
  ReloadFightBtn = FrameButton(this, "Btn_Reload", 17, 17, [this] { SmallMap->ReloadFightMap(); });
  ReloadMapBtn = FrameButton(this, "Btn_Reload", 17, 17, [this] {
    // A click during a battle does nothing, even if the button is still on the screen.
    if (!InBattle()) SmallMap->ReloadMap();
  });
  // Both start hidden; Layout shows the one that fits the role.
  for (TFq_FixedButton* b : {ReloadFightBtn, ReloadMapBtn}) {
    Place(b, Width - 16, 0);
    b->Visible = false;
    b->SetHint("Reload minimap");
  }
}

Tfq_MapFrame::~Tfq_MapFrame() {
  // The small map saves its cache while it still knows this frame.
  SmallMap.reset();
  TSmallMapFrameSet& set = SmallMapFrames();
  // A slot is cleared only if it still points here, so another frame that has since taken the same
  // role keeps its registration.
  for (TSmallMapFrameInfo** slot : {&set.Main, &set.Fight, &set.City})
    if (*slot == &Info) *slot = nullptr;
  for (Tfq_MapFrame** global : {&MainMapFrame, &FightMapFrame, &CityMapFrame})
    if (*global == this) *global = nullptr;
}

void Tfq_MapFrame::SetRole(TSmallMapKind Kind) {
  Info.Kind = Kind;
  TSmallMapFrameSet& set = SmallMapFrames();
  switch (Kind) {
    case TSmallMapKind::World:
      set.Main = &Info;
      break;
    case TSmallMapKind::Battle:
      set.Fight = &Info;
      break;
    case TSmallMapKind::City:
      set.City = &Info;
      // The city frame keeps its place at the top of the screen.
      EdgeRole = TEdgeRole::MapFrame;
      break;
  }
  // The small maps can reach Info through the set from here on, so its position must already be
  // right.
  SyncInfo();
}

void Tfq_MapFrame::SyncInfo() {
  // The copy goes one way: changing Info.Left does not move the window. Scroll and view size need
  // no copy because those members are references into Info.
  Info.Visible = Visible;
  Info.Left = Left;
  Info.Top = Top;
}

// --- Buttons -----------------------------------------------------------------------

void Tfq_MapFrame::HideWorldButtons() {
  // The reload buttons are not in this list, so folding hides them separately.
  for (TFq_FixedButton* b : {GuideStoryBtn, GuideStory2Btn, BulletinBtn, ActivityBtn, ForumBtn,
                             Top100Btn, OpenStageBtn, ShowGameBtn, AuctionBtn})
    ShowButton(b, false);
}

void Tfq_MapFrame::HideBattleButtons() {
  for (TFq_FixedButton* b : {Forum2Btn, Top100_2Btn, Auc2Btn, WinLoseBtn})
    ShowButton(b, false);
}

void Tfq_MapFrame::PlaceBattleButtons() {
  const int32_t top = Height + 3;
  // Each position builds on the one before, so the order matters. With Width 200 and the created
  // button sizes, WinLoseBtn lands at 59 and ends at 184, Forum2Btn at 182, Top100_2Btn at 160 and
  // Auc2Btn at 138.
  Place(WinLoseBtn, Width - Forum2Btn->Width - 119, top);
  Place(Forum2Btn, WinLoseBtn->Right() - 2, top);
  Place(Top100_2Btn, WinLoseBtn->Right() - Forum2Btn->Width - 2, top);
  Place(Auc2Btn, Top100_2Btn->Left - Top100_2Btn->Width, top);
  for (TFq_FixedButton* b : {WinLoseBtn, Forum2Btn, Top100_2Btn, Auc2Btn})
    ShowButton(b, true);
}

void Tfq_MapFrame::ShowLevelButtons(bool high) {
  // The two story buttons share one spot, so exactly one of them may show at a time.
  ShowButton(GuideStoryBtn, !high);
  for (TFq_FixedButton* b : {BulletinBtn, ActivityBtn, ForumBtn})
    ShowButton(b, true);
  for (TFq_FixedButton* b : {GuideStory2Btn, Top100Btn, OpenStageBtn, ShowGameBtn, AuctionBtn})
    ShowButton(b, high);
}

void Tfq_MapFrame::FixAnimatedButtons() {
  for (TFq_FixedButton* b : {ActivityBtn, ForumBtn}) {
    if (!b || !b->Animating) continue;
    // The shift is relative to the current place. Layout puts both buttons back on their grid,
    // which keeps repeated shifts from adding up.
    b->Left -= 2;
    b->Top -= 2;
  }
}

// --- The map -----------------------------------------------------------------------

void Tfq_MapFrame::SetMap(TMap* Map) {
  // A new map starts at the normal scale, so flag, button picture and divisor are reset together
  // before Attach uses the divisor.
  Zoomed = 0;
  if (ZoomBtn)
    ZoomBtn->SetPicture("btn_ZoomIn", ZoomBtn->Left, ZoomBtn->Top, 17, 17, true, 0, 0, 17, 17);
  SmallMap->ZoomDivisor = 16;
  // Read before Attach, because a change of width there would hide that the frame was docked.
  const int32_t rightEdge = Right();
  SmallMap->Attach(Map);
  // The first map docks the frame to the right edge wherever it stood. Later maps dock it again
  // only if it was still at that edge, so a frame the player moved keeps its place.
  if (DockedOnce == 0) {
    Left = kDockWidth - Width;
    DockedOnce = -1;
  }
  if (rightEdge == kDockWidth) Left = kDockWidth - Width;
  SetFollow(true);
  Layout();
  FixAnimatedButtons();
  SyncInfo();
}

void Tfq_MapFrame::ReleaseMap() {
  Minimised = 0;
  // SetMap turns following on again, so a release has to come before the attach and not after it.
  SetFollow(false);
  SmallMap->Release();
}

void Tfq_MapFrame::OpenCityMap() {
  if (Visible) return;
  HideBattleButtons();
  HideWorldButtons();
  SmallMap->ZoomDivisor = 16;
  SmallMap->Attach(SceneMap);
  Show();
  Left = 224;
  Top = 5;
  Movable = false;
  // With following off, PaintTree only clamps the scroll and does not centre the view on the
  // player.
  SetFollow(false);
  SyncInfo();
}

void Tfq_MapFrame::BuildAll() {
  // All three builds share one try block, so an exception in the world frame's step also skips the
  // battle and city steps of this call.
  try {
    // Refreshed first because the build steps read position and visibility from Info.
    for (Tfq_MapFrame* f : {MainMapFrame, FightMapFrame, CityMapFrame})
      if (f) f->SyncInfo();
    if (Shown(MainMapFrame)) MainMapFrame->SmallMap->Build();
    if (Shown(FightMapFrame)) FightMapFrame->SmallMap->BuildFight();
    if (Shown(CityMapFrame)) CityMapFrame->SmallMap->Build();
  } catch (const std::exception&) {
    // A failed step is tried again next frame.
  }
}

// --- Show and hide -----------------------------------------------------------------

void Tfq_MapFrame::Show() {
  switch (Role()) {
    case TSmallMapKind::World: {
      HideBattleButtons();
      // Leaves Visible as it was. A frame that was already open stays open, and PaintTree keeps it
      // blank during the battle.
      if (InBattle()) break;
      const uint16_t scene = Scene();
      // Castle and city scenes have no world frame, so a request to show it there closes it
      // instead.
      if (FindCastleScene(scene) || IsCityMap(scene)) {
        Hide();
        break;
      }
      // The world and city frames are not shown together; opening the world frame closes the
      // other.
      if (Shown(CityMapFrame)) CityMapFrame->Hide();
      TFq_Form::Show();
      for (const char* cls : {"TLuckyStarBetInfo", "TBlessingInfo", "TAutoTeachInfo"})
        ShowWindow(cls, true);
      break;
    }
    case TSmallMapKind::Battle:
      HideWorldButtons();
      PlaceBattleButtons();
      TFq_Form::Show();
      break;
    case TSmallMapKind::City:
      TFq_Form::Show();
      break;
  }
  SyncInfo();
}

void Tfq_MapFrame::Hide() {
  TFq_Form::Hide();
  if (Role() == TSmallMapKind::World) {
    for (const char* cls : {"TLuckyStarBetInfo", "TBlessingInfo", "TAutoTeachInfo"})
      ShowWindow(cls, false);
  }
  // Clears both offers, so a frame opened later does not start with the button or icon of an
  // earlier battle.
  ShareWinButtonShown = 0;
  ShareWinIconShown = 0;
  SyncInfo();
}

// --- Painting ----------------------------------------------------------------------

void Tfq_MapFrame::FollowPlayer() {
  const int32_t z = SmallMap->ZoomDivisor > 0 ? SmallMap->ZoomDivisor : 1;
  const int32_t px = LocalPlayer ? LocalPlayer->X : 0;
  const int32_t py = LocalPlayer ? LocalPlayer->Y : 0;
  // Puts the player in the middle of the view: at X 1600 with divisor 16 and a view 194 wide, 100
  // - 97 gives a scroll of 3. ApplyScroll then corrects this near the map's borders.
  ScrollX = px / z - ViewWidth / 2;
  ScrollY = py / z - ViewHeight / 2;
  ApplyScroll();
}

void Tfq_MapFrame::ApplyScroll() {
  // The battle frame scrolls over its battle picture, the others over the map's.
  const bool battle = Role() == TSmallMapKind::Battle;
  const int32_t w = battle ? SmallMap->BattleWidth : SmallMap->Width;
  const int32_t h = battle ? SmallMap->BattleHeight : SmallMap->Height;
  ScrollX = ClampScroll(ScrollX, w - ViewWidth);
  ScrollY = ClampScroll(ScrollY, h - ViewHeight);
}

void Tfq_MapFrame::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Stored before the early returns, as Paint needs the position to decide whether a drag has left
  // the frame.
  mouseX_ = Device.MouseX;
  mouseY_ = Device.MouseY;
  if (PlayingOnInterserver() && ActivityBtn && ActivityBtn->Animating) {
    ActivityBtn->StopAnimation();
    // Takes back the 2-pixel shift that FixAnimatedButtons gave the flashing button; without this
    // it would stay off the grid.
    ActivityBtn->Left += 2;
    ActivityBtn->Top += 2;
  }
  if (Scene() == kNoMapScene || MiniGameRuns()) return;
  // The world frame never shows in a battle (Show refuses it there); one
  // left visible when the battle began draws nothing until it ends.
  if (Role() == TSmallMapKind::World && InBattle()) return;
  // There is nothing to draw until the battle picture has pixels, so frame and edges wait as well.
  if (Role() == TSmallMapKind::Battle && SmallMap->BattlePixels.empty()) return;
  if (Role() == TSmallMapKind::World && !SmallMap->Attached()) return;

  if (Follow) {
    FollowPlayer();
  } else {
    ApplyScroll();
  }
  // The city frame is exempt because OpenCityMap puts it at 5 on purpose.
  if (Role() != TSmallMapKind::City && !Minimised && Top < kMinTop) Top = kMinTop;
  if (!Minimised) {
    // Repeated at each paint, so these places override the tops that Layout and ToggleMinimize
    // gave the title buttons.
    Place(MinimizeBtn, Width - 18, -13);
    if (ZoomBtn->Visible) Place(ZoomBtn, Width - 38, -13);
    for (TFq_FixedButton* b : {ReloadFightBtn, ReloadMapBtn}) {
      if (!b->Visible) continue;
      // The reload button stands left of the zoom button or takes over its place. At Width 200
      // that is 143 or 162.
      if (ZoomBtn->Visible) {
        Place(b, ZoomBtn->Left - 19, ZoomBtn->Top);
      } else {
        Place(b, Width - 38, -13);
      }
    }
  }
  if (Role() == TSmallMapKind::City) {
    MinimizeBtn->Visible = false;
    ZoomBtn->Visible = false;
  }
  SyncInfo();
  TFq_Form::PaintTree(Device);
  SyncInfo();
}

void Tfq_MapFrame::Paint() {
  if (!Visible) return;
  if (!Minimised) Left = std::min(Left, int32_t(ScreenWidth) - Width - 3);
  SyncInfo();
  TFq_Form::Paint();

  // A frame at Left 600 with Width 194 keeps its drag while the mouse is from 570 to 823; beyond
  // that the outline is let go.
  const int64_t slack = kDragSlack;
  if (mouseX_ < Left - slack || mouseX_ >= int64_t(Left) + Width + slack || mouseY_ < Top - slack ||
      mouseY_ >= int64_t(Top) + Height + slack)
    ViewDragMode = 0;

  const bool battle = InBattle();
  if (Role() == TSmallMapKind::World && !battle) {
    ShareWinBtn->Visible = false;
    if (!Minimised) {
      // Signs and outline come after the picture, which would otherwise cover them.
      SmallMap->DrawToScreen(ScrollX, ScrollY, Left, Top + 3, ViewWidth, ViewHeight);
      SmallMap->DrawSigns();
      SmallMap->DrawViewRect();
    }
  }
  if (Role() == TSmallMapKind::Battle && battle) {
    // Returning here also skips the edges and the shared-victory button, so the frame shows no map
    // parts until the battle map is on.
    if (BattleMapOff != 0) {
      MinimizeBtn->Visible = false;
      return;
    }
    if (!Minimised) {
      SmallMap->DrawFightToScreen(ScrollX, ScrollY, Left, Top + 3, ViewWidth, ViewHeight);
      SmallMap->DrawViewRect();
      SmallMap->DrawFighterSigns();
    }
    PaintShareWin();
  }
  if (!Minimised) PaintBounds();
  if (Role() == TSmallMapKind::World && !Minimised) {
    // Tested at each paint, so the bar changes as soon as the player reaches the level, without
    // waiting for Layout.
    const bool high = MapFrameEffectiveLevel() >= kBarLevel;
    DrawPicture(high ? BBSPanel2Pic : BBSPanel1Pic, int64_t(Left) + Width - 146,
                int64_t(Top) + Height + 2);
    ShowButton(GuideStory2Btn, high);
    ShowButton(Top100Btn, high);
    ShowButton(OpenStageBtn, high);
    ShowButton(ShowGameBtn, high);
    ShowButton(AuctionBtn, high);
    ShowButton(GuideStoryBtn, !high);
  }
  if (Role() == TSmallMapKind::City) {
    SmallMap->DrawToScreen(ScrollX, ScrollY, Left, Top + 3, ViewWidth, ViewHeight);
    SmallMap->DrawViewRect();
    ShareWinBtn->Visible = false;
  }
}

void Tfq_MapFrame::PaintBounds() {
  if (Role() == TSmallMapKind::City) {
    DrawPicture(VillageIconPic, int64_t(Left) - 10, int64_t(Top) - 3);
    return;
  }
  // The picture shows from Top + 3 for the view's height; the edges run
  // around it.
  const int64_t left = Left;
  const int64_t top = int64_t(Top) + 3;
  const int64_t right = left + Width;
  const int64_t bottom = top + ViewHeight;
  const int64_t shift = BattleMapOff == 0 ? 1 : 0;
  const int32_t upH = PicH(UpBoundPic);
  const int32_t leftW = PicW(LeftBoundPic);
  // The edge pictures repeat every 5 pixels. A width of 194 takes 39 steps, the last one starting
  // at 190.
  for (int64_t x = left; x < right; x += 5) {
    DrawPicture(UpBoundPic, x, top - upH);
    DrawPicture(LowBoundPic, x, bottom);
  }
  for (int64_t y = top; y < bottom; y += 5) {
    DrawPicture(LeftBoundPic, left - leftW + shift, y);
    DrawPicture(RightBoundPic, right, y);
  }
  DrawPicture(LeftUpPic, left - PicW(LeftUpPic) + shift, top - PicH(LeftUpPic));
  DrawPicture(LeftDownPic, left - PicW(LeftDownPic) + shift, bottom);
  DrawPicture(RightDownPic, right, bottom);
  // The corner reaches 20 pixels further in when it has to frame the zoom button as well.
  const int32_t cornerIn = ZoomBtn && ZoomBtn->Visible ? 81 : 61;
  DrawPicture(RightUpPic, right - cornerIn, int64_t(Top) - 16);
}

// --- Layout, folding, sizing, zoom ---------------------------------------------------

void Tfq_MapFrame::Layout() {
  const bool large = SmallMap->Width > kSmallPictureW || SmallMap->Height > kSmallPictureH;
  if (large) {
    // A relative nudge that lasts until the next PaintTree sets the top to -13.
    if (!Minimised) MinimizeBtn->Top -= 7;
    RightUpPic = RightUp2Pic;
  } else {
    // Layout can hide the zoom button but never shows it, so callers that want it back set Visible
    // before calling.
    ZoomBtn->Visible = false;
    RightUpPic = RightUp1Pic;
    MinimizeBtn->Top = Minimised ? 9 : 4;
  }
  if (Role() == TSmallMapKind::Battle) {
    HideWorldButtons();
    PlaceBattleButtons();
    ReloadFightBtn->Top = ZoomBtn->Top;
    ReloadFightBtn->Visible = true;
    return;
  }
  ReloadFightBtn->Visible = false;
  ReloadMapBtn->Visible = false;
  // With Height 178 the two rows stand at 183 and 205, below the frame itself.
  const int32_t row1 = Height + 5;
  const int32_t row2 = Height + 27;
  Place(GuideStoryBtn, Width - 142, row1);
  Place(GuideStory2Btn, Width - 142, row1);
  Place(BulletinBtn, Width - 105, row1);
  Place(ActivityBtn, Width - 69, row1);
  Place(ForumBtn, Width - 33, row1);
  Place(Top100Btn, Width - 142, row2);
  Place(OpenStageBtn, Width - 105, row2);
  Place(ShowGameBtn, Width - 69, row2);
  Place(AuctionBtn, Width - 33, row2);
  if (Minimised) {
    HideWorldButtons();
    return;
  }
  ShowLevelButtons(MapFrameEffectiveLevel() >= kBarLevel);
  ReloadMapBtn->Top = ZoomBtn->Top;
  ReloadMapBtn->Visible = true;
}

void Tfq_MapFrame::KeepOnScreen() {
  Left = std::max(Left, 0);
  Top = std::max(Top, 0);
  // The right and bottom limits come last and win over the left and top ones. On a screen 600
  // high, a frame 178 high can stand no lower than 372.
  if (Right() > ScreenWidth) Left = ScreenWidth - Width;
  if (Bottom() > ScreenHeight - kBottomKeep) Top = ScreenHeight - kBottomKeep - Height;
}

void Tfq_MapFrame::ToggleMinimize() {
  if (Role() == TSmallMapKind::City) return;
  Minimised = Minimised ? 0 : 1;
  if (Minimised) {
    SavedWidth = Width;
    SavedHeight = Height;
    // Centres the icon on the minimise button. With Left 600 and the button at 176, the icon goes
    // to 600 + 176 - 7 = 769.
    const int32_t left = Left + MinimizeBtn->Left - (kFoldedW - MinimizeBtn->Width) / 2;
    SetPicture("Form_HotKey_Mini", left, Top - kFoldRise, kFoldedW, kFoldedH, false, 0, 0, 0, 0);
    MinimizeBtn->SetPicture("Btn_Window_1", 9, 9, 17, 17, true, 0, 0, 17, 17);
    ZoomBtn->Visible = false;
    HideWorldButtons();
    HideBattleButtons();
    ReloadFightBtn->Visible = false;
    ReloadMapBtn->Visible = false;
  } else {
    // Undoes the shift made by folding: an icon at 769 and a saved width of 194 give 769 - 194 +
    // 25 = 600, the old left edge.
    SetPicture("", Left - SavedWidth + 25, Top, SavedWidth, SavedHeight, true, 0, 0, SavedWidth,
               SavedHeight);
    MinimizeBtn->SetPicture("Btn_Minimize_1", Width - 17, -11, 17, 17, true, 0, 0, 17, 17);
    // Must come before Layout, which hides the button again if the picture is small.
    ZoomBtn->Visible = true;
    ZoomBtn->Left = Width - 37;
    ShowLevelButtons(MapFrameEffectiveLevel() >= kBarLevel);
    Layout();
    Top += kFoldRise;
  }
  KeepOnScreen();
  FixAnimatedButtons();
  SyncInfo();
}

void Tfq_MapFrame::Resize(int32_t OldWidth) {
  // Saved even while folded. The branch below then only restores the icon, and the new size takes
  // effect when ToggleMinimize unfolds the frame.
  SavedWidth = ViewWidth;
  SavedHeight = ViewHeight;
  if (Minimised) {
    SetPicture("Form_HotKey_Mini", Left, Top, kFoldedW, kFoldedH, false, 0, 0, 0, 0);
    MinimizeBtn->SetPicture("Btn_Window_1", 9, 9, 17, 17, true, 0, 0, 17, 17);
    ZoomBtn->Visible = false;
    return;
  }
  // Keeps the right edge still: from Left 600 and width 200, a new width of 300 gives 500, and
  // both end at 800.
  const int32_t left = OldWidth != 0 ? Left + OldWidth - ViewWidth : Left;
  SetPicture("", left, Top, ViewWidth, ViewHeight, true, 0, 0, ViewWidth, ViewHeight);
  MinimizeBtn->SetPicture("Btn_Minimize_1", Width - 17, -11, 17, 17, true, 0, 0, 17, 17);
  ZoomBtn->SetPosition(Width - 37, -18);
  ZoomBtn->Visible = true;
  SyncInfo();
}

void Tfq_MapFrame::ToggleZoom() {
  if (Role() == TSmallMapKind::City) return;
  Zoomed = Zoomed ? 0 : 1;
  TFq_SmallMap& s = *SmallMap;
  // Only a map with mini pictures gets a new divisor; for the others the zoom changes just the
  // limits set below.
  if (s.UsesMiniPictures && !s.Parts.empty() && !s.MiniPictureIndex.empty() && SceneMap) {
    s.Parts[0].Complete = 0;
    const int32_t miniW = PicW(s.MiniPictureIndex[0]);
    int32_t divisor = 16;
    // A picture without width keeps the divisor at 16 and avoids a division by zero. A map 3200
    // wide with a picture 1280 wide gives 2.5, which rounds to 2.
    if (Zoomed && miniW > 0) {
      // Rounded half to even; a divisor below 1 would be no reduction.
      divisor = std::max(1, int32_t(std::nearbyint(double(SceneMap->Width) / miniW)));
    }
    s.ZoomDivisor = divisor;
    s.Attach(SceneMap);
  }
  s.SetZoomLimits(Zoomed != 0);
  ZoomBtn->SetPicture(Zoomed ? "btn_ZoomOut" : "btn_ZoomIn", ZoomBtn->Left, ZoomBtn->Top, 17, 17,
                      true, 0, 0, 17, 17);
  Layout();
  FixAnimatedButtons();
}

// --- The mouse ---------------------------------------------------------------------

void Tfq_MapFrame::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (BattleMapOff == 0 || Shown(CityMapFrame)) {
    // A battle picture under 200 in both directions has no outline to drag, so the press is
    // handled as one on the window.
    if (Role() == TSmallMapKind::Battle && SmallMap->BattleWidth < 200 &&
        SmallMap->BattleHeight < 200) {
      TFq_Form::LeftButtonDown(Shift, X, Y);
      return;
    }
    // ViewRect is in picture pixels. These offsets turn it into screen coordinates by adding the
    // frame's corner and taking off the scroll.
    const int64_t dx = int64_t(Left) + 3 - ScrollX + SmallMap->CentringOffsetX;
    const int64_t dy = int64_t(Top) + 3 - ScrollY + SmallMap->CentringOffsetY;
    const TRect& v = SmallMap->ViewRect;
    if (X >= v.Left + dx && X < v.Right + dx && Y >= v.Top + dy && Y < v.Bottom + dy) {
      // A second press on the outline drops it again. Pressed stays unset on this path, so the
      // release does not start a walk.
      ViewDragMode = ViewDragMode == 0 ? -1 : 0;
      return;
    }
  }
  if (BattleMapOff != 0) ViewDragMode = 0;
  Pressed = 1;
  TFq_Form::LeftButtonDown(Shift, X, Y);
  SyncInfo();
}

void Tfq_MapFrame::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (BattleMapOff != 0 && !Shown(CityMapFrame)) {
    // Any move after the press sets -1, which ClickWalk refuses, so dragging the window does not
    // send the player walking. The next press clears it.
    ViewDragMode = -1;
    TFq_Form::MouseMove(Shift, X, Y);
    SyncInfo();
    return;
  }
  if (ViewDragMode == 0) {
    TFq_Form::MouseMove(Shift, X, Y);
    SyncInfo();
    return;
  }
  TFq_SmallMap& s = *SmallMap;
  const int32_t z = s.ZoomDivisor > 0 ? s.ZoomDivisor : 1;
  const bool battle = Role() == TSmallMapKind::Battle;
  const int32_t picW = battle ? s.BattleWidth : s.Width;
  const int32_t picH = battle ? s.BattleHeight : s.Height;
  const int32_t outlineW = Width < kViewW / z ? Width / z : kViewW / z;
  const int32_t outlineH = Height < kViewH / z ? Height / z : kViewH / z;
  // A frame without size moves nothing.
  if (Width <= 0 || Height <= 0) return;
  // The factor is a whole number: a picture 500 wide in a frame 194 wide gives 2, so a mouse 60
  // pixels in scrolls to 120. A picture smaller than the frame gives 0.
  ScrollX = platform::Clamp32(int64_t(picW / Width) * (int64_t(X) - Left));
  ScrollY = platform::Clamp32(int64_t(picH / Height) * (int64_t(Y) - Top));
  // Stops the outline at the map's far edge: with FullWidth 3200 and divisor 16 it is at most 150.
  const int32_t left = std::min((s.FullWidth - kViewW) / z, ScrollX);
  const int32_t top = std::min((s.FullHeight - kViewH) / z, ScrollY);
  s.ViewRect = TRect{left, top, left + outlineW, top + outlineH};
}

void Tfq_MapFrame::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  int32_t baseX = 0;
  int32_t baseY = 0;
  if (FightField() && BattleGround) {
    baseX = BattleGround->FMapOffsetX;
    baseY = BattleGround->FMapOffsetY;
  }
  const int32_t z = SmallMap->ZoomDivisor;
  const TRect& v = SmallMap->ViewRect;
  // Three outcomes follow: a plain click that may walk, the end of a city-map drag that moves the
  // scene view, or the end of a battle-map drag.
  if (BattleMapOff != 0 || ViewDragMode == 0) {
    if (!Shown(CityMapFrame) || ViewDragMode == 0) {
      if (Pressed) ClickWalk(X, Y);
      TFq_Form::LeftButtonUp(Shift, X, Y);
      Pressed = 0;
    } else {
      ViewDragMode = 0;
      if (SceneMap) {
        SceneMap->ViewX = platform::Clamp32(int64_t(v.Left) * z);
        SceneMap->ViewY = platform::Clamp32(int64_t(v.Top) * z);
        if (LocalPlayer) {
          // The screen position must stay the map position minus the view corner, so it is
          // recomputed as soon as the view jumps.
          LocalPlayer->ScreenX = platform::Clamp32(int64_t(LocalPlayer->X) - SceneMap->ViewX);
          LocalPlayer->ScreenY = platform::Clamp32(int64_t(LocalPlayer->Y) - SceneMap->ViewY);
        }
      }
    }
    SyncInfo();
    return;
  }
  ViewDragMode = 0;
  const bool spectator = LocalPlayer && LocalPlayer->BattleRole == kSpectator;
  const TFightField* field = FightField();
  // Other fighters can drag the outline too, but their release ends the drag without moving the
  // camera.
  if (spectator || (field && field->CheckSpectatorView())) {
    if (TFieldView* view = FightFieldView()) {
      // Outline pixels times the divisor give map pixels, so an outline at 50 with divisor 16 adds
      // 800 to the battle ground's offset.
      view->CameraX = platform::Clamp32(int64_t(baseX) + int64_t(v.Left) * z);
      view->CameraY = platform::Clamp32(int64_t(baseY) + int64_t(v.Top) * z);
    }
  }
  Pressed = 0;
  SyncInfo();
}

void Tfq_MapFrame::ClickWalk(int32_t X, int32_t Y) {
  if (this != MainMapFrame || !LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (!links::Ask(CursorLinks().InGameWorld, false)) return;
  if (p.TeamRole == kStoryGuideNoTeamRole || p.BattleRole != 0) return;
  if (WindowShown("TWk_BuyVenderMenu")) return;
  if (ReFillForm && ReFillForm->Visible) return;
  if (!HumManage || !HumManage->SceneReady) return;
  if (p.WindowBusy != 0 || p.PointShopBusy != 0 || p.GuildEventBusy != 0) return;
  if (MiniGameRuns()) return;
  const TFq_SmallMap& s = *SmallMap;
  // Without tiles the picture parts are the map, so walking waits until each part that has a
  // picture is complete.
  if (!SceneMap || SceneMap->TileKind == 0) {
    for (const TMapInfo& part : s.Parts)
      if (part.PictureIndex >= 0 && !part.Complete) return;
  }
  if (BattleMapOff == 0 || ViewDragMode != 0) return;
  const int64_t x0 = int64_t(Left) + 3 + s.CentringOffsetX;
  const int64_t y0 = int64_t(Top) + 3 + s.CentringOffsetY;
  if (X < x0 || Y < y0 || X > x0 + s.FullWidth - 6 || Y > y0 + s.FullHeight - 1) return;
  const int64_t z = s.ZoomDivisor > 0 ? s.ZoomDivisor : 1;
  // The player's own point in the window. The target is measured from it, so the click distance in
  // picture pixels only has to be multiplied by the divisor.
  const int64_t ax = p.X / z + Left - ScrollX + s.CentringOffsetX;
  const int64_t ay = p.Y / z + Top - ScrollY + s.CentringOffsetY;
  // With the player at X 1600, Left 600, scroll 3, divisor 16 and no centring offset, ax is 697. A
  // click at 707 then gives 1600 + 16 * 12 = 1792.
  WalkTargetX = platform::Clamp32(p.X + z * (X - ax + 2));
  WalkTargetY = platform::Clamp32(p.Y + z * (Y - ay));
  p.StartMapWalk(WalkTargetX, WalkTargetY);
}

// --- The shared-victory button -------------------------------------------------------

std::string Tfq_MapFrame::ShareWinQuestion() {
  return "Shared victory: " + std::to_string(25) + " points. Sure?";
}

void Tfq_MapFrame::PaintShareWin() {
  if (Role() != TSmallMapKind::Battle || !Visible) {
    ShareWinBtn->Visible = false;
    return;
  }
  // The button takes precedence over the icon: while it shows, the icon is not drawn.
  ShareWinBtn->Visible = ShareWinButtonShown != 0;
  if (ShareWinBtn->Visible) {
    if (Minimised) {
      // Button places are relative to the frame, while the icon below is drawn in screen
      // coordinates and so adds Left and Top.
      Place(ShareWinBtn, -44, Height - 10);
    } else {
      Place(ShareWinBtn, (Width - 68) / 2 + 38, Height + 28);
    }
    return;
  }
  if (!ShareWinIconShown) return;
  if (Minimised) {
    DrawPicture(ShareWinIconPic, int64_t(Left) - 88, int64_t(Top) + 25);
  } else {
    DrawPicture(ShareWinIconPic, int64_t(Left) + (Width - 68) / 2, int64_t(Top) + Height + 23);
  }
}

void Tfq_MapFrame::AskShareWin() {
  auto* box = dynamic_cast<TFq_TalkMsgFormPlus*>(WindowOfClass("TShareWinMsgForm"));
  // Covers both a window that does not exist and one of a different class, as the cast gives null
  // for each.
  if (!box) return;
  // The callbacks hold this frame's pointer, so they must not run after the frame is destroyed.
  box->AskThree(
      ShareWinQuestion(), false, [this] { ConfirmShareWin(); }, [this] { HideHelp(); },
      [this] { ShowHelp(); }, false);
}

void Tfq_MapFrame::ConfirmShareWin() {
  // The help window closes even when there is no connection to send on.
  HideHelp();
  if (FConnect) FConnect->Send(86, 17, 0);
}

void Tfq_MapFrame::HideHelp() {
  ShowWindow("THelpForm", false);
}

void Tfq_MapFrame::ShowHelp() {
  ShowWindow("THelpForm", true);
}

// --- Registration --------------------------------------------------------------------

void RegisterWindowClasses_mapFrame(registration::WindowRegistry& Factories) {
  Factories.AddWindow("Tfq_MapFrame",
                      registration::WindowClass<Tfq_MapFrame>(
                          "features/travel", {&MainMapFrame, &FightMapFrame, &CityMapFrame},
                          [](Tfq_MapFrame& frame, int32_t instance) {
                            // The order must match the list of global pointers above, since one
                            // instance number selects from both. Other numbers leave the role as
                            // it was.
                            static constexpr TSmallMapKind kRoles[] = {
                                TSmallMapKind::World, TSmallMapKind::Battle, TSmallMapKind::City};
                            if (instance >= 0 && instance < 3) frame.SetRole(kRoles[instance]);
                          }));
}

void RegisterMapFrameEntry(registration::StepRegistry& Entry) {
  Entry.Register("SmallMapFrame", [] {
    if (!MainMapFrame) return;
    MainMapFrame->ReleaseMap();
    // With the switch off, the frame stays released and no map is attached on entering.
    if (DevSwitches().ChkSmallMap) {
      MainMapFrame->SetMap(SceneMap);
      MainMapFrame->Show();
    }
  });
  Entry.Register("SecondMapFrame", [] {
    if (!FightMapFrame) return;
    FightMapFrame->ReleaseMap();
    FightMapFrame->Hide();
  });
}

void RegisterMapFrameReturn(registration::StepRegistry& Return) {
  Return.Register("MapFrame", [] {
    if (!MainMapFrame) return;
    // Hiding the world frame also hides its three companion windows, which ReleaseMap alone would
    // leave open.
    MainMapFrame->Hide();
    MainMapFrame->ReleaseMap();
  });
}
