/*
 * Drives a client through a battle against a scripted or demo server and reports what state the
 * battle has reached. Free functions look up fighters, cells and music in the live field; the
 * fixture methods combine them with simulated input and run frames until a condition holds. A
 * world must be entered before a battle is opened, and scripted parts are then let through one at
 * a time with SendHeld. The field can be absent, so most lookups answer null, 0 or false without
 * it.
 */
#include "tests/e2e/battle_session.h"

#include <chrono>
#include <optional>
#include <string>

#include "actors/map_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/battle_grid.h"
#include "fixtures/event_writers.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "net/queues.h"
#include "panels/player_rb_form.h"
#include "platform/clock.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace e2e {

int32_t SlotOf(uint32_t id) {
  const TFightHum* f = FighterById(id);
  return f ? f->FSlot : 0;
}

// The start index counts in the server's full list, keep-alives included, so take it from the size
// of Received() and not from an earlier result of this function. Bodies that are empty or begin
// with byte 201 are dropped.
std::vector<std::string> RequestsSince(const fixtures::FakeGameServer& server, size_t from) {
  const std::vector<std::string> all = server.Received();
  std::vector<std::string> out;
  for (size_t i = from; i < all.size(); ++i)
    if (!all[i].empty() && uint8_t(all[i][0]) != 201) out.push_back(all[i]);
  return out;
}

// Slots start at 1, which lets SlotOf use 0 for "not found". A fighter that is present but not
// shown is passed over.
TFightHum* FighterById(uint32_t id) {
  const TFightField* field = FightField();
  if (!field) return nullptr;
  for (int32_t slot = 1; slot < TFightField::kSlots; ++slot) {
    TFightHum* f = field->Fighter(slot);
    if (f && f->FShown && f->CharId == id) return f;
  }
  return nullptr;
}

::testing::AssertionResult FighterOnCell(uint32_t id, BattleCell cell) {
  const TFightHum* f = FighterById(id);
  if (!f) return ::testing::AssertionFailure() << "no fighter " << id;
  if (f->FCellX != cell.X || f->FCellY != cell.Y)
    return ::testing::AssertionFailure()
           << "fighter " << id << " on (" << int(f->FCellX) << ", " << int(f->FCellY) << ")";
  // The position is kept twice, in the fighter and in the cell, and both must agree. The field
  // needs no null check here, since FighterById found a fighter on it.
  const TFightCell* c = FightField()->CellAt(cell.X, cell.Y);
  if (!c || c->FighterSlot != f->FSlot)
    return ::testing::AssertionFailure()
           << "cell (" << int(cell.X) << ", " << int(cell.Y) << ") holds slot "
           << (c ? int(c->FighterSlot) : -1) << ", not " << int(f->FSlot);
  return ::testing::AssertionSuccess();
}

// An empty action slot counts as idle; a single slot with a non-zero ActionKind is enough for
// false.
bool ActionsAtRest() {
  const TFightField* field = FightField();
  if (!field) return false;
  for (int32_t slot = 1; slot < TFightField::kSlots; ++slot)
    if (field->Attacks[size_t(slot)] && field->Attacks[size_t(slot)]->ActionKind != 0) return false;
  return true;
}

::testing::AssertionResult MusicPlays(const std::string& file) {
  if (!SoundPlayer || !SoundPlayer->Streams[kMusicStream])
    return ::testing::AssertionFailure() << "no music stream";
  const sound::Tju_AudioFileStream& s = *SoundPlayer->Streams[kMusicStream];
  if (s.FileName() != file || !s.Playing() || !s.Looped())
    return ::testing::AssertionFailure()
           << "the music stream has \"" << s.FileName() << "\""
           << (s.Playing() ? " playing" : " stopped") << (s.Looped() ? ", looped" : "");
  return ::testing::AssertionSuccess();
}

// The offset of 50 and 25 leads from the cell's field position to its middle, and the camera turns
// that into a point on the frame. A cell at (500, 400) with the camera at (100, 50) gives (450,
// 375).
ScreenPoint CellOnScreen(BattleCell cell) {
  const TFieldPixel at = BattleCellToScreen(cell.X, cell.Y);
  const TFightField& field = *FightField();
  return {at.X + 50 - field.CameraX, at.Y + 25 - field.CameraY};
}

std::string MoveLine(int frame, ScreenPoint p) {
  return std::to_string(frame) + " move " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\n";
}

std::string ClickLine(int frame, ScreenPoint p) {
  return std::to_string(frame) + " click " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\n";
}

// A countdown of 0 still counts as running; only a negative one does not.
bool OwnFighterCommanded() {
  const TFightField* field = FightField();
  const TFightHum* own = LocalPlayer ? FighterById(LocalPlayer->Id) : nullptr;
  return field && own && field->CommandedSlot == own->FSlot && field->CommandCountdown >= 0;
}

BattleSessionFixture::BattleSessionFixture() : world_(fixtures::BattleWorld()) {
  // The battle demo's own answers stay out of the scripted session.
  world_.Battle = false;
}

void BattleSessionFixture::EnterBattleWorld(fixtures::FakeGameServer& server,
                                            const std::vector<std::vector<std::string>>& parts) {
  // The login's item-file check is known once the client has loaded.
  Start();
  // A fatal assertion leaves just the function it stands in, so the caller has to ask before going
  // on.
  if (HasFatalFailure()) return;
  ScriptDemoWorldEntry(server, world_);
  server.Hold();  // the world's messages are taken in on a fixed frame
  for (const std::vector<std::string>& part : parts) {
    // Each part gets its own hold, so a test calls SendHeld once per part. The first part's hold
    // directly follows the world's, which keeps the battle messages out of the entry frames.
    server.Hold();
    for (const std::string& body : part)
      server.Send(body);
  }
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SceneMap && LocalPlayer && HumManage);
  StartSessionClock(session_.Clock());
  ASSERT_TRUE(RunUntilReleased(server, [] {
    return MapNpcs[fixtures::NpcTalkScene::kRole] != nullptr;
  })) << FirstFailure(server);
  ASSERT_TRUE(WaitForViewAtRest());
}

// The release comes before the take-in, because the messages wanted are those behind the hold.
// False means the server did not come to a hold in time, and nothing was released.
bool BattleSessionFixture::SendHeld(fixtures::FakeGameServer& server) {
  if (!WaitFor([&server] { return server.Holding(); })) return false;
  server.Release();
  TakeInMessages();
  return true;
}

bool BattleSessionFixture::FramesUntil(const std::function<bool()>& done, int maxFrames) {
  return Run("", nullptr, done, maxFrames);
}

// LocalPlayer is read without a check, so the world must have been entered first. The conditions
// are asked together on a frame, since the field can stand before the transition ends or the music
// starts.
bool BattleSessionFixture::RunUntilBattleShown() {
  const std::string music = ::BattleMusicFile(fixtures::BattleStartScene::kMusic);
  return FramesUntil([&] {
    return FightField() && LocalPlayer->InBattle() && FighterById(LocalPlayer->Id) &&
           !form_->TransitionRunning() && MusicPlays(music);
  });
}

void BattleSessionFixture::EnterDemoBattleWorld(fixtures::FakeGameServer& demo) {
  Start();
  EnterDemoWorld();
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(Pump([] { return MapNpcs[fixtures::NpcTalkScene::kRole] != nullptr; }))
      << FirstFailure(demo);
}

// The generator is a member of this fixture, so the global pointer is valid only during the
// fixture's life.
ScriptedBattleFixture::ScriptedBattleFixture() : rng_({kBattleRandomValue}) {
  platform::SetRng(&rng_);
}

// A destructor's body runs before the members are destroyed, so the pointer is withdrawn while
// rng_ still exists.
ScriptedBattleFixture::~ScriptedBattleFixture() {
  platform::SetRng(nullptr);
}

fixtures::FakeGameServer::Options ScriptedBattleFixture::LongScript() {
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(240);
  return options;
}

// The order is that of the messages in the script; the whole list forms one part and goes out
// behind one hold. The one-byte body 201 carries the same number that RequestsSince filters out.
std::vector<std::string> ScriptedBattleFixture::BattleOpening(const std::string& attributes) const {
  const std::string keepAliveAnswer(1, char(201));
  return {attributes, fixtures::BattleCommandStartBody(world_), keepAliveAnswer,
          fixtures::BattleCommandJoinBody(world_)};
}

void BattleSessionFixture::OpenDemoBattle(fixtures::FakeGameServer& demo, uint32_t companionId) {
  EnterDemoBattleWorld(demo);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(AskFightByHand()) << "no Fight button under the elder's menu";
  // AskFightByHand only reports that the click was played, so the opened round has to be awaited
  // here.
  ASSERT_TRUE(Pump([companionId] {
    return FightField() && FightField()->RoundNumber == 1 && FighterById(companionId) &&
           OwnFighterCommanded();
  })) << FirstFailure(demo);
}

namespace {

std::string CentreOf(const TFq_GrBasic& control) {
  const TRect r = control.AbsoluteRect();
  return std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
}

}  // namespace

// The fight is reached through the same steps as by hand: rest the view, find a point that hovers
// the elder, right-click it, wait up to 10 frames for the menu, click its button. Each step
// returns false if it fails, so no later click goes astray.
bool BattleSessionFixture::AskFightByHand() {
  using Npc = fixtures::NpcTalkScene;
  constexpr int32_t kFightButton = 8;  // the map NPC menu's only button
  if (!WaitForViewAtRest() || !MapNpcs[Npc::kRole] || !PlayerRBForm) return false;
  const TMapNpc& elder = *MapNpcs[Npc::kRole];
  // Map position minus view position gives the place on the screen. The target record must name
  // the elder's own index, so a point where something else is hovered is not accepted.
  const std::optional<ScreenPoint> on = PointOver(
      elder.X - SceneMap->ViewX, elder.Y - SceneMap->ViewY,
      [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Npc::kRole; });
  if (!on) return false;
  if (!Run(
          "2 rclick " + std::to_string(on->X) + " " + std::to_string(on->Y) + "\n", nullptr,
          [] { return PlayerRBForm->Visible; }, 10))
    return false;
  const TFq_FixedButton* fight = PlayerRBForm->Buttons[kFightButton];
  if (!fight || !fight->Visible) return false;
  return Run("2 click " + CentreOf(*fight) + "\n", nullptr, [] { return true; });
}

// The text goes into the input script as it is, so it must not contain a line break, which would
// start a new script line. Key 13 is Enter.
bool BattleSessionFixture::SayByHand(const std::string& line) {
  if (!InputBar || !InputBar->TextBox) return false;
  return Run("2 click " + CentreOf(*InputBar->TextBox) + "\n3 text " + line + "\n4 key 13\n",
             nullptr, [] { return true; });
}

// Tries points straight above the middle of the cell, beginning 40 pixels up: with the feet at
// (400, 300) the first is (400, 260), then (400, 250) and (400, 270). Each try plays two frames so
// the hover state can follow the pointer.
std::optional<ScreenPoint> BattleSessionFixture::BodyPoint(int32_t slot) {
  const TFightField* field = FightField();
  const TFightHum* f = field ? field->Fighter(slot) : nullptr;
  if (!f || !FightManage) return std::nullopt;
  const ScreenPoint feet = CellOnScreen({f->FCellX, f->FCellY});
  for (int32_t up : {40, 50, 30, 60, 70}) {
    const ScreenPoint p{feet.X, feet.Y - up};
    if (!Script(MoveLine(2, p), 2)) return std::nullopt;
    // The hovered slot must be the wanted one while the cell under the pointer is empty. This
    // shows that the figure itself was hit and not a cell with a fighter on it.
    const TBattleCell under = FightField()->MouseCell(true, true);
    if (FightManage->FHoverActive && FightManage->FHoverSlot == slot &&
        FightField()->FighterAt(under.X, under.Y) == 0)
      return p;
  }
  return std::nullopt;
}

// The 60 frames pass before the point is sought, so the body is looked up where it stands just
// before the click.
bool BattleSessionFixture::ClickFighterByHand(int32_t slot) {
  if (!Script("", 60)) return false;
  const std::optional<ScreenPoint> on = BodyPoint(slot);
  return on && Script(ClickLine(2, *on), 2);
}

::testing::AssertionResult BattleSessionFixture::CameraOnOwnFighter() const {
  const TFightField* field = FightField();
  const TFightHum* own = LocalPlayer ? FighterById(LocalPlayer->Id) : nullptr;
  const TFightCell* cell = own && field ? field->CellAt(own->FCellX, own->FCellY) : nullptr;
  if (!cell) return ::testing::AssertionFailure() << "no own fighter on the field";
  // 400 and 300 are half the screen's width and height. A cell at ScreenX 1000 therefore wants
  // CameraX 600; vertically the cell's height offset is added before the 300 is taken off.
  const int32_t x = cell->ScreenX - 400;
  const int32_t y = cell->ScreenY + field->CellHeightOffset(own->FCellX, own->FCellY) - 300;
  if (field->CameraX == x && field->CameraY == y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "camera at (" << field->CameraX << ", " << field->CameraY
         << "), the own fighter's cell wants (" << x << ", " << y << ")";
}

// The three values are reset together: a new frame index with an old LastFrameTime would leave the
// fighters' timing dependent on what ran before.
void BattleSessionFixture::RestartFighterAnimations() {
  TFightField* field = FightField();
  if (!field) return;
  for (int32_t slot = 1; slot < TFightField::kSlots; ++slot) {
    if (TFightHum* f = field->Fighter(slot)) {
      f->FrameIndex = 0;
      f->FrameTick = 0;
      f->LastFrameTime = Now();
    }
  }
}

// A fighter that was found implies a field, so only its action slot still needs a check. The
// fighter's slot serves both as the index and as the slot passed to the action.
bool BattleSessionFixture::StartOwnLeaveAction() {
  constexpr int32_t kLeaveAction = 39;
  const TFightHum* own = LocalPlayer ? FighterById(LocalPlayer->Id) : nullptr;
  if (!own || !FightField()->Attacks[own->FSlot]) return false;
  FightField()->Attacks[own->FSlot]->StartAction(kLeaveAction, own->FSlot);
  return true;
}

// Waits at most the 300 frames FramesUntil allows by default. The field's absence alone is not
// enough, as the role and the transition are separate state.
bool BattleSessionFixture::RunUntilBattleLeft() {
  return FramesUntil(
      [] { return !FightField() && LocalPlayer->BattleRole == 0 && !Form1->TransitionRunning(); });
}

}  // namespace e2e
