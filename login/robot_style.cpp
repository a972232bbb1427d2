/*
 * Lets the player pick one of five robot styles and six colours, previews the choice and plays the
 * effects that go with a change. RecvRobotSwitch notes the bag slot and toggles the window, Show
 * takes the worn look as the starting choice, and ReplaceClick and SwitchClick send the choice
 * through BuildRobotLook. The window's fields stay in use while it is hidden, by TickEffects among
 * others. The Preview figure is shared too: Paint draws it inside the window, TickEffects near the
 * player.
 */
#include "login/robot_style.h"

#include "actors/actor_context.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "actors/two_entry_table.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/motion_codes.h"
#include "data/robot_style.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "login/login_windows.h"
#include "login/tag_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/rect.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "player/walk_requests.h"
#include "sound/sound_player.h"

TOq_RobotStyle* RobotStyleForm = nullptr;
[[maybe_unused]] const bool kTrackedRobotStyleForm =
    platform::TrackSingleton("RobotStyleForm", RobotStyleForm);

namespace {

constexpr const char* kRobotStyleOwner = "item service (robot style window)";
constexpr const char* kRobotSwitchOwner = "point services and activities (robot style window)";
constexpr uint16_t kRobotStyleItem = 34031;
constexpr int32_t kRobotCellLeft = 27, kRobotCellStep = 52, kRobotCellTop = 246;
constexpr int32_t kRobotCellSize = 45;
constexpr uint16_t kRobotMusicMap = 60016;
// The burst is drawn at twice the blend of a plain light.
constexpr uint8_t kBurstIntensity = 50;
constexpr uint32_t kEffectGapMs = 250;

// Brings a style number back into 1 to 5: 0 gives 4 % 5 + 1 = 5, and 6 gives 10 % 5 + 1 = 1.
// Adding 4 keeps the operand from being negative for -1, the lowest value CentreOn passes for
// styles 1 to 5.
uint8_t WrapRobotStyle(int32_t style) {
  return uint8_t((style + 4) % 5 + 1);
}

// The robot-form flag of one player follows `on`, except for one riding along
// in another player's robot on a robot map; on a robot map a carrier's
// passengers (by id, the local player among them) take the carrier's flag.
void ApplyRobotForm(TBasePlayer& p, uint8_t on, bool robotMap) {
  if (!robotMap || p.TeamRole != 2) p.RobotStyle = on;
  if (!robotMap || p.TeamRole != 1) return;
  // Reads at most three entries, from index 1, and fewer when TeamSize is smaller. A result that
  // is not a TBasePlayer is passed over, as is the carrier itself.
  for (size_t i = 1; i <= 3 && i <= p.TeamSize; ++i) {
    auto* passenger = dynamic_cast<TBasePlayer*>(PlayerById(p.TeamMembers[i].CharId));
    if (passenger && passenger != &p) passenger->RobotStyle = p.RobotStyle;
  }
}

void BuildRobotLook(uint8_t, uint32_t, net::BodyList& out) {
  if (!RobotStyleForm) return;
  const TOq_RobotStyle& w = *RobotStyleForm;
  net::Body body(23, 121);
  // Taken from the window's fields when the body is built, so RecvRobotSwitch must have stored the
  // slot before.
  body.u8(uint8_t(w.RobotItemSlot)).u8(w.StyleCentre()).u8(w.ChosenColour);
  out.add(body);
}

uint16_t WornRobotLook() {
  return LocalPlayer ? LocalPlayer->CostumeLooks[12].ItemId : 0;
}

// A window picture by name, taken from the packs the first time.
int32_t RobotPicture(const std::string& name) {
  if (!PicDB) return -1;
  return PicDB->IndexOrLoad(name);
}

void DrawRobotPicture(const std::string& name, int32_t x, int32_t y) {
  const int32_t index = RobotPicture(name);
  if (index >= 0) PicDB->Draw(index, x, y, true, 0);
}

std::string StylePicture(uint8_t style) {
  return "icon_Styleb" + std::to_string(style);
}

// Columns first..last of a style picture (the pictures are 256 high).
void DrawStyleColumns(uint8_t style, int32_t first, int32_t last, int32_t x, int32_t y) {
  // last is inclusive but the rectangle's right edge is not, hence last + 1 below: columns 0 to 91
  // make a strip 92 wide. With last below first nothing is drawn.
  const int32_t index = RobotPicture(StylePicture(style));
  if (index >= 0 && last >= first)
    PicDB->DrawRect(index, x, y, Rect(first, 0, last + 1, 256), true, 0);
}

// Reply 88/11: the robot-style item in the bag opens or closes the window.
void RecvRobotSwitch(std::string_view) {
  if (!LocalPlayer || !RobotStyleForm) return;
  const uint8_t slot = LocalPlayer->FindItemSlot(kRobotStyleItem, 0);
  if (slot == 0 || !ItemTable || !ItemTable->IsItem34031(kRobotStyleItem)) return;
  RobotStyleForm->RobotItemSlot = slot;
  // Only a hint: the window toggles below even when the worn look is not of the switch kind.
  if (!TFItem::IsRobotSwitchKind(WornRobotLook()) && TimedMsgBox)
    TimedMsgBox->ShowMessage("Switch to robot", 2'000, true, false);
  LocalPlayer->RobotMark = 1;
  RobotStyleForm->Toggle();
}

}  // namespace

uint16_t TOq_RobotStyle::LookItem(int32_t Style, int32_t Colour) {
  if (Style < 1 || Style > 5 || Colour < 1 || Colour > 6) return 0;
  return RobotStyleItems[Style][Colour];
}

TOq_RobotStyle::TOq_RobotStyle() : Preview(std::make_unique<THuman>(-1)) {
  ResetEffects();
  ClassTag = "TOq_RobotStyle";
  PictureName = "Form_Style";
  SetSize(353, 333);
  SetPosition((800 - 353) / 2, (600 - 333) / 2);
  AddLoginButton(this, "Btn_ArrowL_9", 28, 128, 15, 25)->OnLeftUp = [this] { RotateLeft(); };
  AddLoginButton(this, "Btn_ArrowR_9", 316, 128, 15, 25)->OnLeftUp = [this] { RotateRight(); };
  AddLoginButton(this, "Btn_Close_S_1", 331, 23, 17, 17)->OnLeftUp = [this] { CloseClick(); };
  AddLoginButton(this, "Btn_Close_2", 216, 304, 67, 25)->OnLeftUp = [this] { CloseClick(); };
  ReplaceButton = AddLoginButton(this, "btn_replace", 78, 304, 67, 25);
  ReplaceButton->OnLeftUp = [this] { ReplaceClick(); };
  ReplaceButton->Visible = false;
  SwitchButton = AddLoginButton(this, "btn_Chg2Robot", 147, 304, 67, 25);
  SwitchButton->OnLeftUp = [this] { SwitchClick(); };
  CursorKind = 0;
  Visible = false;
}

TOq_RobotStyle::~TOq_RobotStyle() = default;

void TOq_RobotStyle::CentreOn(uint8_t Style) {
  // Style lands at index 2 with its neighbours around it: centring on 1 gives 4, 5, 1, 2, 3.
  for (int32_t place = 0; place < 5; ++place)
    Carousel[size_t(place)] = WrapRobotStyle(Style + place - 2);
}

void TOq_RobotStyle::Show() {
  if (!LocalPlayer) return;
  if (EquipForm && EquipForm->Visible) EquipForm->Hide();
  SwitchButton->PictureName = LocalPlayer->RobotStyle != 0 ? "btn_Chg2Hum" : "btn_Chg2Robot";
  TFq_FixedForm::Show();
  Preview->Assign(*LocalPlayer);
  // Of the costume only slot 12, the robot look, is left on the preview.
  for (size_t slot = 1; slot <= 11; ++slot)
    Preview->CostumeLooks[slot].ItemId = 0;
  Preview->Action = 12;
  const uint16_t worn = Preview->CostumeLooks[12].ItemId;
  // Without a match below, the style and colour chosen last stay chosen. The test for 0 keeps an
  // empty slot from matching a table entry of 0.
  uint8_t style = StyleCentre();
  for (int32_t s = 1; s <= 5; ++s)
    for (int32_t c = 1; c <= 6; ++c)
      if (worn != 0 && LookItem(s, c) == worn) {
        style = uint8_t(s);
        ChosenColour = uint8_t(c);
      }
  CentreOn(style);
  Sliding = SlidingLeft = SlidingRight = false;
  SlideOffset = 0;
  PreviousCarousel = Carousel;
  // Taken after the match above, since Paint and SwitchClick compare with this pair to tell
  // whether the player changed anything.
  OpeningStyle = StyleCentre();
  OpeningColour = ChosenColour;
}

void TOq_RobotStyle::RotateLeft() {
  if (Sliding) return;
  Sliding = SlidingLeft = true;
  // The old row is kept before CentreOn overwrites it, because Paint draws the slide from it.
  // Centre 5 moves on to 1.
  PreviousCarousel = Carousel;
  CentreOn(WrapRobotStyle(StyleCentre() + 1));
  PlaySoundByName("sound\\SEB0318.wav");
}

void TOq_RobotStyle::RotateRight() {
  if (Sliding) return;
  Sliding = SlidingRight = true;
  PreviousCarousel = Carousel;
  CentreOn(WrapRobotStyle(StyleCentre() - 1));
  PlaySoundByName("sound\\SEB0318.wav");
}

void TOq_RobotStyle::SlideStep() {
  if (!Sliding) return;
  // Paint calls this once each time. The offset runs 8, 16 and so on to 80; the eleventh step
  // reaches 88 and resets, so that paint already shows the row at rest.
  SlideOffset += 8;
  if (SlideOffset > 87) {
    SlideOffset = 0;
    Sliding = SlidingLeft = SlidingRight = false;
  }
}

int32_t TOq_RobotStyle::ColourCellAt(int32_t X, int32_t Y) {
  if (Y < kRobotCellTop || Y > kRobotCellTop + kRobotCellSize) return 0;
  for (int32_t i = 1; i <= 6; ++i) {
    // Colour 3 covers X 131 to 176, both ends included; the next cell starts at 183, so 177 to 182
    // belongs to no colour.
    const int32_t left = kRobotCellLeft + kRobotCellStep * (i - 1);
    if (X >= left && X <= left + kRobotCellSize) return i;
  }
  return 0;
}

void TOq_RobotStyle::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  // Measured before the base handler runs, so a change of Left or Top in there cannot shift the
  // hit.
  const int32_t cell = ColourCellAt(X - Left, Y - Top);
  TFq_FixedForm::LeftButtonUp(Shift, X, Y);
  if (cell != 0) ChosenColour = uint8_t(cell);
}

void TOq_RobotStyle::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonDown(Shift, X, Y);
  if (ColourCellAt(X - Left, Y - Top) != 0) PlaySoundByName("sound\\wav0151.wav");
}

void TOq_RobotStyle::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  CursorKind = ColourCellAt(X - Left, Y - Top) != 0 ? 2 : 0;
  TFq_FixedForm::MouseMove(Shift, X, Y);
}

void TOq_RobotStyle::ReplaceClick() {
  const uint16_t worn = WornRobotLook();
  if (!TFItem::IsRobotSwitchKind(worn)) {
    ShowTimedMessage("Switch to robot", 2'000);
    return;
  }
  if (FConnect) FConnect->Send(23, 121, 0);
  OldLookItem = worn;
  Hide();
  // EffectsPending is left to message 23/232. This flag makes TickEffects play the effects on the
  // player and not beside it.
  if (LocalPlayer && LocalPlayer->RobotStyle != 0) SwitchRequested = true;
}

void TOq_RobotStyle::SwitchClick() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (IsInTwoEntryTable(p.MapNo, true, true) && p.TeamRole == 2) {
    ShowTimedMessage("Cant do in team", 1'000);
    return;
  }
  if (p.GetAttribute(attr::kEffectiveLevel) < 20) {
    ShowTimedMessage("Can't use until LV20", 2'000);
    return;
  }
  if (p.VehicleState == 2) {
    ShowTimedMessage("Exit vehicle first", 1'200);
    Hide();
    return;
  }
  SwitchRequested = true;
  // With an unchanged choice the effects start at once; otherwise they wait for message 23/232.
  if (StyleCentre() == OpeningStyle && ChosenColour == OpeningColour) EffectsPending = true;
  if (FConnect) FConnect->Send(23, 121, 0);
  OldLookItem = WornRobotLook();
  if (FConnect) FConnect->Send(23, 132, 0);
  Hide();
}

void TOq_RobotStyle::RevStyleSwitch(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t id = r.u32();
  const uint8_t on = r.u8();
  if (id == 0 || on > 1 || !LocalPlayer) return;
  try {
    TPlayer& local = *LocalPlayer;
    const bool robotMap = IsInTwoEntryTable(local.MapNo, true, true);
    if (id == local.CharId) {
      // Both states are read before ApplyRobotForm can change them; the scene music restarts only
      // if one of them differs afterwards.
      const bool wasRobot = local.IsRobotStyle();
      const bool hadCostume = local.HasRobotCostume();
      ApplyRobotForm(local, on, robotMap);
      if (!local.InBattle() && local.MapNo == kRobotMusicMap &&
          (local.IsRobotStyle() != wasRobot || local.HasRobotCostume() != hadCostume) &&
          PlayerLinks().PlaySceneMusic)
        PlayerLinks().PlaySceneMusic();
      local.Idle = 1;
      local.Step();
      return;
    }
    auto* other = dynamic_cast<TBasePlayer*>(PlayerById(id));
    if (!other) return;
    ApplyRobotForm(*other, on, robotMap);
    other->Idle = 1;
    other->Step();
  } catch (const std::exception&) {
    // A failure while the figure is rebuilt leaves the broadcast unapplied.
  }
}

void TOq_RobotStyle::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  Preview->RobotStyle = 0;
  const TPoint at = AbsolutePos();
  const bool unchanged = StyleCentre() == OpeningStyle && ChosenColour == OpeningColour;
  ReplaceButton->Visible = !unchanged;
  if (unchanged) DrawRobotPicture("btn_replace_g", at.X + 78, at.Y + 304);
  const bool locked = LocalPlayer && LocalPlayer->HasRobotLook() &&
                      IsInTwoEntryTable(LocalPlayer->MapNo, false, false);
  SwitchButton->Visible = !locked;
  if (locked)
    DrawRobotPicture(LocalPlayer->RobotStyle != 0 ? "btn_Chg2Hum_g" : "btn_Chg2Robot_g", at.X + 147,
                     at.Y + 304);
  SlideStep();
  DrawRobotPicture("icon_Stylea1", at.X + kRobotCellLeft + kRobotCellStep * (ChosenColour - 1),
                   at.Y + kRobotCellTop);
  // Neighbouring places lie 88 apart, at -40, 48 and 136 from the window's left, so an offset of
  // 88 would be a full move. The outer two pictures of a slide are drawn as strips, each cut at a
  // fixed edge.
  const int32_t o = SlideOffset;
  const auto& was = PreviousCarousel;  // far left, left, centre, right, far right
  if (!Sliding) {
    DrawRobotPicture(StylePicture(Carousel[1]), at.X - 40, at.Y + 20);
    DrawRobotPicture(StylePicture(Carousel[3]), at.X + 136, at.Y + 20);
    Preview->EquipLooks[6].ItemId = 0;
    DrawPreview(at.X + 175, at.Y + 175, LookItem(StyleCentre(), ChosenColour));
  } else if (SlidingLeft) {
    // The right-hand style moves into the centre.
    DrawStyleColumns(was[1], o + 85, 171, at.X + 46, at.Y + 20);
    DrawRobotPicture(StylePicture(was[3]), at.X + 136 - o, at.Y + 20);
    DrawRobotPicture(StylePicture(was[2]), at.X + 48 - o, at.Y + 20);
    // The strip widens as it moves left, so its right edge stays put: at offset 8 it is 92 columns
    // from 216, at 80 it is 164 from 144, both ending at 308.
    DrawStyleColumns(was[4], 0, o + 83, at.X + 224 - o, at.Y + 20);
  } else if (SlidingRight) {
    // The left edge stays at 46 while more of the picture appears: offset 40 shows columns 131 to
    // 171.
    DrawStyleColumns(was[0], 171 - o, 171, at.X + 46, at.Y + 20);
    DrawRobotPicture(StylePicture(was[1]), at.X - 40 + o, at.Y + 20);
    DrawRobotPicture(StylePicture(was[2]), at.X + 48 + o, at.Y + 20);
    DrawStyleColumns(was[3], 0, 173 - o, at.X + 136 + o, at.Y + 20);
  }
}

// Makes three new objects, so that each effect can play from its start again; TickEffects
// dereferences all three without a test.
void TOq_RobotStyle::ResetEffects() {
  Effects[0] = std::make_unique<TMLight>();
  Effects[0]->Play("S10154", 1, 0, 200);
  Effects[0]->SetFrameSound(0, "SEB0066.WAV");
  auto burst = std::make_unique<TMAlphaLight>();
  burst->Play("S10013", 11, 0, 50);
  burst->SetFrameSound(1, "SEB0082.WAV");
  burst->Intensity = kBurstIntensity;
  Effects[1] = std::move(burst);
  Effects[2] = std::make_unique<TMLight>();
  Effects[2]->Play("S10155D", 4, 0, 100);
  Effects[2]->SetFrameSound(1, "SEB0137.WAV");
}

void TOq_RobotStyle::DrawPreview(int32_t X, int32_t Y, uint16_t Look) {
  Preview->CostumeLooks[12].ItemId = Look;
  Preview->ScreenX = X;
  Preview->ScreenY = Y;
  figure::DrawBody(*Preview, TDrawParams{0, 1, 255, 0, 255});
}

void TOq_RobotStyle::TickEffects() {
  if (!EffectsPending || !LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  // On a switch the effects play at the player's own place; on a mere change of look they play 50
  // away on both axes, where the preview figure is drawn.
  const int32_t d = SwitchRequested ? 0 : 50;
  const int32_t x = p.ScreenX + d, y = p.ScreenY + d;
  if (SwitchRequested) {
    Preview->Action = p.Action;
    Preview->FrameSet = p.FrameSet;
    Preview->FrameIndex = p.FrameIndex;
    RemapMotionCode(Preview->FrameSet, Preview->FrameIndex);
  }
  TMLight &flash = *Effects[0], &burst = *Effects[1], &glow = *Effects[2];
  const uint32_t now = GetTickCount();
  if (!flash.IsFinished()) {
    flash.Draw(x, y);
    // Refreshed with each frame drawn, so the 250 ms pause runs from the flash's last frame. The
    // unsigned subtraction below stays right when the tick count wraps: stamp 4294967196 and now
    // 100 give 200.
    EffectStamp1 = now;
  }
  if (flash.IsFinished() && now - EffectStamp1 >= kEffectGapMs && !burst.IsFinished()) {
    burst.Draw(x + 13, y - 41);
    EffectStamp2 = now;
  }
  if (!SwitchRequested) {
    // The old look shows until the burst reaches frame 2, no figure while the burst plays on, then
    // the new look until the glow reaches frame 2. The glow is drawn after the figure and so lies
    // on top.
    if (burst.CurrentFrame < 2)
      DrawPreview(x, y, OldLookItem);
    else if (burst.IsFinished() && glow.CurrentFrame < 2)
      DrawPreview(x, y, LookItem(StyleCentre(), ChosenColour));
  }
  if (burst.IsFinished() && now - EffectStamp2 >= kEffectGapMs && !glow.IsFinished())
    glow.Draw(x, y);
  if (flash.IsFinished() && burst.IsFinished() && glow.IsFinished()) {
    // This destroys the objects that flash, burst and glow refer to, so none of the three may be
    // used after it.
    ResetEffects();
    EffectsPending = SwitchRequested = false;
  }
}

void RegisterRobotStyleMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(23, 121, BuildRobotLook, kRobotStyleOwner);
  handlers.on(23, 239, TOq_RobotStyle::RevStyleSwitch, kRobotStyleOwner);
  handlers.on(
      23, 232,
      [](std::string_view) {
        const auto& eventRunning = WalkLinks().EventRunning;
        // The link can be empty, so it is tested before the call; a running event suppresses the
        // effects.
        if (RobotStyleForm && !(eventRunning && eventRunning()))
          RobotStyleForm->EffectsPending = true;
      },
      kRobotStyleOwner);
  handlers.on(88, 11, RecvRobotSwitch, kRobotSwitchOwner);
}
