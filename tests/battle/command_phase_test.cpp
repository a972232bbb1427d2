// The round start and the command phase: which own fighter is commanded and
// in what order, the countdown with its ticks, the phase end and the
// readiness checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/field/command_phase.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/flow/round_messages.h"
#include "battle/presentation/fight_channel.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/round_message_writers.h"
#include "fixtures/sound_writers.h"
#include "fixtures/strip_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "items/equip_messages.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace command_phase_test {

constexpr uint32_t kMe = 900;
constexpr uint32_t kPet = 4100;
constexpr uint32_t kVoicedNpc = 4200;  // voice byte 7

// Fixture for the round start and command phase. SetUp points the program's globals at members of
// the fixture, the tests build a battle through builder_ and drive it with StartRound,
// SelectNextOwnFighter or UpdateCommandTimers, and the links, message box and network session
// record what comes out.
class CommandPhase : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // The session's clock becomes the platform clock, so a test moves the countdown by advancing
    // net_.Clock instead of waiting.
    platform::SetClock(&net_.Clock);
    MouseInfo = &mouse_;
    LocalPlayer = &me_;
    FightManage = &manage_;
    me_.Id = kMe;
    me_.BattleRole = 1;
    // Only two ids get a record: the voiced NPC and the first pet, named Rex. The second pet (kPet
    // + 1) and id 4300, used further down, have none.
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(tables::npc_field::Id, uint16_t(kVoicedNpc)).U8(tables::npc_field::Byte110, 7);
    npcs.Add()
        .U16(tables::npc_field::Id, uint16_t(kPet))
        .Str(tables::npc_field::Name, tables::npc_field::NameCapacity, "Rex");
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
    // Reads autoSlot_ at each call, so a test can change the automatic fighter after SetUp. The
    // default 0 matches none of the placed slots.
    CommandPhaseLinks().AutoModeOfFighter = [this](int32_t slot) {
      return uint8_t(slot == autoSlot_ ? 1 : 0);
    };
    CommandPhaseLinks().ClearBar = [this] { ++barCleared_; };
  }
  // The globals and links hold pointers to fixture members or lambdas that capture this, so they
  // are emptied here, before the members are destroyed. The field is closed first, while what it
  // was built on is still in place.
  void TearDown() override {
    CloseFightField();
    CommandPhaseLinks() = {};
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    NpcTable = nullptr;
    FightManage = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    PicDbTest::TearDown();
  }

  // Opens a field ready for an own command phase: 40 seconds per round and side 1 acting, which is
  // also the default side in Place.
  TFightField& Field(uint8_t kind = 0) {
    TFightField& f = builder_.BattleKind(kind).Open();
    f.CommandSeconds = 40;
    f.AttackerSide = 1;
    return f;
  }
  // The cell follows from the slot: slot 5 stands on (15, 20). Tests rely on this when they name
  // cells or expect coordinates. An hp of 0 places a fallen fighter.
  TFightHum& Place(int32_t slot, uint32_t id, uint8_t kind, uint32_t owner, uint8_t side = 1,
                   int32_t hp = 100) {
    TFightHum& f = builder_.Place({slot, id, kind, side, 10 + slot, 20, owner, hp});
    f.FSlot = uint8_t(slot);
    return f;
  }
  // The player in slot 1, its pets in slots 5 and 7.
  TFightField& PlayerAndPets() {
    TFightField& field = Field();
    Place(1, kMe, 1, 0);
    Place(5, kPet, 4, kMe);
    Place(7, kPet + 1, 4, kMe);
    return field;
  }
  // Gives the commanded fighter its command and moves on.
  uint8_t CommandAndNext(TFightField& field) {
    // Needs a commanded fighter, since the result of CommandedFighter is used unchecked. The mark
    // comes before the selection so that this fighter counts as done; the returned slot is 0 once
    // the phase has ended.
    field.CommandedFighter()->FCommandIssued = 1;
    field.SelectNextOwnFighter(false);
    return uint8_t(field.CommandedSlot);
  }

  nettest::NetSession net_{RegisterRoundMessages};
  fixtures::FightFieldBuilder builder_;
  TMouseInfo mouse_;
  TPlayer me_;
  TFightManage manage_;
  TFNpc npcs_;
  int32_t autoSlot_ = 0;
  int barCleared_ = 0;
  platform::NullAudioDevice audio_;
  // Declared before box_, whose callback appends to it, so it is built earlier and destroyed later
  // than the box.
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

// Every case opens its own field, changes it before StartRound and closes it again. A Countdown of
// -1 with Commanded 0 means that no command phase is running.
TEST_F(CommandPhase, TheFirstCommandedFighterAtRoundStart) {
  struct Case {
    const char* Name;
    std::function<void(TFightField&)> Setup;
    int32_t Commanded;
    int8_t Countdown;
    uint8_t NoCommand;
  };
  const std::vector<Case> cases = {
      {"the player first", [](TFightField&) {}, 1, 40, 0},
      {"a fallen player is skipped", [](TFightField& f) { f.Fighter(1)->StoreAttribute(25, 0); }, 5,
       40, 0},
      {"a held player is skipped", [](TFightField& f) { f.Fighter(1)->FStatus[3].Class = 7; }, 5,
       40, 0},
      {"nobody left",
       [](TFightField& f) {
         // With attribute 25 at 0 for the whole own side there is nobody to command, yet
         // NoCommandThisRound stays 0. That flag is 1 only in the case where the other side acts,
         // so the two ways to get no phase can be told apart.
         for (const int32_t s : {1, 5, 7})
           f.Fighter(s)->StoreAttribute(25, 0);
       },
       0, -1, 0},
      {"the other side acts", [](TFightField& f) { f.AttackerSide = 2; }, 0, -1, 1},
      {"building battles command both sides",
       [](TFightField& f) {
         // The same acting side 2 as in the case before, but battle kind 5 still commands slot 1
         // with the full 40 seconds.
         f.AttackerSide = 2;
         f.BattleKind = 5;
       },
       1, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFightField& field = PlayerAndPets();
    c.Setup(field);
    // Filled with a non-zero value first, so the comparison after StartRound proves that the marks
    // were cleared and not just never set.
    me_.PetRoundTargets.fill(2);  // last round's automatic marks
    field.StartRound();
    EXPECT_EQ(me_.PetRoundTargets, decltype(me_.PetRoundTargets){});
    EXPECT_EQ(field.CommandedSlot, c.Commanded);
    EXPECT_EQ(field.CommandCountdown, c.Countdown);
    EXPECT_EQ(field.NoCommandThisRound, c.NoCommand);
    EXPECT_EQ(field.RoundStarted, 1);
    // Holds in every case, even where CommandCountdown is -1: the warning's counter starts from
    // CommandSeconds whether or not the player may command.
    EXPECT_EQ(field.WarningCountdown, 40);
    CloseFightField();
  }
}

// A new field has no acting side, so its first round would end the own
// command phase at once: the side banner (53/13) names the side first.
TEST_F(CommandPhase, TheSideBannerNamesTheSideThatIsCommanded) {
  // Drops the first byte of the written body; RevSideBanner is given the rest.
  const auto banner = [](std::string body) { return body.substr(1); };
  struct Case {
    const char* Name;
    std::string Body;
    int32_t Side;
    int32_t Commanded;
    uint8_t NoCommand;
  };
  // The last body carries no side byte. It must leave the side at 0, the banner inactive and its
  // position untouched, and the round that follows gives no command.
  const Case cases[] = {
      {"own side", banner(fixtures::BodyWriter(53, 13).u8(1).take()), 1, 1, 0},
      {"other side", banner(fixtures::BodyWriter(53, 13).u8(2).take()), 2, 0, 1},
      {"no side", banner(fixtures::BodyWriter(53, 13).take()), 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFightField& field = PlayerAndPets();
    field.AttackerSide = 0;
    // A value other than the 0 a valid banner sets, so the check can tell a restarted banner from
    // one left alone.
    field.SideBannerX = 300;
    field.RevSideBanner(c.Body);
    EXPECT_EQ(field.AttackerSide, c.Side);
    EXPECT_EQ(field.SideBannerActive, c.Side != 0 ? 1 : 0);
    EXPECT_EQ(field.SideBannerX, c.Side != 0 ? 0 : 300);
    field.StartRound();
    EXPECT_EQ(field.CommandedSlot, c.Commanded);
    EXPECT_EQ(field.NoCommandThisRound, c.NoCommand);
    CloseFightField();
  }
}

TEST_F(CommandPhase, ASpectatorGetsOnlyTheCursor) {
  TFightField& field = PlayerAndPets();
  // Role 4 replaces the role 1 from SetUp. Side 1 acts and its fighters are able, so the role
  // alone keeps the countdown at -1.
  me_.BattleRole = 4;
  field.StartRound();
  EXPECT_EQ(field.CommandCountdown, -1);
  EXPECT_EQ(field.NoCommandThisRound, 1);
  EXPECT_EQ(mouse_.NormalKind, 6);
  // The cursor kind depends on this flag at round start: 6 while it is unset, 3 once it is 1.
  manage_.StartCursorFlag = 1;
  field.StartRound();
  EXPECT_EQ(mouse_.NormalKind, 3);
}

TEST_F(CommandPhase, CommandsMoveOnThroughThePetsThenWrap) {
  // Forward through the pets not in automatic mode; the automatic pet only
  // by the wrap; then the phase ends.
  struct Case {
    int32_t AutoSlot;
    std::vector<int32_t> Order;
  };
  // With slot 5 automatic, the player's command leads to 7, the wrap then comes back for 5, and
  // the next step gives 0. With slot 7 automatic the order equals the one without automatic pets,
  // because 7 is last either way.
  for (const Case& c : std::vector<Case>{{0, {1, 5, 7, 0}}, {5, {1, 7, 5, 0}}, {7, {1, 5, 7, 0}}}) {
    SCOPED_TRACE(c.AutoSlot);
    autoSlot_ = c.AutoSlot;
    barCleared_ = 0;
    TFightField& field = PlayerAndPets();
    field.StartRound();
    std::vector<int32_t> order = {field.CommandedSlot};
    // The loop ends because CommandAndNext marks each commanded fighter as done; without the mark
    // the wrap could keep finding the same fighters.
    while (field.CommandedSlot != 0)
      order.push_back(CommandAndNext(field));
    EXPECT_EQ(order, c.Order);
    EXPECT_EQ(field.CommandCountdown, -1);
    // The bar is cleared once for the whole phase, not once per fighter.
    EXPECT_EQ(barCleared_, 1);
    CloseFightField();
  }
}

// Each own fighter the player commands by hand is shown in the status
// windows: the player at the round start, then each next one.
TEST_F(CommandPhase, TheStatusWindowsFollowTheCommandedFighter) {
  int32_t shown = 0;
  EquipMessageLinks().ShowStatusPartner = [&](uint8_t) { ++shown; };
  TFightField& field = PlayerAndPets();
  field.StartRound();
  EXPECT_EQ(shown, 1);
  CommandAndNext(field);
  CommandAndNext(field);
  EXPECT_EQ(shown, 3);
  // The callback refers to a local variable and TearDown does not reset these links, so it has to
  // be removed before the test returns.
  EquipMessageLinks().ShowStatusPartner = nullptr;
}

TEST_F(CommandPhase, AHeldPetIsMarkedActedAndPassedOver) {
  TFightField& field = PlayerAndPets();
  field.Fighter(5)->FStatus[4].Class = 173;  // locked: not commandable, not own
  field.StartRound();
  EXPECT_EQ(CommandAndNext(field), 7);
  // Slot 7 is commanded at this point but has not been given a command, so the FCommandIssued
  // checked at the end can only come from being passed over.
  field.Fighter(7)->FStatus[3].Class = 3;  // held while commanded
  // Puts the selection back on the player by hand, so that the search runs again over a locked
  // slot 5 and a held slot 7 and finds nobody.
  field.CommandedSlot = 1;
  field.Fighter(1)->FCommandIssued = 0;
  EXPECT_EQ(CommandAndNext(field), 0);
  EXPECT_EQ(field.Fighter(7)->FCommandIssued, 1);
}

TEST_F(CommandPhase, TheDoneCommandSendsTheFightersCellAndMovesOn) {
  TFightField& field = PlayerAndPets();
  field.StartRound();
  field.EndFighterCommand(1);
  // The last two bytes are the fighter's cell: slot 1 stands on x = 10 + 1 = 11 and y = 20.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{nettest::B({50, 5, 11, 20})});
  EXPECT_EQ(field.CommandedSlot, 5);
  EXPECT_EQ(field.Fighter(1)->FCommandIssued, 1);
}

TEST_F(CommandPhase, TheCountdownTicksAtNineToZeroAndEndsThePhase) {
  SoundDevice = &audio_;
  SoundLinks().SettingsEffectsOn = [] { return true; };
  CreateSoundPlayer();
  ASSERT_EQ(SoundReady, 1);
  const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
  Write("sound/wav0145.wav", fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  // Tells whether a tick has started since the last call. It searches the effect streams and stops
  // the one it finds, otherwise a sound still playing would be counted again at the next second.
  const auto tickPlayed = [] {
    bool played = false;
    for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
      auto& s = SoundPlayer->Streams[size_t(i)];
      if (s && s->Playing()) {
        EXPECT_EQ(s->FileName(), ExeDir + "sound\\wav0145.wav");
        played = true;
        s->Stop();
      }
    }
    return played;
  };

  TFightField& field = PlayerAndPets();
  // With 12 seconds, second 1 leaves 11, second 3 leaves 9 and plays the first tick, second 12
  // leaves 0 and plays the last, and second 13 brings -1 and ends the phase. The loop runs to 15
  // to show that nothing more happens.
  field.CommandSeconds = 12;
  field.StartRound();
  std::vector<int32_t> ticksAt;
  std::vector<int32_t> warnings;
  for (int32_t second = 1; second <= 15; ++second) {
    // Half a second passes nothing.
    net_.Clock.Advance(500);
    field.UpdateCommandTimers();
    EXPECT_FALSE(tickPlayed());
    net_.Clock.Advance(500);
    field.UpdateCommandTimers();
    if (tickPlayed()) ticksAt.push_back(field.CommandCountdown);
    warnings.push_back(field.TimeWarning);
    // At 0 the phase is still open and the player still commanded; it closes one second later, at
    // -1.
    if (second == 12) {
      EXPECT_EQ(field.CommandedSlot, 1);
    }
  }
  EXPECT_EQ(ticksAt, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(field.CommandCountdown, -1);
  EXPECT_EQ(field.CommandedSlot, 0);
  EXPECT_EQ(barCleared_, 1);
  // The warning runs from 10 seconds left to -1.
  EXPECT_EQ(warnings, (std::vector<int32_t>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
}

// The first draw picks among the candidates and the second picks the ending: 49 gives the first,
// 50 and 99 the second. Draw 1 reaching slot 4 shows that slots 2 and 3 were left out of the
// count.
TEST_F(CommandPhase, OneBattleCryPerBattleFromSlotOnesSide) {
  platform::ScriptedRng rng;
  platform::SetRng(&rng);
  struct Case {
    const char* Name;
    std::vector<uint32_t> Draws;
    std::string Cry;
  };
  // Candidates in slot order: the player (body type 3, odd), the voiced NPC
  // of slot 4; the fallen one and the other side's are not drawn.
  const std::vector<Case> cases = {
      {"the player, first ending", {0, 49}, "1001_bt31.ogg"},
      {"the player, second ending", {0, 50}, "1001_bt32.ogg"},
      {"the npc's voice byte", {1, 99}, "2007_bt32.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TFightField& field = Field();
    Place(1, kMe, 1, 0).BodyType = 3;
    Place(2, 4300, 3, 0);              // no voice
    Place(3, kVoicedNpc, 3, 0, 1, 0);  // fallen
    Place(4, kVoicedNpc, 3, 0);
    Place(5, kVoicedNpc, 3, 0, 2);  // the other side
    rng.Set(c.Draws);
    field.BattleCryPending = 1;
    EXPECT_EQ(field.ChooseBattleCry(), c.Cry);
    EXPECT_EQ(field.BattleCryPending, 0);
    // The first call cleared BattleCryPending, so this one returns an empty name without needing
    // further draws.
    EXPECT_EQ(field.ChooseBattleCry(), "");  // once per battle
    CloseFightField();
  }
  // Nobody with a voice on slot 1's side: no cry.
  TFightField& field = Field();
  Place(1, 4300, 3, 0);
  field.BattleCryPending = 1;
  EXPECT_EQ(field.ChooseBattleCry(), "");
  // The generator is a local of this test, so the global pointer to it must be cleared before it
  // goes out of scope.
  platform::SetRng(nullptr);
}

TEST_F(CommandPhase, TheTopEnemyAndTheOwnCityUnitAreFoundAtRoundStart) {
  TFightField& field = Field(12);
  field.SideMode = 1;
  Place(1, kMe, 1, 0);
  Place(2, 301, 3, 0, 2);  // cell (12, 20)
  Place(3, 302, 3, 0, 2);  // cell (13, 20)
  Place(4, 303, 3, 0, 2);  // cell (14, 20)
  Place(6, 0, 3, 0, 2);    // no id: never a candidate
  Place(8, 305, 7, kMe, 1);
  // Sets the screen position of a cell in row 20, where Place puts its fighters, so the test
  // decides which enemy is highest on screen.
  const auto at = [&field](int32_t x, int32_t sx, int32_t sy) {
    field.CellAt(x, 20)->ScreenX = sx;
    field.CellAt(x, 20)->ScreenY = sy;
  };
  at(12, 50, 100);
  at(13, 40, 100);  // as high, further left: the top one
  at(14, 10, 120);
  // The cell of slot 6, above and left of the others: it would win if a fighter without an id were
  // considered.
  at(16, 0, 0);
  field.StartRound();
  EXPECT_EQ(field.TopEnemySlot, 3);
  EXPECT_EQ(field.OwnUnitInCityWar, 1);
  // The same fighters in another battle kind: the flag must go back to 0, so it is worked out anew
  // at each round start.
  field.BattleKind = 0;
  field.StartRound();
  EXPECT_EQ(field.OwnUnitInCityWar, 0);
}

TEST_F(CommandPhase, TheCountdownIsDrawnOnlyInACommandPhase) {
  // Number pictures are kept outside the fixture, so they are reset before the strip is added and
  // again at the end, to carry nothing over between tests.
  ResetDigitPictures();
  Db().AddPicture(fixtures::MakeBmp(fixtures::MakeGlyphStrip(8, 10, fixtures::kDigitGlyphs, 1)),
                  "Num_YellowRed10_4", "", 0, true);
  LoadNumberPictures();
  TFightField& field = PlayerAndPets();
  field.DrawCommandCountdown();
  EXPECT_EQ(CountDrawn(), 0);
  field.StartRound();
  // A single digit, which has to fit in the 10 by 10 area whose corner is (390, 100).
  field.CommandCountdown = 7;
  field.DrawCommandCountdown();
  const TRect box = DrawnBox();
  EXPECT_GE(box.Left, 390);
  EXPECT_LE(box.Right, 400);
  EXPECT_GE(box.Top, 100);
  EXPECT_LE(box.Bottom, 110);
  ResetDigitPictures();
}

TEST_F(CommandPhase, PetReadinessRefusalsNameThePet) {
  TFightField& field = PlayerAndPets();
  TFightHum& pet = *field.Fighter(5);
  struct Case {
    const char* Name;
    std::function<void()> Setup;
    uint8_t Slot;
    std::string Shown;
  };
  const std::vector<Case> cases = {
      {"ready", [] {}, 5, ""},
      {"not ready", [&] { pet.FJoinPending = 1; }, 0, "RexNot ready 2000"},
      {"held", [&] { pet.FStatus[3].Class = 2; }, 0, "RexCan't move 2000"},
      {"fallen", [&] { pet.StoreAttribute(25, 0); }, 0, "RexKilled 2000"},
      {"acted", [&] { pet.FCommandIssued = 1; }, 0, "RexAction complete 2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one pet, so each starts by undoing what an earlier one changed; otherwise a
    // refusal could come from the previous case's state.
    pet.FJoinPending = 0;
    pet.FStatus[3].Class = 0;
    pet.StoreAttribute(25, 100);
    pet.FCommandIssued = 0;
    shown_.clear();
    c.Setup();
    // Returns the pet's slot when it is ready and 0 when refused. The refusal text follows the
    // pet's name directly, and the recorder adds the display time, as in "RexKilled 2000".
    EXPECT_EQ(field.CheckPetReady(kMe, kPet, true, 0, true), c.Slot);
    EXPECT_EQ(shown_,
              c.Shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Shown});
  }
  shown_.clear();
  // No fighter has this id, so the message carries no name. In the next check the pet is on the
  // field, but owner 0 does not match it.
  EXPECT_EQ(field.CheckPetReady(kMe, kPet + 50, false, 0, true), 0);
  EXPECT_EQ(shown_, std::vector<std::string>{"Not inbattle 2000"});
  EXPECT_EQ(field.CheckPetReady(0, kPet, false, 0, true), 0);
}

TEST_F(CommandPhase, RoundStartPutsFightersBackAndTheOwnSideDownFlag) {
  TFightField& field = PlayerAndPets();
  TFightHum& pet = *field.Fighter(5);
  pet.FSkillId = 10005;
  pet.FItemId = 33;
  // Deliberately off its cell's position; StartRound must bring it back to that of (15, 20), the
  // cell of slot 5.
  pet.ScreenX = 7;
  pet.FCommandIssued = 1;
  field.Attacks[5]->StartAction(1, 1);
  field.PendingSnapCell = {0, 0, 30, 40};
  field.StartRound();
  EXPECT_EQ(pet.FItemId, 0);
  EXPECT_EQ(pet.ScreenX, field.CellAt(15, 20)->ScreenX);
  EXPECT_EQ(field.Attacks[5]->ActionKind, 0);
  EXPECT_EQ(field.PendingSnapCell, (std::array<uint8_t, 4>{}));
  EXPECT_EQ(manage_.FPartyDown, 0);

  // With the player and both pets at 0 the own side is down, and the next round start must turn
  // the flag from 0 to 1.
  for (const int32_t s : {1, 5, 7})
    field.Fighter(s)->StoreAttribute(25, 0);
  field.StartRound();
  EXPECT_EQ(manage_.FPartyDown, 1);
}

}  // namespace command_phase_test
