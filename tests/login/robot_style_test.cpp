// The robot style window: opening on the worn look, the carousel, the colour
// cells, the replace and switch requests with their refusals, and the form
// switch broadcast and effect start it receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/light.h"
#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sound_writers.h"
#include "fixtures/table_writers.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "login/robot_style.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/walk_requests.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/login/login_paint_fixture.h"
#include "tests/login/login_world.h"
#include "tests/login/role_recorder.h"
#include "world/map_requests.h"

namespace {

using nettest::B;

void RegisterRobotStyleAndMapRequests(net::Dispatcher& handlers, net::Composer& builders) {
  RegisterRobotStyleMessages(handlers, builders);
  RegisterMapRequests(builders);
}

std::string FormSwitch(uint32_t id, uint8_t on) {
  return fixtures::BodyWriter(23, 239).u32(id).u8(on).take();
}

// The preview's look at each layer the transformation draws.
struct LookRecorder : logintest::RoleRecorder {
  std::vector<uint16_t> Looks;
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t& count,
                uint8_t& index, THuman& actor, uint8_t hit, uint8_t selector, uint8_t blend,
                int32_t alpha, int32_t tint, int32_t dx, int32_t dy) override {
    Looks.push_back(actor.CostumeLooks[12].ItemId);
    return RoleRecorder::DrawRole(set, picture, frameSet, count, index, actor, hit, selector, blend,
                                  alpha, tint, dx, dy);
  }
};

class RobotStyle : public ::testing::Test {
 protected:
  RobotStyle() {
    RobotStyleForm = &window_;
    ActorContextLinks().LocalActor = [this]() -> TBasePlayer* { return &w_.Player; };
    w_.Player.CharId = 500;
    w_.Player.SetAttribute(35, 30);  // the level, of which the effective level comes
  }
  ~RobotStyle() override {
    WalkLinks().EventRunning = nullptr;
    ActorContextLinks().LocalActor = nullptr;
    RobotStyleForm = nullptr;
  }

  logintest::LoginWorld w_{RegisterRobotStyleAndMapRequests};
  TOq_RobotStyle window_;
};

TEST_F(RobotStyle, OpensOnTheWornStyleAndColour) {
  w_.Player.CostumeLooks[12].ItemId = 19023;  // style 3, colour 4
  w_.Player.CostumeLooks[3].ItemId = 1234;
  window_.Toggle();
  ASSERT_TRUE(window_.Visible);
  EXPECT_EQ(window_.Carousel, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(window_.ChosenColour, 4);
  EXPECT_EQ(window_.Preview->CostumeLooks[3].ItemId, 0);
  EXPECT_EQ(window_.Preview->CostumeLooks[12].ItemId, 19023);
  EXPECT_EQ(window_.Preview->Action, 12);
  EXPECT_EQ(window_.SwitchButton->PictureName, "btn_Chg2Robot");
  // Replace stays hidden until the style or colour differs from the worn one.
  window_.Paint();
  EXPECT_FALSE(window_.ReplaceButton->Visible);
  window_.LeftButtonUp(0, window_.Left + 27 + 52 * 5 + 10, window_.Top + 250);
  EXPECT_EQ(window_.ChosenColour, 6);
  window_.Paint();
  EXPECT_TRUE(window_.ReplaceButton->Visible);
  // A look outside the table keeps the last opening's choice.
  window_.Hide();
  w_.Player.CostumeLooks[12].ItemId = 4000;
  w_.Player.RobotStyle = 1;
  window_.Show();
  EXPECT_EQ(window_.StyleCentre(), 3);
  EXPECT_EQ(window_.ChosenColour, 6);
  EXPECT_EQ(window_.SwitchButton->PictureName, "btn_Chg2Hum");
  // The status and equipment window gives way to it.
  window_.Hide();
  TFq_EquipForm2 equip;
  equip.Visible = true;
  EquipForm = &equip;
  window_.Show();
  EXPECT_FALSE(equip.Visible);
  EquipForm = nullptr;
}

TEST_F(RobotStyle, TheServersRobotSwitchTogglesTheWindowOverTheItemsSlot) {
  const auto toggle = [this] { EXPECT_TRUE(w_.Connect.DispatchBody(B({88, 11}))); };
  // Without the item in the bag nothing happens.
  toggle();
  EXPECT_FALSE(window_.Visible);
  EXPECT_EQ(w_.Player.RobotMark, 0);
  w_.Player.Inventory[7].ItemId = 34031;
  w_.Player.Inventory[7].Count = 1;
  // Nor while the item table does not know it.
  TFItem items;
  ItemTable = &items;
  toggle();
  EXPECT_FALSE(window_.Visible);

  fixtures::TableFileWriter rows(tables::kItemLayout);
  rows.Add().U16(tables::item_field::Id, 34031);
  tables::ListNoticeSink notices;
  items.LoadFromBytes(rows.Write(), {}, notices);
  ASSERT_TRUE(notices.Notices.empty());
  w_.Player.CostumeLooks[12].ItemId = 19023;
  toggle();
  EXPECT_TRUE(window_.Visible);
  EXPECT_EQ(window_.RobotItemSlot, 7);
  EXPECT_EQ(w_.Player.RobotMark, 1);
  EXPECT_TRUE(w_.Timed.Text.empty());
  toggle();
  EXPECT_FALSE(window_.Visible);
  // Without a robot look the player is told to put one on; the window
  // still opens on the item.
  w_.Player.CostumeLooks[12].ItemId = 0;
  toggle();
  EXPECT_EQ(w_.Timed.Text, "Switch to robot");
  EXPECT_TRUE(w_.Timed.Modal);
  EXPECT_TRUE(window_.Visible);
  ItemTable = nullptr;
}

TEST_F(RobotStyle, TheTransformationShowsTheOldLookThenTheNewAndEnds) {
  platform::SteppedClock clock;
  platform::SetClock(&clock);
  FrameTime = 10'000;
  LookRecorder roles;
  w_.Player.CostumeLooks[12].ItemId = 19023;
  w_.Player.BodyType = 1;
  w_.Player.ScreenX = 300;
  w_.Player.ScreenY = 400;
  window_.Show();
  window_.RotateLeft();  // style 4, colour 4: 19029
  window_.Hide();
  window_.OldLookItem = 19023;
  window_.TickEffects();  // nothing pending: nothing drawn
  EXPECT_TRUE(roles.Calls.empty());

  // One frame every 50 ms; the look drawn per frame, 0 for none.
  const auto run = [&](std::vector<uint16_t>& shown) {
    window_.EffectsPending = true;
    for (int frame = 0; frame < 100 && window_.EffectsPending; ++frame) {
      roles.Looks.clear();
      roles.Points.clear();
      window_.TickEffects();
      shown.push_back(roles.Looks.empty() ? 0 : roles.Looks.front());
      if (!roles.Points.empty()) {
        EXPECT_EQ(roles.Points.front(), std::make_pair(350, 450));
      }
      clock.Advance(50);
      FrameTime += 50;
    }
  };
  std::vector<uint16_t> shown;
  run(shown);
  EXPECT_FALSE(window_.EffectsPending);
  // The old look through the flash, hidden in the burst, then the new one
  // until the glow takes over.
  std::vector<uint16_t> phases;
  for (uint16_t look : shown)
    if (phases.empty() || phases.back() != look) phases.push_back(look);
  EXPECT_EQ(phases, (std::vector<uint16_t>{19023, 0, 19029, 0}));
  // 200 + 250 + 550 + 250 + 400 ms at least, with a frame or so per step.
  const auto lasts = [](size_t frames) { return frames >= 30 && frames <= 45; };
  EXPECT_PRED1(lasts, shown.size());

  // After a switch the effect plays at the player itself and no preview is
  // drawn; it can run again at once.
  window_.SwitchRequested = true;
  std::vector<uint16_t> switched;
  run(switched);
  EXPECT_FALSE(window_.EffectsPending);
  EXPECT_FALSE(window_.SwitchRequested);
  EXPECT_EQ(std::count(switched.begin(), switched.end(), 0), long(switched.size()));
  EXPECT_PRED1(lasts, switched.size());
  FrameTime = 0;
  platform::SetClock(nullptr);
}

TEST_F(RobotStyle, CarouselWrapsAndIgnoresClicksWhileSliding) {
  window_.Show();
  const uint8_t start = window_.StyleCentre();
  for (int i = 0; i < 5; ++i) {
    window_.RotateLeft();
    const auto during = window_.Carousel;
    window_.RotateLeft();  // ignored: the slide runs
    window_.RotateRight();
    EXPECT_EQ(window_.Carousel, during);
    int frames = 0;
    while (window_.Sliding) {
      window_.SlideStep();
      ++frames;
    }
    EXPECT_EQ(frames, 11);
  }
  EXPECT_EQ(window_.StyleCentre(), start);
  window_.RotateRight();
  EXPECT_EQ(window_.Carousel, (std::array<uint8_t, 5>{3, 4, 5, 1, 2}));
  EXPECT_EQ(window_.PreviousCarousel, (std::array<uint8_t, 5>{4, 5, 1, 2, 3}));
}

TEST_F(RobotStyle, ReplaceNeedsARobotLookAndSendsTheChoice) {
  window_.RobotItemSlot = 9;
  window_.Show();
  window_.ReplaceClick();
  EXPECT_EQ(w_.Timed.Text, "Switch to robot");
  EXPECT_TRUE(w_.Sent().empty());
  EXPECT_TRUE(window_.Visible);

  w_.Player.CostumeLooks[12].ItemId = 19001;  // style 1, colour 2
  w_.Player.RobotStyle = 1;
  window_.Show();
  window_.RotateLeft();
  window_.ReplaceClick();
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{B({23, 121, 9, 2, 2})});
  EXPECT_EQ(window_.OldLookItem, 19001);
  EXPECT_TRUE(window_.SwitchRequested);
  EXPECT_FALSE(window_.Visible);
  EXPECT_FALSE(window_.EffectsPending);
}

TEST_F(RobotStyle, SwitchRefusalsInOrder) {
  const struct {
    uint16_t map;
    uint8_t teamRole, vehicle;
    int32_t level;
    const char* text;
    bool staysOpen;
  } cases[] = {
      {58002, 2, 2, 10, "Cant do in team", true},
      {100, 2, 2, 10, "Can't use until LV20", true},
      {100, 0, 2, 30, "Exit vehicle first", false},
  };
  for (const auto& c : cases) {
    w_.Player.MapNo = c.map;
    w_.Player.TeamRole = c.teamRole;
    w_.Player.VehicleState = c.vehicle;
    w_.Player.SetAttribute(35, c.level);
    window_.Show();
    window_.SwitchClick();
    EXPECT_EQ(w_.Timed.Text, c.text);
    EXPECT_EQ(window_.Visible, c.staysOpen) << c.text;
    EXPECT_TRUE(w_.Sent().empty());
    EXPECT_FALSE(window_.SwitchRequested);
  }
}

TEST_F(RobotStyle, SwitchStartsTheEffectAtOnceOnlyWhenTheLookIsUnchanged) {
  w_.Player.CostumeLooks[12].ItemId = 19023;
  w_.Player.RobotStyle = 1;
  window_.RobotItemSlot = 4;
  window_.Show();
  window_.SwitchClick();
  EXPECT_TRUE(window_.EffectsPending);
  EXPECT_TRUE(window_.SwitchRequested);
  EXPECT_EQ(window_.OldLookItem, 19023);
  EXPECT_EQ(w_.Sent(), (std::vector<std::string>{B({23, 121, 4, 3, 4}), B({23, 132, 1})}));

  w_.ClearSent();
  window_.EffectsPending = false;
  window_.Show();
  window_.RotateRight();
  window_.SwitchClick();
  EXPECT_FALSE(window_.EffectsPending);
  ASSERT_FALSE(w_.Sent().empty());
  EXPECT_EQ(w_.Sent()[0], B({23, 121, 4, 2, 4}));
  // The server's confirmation starts it, unless an event script runs.
  bool eventRunning = true;
  WalkLinks().EventRunning = [&eventRunning] { return eventRunning; };
  EXPECT_TRUE(w_.Connect.DispatchBody(B({23, 232})));
  EXPECT_FALSE(window_.EffectsPending);
  eventRunning = false;
  EXPECT_TRUE(w_.Connect.DispatchBody(B({23, 232})));
  EXPECT_TRUE(window_.EffectsPending);
}

TEST_F(RobotStyle, FormSwitchOfTheOwnPlayer) {
  const struct {
    uint16_t map;
    uint8_t teamRole, on, before, after;
  } cases[] = {
      {100, 0, 1, 0, 1},                       // robot form
      {100, 0, 0, 1, 0},                       // human form
      {100, 2, 1, 0, 1},                       // off the robot maps a rider follows too
      {58002, 2, 1, 0, 0},                     // riding along on a robot map: ignored
      {58002, 0, 1, 0, 1}, {100, 0, 2, 1, 1},  // other values change nothing
  };
  for (const auto& c : cases) {
    w_.Player.MapNo = c.map;
    w_.Player.TeamRole = c.teamRole;
    w_.Player.RobotStyle = c.before;
    EXPECT_TRUE(w_.Connect.DispatchBody(FormSwitch(500, c.on)));
    EXPECT_EQ(w_.Player.RobotStyle, c.after) << c.map << " role " << int(c.teamRole);
  }
  // Id 0 is ignored.
  w_.Player.MapNo = 100;
  w_.Player.RobotStyle = 0;
  EXPECT_TRUE(w_.Connect.DispatchBody(FormSwitch(0, 1)));
  EXPECT_EQ(w_.Player.RobotStyle, 0);
}

TEST_F(RobotStyle, ACarrierOnARobotMapTakesItsPassengersAlong) {
  PlayersArray[4] = std::make_unique<TPlayers>(4);
  TPlayers& carrier = *PlayersArray[4];
  carrier.CharId = 900;
  carrier.TeamRole = 1;
  carrier.TeamSize = 1;
  carrier.TeamMembers[1].CharId = 500;  // the local player rides along
  w_.Player.TeamRole = 2;
  w_.Player.MapNo = 58002;
  EXPECT_TRUE(w_.Connect.DispatchBody(FormSwitch(900, 1)));
  EXPECT_EQ(carrier.RobotStyle, 1);
  EXPECT_EQ(w_.Player.RobotStyle, 1);
  // Off the robot maps the passengers keep their own form.
  w_.Player.MapNo = 100;
  EXPECT_TRUE(w_.Connect.DispatchBody(FormSwitch(900, 0)));
  EXPECT_EQ(carrier.RobotStyle, 0);
  EXPECT_EQ(w_.Player.RobotStyle, 1);
  FreePlayersArray();
}

TEST_F(RobotStyle, BadFormSwitchBodiesRaiseOrChangeNothing) {
  // A player not on the map: no effect.
  EXPECT_TRUE(w_.Connect.DispatchBody(FormSwitch(777, 1)));
  EXPECT_EQ(w_.Player.RobotStyle, 0);
  // Without the form byte: the range error, logged by the dispatcher.
  EXPECT_FALSE(w_.Connect.DispatchBody(fixtures::BodyWriter(23, 239).u32(500).take()));
  EXPECT_FALSE(w_.Connect.DispatchBody(B({23, 239})));
  EXPECT_EQ(w_.Player.RobotStyle, 0);
}

// The window drawn on a headless screen: each style picture a colour of
// its own, 172 wide, the sounds on the null audio device.
class RobotStyleScreen : public LoginPaintTest {
 protected:
  void SetUp() override {
    LoginPaintTest::SetUp();
    LocalPlayer = &player_;
    Solid("Form_Style", 353, 333, kGrey);
    Solid("icon_Stylea1", 45, 45, kYellow);
    for (int32_t style = 1; style <= 5; ++style)
      Solid("icon_Styleb" + std::to_string(style), 172, 256, kStyleColours[size_t(style)]);
    Solid("btn_replace_g", 67, 25, kRed);
    const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
    for (const char* wave : {"sound/SEB0318.wav", "sound/wav0151.wav"})
      dir_.Write(wave, fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
    platform::ForgetDirectoryCache();
    SoundDevice = &audio_;
    SoundLinks().SettingsEffectsOn = [] { return true; };
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
    window_.Show();  // style 1 in the centre, at (223, 133)
  }
  void TearDown() override {
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    LocalPlayer = nullptr;
    LoginPaintTest::TearDown();
  }

  // Effect streams playing a wave of that name, stopped once counted.
  static int Plays(const std::string& name) {
    int n = 0;
    for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
      auto& s = *SoundPlayer->Streams[size_t(i)];
      const std::string file = s.FileName();
      if (s.Playing() && file.size() >= name.size() &&
          file.compare(file.size() - name.size(), name.size(), name) == 0) {
        ++n;
        s.Stop();
      }
    }
    return n;
  }
  static std::string Frame(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
  uint16_t StyleAt(int32_t x) const {
    const uint16_t pixel = Fb(x, 200);
    for (size_t style = 1; style <= 5; ++style)
      if (pixel == Rgb565(kStyleColours[style])) return uint16_t(style);
    return 0;
  }

  static constexpr std::array<fixtures::Rgb, 6> kStyleColours{
      fixtures::Rgb{0, 0, 0},    kRed, kGreen, kBlue, fixtures::Rgb{0, 252, 248},
      fixtures::Rgb{248, 0, 248}};
  LookRecorder roles_;
  TPlayer player_;
  platform::NullAudioDevice audio_;
  TOq_RobotStyle window_;
};

TEST_F(RobotStyleScreen, StylesBesideThePreviewAndTheirSlideFrames) {
  window_.Paint();
  // Style 5 on the left, 2 on the right, the preview between them wearing
  // style 1 in colour 1 and no weapon look.
  EXPECT_EQ(StyleAt(190), 5);
  EXPECT_EQ(StyleAt(520), 2);
  EXPECT_EQ(StyleAt(357), 0);
  ASSERT_FALSE(roles_.Points.empty());
  EXPECT_EQ(roles_.Points.front(), std::make_pair(398, 308));
  EXPECT_EQ(roles_.Looks.front(), 19003);
  EXPECT_EQ(Fb(223 + 27 + 5, 133 + 288), Rgb565(kYellow));  // colour cell 1 marked
  EXPECT_EQ(Fb(223 + 78 + 5, 133 + 310), Rgb565(kRed));     // replace greyed

  // First frame of each slide (offset 8): the style shown by x, 0 none.
  const struct {
    bool left;
    std::vector<std::pair<int32_t, uint16_t>> columns;
  } slides[] = {
      // Old left cut from column 93 at 269, old right at 351, old centre
      // at 263 over them, old far right's columns 0..91 at 439.
      {true, {{262, 0}, {265, 1}, {434, 1}, {436, 2}, {440, 3}, {530, 3}, {531, 0}}},
      // From the centre 2: old far left's last columns at 269 under old
      // left at 191, old centre at 279, old right's columns 0..165 at 367
      // over it.
      {false, {{190, 0}, {191, 1}, {278, 1}, {279, 2}, {366, 2}, {367, 3}, {532, 3}, {533, 0}}},
  };
  for (const auto& slide : slides) {
    window_.Show();
    ClearFrame();
    roles_.Points.clear();
    if (slide.left)
      window_.RotateLeft();
    else
      window_.RotateRight();
    window_.Paint();
    for (const auto& [x, style] : slide.columns)
      EXPECT_EQ(StyleAt(x), style) << x;
    EXPECT_TRUE(roles_.Points.empty());  // no preview while sliding
  }
}

TEST_F(RobotStyleScreen, ArrowsAndColourCellsSound) {
  window_.RotateLeft();
  EXPECT_EQ(Plays("SEB0318.wav"), 1);
  window_.RotateRight();  // ignored while sliding: silent
  EXPECT_EQ(Plays("SEB0318.wav"), 0);
  window_.LeftButtonDown(0, 223 + 27 + 52 * 2 + 5, 133 + 250);
  EXPECT_EQ(Plays("wav0151.wav"), 1);
  window_.LeftButtonDown(0, 223 + 27 + 52 * 2 + 48, 133 + 250);  // between cells
  EXPECT_EQ(Plays("wav0151.wav"), 0);
}

TEST_F(RobotStyleScreen, TheTransformationsLightsFollowEachOtherOverThePlayer) {
  FrameTime = 20'000;
  Solid("S1015400", 20, 20, kGreen);
  for (int32_t frame = 0; frame <= 11; ++frame)
    Solid("S10013" + Frame(frame), 10, 10, kGreen);
  for (int32_t frame = 0; frame <= 4; ++frame)
    Solid("S10155D" + Frame(frame), 30, 30, kGreen);
  const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
  for (const char* wave : {"sound/SEB0066.WAV", "sound/SEB0082.WAV", "sound/SEB0137.WAV"})
    dir_.Write(wave, fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  platform::ForgetDirectoryCache();
  window_.Hide();
  window_.ResetEffects();
  player_.ScreenX = 300;
  player_.ScreenY = 300;
  window_.EffectsPending = true;  // a replaced look: 50 px below and right

  // Per frame: which light shows, by a point only its box covers (the
  // flash's box ends at the player point + (60, 50), the burst's stands 13
  // right and 41 up, the glow's is 30 square).
  std::string phases;
  int sounds[3] = {};
  for (int frame = 0; frame < 60 && window_.EffectsPending; ++frame) {
    ClearFrame();
    window_.TickEffects();
    char shown = '-';
    if (Fb(345, 335) != 0) shown = 'f';
    if (Fb(362, 304) != 0) shown = 'b';
    if (Fb(337, 322) != 0) shown = 'g';
    if (phases.empty() || phases.back() != shown) phases.push_back(shown);
    sounds[0] += Plays("SEB0066.WAV");
    sounds[1] += Plays("SEB0082.WAV");
    sounds[2] += Plays("SEB0137.WAV");
    clock_.Advance(50);
    FrameTime += 50;
  }
  EXPECT_FALSE(window_.EffectsPending);
  EXPECT_EQ(phases, "f-b-g");  // the last glow frame ends the effect
  EXPECT_EQ(sounds[0], 1);
  EXPECT_EQ(sounds[1], 1);
  EXPECT_EQ(sounds[2], 1);
  FrameTime = 0;
}

}  // namespace
