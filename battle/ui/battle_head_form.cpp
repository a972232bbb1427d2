/*
 * Draws a character's portrait in a small frame with a background, a name and, on request, a dark
 * veil. SetFigure stores what to show and loads its frames, and DrawFigure then paints from back
 * to front; ShowHeadBesideWindow does both for a window that wants the portrait at its side. The
 * picture numbers are looked up when the form is built and kept, and a piece whose number is
 * negative is skipped. The form starts invisible, and DrawFigure does not ask whether it is
 * visible.
 */
#include "battle/ui/battle_head_form.h"

#include "actors/figure_links.h"
#include "actors/human.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/manager/window_registry.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "text/draw_font.h"

namespace {

// Gives -1 without a picture database. The constructor does the lookup, so the database has to be
// there before the form is built, or the frame pieces and backgrounds stay undrawn.
int32_t HeadFormPicture(const char* name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

void DrawHeadPiece(int32_t picture, int32_t x, int32_t y) {
  if (PicDB && picture >= 0) PicDB->Draw(picture, x, y, true, KeyColor16);
}

}  // namespace

THv_BattleHeadForm* BattleHeadForm = nullptr;

THv_BattleHeadForm::THv_BattleHeadForm() {
  ClassTag = "THv_BattleHeadForm";
  Left = 300;
  Top = 300;
  Width = 126;
  Height = 150;
  Visible = false;
  FLookRecord.fill(4);
  LookUpPictures();
  FFigure = std::make_unique<THuman>(-1);
}

THv_BattleHeadForm::~THv_BattleHeadForm() {
  if (BattleHeadForm == this) BattleHeadForm = nullptr;
}

// Names the picture set for the figure; an empty name means that no figure is loaded or drawn.
// With the role set the thousands decide: 4321 gives "004f", while 6001 gives nothing.
std::string THv_BattleHeadForm::FigureSet() const {
  if (FUseRoleSet) {
    // The faces of the two player bodies, by the number's thousands.
    const int32_t thousands = FFigureId / 1000;
    if (thousands == 4) return "004f";
    if (thousands == 5) return "005f";
    return {};
  }
  return std::string(RoleDrawer().SelectRoleShowPart(FFigureId, "008"));
}

void THv_BattleHeadForm::LookUpPictures() {
  upBound_ = HeadFormPicture("MiniMap_UpBound");
  lowBound_ = HeadFormPicture("120Head_LowBound");
  leftBound_ = HeadFormPicture("MiniMap_LeftBound");
  rightBound_ = HeadFormPicture("MiniMap_RightBound");
  leftUp_ = HeadFormPicture("MiniMap_LeftUp");
  leftDown_ = HeadFormPicture("120Head_LeftDown");
  rightUp_ = HeadFormPicture("MiniMap_RightUp");
  rightDown_ = HeadFormPicture("120Head_RightDown");
  dark_ = HeadFormPicture("120Head_Black");
  // Listed from 0 but stored from 1, because DrawFigure uses the frame kind itself as the index.
  // The frames below follow the same rule.
  const char* backs[] = {"test_bkpic_1", "BattleHeadBack_1", "sky_pic_2", "sky_pic_2",
                         "BattleHeadBack_1"};
  for (size_t k = 1; k <= 5; ++k)
    backgrounds_[k] = HeadFormPicture(backs[k - 1]);
  const char* frames[] = {"FriendFrame_1", "EnemyFrame_1", "EnemyFrame_2", "FriendFrame_2"};
  for (size_t k = 1; k <= 4; ++k)
    frames_[k] = HeadFormPicture(frames[k - 1]);
}

bool THv_BattleHeadForm::SetFigure(int32_t figureId, int32_t frameKind, bool useRoleSet,
                                   const std::array<uint8_t, 45>& lookRecord,
                                   const std::string& name) {
  // An id of 0 or less changes nothing, so the figure set before stays.
  if (figureId <= 0) return false;
  FFigureId = figureId;
  FFrameKind = frameKind;
  FUseRoleSet = useRoleSet;
  FLookRecord = lookRecord;
  FFigureName = name;
  const std::string set = FigureSet();
  if (!set.empty()) {
    int32_t height = 0, width = 0;
    // Called for the loading alone; the height and width it hands back are not used.
    RoleDrawer().LoadActionFrames(set, FFigureId, 0, 0, height, width);
  }
  return false;
}

void ShowHeadBesideWindow(int32_t figureId, bool useRoleSet, const std::array<uint8_t, 45>& look,
                          const std::string& name, int32_t windowLeft, int32_t windowRight,
                          int32_t top, bool dim) {
  THv_BattleHeadForm* form = BattleHeadForm;
  if (!form) return;
  form->SetFigure(figureId, 3, useRoleSet, look, name);
  // The portrait goes to the left of the window unless that leaves too little room. With the form
  // 126 wide, a window at 300 puts it at 174, and one at 150 puts it at the window's right edge.
  form->SetPosition(windowLeft < 151 ? windowRight : windowLeft - form->Width, top);
  form->DrawFigure(dim);
}

// Brings any number to 1..5, which keeps the array lookups in DrawFigure within their entries: 0
// gives 1, 9 gives 3.
int32_t THv_BattleHeadForm::NormalFrameKind(int32_t kind) {
  if (kind <= 1) return 1;
  if (kind == 2 || kind == 4 || kind == 5) return kind;
  return 3;
}

void THv_BattleHeadForm::DrawFigure(bool dim) {
  if (FFigureId == 0) return;
  const int32_t W = Width, H = Height;
  THuman& figure = *FFigure;
  // Places the figure near the middle: at a width of 126 the correction is -1, giving Left + 64.
  // The line below puts it 47 pixels above the bottom edge.
  figure.ScreenX = figure.PosX = Left + 63 - (124 - W) / 2;
  figure.ScreenY = figure.PosY = Top + H - 47;
  figure.PattDigits = FLookRecord;
  FFrameKind = NormalFrameKind(FFrameKind);
  const int32_t kind = FFrameKind;
  // There are four frame pictures for five kinds: kind 5 borrows the third, and kind 3 has none
  // because DrawRadarFrame builds its border from pieces.
  if (kind == 5)
    DrawHeadPiece(frames_[3], Left - 1, Top - 13);
  else if (kind != 3)
    DrawHeadPiece(frames_[size_t(kind)], Left - 1, Top - 13);
  const int32_t back = backgrounds_[size_t(kind)];
  // The size tests keep the source rectangle from being empty or negative on a very small form.
  if (PicDB && back >= 0 && W > 3 && H > 26)
    PicDB->DrawRect(back, Left + 3, Top + 10, TRect{0, 0, W - 3, H - 26}, true, KeyColor16);
  const std::string set = FigureSet();
  if (!set.empty()) {
    figure.TargetId = -2;
    RoleDrawer().DrawRole(set, FFigureId, 0, figure.FrameCount, figure.FrameIndex, figure, 0, 255,
                          1, 255, 0, 0, 0);
  }
  // Comes after the figure so that the border lies over its edges.
  if (kind == 3) DrawRadarFrame();
  // The name centred by its bytes, 8 pixels each.
  if (DrawFont && !FFigureName.empty())
    DrawFont->TextOut12(Left + (W - 8 * int32_t(FFigureName.size())) / 2, Top + H - 14, FFigureName,
                        800, 14, 0xFFFFFF, 0, 0);
  // Drawn last so that it darkens the background and the figure together. At 126 x 150 it covers
  // 120 x 124 pixels and ends at Top + 134, above the name at Top + 136. The row length is in
  // bytes, two for each 16-bit pixel.
  if (dim && FrameBuffer && W > 6 && H > 26)
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, ScreenWidth * 2, Left + 3, Top + 10,
                   W - 6, H - 26, ColorToARGB(100, 0x0A0A0A));
}

// Lays the four edges from repeated pieces and the corners last, so that they cover the ends of
// the edges. At a width of 126 the top takes 126 / 5 - 3 = 22 pieces, 5 pixels apart.
void THv_BattleHeadForm::DrawRadarFrame() {
  const int32_t W = Width, H = Height;
  for (int32_t i = 1; i <= W / 5 - 3; ++i)
    DrawHeadPiece(upBound_, Left + 10 + 5 * (i - 1), Top + 7);
  for (int32_t i = 1; i <= (W - 22) / 8; ++i)
    DrawHeadPiece(lowBound_, Left + 11 + 8 * (i - 1), Top + H - 16);
  // One more piece set from the right edge: it closes the gap that the division by 8 leaves when
  // the width is not a whole number of pieces.
  DrawHeadPiece(lowBound_, Left + W - 18, Top + H - 16);
  for (int32_t i = 1; i <= H / 5 - 4; ++i)
    DrawHeadPiece(rightBound_, Left + W - 3, Top + 10 + 5 * (i - 1));
  for (int32_t i = 1; i <= H / 5 - 5; ++i)
    DrawHeadPiece(leftBound_, Left, Top + 11 + 5 * (i - 1));
  DrawHeadPiece(leftUp_, Left, Top + 6);
  DrawHeadPiece(leftDown_, Left, Top + H - 16);
  DrawHeadPiece(rightDown_, Left + W - 11, Top + H - 16);
  DrawHeadPiece(rightUp_, Left + W - 34, Top + 3);
}

void RegisterWindowClasses_battleHead(registration::WindowRegistry& Factories) {
  Factories.AddWindow("THv_BattleHeadForm",
                      registration::WindowClass<THv_BattleHeadForm>("battle", {&BattleHeadForm}));
}
