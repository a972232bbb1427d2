// The local player's frame: the bath-area test, the ticks of the timed
// effects that belong to the local player alone, the on-screen countdowns
// and the crafting-time panel.
#include "player/player_frame.h"

#include <memory>
#include <string>

#include "actors/actor_context.h"
#include "actors/craft_panel.h"
#include "actors/figure_links.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "actors/map_npc.h"
#include "actors/scene_grid.h"
#include "graphics/digit_pictures.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"

TPlayerFrameLinks& PlayerFrameLinks() {
  static TPlayerFrameLinks links;
  return links;
}

namespace {

constexpr const char* kPlayerFrameOwner = "player frame messages";

// The window waits for the server at most this long; a light that is still
// due past kFrameDueLimit ms gives up at the wait's end.
constexpr uint32_t kFrameWaitTime = 6'000;
constexpr uint32_t kFrameDueLimit = 4'800;
// Below kFrameFirstTime, so a light that is not waiting is due by the time its first run of 1,500
// ms ends.
constexpr uint32_t kFrameDueAfter = 900;
constexpr uint32_t kFrameFirstTime = 1'500;
// The teleport and emote light strips share the appear light's layout.
constexpr uint8_t kFrameLightFrames = 15;

void FrameSend(uint8_t major, uint8_t minor, uint32_t arg = 0) {
  if (FConnect) FConnect->Send(major, minor, arg);
}

uint32_t FrameMsSince(uint32_t start) {
  return GetTickCount() - start;  // unsigned: the tick count wraps
}

void StartFrameLight(TLight& light, const std::string& name, int32_t frameMs, int32_t x,
                     int32_t y) {
  light.Start(name, frameMs, 1, kFrameLightFrames, kFrameLightFrames, 0, x, y, 8, true, 30, 0, 0,
              0.36);
}

// Whether the map point lies in the bath's use rectangle: centred on the
// object, its top 15 px below the object's, right and bottom edges outside.
bool InBathArea(const TFurnitureView& bath, int32_t x, int32_t y) {
  // Widened to 64 bits so that the sums cannot overflow. A bath at (500, 400) of 101 by 80 covers
  // x 450..550 and y 375..454: 101 / 2 is cut to 50, and the far edges 551 and 455 are outside.
  const int64_t left = int64_t(bath.X) - bath.Width / 2;
  const int64_t top = int64_t(bath.Y) - bath.Height / 2 + 15;
  const int64_t right = left + bath.Width;
  const int64_t bottom = top + bath.Height;
  return x >= left && x < right && y >= top && y < bottom;
}

// Runs the transport light in two stages on one clock. Started at tick 10,000, it sends the
// request at about 11,500 and then waits; if the wait is still on at 16,000, the light is no
// longer due and is removed.
void TransportTick(TPlayer& p) {
  if (!p.TransportLightOn) return;
  const TPlayerFrameLinks& h = PlayerFrameLinks();
  if (p.TransportLight) {
    p.TransportLight->X = p.ScreenX;
    p.TransportLight->Y = p.ScreenY + 50;
    p.TransportLight->UpdateAndDraw(false);
  }
  const uint32_t passed = FrameMsSince(p.TransportStart);
  if (links::Ask(h.TransmiWaiting, false)) {
    p.TransportTime = kFrameWaitTime;
    // Turns false after 4,800 ms of waiting, so the end of the 6,000 ms takes the closing branch
    // and not the sending one.
    p.TransportDue = passed < kFrameDueLimit;
  } else {
    p.TransportDue = passed >= kFrameDueAfter;
  }
  if (passed < p.TransportTime) return;
  const bool waiting = links::Ask(h.TransmiWaiting, false);
  if (p.TransportDue) {
    if (waiting) return;
    // The destination travels as the minor number of the message, not in its body.
    FrameSend(69, links::Ask(h.TransmiDestination, uint8_t(0)));
    // Set before the light restarts, because StartTransportLight asks for the waiting state to
    // choose the picture. The restart keeps TransportStart, so the wait is counted from the first
    // start and not from the send.
    links::Call(h.SetTransmiWaiting, true);
    p.StartTransportLight();
    return;
  }
  links::Call(h.SetTransmiWaiting, false);
  p.TransportLightOn = 0;
  p.TransportLight.reset();
}

// Follows the same two stages as TransportTick, but the second flag decides which of two messages
// goes out.
void GpsTick(TPlayer& p) {
  if (!p.GpsLightOn) return;
  const TPlayerFrameLinks& h = PlayerFrameLinks();
  if (p.GpsLight) {
    p.GpsLight->X = p.ScreenX;
    p.GpsLight->Y = p.ScreenY - 15;
    p.GpsLight->UpdateAndDraw(false);
  }
  const uint32_t passed = FrameMsSince(p.GpsStart);
  if (links::Ask(h.GpsWaiting, false)) {
    p.GpsTime = kFrameWaitTime;
    p.GpsDue = passed < kFrameDueLimit;
  } else {
    p.GpsDue = passed >= kFrameDueAfter;
  }
  if (passed < p.GpsTime) return;
  if (p.GpsDue) {
    if (links::Ask(h.GpsWaiting, false)) return;
    // Has to be read before StartGpsLight below, which sets the flag to false.
    if (links::Ask(h.GpsSecondFlag, false)) {
      FrameSend(70, 7);
    } else {
      FrameSend(74, 2);
    }
    p.StartGpsLight(true, false);
    return;
  }
  links::Call(h.SetGpsWaiting, false);
  p.GpsLightOn = 0;
  p.GpsLight.reset();
}

void SmokeTick(TPlayer& p) {
  if (!p.SmokeOn) return;
  if (p.DefendSmoke) {
    p.DefendSmoke->Draw(p.ScreenX + 5, p.ScreenY + 20);
    // Frame 10 ends a pass of the animation, which is replayed until the time is up.
    if (p.DefendSmoke->CurrentFrame == 10) p.DefendSmoke->Play("S10703", 10, 1, 100);
  }
  // Stands outside the test for the picture, so the smoke ends on time even without one. RecvSmoke
  // may lengthen SmokeTime while it runs.
  if (FrameMsSince(p.SmokeStart) >= p.SmokeTime) {
    p.SmokeOn = 0;
    p.DefendSmoke.reset();
  }
}

void EmoteLightTick(TPlayer& p) {
  // Outside frame sets 46..49, or with a stall open, the lights are neither advanced nor freed;
  // CancelEmote frees them.
  if (!p.EmoteLightsOn || p.ItemStallOpen != 0 || p.FrameSet < 46 || p.FrameSet > 49) return;
  if (!p.EmoteLightA) p.EmoteLightA = std::make_unique<TLight>();
  if (!p.EmoteLightB) p.EmoteLightB = std::make_unique<TLight>();
  // Drawn before the restart test, so a light started in this tick is first drawn by the next one.
  p.EmoteLightA->UpdateAndDraw(false);
  p.EmoteLightB->UpdateAndDraw(false);
  // A start keeps the finished mark, so a restart clears it.
  if (p.EmoteLightA->Number == 0 || p.EmoteLightA->Finished) {
    p.EmoteLightA->StartNumbered(10091, 150, 1, kFrameLightFrames, kFrameLightFrames, 0, p.ScreenX,
                                 p.ScreenY, 8, false, 0, 0, 0, 0.36);
    p.EmoteLightA->Finished = false;
  }
  if (p.EmoteLightB->Number == 0 || p.EmoteLightB->Finished) {
    p.EmoteLightB->Start("Badoyow", 100, 1, kFrameLightFrames, kFrameLightFrames, 0, p.ScreenX,
                         p.ScreenY, 8, false, 0, 0, 0, 0.36);
    p.EmoteLightB->Finished = false;
  }
}

void WalkerTick(TPlayer& p) {
  if (!p.WalkerFigure) return;
  THuman& f = *p.WalkerFigure;
  f.Update();
  figure::Draw(f, 0, 1, 255, 0);
  // WalkDisplayFigure sets Idle to 0, so another value here means that the figure has arrived.
  if (f.Idle == 0) return;
  if (p.WalkerMode == 2 || p.WalkerMode == 4) {
    // Cleared before the second leg, so that the next arrival frees the figure instead of sending
    // it off again.
    p.WalkerMode = 0;
    WalkDisplayFigure(f, p.PosX, p.PosY, CurrentMapWidth(), p.PosY);
  } else {
    p.WalkerFigure.reset();
  }
}

void VisitorTick(TPlayer& p) {
  if (!p.VisitorFigure) return;
  THuman& f = *p.VisitorFigure;
  f.Update();
  figure::Draw(f, 0, 1, 255, 0);
  if (f.Idle == 0) return;
  if (p.VisitorMode == 1) {
    // Uses the player's present position, which may differ from the one at the time of the
    // message.
    WalkDisplayFigure(f, p.PosX + 400, p.PosY, p.PosX, p.PosY);
  } else if (p.VisitorMode == 2) {
    WalkDisplayFigure(f, p.PosX, p.PosY, CurrentMapWidth(), p.PosY);
  } else {
    p.VisitorFigure.reset();
    return;
  }
  // Limits the visitor to one extra leg: with mode 0 the next arrival frees it.
  p.VisitorMode = 0;
}

// 23/56: the house owner and the furniture number, read before the bath's
// end clears it.
void BuildBathEnded(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(23, 56);
  body.u32(LocalRecord().HouseOwnerId);
  out.add(body.u16(LocalPlayer ? LocalPlayer->BathFurniture : uint16_t(0)));
}

void BuildGpsTeleport(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(74, 2);
  out.add(body.u8(links::Ask(PlayerFrameLinks().GpsMode, uint8_t(0))));
}

void BuildGpsSecond(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(70, 7);
  out.add(body);
}

}  // namespace

// Puts the figure at the start point and sends it to the goal. Clearing Idle matters to WalkerTick
// and VisitorTick, which would otherwise take the walk for finished, and the frame set is chosen
// to face along the path.
void WalkDisplayFigure(THuman& figure, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  figure.PlaceAt(fromX, fromY);
  figure.DestX = toX;
  figure.DestY = toY;
  figure.Idle = 0;
  figure.LastStepTick = GetTickCount();
  figure.FrameSet = figure.DirectionBetween(fromX, fromY, toX, toY);
}

int32_t CurrentMapWidth() {
  return CurrentViewFrame().CellsAcross * CellSize;
}

// FrameSend passes just the numbers of a message; these builders supply the bodies for the pairs
// listed here.
void RegisterPlayerFrameMessages(net::Composer& builders) {
  builders.on(23, 56, BuildBathEnded, kPlayerFrameOwner);
  builders.on(74, 2, BuildGpsTeleport, kPlayerFrameOwner);
  builders.on(70, 7, BuildGpsSecond, kPlayerFrameOwner);
}

void TPlayer::UpdateAndDraw() {
  // An invisible player skips the ticks as well. Effects measured from a start tick still age
  // meanwhile and may end on the first visible frame.
  if (!Visible) return;
  if (BathArea != 0) {
    // A bath no longer among the placed objects keeps the bath going.
    const std::optional<TFurnitureView> bath =
        links::Ask(FigureLinks().Furniture, std::optional<TFurnitureView>(), uint32_t(BathArea));
    if (bath && !InBathArea(*bath, PosX, PosY)) StopFurnitureItemUse();
  }
  TalkToPendingNpc();
  CountdownTick();
  RoamStep();
  CountDownTimedEntries();
  CastleCountdownTick();
  ShortLockTick();
  CollectTick();
  EndScreenShake();
  // The ticks below draw as well as advance, so their place after this call is also part of the
  // drawing order.
  Draw();
  TransportTick(*this);
  GpsTick(*this);
  SmokeTick(*this);
  EmoteLightTick(*this);
  WalkerTick(*this);
  VisitorTick(*this);
  if (LevelUpLight) LevelUpLight->Draw(ScreenX, ScreenY);
  DrawCountdown();
  DrawBattleResultBanner();
}

void TPlayer::StopFurnitureItemUse() {
  Bathing = 0;
  // Sent while BathFurniture still holds its number, since the message body reports it.
  FrameSend(23, 56);
  BathFurniture = 0;
  BathArea = 0;
  const TPlayerFrameLinks& h = PlayerFrameLinks();
  const uint8_t slot = links::Ask(h.TrainingPartnerSlot, uint8_t(0));
  if (slot >= 1 && slot <= kMaxPetSlot && Pets[slot])
    links::Call(h.SetPetState, slot, Pets[slot]->ListOrder, uint8_t(3));
}

void TPlayer::StartTransportLight() {
  TransportDue = 1;
  // Only the first call starts the clock. A call while the light is on changes the picture and
  // leaves the start tick and the length alone.
  if (!TransportLightOn) {
    TransportLightOn = 1;
    TransportStart = GetTickCount();
    TransportTime = kFrameFirstTime;
  }
  if (!TransportLight) TransportLight = std::make_unique<TLight>();
  const bool waiting = links::Ask(PlayerFrameLinks().TransmiWaiting, false);
  StartFrameLight(*TransportLight, waiting ? "S10123" : "S10108", 180, ScreenX, ScreenY - 5);
}

void TPlayer::StartGpsLight(bool waiting, bool second) {
  GpsDue = 1;
  if (!GpsLightOn) {
    GpsLightOn = 1;
    GpsStart = GetTickCount();
    GpsTime = kFrameFirstTime;
  }
  if (!GpsLight) GpsLight = std::make_unique<TLight>();
  const TPlayerFrameLinks& h = PlayerFrameLinks();
  // Both flags are set on every call, so a restart also overwrites what an earlier start chose.
  links::Call(h.SetGpsWaiting, waiting);
  links::Call(h.SetGpsSecondFlag, second);
  StartFrameLight(*GpsLight, "S10882", 200, ScreenX, ScreenY);
}

void TPlayer::TalkToPendingNpc() {
  ReclickApproachedNpc();
}

void TPlayer::CountdownTick() {
  if (!CountdownOn) return;
  if (FrameMsSince(CountdownLastTick) < 1000) return;
  // Restarts from the present tick, and each call takes off at most one. A frame that comes 1,040
  // ms after the last step therefore delays the next step by 40 ms, and a long pause costs a
  // single second.
  CountdownLastTick = GetTickCount();
  if (CountdownValue > 0) --CountdownValue;
}

void TPlayer::DrawCountdown() {
  if (!CountdownOn) return;
  // Zero is not drawn: 1 is the last number shown, and the first frame that finds 0 turns the
  // countdown off.
  if (CountdownValue <= 0) {
    CountdownOn = 0;
    CountdownValue = 0;
    return;
  }
  DrawNumberByName(400, 65, CountdownValue, "Num_White5_1", 3, true, true);
}

void TPlayer::DrawBigDigits() {
  if (!BigDigitsOn || InBattle() || links::Ask(PlayerFrameLinks().MiniGameRunning, false)) return;
  // One digit is the limit, so any value outside 1..9 draws nothing.
  if (BigDigitsValue < 1 || BigDigitsValue > 9) return;
  DrawNumberByName(400, 250, BigDigitsValue, "Num_YellowRed10_1", 6, true, true);
}

void TPlayer::DrawCraftPanel() {
  if (CraftJob == 0) return;
  // The leading :: picks the free function; without it the name would find this method. The totals
  // below keep their last values while the panel is not shown.
  const TCraftPanelResult r = ::DrawCraftPanel(TCraftJobInputs{CraftJob, CraftStart, this}, ScreenX,
                                               ScreenY, PanelHidden != 0);
  if (!r.Shown) return;
  CraftTotal = r.Total;
  CraftRemaining = r.Remaining;
}
