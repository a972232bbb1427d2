// The strategic map's picture: the thumbnail and view blits, the view
// frame, the grid and obstacle overlays and the mode caption; and the tool
// buttons and check boxes that switch them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/city/map/strategic_map.h"
#include "features/city/map/strategic_map_registry.h"
#include "features/city/model/struct_manage.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/village_card_manage.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/guild_manage.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

// The order of the passes is the drawing order, so later passes cover earlier ones: thumbnail,
// view, frame, overlays, icons, labels, card, caption, war overlay. The form itself is painted
// even without a frame buffer; everything after that needs one.
void TVillageStrategicMap::Paint() {
  TFq_Form::Paint();
  if (!FrameBuffer) return;
  // The pitch is in bytes: a 16-bit pixel takes two, and so do the picture pitches in the blits
  // below.
  const int32_t pitch = 2 * int32_t{ScreenWidth};
  const TPoint t = ThumbScreenCorner();
  BlitKeyed16(ScreenWidth, ScreenHeight, FrameBuffer, ThumbPicture.data(), pitch, kThumbWidth * 2,
              t.X, t.Y, TRect{0, 0, kThumbWidth, kThumbHeight});
  const TPoint v = ViewWorldOrigin();
  const TPoint s = ViewScreenCorner();
  // WorldPicture has to be made before its data is handed to the second blit.
  MakeWorldPicture();
  const TRect view{v.X, v.Y, v.X + kViewWidth, v.Y + kViewHeight};
  ReadWorldCells(view);
  BlitKeyed16(ScreenWidth, ScreenHeight, FrameBuffer, WorldPicture.data(), pitch, kWorldWidth * 2,
              s.X, s.Y, view);
  DrawViewFrame();
  if (ShowGrid) DrawGridLines();
  if (ShowBarriers) DrawBarriers();
  PlaceCityIcons();
  PlaceOccupyImages();
  DrawNpcBases();
  MarchScreenPos();
  const TPoint at = AbsolutePos();
  TVillageArmies& armies = VillageArmies();
  // The figures' screen positions depend on both the form's place and the view's corner, so they
  // are worked out again at each paint and follow when either moves.
  for (auto& city : armies.CityAttackers)
    for (TVillageAttacker& a : city)
      if (a.HasFigure()) a.UpdateScreenPos(at.X, at.Y, ViewRect.Left, ViewRect.Top);
  for (auto& base : armies.BaseAttackers)
    for (TVillageAttacker& a : base)
      if (a.HasFigure()) a.UpdateScreenPos(at.X, at.Y, ViewRect.Left, ViewRect.Top);
  DrawLabels();
  if (VillageCardManage && VillageCardManage->Targeting == 1 && VillageCardManage->CardSlot != 0)
    VillageCardManage->DrawCard(at.X, at.Y);
  if (ManagementMode) DrawModeCaption();
  DrawWarOverlay();
}

// The view's place on the thumbnail, 3 pixels to the right as it always was.
void TVillageStrategicMap::DrawViewFrame() {
  const TPoint t = ThumbScreenCorner();
  const int32_t x0 = t.X + 3, y0 = t.Y;
  TRect r{ViewRect.Left + x0, ViewRect.Top + y0, ViewRect.Right + x0, ViewRect.Bottom + y0};
  // The clamp box carries the same 3 pixel shift as the frame. With ViewRect.Left at -5 the left
  // edge starts as x0 - 5 and is pulled back to x0.
  r.Left = std::max(r.Left, x0);
  r.Top = std::max(r.Top, y0);
  r.Right = std::min(r.Right, x0 + kThumbWidth);
  r.Bottom = std::min(r.Bottom, y0 + kThumbHeight);
  // A view wholly off the thumbnail is clamped to an empty rectangle and gets no frame.
  if (r.IsEmpty()) return;
  FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, r, 0xFFFF00, 1);
}

// Block edges are kept in world pixels; subtracting the view's world origin and adding its screen
// corner gives the place to draw. Columns and rows are handled alike, each line together with the
// number of the block that begins at it.
void TVillageStrategicMap::DrawGridLines() {
  const TPoint v = ViewWorldOrigin();
  const TPoint s = ViewScreenCorner();
  const auto number = [](int32_t x, int32_t y, int32_t n) {
    Tju_Chinese::DrawText24(x, y, 0, 0xFFFFFF, 0, 200, 20, std::to_string(n));
  };
  for (int32_t i = 1; i <= kBlocks; ++i) {
    const int32_t e = ColumnEdges[size_t(i)];
    // Both comparisons are strict, so an edge lying exactly on the view's border gets no line.
    // With v.X at 100, an edge at 100 is skipped and one at 101 is drawn one pixel inside.
    if (!(v.X < e && e < v.X + kViewWidth)) continue;
    const int32_t x = e - v.X + s.X;
    VLine16(ScreenWidth, ScreenHeight, FrameBuffer, x, s.Y, kViewHeight, 255);
    // Edge i is where block i + 1 begins; its number appears only when the block fits into the
    // view up to its far edge.
    if (e + kBlockWidth <= v.X + kViewWidth) number(x + 28, s.Y - 10, i + 1);
    if (i == 1 && v.X < 30) number(s.X + 28, s.Y - 10, 1);
  }
  for (int32_t i = 1; i <= kBlocks; ++i) {
    const int32_t e = RowEdges[size_t(i)];
    if (!(v.Y < e && e < v.Y + kViewHeight)) continue;
    const int32_t y = e - v.Y + s.Y;
    HLine16(ScreenWidth, ScreenHeight, FrameBuffer, s.X, y, kViewWidth, 255);
    if (e + kBlockHeight <= v.Y + kViewHeight) number(s.X - 10, y + 20, i + 1);
    if (i == 1 && v.Y < 28) number(s.X - 10, s.Y + 20, 1);
  }
}

// The first mode that is set, in this order, gives the text; with none of the three set, the
// general caption is shown.
void TVillageStrategicMap::DrawModeCaption() {
  const char* text = EditBarriers     ? "Edit borders"
                     : AddCityMode    ? "Add village mode"
                     : DeleteCityMode ? "Exit vil mode"
                                      : "Management";
  const TPoint p = AbsolutePos();
  Tju_Chinese::DrawText24(p.X + 541, p.Y + 247, 0, 255, 0xFFFFFF, 200, 20, text);
}

// --- Tool buttons and check boxes -------------------------------------------------------------

void TVillageStrategicMap::SetCheckPicture(TFq_FixedButton* Box, bool On) {
  if (!Box) return;
  // The box's own bounds are passed back in, so that only the picture changes and not its place or
  // size.
  Box->SetPicture(On ? "btn_Check_1" : "btn_UnCheck_1", Box->Left, Box->Top, Box->Width,
                  Box->Height, true, 0, 0, Box->Width, Box->Height);
}

void TVillageStrategicMap::GridBoxClick() {
  ShowGrid = !ShowGrid;
  SetCheckPicture(ChkGrid, ShowGrid);
}

void TVillageStrategicMap::BarriersBoxClick() {
  ShowBarriers = !ShowBarriers;
  SetCheckPicture(ChkBarriers, ShowBarriers);
}

void TVillageStrategicMap::GuildCitiesBoxClick() {
  ShowGuildCities = !ShowGuildCities;
  // Switching the guild cities on ends the search highlight; switching them off leaves the
  // highlight as it is.
  if (ShowGuildCities) SearchHighlight = false;
  SetCheckPicture(ChkGuildCities, ShowGuildCities);
}

// Tags are 1 and 2 and index the filter and box arrays directly; other values are ignored before
// they can reach an array.
void TVillageStrategicMap::ToggleAllianceFilter(int32_t Tag) {
  if (Tag < 1 || Tag > 2) return;
  AllianceFilter[size_t(Tag)] = !AllianceFilter[size_t(Tag)];
  SetCheckPicture(ChkAlliance[size_t(Tag)], AllianceFilter[size_t(Tag)]);
}

// Boxes count from 1 and alliance members from 0, so box 2 asks for member 1. The result 0 means
// there is no guild to filter by, and RefreshAllianceFilters hides the box on it.
int32_t AllianceFilterGuild(int32_t Box) {
  if (Box < 1 || Box > 2 || !OrganManage || OrganManage->GuildName.empty()) return 0;
  return OrganAlliance().MemberGuildId(size_t(Box - 1));
}

void TVillageStrategicMap::RefreshAllianceFilters() {
  for (int32_t tag = 1; tag <= 2; ++tag) {
    TFq_FixedButton* box = ChkAlliance[size_t(tag)];
    if (AllianceFilterGuild(tag) != 0) {
      if (box) box->Visible = true;
      continue;
    }
    // A filter that is on is switched off through the toggle before its box disappears; otherwise
    // it would stay on with no box left to clear it. The toggle also resets the picture.
    if (AllianceFilter[size_t(tag)]) ToggleAllianceFilter(tag);
    if (box) box->Visible = false;
  }
}

void TVillageStrategicMap::BarrierClick() {
  if (AddCityMode || DeleteCityMode) return;
  EditBarriers = !EditBarriers;
  // Both overlays take the value of the edit mode instead of being flipped. Leaving the mode
  // therefore turns them off even if they were on before it began.
  ShowGrid = EditBarriers;
  ShowBarriers = EditBarriers;
  SetCheckPicture(ChkGrid, ShowGrid);
  SetCheckPicture(ChkBarriers, ShowBarriers);
  if (BtnSaveBarriers) BtnSaveBarriers->Visible = EditBarriers;
}

void TVillageStrategicMap::NewCityClick() {
  // Only the other modes are tested, so a second click while adding passes this line and ends the
  // mode. DeleteCityClick works the same way.
  if (EditBarriers || DeleteCityMode || MoveCityMode) return;
  AddCityMode = !AddCityMode;
}

void TVillageStrategicMap::DeleteCityClick() {
  if (AddCityMode || EditBarriers || MoveCityMode) return;
  DeleteCityMode = !DeleteCityMode;
}

// --- Moving the own city ------------------------------------------------------------------------

void TVillageStrategicMap::MoveCityClick() {
  // Each refusal shows its reason for two seconds and hides both move buttons.
  const auto refuse = [this](const char* text) {
    ShowTimedMessage(text, 2000);
    if (BtnMove) BtnMove->Visible = false;
    if (BtnCancel) BtnCancel->Visible = false;
  };
  const TStructManage* city = StructManage;
  // The checks run in order and the first that fails gives the message. A missing city gets the
  // same answer as a Fort that is too low.
  if (!city || !city->FortLv2) return refuse("Upgrade Fort to LV2");
  if (city->Fighting) return refuse("Can't do while in battle");
  if (city->Attacking) return refuse("First cancel attack");
  if (OwnCityUnderAttack) return refuse("City is about to be attacked");
  // Another active mode ends the click without a message and leaves the buttons as they are.
  if (AddCityMode || EditBarriers || DeleteCityMode) return;
  MoveCityMode = true;
  if (BtnMove) BtnMove->Visible = false;
  if (BtnCancel) BtnCancel->Visible = false;
  ShowTimedMessage("Choose location for City on Map", 2000);
}

void TVillageStrategicMap::StartCityPlacement() {
  if (!Visible) Show();
  // Without a local player the id is 0, for which the lookup answers 0; OwnCity then keeps its
  // earlier value.
  const uint16_t own = StrategicMapOwnCityId(LocalPlayer ? int32_t(LocalPlayer->Id) : 0);
  if (own != 0) OwnCity = own;
  // The own city is selected before MoveCityClick runs, and stays selected even when the move is
  // refused.
  SelectedCity = OwnCity;
  MoveCityClick();
}
