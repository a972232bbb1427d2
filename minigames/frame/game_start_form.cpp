// The rules page: its layout per game type, the prices drawn on it, and what
// Start and Leave do per page.
#include "minigames/frame/game_start_form.h"

#include <string>

#include "features/mall/activity_manager.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/sport_manage.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "text/chinese.h"
#include "text/offer_flags.h"

Pv_GameStartForm* GameStartForm = nullptr;

namespace {

// Marks a page to be centred on the screen. ShowPage tests Left alone and then computes both
// coordinates.
constexpr int32_t kCentred = -1;

// Left and Top place the page on the screen; the button positions count from the page's corner.
// CloseSize is both width and height of the close mark.
struct TPageLayout {
  const char* Picture;
  int32_t Left, Top, Width, Height;
  int32_t StartX, StartY, LeaveX, LeaveY, ButtonW, ButtonH;
  int32_t CloseX, CloseY, CloseSize;
  bool AltPictures;  // "Btn_Start_1", "Btn_Leave_1", "btn_close_s_3"
};

struct TPageRow {
  uint8_t Page;
  TPageLayout Layout;
};

// Searched from the top by page number, so a number should appear once. Pages 3 and 5 are in
// kVariants instead, and 24 and 33 have no row. The centred rows are all 388 x 512, the size
// ShowPage centres with.
constexpr TPageRow kPages[] = {
    {1, {"Throw_Exp_Form", 225, 60, 388, 507, 122, 465, 210, 465, 56, 20, 338, 26, 18, false}},
    {2,
     {"MiniGame_Explan_Form", 215, 60, 409, 525, 144, 488, 209, 488, 56, 20, 359, 26, 18, false}},
    {4, {"Hunt_Exp_Form", 235, 60, 345, 483, 107, 440, 184, 440, 56, 20, 295, 26, 18, false}},
    {6,
     {"TrunEgg_Exp_Form", kCentred, kCentred, 388, 512, 123, 483, 204, 483, 67, 25, 366, 26, 17,
      false}},
    {7, {"Doll_Exp_Form", 215, 60, 409, 525, 119, 458, 234, 458, 56, 20, 359, 26, 18, false}},
    {8,
     {"Slotmach_Exp_Form", kCentred, kCentred, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17,
      false}},
    {9, {"Boxing_Exp_Form", 215, 60, 409, 525, 119, 475, 234, 475, 56, 20, 359, 26, 18, false}},
    {10,
     {"Slotmach_Exp_Form", kCentred, kCentred, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17,
      false}},
    {11,
     {"PrizeBoard_Exp_Form", 215, 60, 409, 525, 119, 475, 234, 475, 56, 20, 359, 26, 18, false}},
    {12,
     {"PrizeBoard_Exp_Form", 215, 60, 409, 525, 119, 475, 234, 475, 56, 20, 359, 26, 18, false}},
    {13,
     {"MiniGame_Lucky_Form", 215, 60, 388, 512, 123, 483, 204, 483, 67, 25, 366, 24, 18, false}},
    {14,
     {"PrizeBoard_Exp_Form", 215, 60, 409, 525, 119, 475, 234, 475, 56, 20, 359, 26, 18, false}},
    {15, {"MemGame_Exp", 235, 60, 388, 512, 123, 483, 204, 483, 67, 25, 366, 24, 18, true}},
    {16, {"MiniGame_Poke_Form", 215, 60, 409, 525, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {17,
     {"MiniGame_Pumpkin_Form", 215, 60, 409, 525, 95, 430, 210, 430, 56, 20, 295, 26, 18, false}},
    {18,
     {"MiniGame_Gobang_Form", 215, 60, 409, 525, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {19, {"Slotmach_Exp_Form", 215, 60, 409, 525, 119, 458, 234, 458, 56, 20, 359, 26, 18, false}},
    {20,
     {"MiniGame_DigHole_Form", 215, 60, 409, 525, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {21, {"background5", 235, 60, 409, 525, 107, 440, 216, 440, 56, 20, 359, 26, 18, true}},
    {22,
     {"MiniGame_IceCream_Form", 206, 59, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {23, {"Robotgame_Exp_Form", 206, 59, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {25,
     {"MiniGame_IceCream_Form", 206, 59, 388, 482, 123, 453, 204, 453, 67, 25, 366, 23, 17, false}},
    {26, {"Form_Exp_LaBoom", 206, 59, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {27, {"Robotgame_Exp_Form", 206, 59, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {28, {"Robotgame_Exp_Form", 206, 59, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {29, {"NxTEST_Exp_Form", 215, 60, 388, 512, 123, 483, 204, 483, 67, 25, 366, 24, 18, false}},
    {30, {"MiniGame_TG_Form", 215, 60, 409, 525, 123, 483, 204, 483, 67, 25, 366, 20, 18, true}},
    {31, {"Form_Exp_SnowGame", 206, 59, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {32,
     {"Form_Exp_PillowGame", 206, 59, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {34, {"RacingCar_Exp_Form", 206, 59, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {35, {"Boxing_Exp_Form", 215, 60, 409, 525, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {36, {"CatchDoll2_Form", 215, 60, 409, 525, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {37,
     {"TrunEgg2_Exp_Form", kCentred, kCentred, 388, 512, 123, 483, 204, 483, 67, 25, 366, 26, 17,
      false}},
    {38, {"Beer_Exp_Form", 215, 60, 409, 525, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {39, {"Puzzle_Exp_Form", 215, 60, 409, 525, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {40,
     {"MiniGame_Dance_Form", 215, 60, 388, 512, 123, 483, 204, 483, 67, 25, 366, 24, 18, false}},
    {41,
     {"MiniGame_WaterBoy_Form", 215, 60, 388, 512, 123, 483, 204, 483, 67, 25, 366, 24, 18, false}},
    {42,
     {"MiniGame_CatAndDog_Form", 215, 60, 388, 512, 123, 483, 204, 483, 67, 25, 366, 24, 18,
      false}},
    {43, {"Ski_Exp_Form", 215, 60, 409, 525, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
    {44, {"Form_TouchGame", 215, 60, 388, 512, 123, 483, 204, 483, 67, 25, 366, 24, 18, false}},
    {45,
     {"BoatingGame_Exp_Form", 206, 59, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17, false}},
};

struct TVariantRow {
  uint8_t Page;
  int32_t Variant;
  TPageLayout Layout;
};

// Page 3 by the hit-mouse kind, page 5 sheep (1) or pig (any other value).
constexpr TVariantRow kVariants[] = {
    {3,
     0,
     {"HitMouse_Exp_Form", kCentred, kCentred, 388, 512, 123, 483, 204, 483, 67, 25, 366, 23, 17,
      false}},
    {3, 1, {"HitRabit_Exp_Form", 245, 60, 331, 483, 96, 445, 175, 445, 56, 20, 281, 26, 18, false}},
    {3,
     2,
     {"HitTurtle_Exp_Form", 245, 60, 331, 483, 96, 445, 175, 445, 56, 20, 281, 26, 18, false}},
    {5, 1, {"Sheep_Exp_Form", 215, 60, 409, 507, 123, 483, 204, 483, 67, 25, 366, 26, 17, false}},
    {5, 0, {"Pig_Exp_Form", 215, 60, 409, 507, 123, 483, 204, 483, 67, 25, 366, 26, 17, false}},
};

// Returns a pointer into the static tables, valid for the whole run, or null for a page without a
// layout. Variant matters for pages 3 and 5 alone.
const TPageLayout* FindLayout(uint8_t Page, int32_t Variant) {
  if (Page == 3 || Page == 5) {
    // Page 5 has a layout for whatever value comes in: -1, the value without a running game,
    // becomes 0 and finds the pig page. Page 3 gets no such fallback.
    if (Page == 5 && Variant != 1) Variant = 0;
    for (const TVariantRow& v : kVariants)
      if (v.Page == Page && v.Variant == Variant) return &v.Layout;
    return nullptr;
  }
  for (const TPageRow& p : kPages)
    if (p.Page == Page) return &p.Layout;
  return nullptr;
}

// The game type whose object a page acts on.
uint8_t TypeOfPage(uint8_t Page) {
  // Page 32 has its own picture but starts and leaves the game of type 31. PageType itself stays
  // 32.
  return Page == 32 ? 31 : Page;
}

// A missing flag set or flag reads as off, which leaves DrawPrices at the higher price.
bool Flag(int Number) {
  const uint8_t* f = SpecActionSet ? SpecActionSet->FlagAtByte(Number) : nullptr;
  return f && *f != 0;
}

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;

void Outlined(int32_t X, int32_t Y, int32_t Wrap, const char* Text) {
  Tju_Chinese::DrawText(X, Y, 2, kWhite, kRed, Wrap, 15, Text);
}

void Plain(int32_t X, int32_t Y, uint32_t Colour, const char* Text) {
  Tju_Chinese::DrawText(X, Y, 0, Colour, 0, 24, 15, Text);
}

// Without a connection the request is dropped silently, and StartClick still starts the page's
// game.
void Send(uint8_t Major, uint8_t Minor, uint32_t Arg) {
  if (FConnect) FConnect->Send(Major, Minor, Arg);
}

}  // namespace

Pv_GameStartForm::Pv_GameStartForm() {
  ClassTag = "Pv_GameStartForm";
  Movable = false;
  // Slot 0 is a filler in both arrays, so that the tag serves as the index: 1 Start, 2 Leave, 3
  // the close mark.
  const char* hints[] = {"", "Start", "Close", "Close"};
  TFq_FixedButton** buttons[] = {nullptr, &StartButton, &LeaveButton, &CloseButton};
  for (int32_t tag = 1; tag <= 3; ++tag) {
    auto* b = new TFq_FixedButton(this);
    b->Tag = tag;
    b->SetHint(hints[tag]);
    // The tag is captured by value, so each button reports its own number after the loop;
    // StartClick starts on 1 and leaves on 2 and 3.
    b->OnLeftUp = [this, tag] { StartClick(tag); };
    *buttons[tag] = b;
  }
  // The first layout is page 2's.
  const TPageLayout& l = *FindLayout(2, 0);
  SetPicture(l.Picture, l.Left, l.Top, l.Width, l.Height, false, 0, 0, 0, 0);
  StartButton->SetPicture("btn_Start_1", l.StartX, l.StartY, l.ButtonW, l.ButtonH, false, 0, 0, 0,
                          0);
  LeaveButton->SetPicture("btn_Leave_1", l.LeaveX, l.LeaveY, l.ButtonW, l.ButtonH, false, 0, 0, 0,
                          0);
  // Every page lays the buttons out again; until then the close mark has the
  // size of the shared small one.
  CloseButton->SetPicture("btn_close_s_1", l.CloseX, l.CloseY, 17, 17, false, 0, 0, 0, 0);
  Visible = false;
}

Pv_GameStartForm::~Pv_GameStartForm() {
  if (GameStartForm == this) GameStartForm = nullptr;
}

// Lays the page out for a game type but does not show it; the caller does that. PageType changes
// first, even when no layout is found and the old picture stays, and from then on clicks act on
// the new type.
void Pv_GameStartForm::ShowPage(uint8_t Type) {
  PageType = Type;
  // Page 24 has no rules page: the window is hidden and StartClick ignores its buttons.
  if (Type == 24) {
    SetVisible(false);
    return;
  }
  const TBaseSport* game = SportManage ? SportManage->Instance(Type) : nullptr;
  // -1 when the game does not run. Page 3 then stops at the next line, page 5 falls back to
  // variant 0, and the other pages ignore the value.
  const int32_t variant = game ? game->PageVariant() : -1;
  if (Type == 3 && (variant < 0 || variant > 2)) return;
  const TPageLayout* l = FindLayout(Type, variant);
  if (!l) return;
  int32_t left = l->Left;
  int32_t top = l->Top;
  // Uses the fixed size 388 x 512, not the row's own, so a centred row of another size would sit
  // off centre. On an 800 x 600 screen the page lands at (206, 44).
  if (left == kCentred) {
    left = (ScreenWidth - 388) / 2;
    top = (ScreenHeight - 512) / 2;
  }
  SetPicture(l->Picture, left, top, l->Width, l->Height, false, 0, 0, 0, 0);
  StartButton->SetPicture(l->AltPictures ? "Btn_Start_1" : "btn_Start_1", l->StartX, l->StartY,
                          l->ButtonW, l->ButtonH, false, 0, 0, 0, 0);
  LeaveButton->SetPicture(l->AltPictures ? "Btn_Leave_1" : "btn_Leave_1", l->LeaveX, l->LeaveY,
                          l->ButtonW, l->ButtonH, false, 0, 0, 0, 0);
  CloseButton->SetPicture(l->AltPictures ? "btn_close_s_3" : "btn_close_s_1", l->CloseX, l->CloseY,
                          l->CloseSize, l->CloseSize, false, 0, 0, 0, 0);
}

// Start, Leave and the close mark all end here. With no running game for the page, the click has
// no effect and the page stays open.
void Pv_GameStartForm::StartClick(int32_t Tag) {
  if (PageType == 24 || PageType == 33) return;
  TBaseSport* game = SportManage ? SportManage->Instance(TypeOfPage(PageType)) : nullptr;
  if (!game) return;
  // Leave and the close mark act alike: the game gets PageLeave, nothing is sent from here, and
  // the page hides.
  if (Tag != 1) {
    game->PageLeave();
    Hide();
    return;
  }
  // Start per page. The order of request and PageStart differs: pages 6, 8, 10, 19 and 37 start
  // the game before sending, while 18, 28, 41 and 44 send first. Pages not listed just start, and
  // a request of their own has to come from the game.
  switch (PageType) {
    case 5:
      if (MouseInfo) MouseInfo->SetCursorKind(13);
      game->PageStart();
      break;
    case 6:
    case 37:
    case 8:
    case 10:
    case 19:
      game->PageStart();
      Send(34, 1, 0);
      break;
    case 18:
      Send(57, 11, 1);
      game->PageStart();
      break;
    case 28:
      Send(57, 13, 2);
      game->PageStart();
      break;
    case 41:
      Send(106, 11, 1);
      game->PageStart();
      break;
    case 44:
      Send(106, 10, 1);
      game->PageStart();
      break;
    default:
      game->PageStart();
      break;
  }
  Hide();
}

// Returns before the base class paints when hidden, so a hidden page neither draws nor closes
// other windows.
void Pv_GameStartForm::Paint() {
  if (!Visible) return;
  TFq_Form::Paint();
  // Runs on each painted frame, not once at opening, so a feature window opened over the rules
  // page is closed again at the next paint.
  if (AllFormManager) AllFormManager->CloseAllFeatureWindows();
  DrawPrices();
}

// Writes the prices over the page picture. Positions with L and T follow the page; the bare
// numbers are screen positions that fit the page's fixed place in kPages. Page 7 lies at (215,
// 60), so its price at (323, 131) sits at (108, 71) on the page, and moving that row means moving
// the price too.
void Pv_GameStartForm::DrawPrices() {
  const TPoint o = AbsolutePos();
  const int32_t L = o.X;
  const int32_t T = o.Y;
  switch (PageType) {
    case 3: {
      const TBaseSport* game = SportManage ? SportManage->Instance(3) : nullptr;
      const int32_t kind = game ? game->PageVariant() : 0;
      // Kinds 1 and 2 get the extra picture; kind 0, or no running game, draws nothing here.
      if ((kind == 1 || kind == 2) && PicDB) {
        const int32_t pic = PicDB->IndexOrLoad("HitMouse_40s");
        if (pic >= 0) PicDB->Draw(pic, L + 62, T + 414, true, 0);
      }
      break;
    }
    case 6:
      // One of the three conditions is enough for the lower price, and several together do not
      // lower it further.
      Outlined(L + 295, T + 87, 24, Flag(12) || Flag(16) || ActivityOn(15) ? "10" : "20");
      Outlined(L + 206, T + 320, 16, "12");
      break;
    case 37:
      // The same places as page 6, but with other flags and another activity, so the two pages can
      // show different prices at the same time.
      Outlined(L + 295, T + 87, 24,
               Flag(12) || Flag(15) || Flag(17) || ActivityOn(17) ? "10" : "20");
      Outlined(L + 206, T + 320, 16, "12");
      break;
    case 7:
      Plain(323, 131, kRed, "20");
      break;
    case 8:
      // Pages 8 and 10 share picture and position but not the price: flag 12 lowers 5 to 3 here
      // and 3 to 2 on page 10.
      Outlined(L + 150, T + 90, 24, Flag(12) ? "3" : "5");
      break;
    case 10:
      Outlined(L + 150, T + 90, 24, Flag(12) ? "2" : "3");
      break;
    case 9:
      // Pages 9, 11, 12 and 14 show fixed numbers that no flag changes. The last three share one
      // picture and differ in this text alone: 25, 100 and 5.
      Plain(440, 171, kRed, "30");
      Plain(510, 249, kRed, "800");
      break;
    case 11:
      Plain(390, 119, kRed, "25");
      break;
    case 12:
      Plain(390, 119, kRed, "100");
      break;
    case 14:
      Plain(390, 119, kRed, "5");
      break;
    case 15:
      Plain(L + 180, T + 200, 255, "3");
      Plain(L + 170, T + 418, 255, "12");
      break;
    case 16:
      Plain(370, 332, 0xFFFF, Flag(12) ? "5" : "10");
      break;
    case 19:
      Plain(358, 139, kRed, "10");
      break;
    case 20:
      Plain(368, 312, 0xFFFF, Flag(12) ? "1" : "2");
      break;
    case 21:
      Plain(380, 347, kRed, "3");
      Plain(L + 313, T + 406, kRed, "12");
      break;
    case 30:
      // Tests flags 12 and 15 and activity 17 like page 37, but not flag 17.
      Plain(348, 368, 255, Flag(12) || Flag(15) || ActivityOn(17) ? "5" : "10");
      break;
    default:
      break;
  }
}

// Ties the class name to the address of GameStartForm, the pointer the destructor clears when it
// still names the dying window.
void RegisterWindowClasses_gameStart(registration::WindowRegistry& Factories) {
  Factories.AddWindow("Pv_GameStartForm",
                      registration::WindowClass<Pv_GameStartForm>("minigames", {&GameStartForm}));
}
