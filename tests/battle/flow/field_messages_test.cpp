// The battle field's messages through the real dispatcher: side turns and
// their voice, result marks, the mission result and owner, the corner
// pictures of the result battles, traps, moves, jumps, movement points,
// facings and battle talks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/organ_messages.h"
#include "battle/flow/round_messages.h"
#include "battle/presentation/battle_ground.h"
#include "data/item_layout.h"
#include "data/npc_layout.h"
#include "data/skill_layout.h"
#include "data/talk_table.h"
#include "fixtures/field_message_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/ogg_writers.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/sound_writers.h"
#include "gui/boxes/story_msg_box.h"
#include "net/field_codec.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/random.h"
#include "sound/archive.h"
#include "sound/ogg_player.h"
#include "sound/sound_player.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/net_session.h"

namespace {

using fixtures::FieldCell;
using fixtures::FieldCellValue;

// The voice byte turns up in the clip name: 12 leads to "2012_bta2.ogg" in the side-turn test,
// just as a player of body type 2 leads to the "1002" clips.
constexpr uint32_t kVoicedNpc = 3100;  // voice byte 12
constexpr uint32_t kMuteNpc = 3101;    // voice byte 0

// Fixture for the battle field's messages. SetUp opens a field and points its outward links at
// counters and owner_, so a test sends a body through Receive and then reads the field, the
// fighters or those members.
class FieldMessages : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    platform::SetRng(&rng_);
    // These links capture the fixture by reference, so TearDown has to reset them before the
    // fixture goes away.
    FightFieldLinks().RefreshIdleClock = [this] { ++idleRefreshes_; };
    FightFieldLinks().MissionOwnerId = [this] { return owner_; };
    FightFieldLinks().SetMissionOwnerId = [this](uint32_t id) { owner_ = id; };
    FightFieldLinks().BattleTalkClosed = [this] { ++talksClosed_; };

    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    // Offset 110 is the voice byte. The second record leaves it unset, which makes that NPC mute.
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kVoicedNpc)).U8(110, 12);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kMuteNpc));
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
    // The pointer is set here and nowhere else. A test that calls CloseFightField must not use
    // field_ afterwards unless it assigns it again.
    field_ = &b_.Open();
  }
  void TearDown() override {
    CloseFightField();
    ResetFightFieldLinks();
    // A sound player exists only in tests that ran StartVoices, hence the check. It goes before
    // the archives and the device, the reverse of the order in which StartVoices sets them up.
    if (SoundPlayer) FreeSoundPlayer();
    FreeArchives();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    StoryMsgBox = nullptr;
    TalkTable = nullptr;
    platform::SetRng(nullptr);
    BattleFieldTest::TearDown();
  }
  // The first byte selects the message and the rest is handed over as its body, as a view into the
  // string. The body needs at least one byte: on an empty string substr(1) throws
  // std::out_of_range.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Hit points come before the owner here, the other way round from the builder's record. A pet
  // therefore has to name both, as in Place(2, 71, 4, 1, 7, 6, 100, kPlayerId).
  TFightHum& Place(int32_t slot, uint32_t id, uint8_t kind, uint8_t side, int32_t x, int32_t y,
                   int32_t hp = 100, uint32_t owner = 0) {
    TFightHum& f = b_.Place({slot, id, kind, side, x, y, owner, hp});
    f.FSlot = uint8_t(slot);
    return f;
  }
  // The voice archive with the side-turn clips, and the sound player.
  void StartVoices() {
    // "1001_bta2.ogg" is in the archive although no case expects it: it fits the other side's
    // player, of body type 1, so a voice from the wrong side would be heard and fail the case.
    std::vector<fixtures::ArchiveEntry> clips;
    for (const char* name : {"1002_bta1.ogg", "1002_bta2.ogg", "1001_bta2.ogg", "2012_bta2.ogg"})
      clips.push_back({name, fixtures::MakeOggSineClip()});
    Write("voice/Voice.dat", fixtures::MakeTrailingIndexArchive(clips));
    // The archive was written a moment ago, so a directory listing cached earlier might not
    // contain it.
    platform::ForgetDirectoryCache();
    SoundDevice = &device_;
    SoundLinks().SettingsEffectsOn = [] { return true; };
    SoundLinks().SettingsVoicesOn = [] { return true; };
    CreateArchives();
    CreateSoundPlayer();
    // A failed ASSERT leaves this helper only, not the test that called it; the test would go on
    // without sound.
    ASSERT_EQ(SoundReady, 1);
  }
  // The clips playing now; they are stopped.
  static std::vector<std::string> VoicesPlayed() {
    std::vector<std::string> names;
    for (auto& c : OggPlayer->Channels)
      if (c && c->Playing()) {
        names.push_back(c->CurrentName);
        // Stopping the clip keeps it out of the next case's list. The name is taken first, while
        // the channel is still playing.
        c->Stop();
      }
    return names;
  }

  // The organ messages register on the dispatcher alone, so the lambda drops the composer that the
  // session passes to every registration.
  nettest::NetSession net_{
      RegisterBattleMessages, RegisterRoundMessages,
      [](net::Dispatcher& h, net::Composer&) { RegisterOrganFieldMessages(h); }};
  // Scripted draws make the choice of clip and speaker predictable. TearDown takes the generator
  // out again because it lives in this fixture.
  platform::ScriptedRng rng_;
  platform::NullAudioDevice device_;
  TFNpc npcs_;
  TFightField* field_ = nullptr;
  int idleRefreshes_ = 0;
  int talksClosed_ = 0;
  uint32_t owner_ = 0;
};

TEST_F(FieldMessages, ASideTurnPlaysAVoiceOfThatSideOnlyForTheLocalPlayersOwnSide) {
  StartVoices();
  Place(1, kPlayerId, 1, 1, 5, 6).BodyType = 2;
  // With the player this makes two possible speakers on side 1: index 0 is the player, index 1
  // this NPC. That is why the draws {10, 1} play the NPC's clip.
  Place(2, kVoicedNpc, 3, 1, 7, 6);
  Place(3, kMuteNpc, 3, 1, 9, 6);           // no voice: never a speaker
  Place(4, kVoicedNpc, 3, 1, 11, 6, 0);     // fallen: never a speaker
  Place(5, 901, 2, 2, 30, 6).BodyType = 1;  // the other side's player
  struct Case {
    const char* What;
    uint8_t Side;
    uint8_t Role;
    // A first value of 50 means a draw of 51, which is above 50 and picks "bta1"; 49 means exactly
    // 50 and picks "bta2". The silent cases use 49, 0, which plays a clip in the second case, so
    // their silence comes from the role or the side.
    std::vector<uint32_t> Draws;  // the 1..100 draw less one, then the speaker
    std::vector<std::string> Played;
  } cases[] = {
      {"above 50, the player", 1, 1, {50, 0}, {"1002_bta1.ogg"}},
      {"a draw of exactly 50", 1, 1, {49, 0}, {"1002_bta2.ogg"}},
      {"the NPC by its voice byte", 1, 1, {10, 1}, {"2012_bta2.ogg"}},
      {"a spectator hears nothing", 1, 4, {49, 0}, {}},
      {"a side without the player", 2, 1, {49, 0}, {}},
      {"an empty side", 3, 1, {49, 0}, {}},
  };
  for (const Case& c : cases) {
    player_.BattleRole = c.Role;
    rng_.Set(c.Draws);
    // 7 is a marker: the side turn must clear it to 0, and a field already at 0 would not show
    // that.
    field_->OwnSide = 7;
    const int refreshes = idleRefreshes_;
    Receive(fixtures::SideTurnBody(c.Side));
    EXPECT_EQ(field_->ActingSide, c.Side) << c.What;
    EXPECT_EQ(VoicesPlayed(), c.Played) << c.What;
    EXPECT_EQ(idleRefreshes_, refreshes + 1) << c.What;
    EXPECT_EQ(field_->OwnSide, 0) << c.What;
  }
  // A body without the side reads side 0.
  Receive(fixtures::BodyWriter(11, 12).take());
  // The last case left side 3 here, so the 0 comes from this short message.
  EXPECT_EQ(field_->ActingSide, 0);
}

TEST_F(FieldMessages, ResultMarksReachTheFighterOnTheCellAndStopAtCellsOffTheGrid) {
  TFightHum& a = Place(1, 700, 3, 2, 10, 20);
  TFightHum& b = Place(2, 701, 3, 2, 12, 20);
  TFightHum& c = Place(3, 702, 3, 2, 14, 20);
  Receive(fixtures::ExcludeFighterBody({10, 20}));
  Receive(fixtures::ExcludeFighterBody({11, 20}));  // nobody there
  EXPECT_EQ(a.FExcludedFromResult, 1);
  EXPECT_EQ(b.FExcludedFromResult, 0);
  // Column 51 lies off the grid. For a single cell that is an error, while the list of shattered
  // fighters below passes over such a record.
  EXPECT_THROW(Receive(fixtures::ExcludeFighterBody({51, 20})), net::RangeError);

  Receive(fixtures::ShatterFighterBody({10, 20}));
  EXPECT_EQ(a.FShattered, 1);
  EXPECT_EQ(a.FSplinterFrame, 1);
  EXPECT_EQ(field_->ShatterSoundPlayed, 1);
  // An off-grid record of the list is skipped; the others shatter.
  Receive(fixtures::ShatterFightersBody({{12, 20}, {60, 1}, {14, 20}}));
  // Fighters from a list start at splinter frame 6, whereas the single message above started its
  // fighter at 1.
  EXPECT_EQ(b.FSplinterFrame, 6);
  EXPECT_EQ(c.FSplinterFrame, 6);
  // The count claims two cells and the body holds one, so reading the second one throws.
  EXPECT_THROW(Receive(fixtures::ShatterFightersBody({{12, 20}}, 2)), net::RangeError);

  Receive(fixtures::FighterVariantsBody({12, 20}, {14, 20}, 3));
  // The first cell's fighter takes the value as its skill variant and the second cell's as its
  // effect variant. The check for -1 below shows that the first fighter's effect variant is left
  // alone.
  EXPECT_EQ(b.FSkillVariant, 3);
  EXPECT_EQ(c.FEffectVariant, 3);
  EXPECT_EQ(b.FEffectVariant, -1);
  // Without a field the marks change nothing and nothing fails.
  CloseFightField();
  Receive(fixtures::FighterVariantsBody({12, 20}, {14, 20}, 4));
  Receive(fixtures::ExcludeFighterBody({10, 20}));
}

TEST_F(FieldMessages, TheMissionResultShowsOnlyWithConditionTextsAndCodeOne) {
  Receive(fixtures::MissionResultBody(1));
  EXPECT_EQ(field_->ResultShowing, 0) << "no condition texts";
  field_->WinTexts = {"Kill Foe"};
  Receive(fixtures::MissionResultBody(1));
  EXPECT_EQ(field_->ResultShowing, 0) << "both lists are needed";
  field_->LoseTexts = {"All Players Killed"};
  Receive(fixtures::MissionResultBody(2));
  EXPECT_EQ(field_->ResultShowing, 0) << "code 2 only refreshes the idle clock";
  // All three messages so far count, including the two with code 1 that showed nothing: the idle
  // clock is refreshed whether or not a result appears.
  EXPECT_EQ(idleRefreshes_, 3);
  Receive(fixtures::MissionResultBody(1));
  EXPECT_EQ(field_->ResultShowing, 1);

  Receive(fixtures::ConditionsNoneBody());
  EXPECT_EQ(field_->ConditionsNone, 1);
}

// Adds the four corner pictures to the picture database, so that a test can name the picture shown
// instead of comparing index numbers.
class ResultPictures : public FieldMessages {
 protected:
  void SetUp() override {
    FieldMessages::SetUp();
    for (const char* name : {"BattleVictory", "BattleFailed", "BattleDeuce", "MissionFail"}) {
      WriteBmp(std::string("Pic/") + name + ".bmp", Solid(30, 20, {200, 40, 40}));
      Db().LoadBmpFile(ExeDir + "pic\\", name, 0, true);
    }
    // A fixed nonzero time lets Shown check that the banner's start was stamped with the current
    // frame time.
    FrameTime = 40'000;
  }
  // The corner picture's name, or "" when none was shown.
  std::string Shown() {
    const int32_t picture = player_.ResultBannerPicture;
    const bool shown = player_.ResultBannerShown != 0;
    // Reading also resets the banner, so the next call reports a picture only if something showed
    // one in between.
    player_.ResultBannerShown = 0;
    player_.ResultBannerPicture = -1;
    if (!shown) return "";
    EXPECT_EQ(player_.ResultBannerStart, FrameTime);
    for (const char* name : {"BattleVictory", "BattleFailed", "BattleDeuce", "MissionFail"})
      if (Db().IndexOfName(name) == picture) return name;
    // A picture outside the four gives "?", which keeps it apart from no picture at all.
    return "?";
  }
};

TEST_F(ResultPictures, LeavingAResultBattleShowsWhoStandsMore) {
  // Side 1: the player and its pet; side 2: one NPC, a clone and a watcher.
  Place(1, kPlayerId, 1, 1, 5, 6);
  TFightHum& pet = Place(2, 71, 4, 1, 7, 6, 100, kPlayerId);
  TFightHum& foe = Place(3, 3001, 3, 2, 30, 6);
  Place(4, 3001, 32, 2, 32, 6);  // a clone never counts
  Place(5, 905, 2, 4, 34, 6);    // side 4 never counts
  TFightHum& foe2 = Place(6, 3002, 3, 2, 36, 6, 0);
  // Each case compares the fighters counted on sides 1 and 2. First case: player and pet against
  // foe, 2 to 1, victory. Second: the pet is excluded, 1 to 1, a draw. Third: foe2 has 100 hit
  // points and counts too, 1 to 2, failure.
  struct Case {
    const char* What;
    uint8_t Kind;
    int32_t Code;
    int32_t FoeHp2;
    uint8_t PetExcluded;
    const char* Picture;
  } cases[] = {
      {"kind 8 of 59003, two to one", 8, 59003, 0, 0, "BattleVictory"},
      {"kind 9 of 59003, equal", 9, 59003, 0, 1, "BattleDeuce"},
      {"59004, fewer", 8, 59004, 100, 1, "BattleFailed"},
      {"59003 outside kinds 8 and 9", 1, 59003, 0, 0, ""},
      {"another battle", 8, 59005, 0, 0, ""},
  };
  for (const Case& c : cases) {
    field_->BattleKind = c.Kind;
    field_->BattleCode = c.Code;
    // Fighters and marks carry over between cases, so both values are written anew each time; 0
    // takes foe2 out of the count.
    foe2.StoreAttribute(25, c.FoeHp2);
    pet.FExcludedFromResult = c.PetExcluded;
    field_->ShowBattleResultPicture();
    EXPECT_EQ(Shown(), c.Picture) << c.What;
  }
  // Outside kinds 8 and 9 a pet counts by its owner's mark only.
  field_->BattleKind = 1;
  field_->BattleCode = 59004;
  foe2.StoreAttribute(25, 0);
  // In kind 1 the pet's own mark is ignored, so the count stays 2 to 1. Marking the player below
  // removes both, 0 to 1, and the result turns into a failure.
  pet.FExcludedFromResult = 1;
  field_->ShowBattleResultPicture();
  EXPECT_EQ(Shown(), "BattleVictory");
  field_->Fighter(1)->FExcludedFromResult = 1;  // the player: it and its pet
  field_->ShowBattleResultPicture();
  EXPECT_EQ(Shown(), "BattleFailed");
  // A battle told lost shows failure whatever stands.
  field_->ResultOverride = 2;
  field_->ShowBattleResultPicture();
  EXPECT_EQ(Shown(), "BattleFailed");
  field_->ResultOverride = 0;
  (void)foe;
  // A watcher and a player outside the battle see nothing.
  for (uint8_t role : {0, 4}) {
    player_.BattleRole = role;
    field_->ShowBattleResultPicture();
    EXPECT_EQ(Shown(), "") << int(role);
  }
}

TEST_F(ResultPictures, WithoutTheOwnCharacterOnTheFieldNoPictureShows) {
  field_->BattleCode = 59004;
  // Kind 2 is what matters here. The earlier test places the same id as kind 1, and there the
  // pictures show.
  Place(1, kPlayerId, 2, 1, 5, 6);  // the player's id, but not as its own character
  Place(2, 3001, 3, 2, 30, 6);
  field_->ShowBattleResultPicture();
  EXPECT_EQ(Shown(), "");
}

// The picture needs the player as mission owner, hidden conditions and side 2's turn. The test
// meets all three once and then breaks them one at a time, expecting no picture.
TEST_F(ResultPictures, TheMissionOwnerSeesTheFailedMissionWhenItsSideTwoTurnBegins) {
  field_->WinTexts = {"Kill Foe"};
  field_->LoseTexts = {"Player dead"};
  field_->ConditionsHidden = 1;
  // The message stores the owner through the SetMissionOwnerId link, and the side turn reads it
  // back through MissionOwnerId; both end in owner_.
  Receive(fixtures::MissionOwnerBody(kPlayerId));
  EXPECT_EQ(owner_, kPlayerId);
  Receive(fixtures::SideTurnBody(1));
  EXPECT_EQ(Shown(), "");
  Receive(fixtures::SideTurnBody(2));
  EXPECT_EQ(Shown(), "MissionFail");
  field_->ConditionsHidden = 0;
  Receive(fixtures::SideTurnBody(2));
  EXPECT_EQ(Shown(), "");
  field_->ConditionsHidden = 1;
  Receive(fixtures::MissionOwnerBody(kPlayerId + 1));
  Receive(fixtures::SideTurnBody(2));
  EXPECT_EQ(Shown(), "");
  // A short owner body reads 0.
  Receive(fixtures::BodyWriter(86, 2).u8(1).take());
  // The owner was kPlayerId + 1 before, so a body too short for an id overwrites it with 0 and
  // does not keep the old one.
  EXPECT_EQ(owner_, 0u);
}

TEST_F(FieldMessages, TrapCellsBlockWalkingAndACountPastTheBodyKeepsTheEarlierCells) {
  const auto at = [](int32_t x, int32_t y) { return size_t(BattleCellIndex(x, y)); };
  // The count says three and the body holds two. Both cells are marked before the read of the
  // third throws, and nothing is rolled back.
  EXPECT_THROW(Receive(fixtures::TrapCellsBody({{10, 20}, {11, 21}}, 3)), net::RangeError);
  EXPECT_EQ(field_->PassMap[at(10, 20)], 255);
  EXPECT_EQ(field_->TrapMap[at(11, 21)], 1);
  EXPECT_EQ(field_->TrapMap[at(12, 22)], 0);
  // An off-grid cell ends the list here: 12,22 before it is marked, 13,23 after it is never
  // reached.
  EXPECT_THROW(Receive(fixtures::TrapCellsBody({{12, 22}, {51, 0}, {13, 23}})), net::RangeError);
  EXPECT_EQ(field_->TrapMap[at(12, 22)], 1);
  EXPECT_EQ(field_->TrapMap[at(13, 23)], 0);
  // Without a field nothing is read.
  CloseFightField();
  // A count of 9 with a single cell would throw if the body were read, so passing without an
  // exception proves the early return.
  Receive(fixtures::TrapCellsBody({{1, 1}}, 9));
}

TEST_F(FieldMessages, AMovedFighterWalksFromItsOldCellAndIsHeldFromAutomaticCommands) {
  TFightHum& f = Place(1, kPlayerId, 1, 1, 10, 20);
  // A copy, taken before the move. The fighter belongs to the new cell at once, but its drawn
  // position still has to be the old cell's, where the walk starts.
  const TFightCell source = *field_->CellAt(10, 20);
  Receive(fixtures::FighterMovedBody({10, 20}, {12, 22}));
  EXPECT_EQ(field_->FighterAt(12, 22), 1);
  EXPECT_EQ(field_->FighterAt(10, 20), 0);
  EXPECT_EQ((TBattleCell{f.FCellX, f.FCellY}), (TBattleCell{12, 22}));
  EXPECT_EQ(f.FAutoHold, 1);
  EXPECT_EQ(f.FHasMoved, 1);
  EXPECT_EQ(f.FHasMoved2, 1);
  EXPECT_EQ(f.PosX, source.ScreenX);
  EXPECT_EQ(f.DestY, source.ScreenY);
  EXPECT_EQ(f.FWalking, 1);
  EXPECT_EQ(field_->OwnFighterMoved, 1);
  EXPECT_EQ(field_->PetMoved, 0);

  // A pet's move; an empty source and cells off the grid move nothing.
  Place(2, 71, 4, 1, 14, 20, 100, kPlayerId);
  Receive(fixtures::FighterMovedBody({14, 20}, {16, 20}));
  EXPECT_EQ(field_->PetMoved, 1);
  Receive(fixtures::FighterMovedBody({30, 30}, {31, 31}));
  EXPECT_EQ(field_->FighterAt(31, 31), 0);
  // Row 101 is off the grid. The fighter must stay on its source cell and not be lifted from it
  // first.
  Receive(fixtures::FighterMovedBody({12, 22}, {12, 101}));
  EXPECT_EQ(field_->FighterAt(12, 22), 1);
  // Outside a battle role the move is dropped.
  player_.BattleRole = 0;
  Receive(fixtures::FighterMovedBody({12, 22}, {10, 20}));
  EXPECT_EQ(field_->FighterAt(12, 22), 1);
}

TEST_F(FieldMessages, JumpsWalkUnlessToldNotToAndADeferredJumpEndsWithTheNext) {
  TFightHum& a = Place(1, 700, 3, 2, 10, 20);
  TFightHum& b = Place(2, 701, 3, 2, 20, 20);
  TFightHum& c = Place(3, 702, 3, 2, 30, 20);
  Receive(fixtures::FighterJumpedBody({10, 20}, {12, 20}));  // no animate byte: walks
  EXPECT_EQ((TBattleCell{a.FCellX, a.FCellY}), (TBattleCell{12, 20}));
  EXPECT_EQ(a.FWalking, 1);

  const TFightCell bFrom = *field_->CellAt(20, 20);
  // With the animate byte false the jump is deferred: the grid already has the fighter on 22,20,
  // while its own cell and screen position stay at 20,20. PendingSnapCell remembers source and
  // target as x, y, x, y.
  Receive(fixtures::FighterJumpedBody({20, 20}, {22, 20}, false));
  EXPECT_EQ(field_->FighterAt(22, 20), 2) << "the cells change";
  EXPECT_EQ((TBattleCell{b.FCellX, b.FCellY}), (TBattleCell{20, 20})) << "drawn where it was";
  EXPECT_EQ(b.ScreenX, bFrom.ScreenX);
  EXPECT_EQ(b.FWalking, 0);
  EXPECT_EQ(field_->PendingSnapCell, (std::array<uint8_t, 4>{20, 20, 22, 20}));

  // The next deferred jump first puts the waiting fighter on its target, then takes over
  // PendingSnapCell for itself. Only one jump can wait at a time.
  Receive(fixtures::FighterJumpedBody({30, 20}, {32, 20}, false));
  const TFightCell bTo = *field_->CellAt(22, 20);
  EXPECT_EQ((TBattleCell{b.FCellX, b.FCellY}), (TBattleCell{22, 20})) << "placed by the next";
  EXPECT_EQ(b.ScreenX, bTo.ScreenX);
  EXPECT_EQ(b.PosY, bTo.ScreenY);
  EXPECT_EQ((TBattleCell{c.FCellX, c.FCellY}), (TBattleCell{30, 20}));
  EXPECT_EQ(field_->PendingSnapCell, (std::array<uint8_t, 4>{30, 20, 32, 20}));
  Receive(fixtures::FighterJumpedBody({12, 20}, {14, 20}, true));
  EXPECT_EQ((TBattleCell{c.FCellX, c.FCellY}), (TBattleCell{30, 20})) << "a walk completes none";
}

TEST_F(FieldMessages, MovementPointsGoToTheCellsFightersAndAnEmptyCellToTheSpareSlot) {
  TFightHum& a = Place(1, 700, 3, 2, 10, 20);
  TFightHum& b = Place(2, 701, 3, 2, 12, 20);
  // Cell 11,20 is empty and 60,1 is off the grid, so both resolve to slot 0. It receives 9 and
  // then 8, and no real fighter is touched.
  Receive(fixtures::MovePointsBody({{10, 20, 4}, {11, 20, 9}, {60, 1, 8}}));
  EXPECT_EQ(a.FServerMoveBonus, 4);
  EXPECT_EQ(field_->Fighter(0)->FServerMoveBonus, 8) << "the last spare write stays";
  // Entries are applied as they are read, so the 5 reaches its fighter before the missing second
  // entry throws.
  EXPECT_THROW(Receive(fixtures::MovePointsBody({{12, 20, 5}}, 2)), net::RangeError);
  EXPECT_EQ(b.FServerMoveBonus, 5);
}

TEST_F(FieldMessages, NpcFightersThatHaveNotMovedTurnToTheGivenDirections) {
  TFightHum& npc = Place(1, 700, 3, 2, 10, 20);
  TFightHum& moved = Place(2, 701, 3, 2, 12, 20);
  moved.FHasMoved = 1;
  TFightHum& player = Place(3, kPlayerId, 1, 1, 14, 20);
  TFightHum& late = Place(4, 702, 3, 2, 16, 20);
  // All four start at 0, so a turn that should not happen would show as a changed facing.
  npc.FacingDir = moved.FacingDir = player.FacingDir = late.FacingDir = 0;
  // The list claims one entry more than it holds: the turns before stay.
  Receive(fixtures::FighterFacingsBody(
      {{10, 20, 3}, {12, 20, 3}, {14, 20, 3}, {51, 0, 3}, {16, 20, 5}}, 6));
  EXPECT_EQ(npc.FacingDir, DirectionToFacing(3));
  // This fighter's entry comes after the off-grid one, so the bad cell was skipped without ending
  // the list. The claimed sixth entry ends it quietly, unlike in the trap and movement point
  // lists, which throw.
  EXPECT_EQ(late.FacingDir, DirectionToFacing(5));
  EXPECT_EQ(moved.FacingDir, 0);
  EXPECT_EQ(player.FacingDir, 0);
}

TEST_F(FieldMessages, BattleTalksShowInTheStoryBoxWithTheCameraOnTheSpeaker) {
  TFTalk talk;
  tables::ListNoticeSink notices;
  talk.LoadFromBytes(fixtures::SampleTalkTable().Write(), {}, notices);
  TalkTable = &talk;
  TAvgMsgForm story;
  StoryMsgBox = &story;
  Place(1, kPlayerId, 1, 1, 10, 20);
  // A pet of the player whose id, 3001, is what the partner line below names in P1. Its slot, 2,
  // is what the camera is expected to follow.
  Place(2, 3001, 4, 1, 40, 80, 100, kPlayerId);

  // Kind 2 is no talk; a body too short shows nothing.
  Receive(fixtures::BattleEventBody({.Kind = 2, .Sub = 1, .P1 = 1}));
  Receive(fixtures::BattleEventBody({.Kind = 1, .Sub = 1, .P1 = 1}).substr(0, 10));
  EXPECT_FALSE(story.Shown);
  // A partner line naming a fighter that is not there shows nothing.
  Receive(fixtures::BattleEventBody({.Kind = 1, .Sub = 5, .P1 = 3999, .P2 = 1}));
  EXPECT_FALSE(story.Shown);

  NewBattleGround(nullptr);
  BattleGround->FMode = 2;
  BattleGround->FNearWidth = 2000;
  BattleGround->FNearHeight = 1500;
  Receive(fixtures::BattleEventBody({.Kind = 1, .Sub = 5, .P1 = 3001, .P2 = 1}));
  EXPECT_TRUE(story.Shown);
  EXPECT_EQ(story.Text, "Welcome, traveller.");
  EXPECT_EQ(field_->LastFollowed, 2) << "the camera went to the partner";
  FreeBattleGround();
  // The player closes it: the event manager hears of it once.
  story.Close();
  // Closing the box from the player's side runs the BattleTalkClosed link, which the event manager
  // depends on to learn that the talk is over.
  EXPECT_EQ(talksClosed_, 1);

  // The server closes the next one without the player's callback.
  Receive(fixtures::BattleEventBody({.Kind = 1, .Sub = 1, .P1 = 1}));
  EXPECT_TRUE(story.Shown);
  EXPECT_EQ(story.SpeakerKind, 1);
  Receive(fixtures::CloseBattleTalkBody());
  EXPECT_FALSE(story.Shown);
  // Still 1: the server's close hides the box without running that link, so the event manager is
  // not told a second time.
  EXPECT_EQ(talksClosed_, 1);
}

TEST_F(FieldMessages, UsableBattleItemsLeaveTheChosenItemAsItWas) {
  namespace itf = tables::item_field;
  fixtures::TableFileWriter items(tables::kItemLayout);
  items.Add().U16(itf::Id, 20001).U8(itf::EquipPos, 8);                       // usable
  items.Add().U16(itf::Id, 20002).U8(itf::EquipPos, 8).U8(itf::UseFlags, 1);  // battle flag
  items.Add().U16(itf::Id, 20003).U8(itf::EquipPos, 3);                       // not a battle item
  tables::ListNoticeSink notices;
  TFItem table;
  table.LoadFromBytes(items.Write(), {}, notices);
  // The table is a local of this test, so the global pointer is cleared at the end, before the
  // table goes out of scope.
  ItemTable = &table;
  // The default item skill reaches two cells; a foe stands in reach.
  fixtures::TableFileWriter skills(tables::kSkillLayout);
  namespace sf = tables::skill_field;
  // Reach counts as well as the item. With a reach of 2 the skill gets from 20,40 to the foe on
  // 20,42, so the refusals below come from the item or the slot and not from distance.
  skills.Add()
      .U16(sf::Id, 10024)
      .U8(sf::ActionKind, 3)
      .U8(sf::MaxGrade, 2)
      .U8(sf::ShortReach, 2)
      .U8(sf::LongReach, 2);
  UseSkills(skills);
  TFightHum& f = Place(1, kPlayerId, 1, 1, 20, 40);
  Place(2, 50, 3, 2, 20, 42);
  // 555 marks the fighter's current choice. Asking whether an item is usable must leave it
  // unchanged, whatever the answer.
  f.FItemId = 555;
  struct Case {
    const char* What;
    uint16_t Held;
    int32_t Slot;
    bool Usable;
  } cases[] = {
      {"a battle item", 20001, 1, true},
      {"the battle flag", 20002, 1, false},
      {"not of the battle type", 20003, 1, false},
      {"an unknown item", 29999, 1, false},
      {"the spare slot asks nothing", 20001, 0, false},
  };
  for (const Case& c : cases) {
    player_.Inventory[1].ItemId = c.Held;
    player_.Inventory[1].Count = 1;
    // In the last case the usable item lies in slot 1 while slot 0 is asked about, so the refusal
    // is due to the slot number alone.
    EXPECT_EQ(field_->HasUsableBattleItem(c.Slot), c.Usable) << c.What;
    EXPECT_EQ(f.FItemId, 555) << c.What;
  }
  ItemTable = nullptr;
}

}  // namespace
