// The least portrait drawing of the dialogue boxes' speakers: which set and
// picture each kind of figure draws.
#include <functional>
#include <string>
#include <vector>

#include "actors/box_speaker.h"
#include "actors/portrait_draw.h"
#include "gui/boxes/box_links.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "tests/actors/figure_fixture.h"

namespace figuretest {
namespace {

class PortraitDrawTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(nf::Id, 3001).U16(94, 8001);
    npcs.Add().U16(nf::Id, 3002).U16(94, 8004);
    npcs.Add().U16(nf::Id, 3003).U16(94, 8300);
    npcs.Add().U16(nf::Id, 3004).U16(94, 9999);
    npcs.Add().U16(nf::Id, 3005);  // no full-figure picture
    npcs.Add().U16(nf::Id, 3006).U8(92, 1).U8(93, 1).U16(14, 2068);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    role_.Members[{8172, "008"}] = "008_1";
    role_.Members[{8181, "008"}] = "008_1";
    role_.Members[{8300, "008"}] = "008";
  }
};

TEST_F(PortraitDrawTest, EachKindOfFigureDrawsItsPortraitSet) {
  const struct {
    const char* name;
    uint8_t bodyType;
    uint32_t id, shownNpc;
    std::vector<std::string> drawn;
  } cases[] = {
      {"a body type 3 face", 3, 50, 0, {"004f:4608"}},
      {"a body type 4 face", 4, 50, 0, {"005f:5608"}},
      {"NPC picture 8001 draws 8172", 0, 3001, 0, {"008_1:8172"}},
      {"NPC picture 8004 draws 8181", 0, 3002, 0, {"008_1:8181"}},
      {"an NPC figure shown as another NPC", 0, 3001, 3003, {"008:8300"}},
      {"a picture no set holds", 0, 3004, 0, {}},
      {"an NPC the table does not hold", 0, 4444, 0, {}},
      {"body type 1", 1, 50, 0, {}},
  };
  for (const auto& c : cases) {
    role_.Calls.clear();
    THuman h(-2);
    MakePlayer(h);
    h.LookVariant = 7;  // the style byte picks the face
    h.BodyType = c.bodyType;
    h.CharId = c.id;
    h.TransformNpcId = uint16_t(c.shownNpc);
    h.StateByte = 3;
    DrawHumanPortrait(h, 0, true);
    EXPECT_EQ(Sets(), c.drawn) << c.name;
    for (const RoleCall& call : role_.Calls) {
      EXPECT_EQ(call.FrameSet, 4) << c.name;  // the figure's own frame set
      EXPECT_EQ(call.Selector, 3) << c.name;  // its state byte
    }
  }
}

// Records the flip each draw was made with.
class FlipRecorder : public FakeRoleShow {
 public:
  std::vector<int> Flips;
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t& count,
                uint8_t& frameIndex, THuman& actor, uint8_t hit, uint8_t selector, uint8_t blend,
                int32_t alpha, int32_t tint, int32_t dx, int32_t dy) override {
    Flips.push_back(actor.RoleDraw.FlipH);
    return FakeRoleShow::DrawRole(set, picture, frameSet, count, frameIndex, actor, hit, selector,
                                  blend, alpha, tint, dx, dy);
  }
};

// Game masters (by their id, or on the login screens by the local account)
// draw the game-master picture; items shown as figures draw by their list
// number; Mirror flips only the draw it is given for.
TEST_F(PortraitDrawTest, GameMastersItemsAndMirrorDrawTheirPictures) {
  FlipRecorder flips;
  flips.Members = role_.Members;
  flips.Members[{9054, "009"}] = "009_2";
  flips.Members[{9087, "009"}] = "009_1";
  SetRoleDrawer(&flips);
  fixtures::TableFileWriter items(tables::kItemLayout);
  items.Add().U16(tables::item_field::Id, 39117);  // list number 3
  items.Add().U16(tables::item_field::Id, 39096);  // list number 1
  tables::ListNoticeSink notices;
  items_.LoadFromBytes(items.Write(), {}, notices);
  bool loginGameMaster = false;
  FigureLinks().LoginScreenGameMaster = [&] { return loginGameMaster; };
  const struct {
    const char* name;
    uint8_t bodyType;
    uint32_t id;
    bool loginGm;
    uint8_t mirror;
    std::string drawn;
    int frameSet, selector;
  } cases[] = {
      {"a game master's id", 0, 150, false, 0, "008:8099", 0, 0},
      {"a second-slot game master", 0, 4'500'360, false, 0, "008:8099", 0, 0},
      {"the login screen's game master", 0, 3001, true, 1, "008:8099", 0, 0},
      {"an item of list number 3", 250, 39117, false, 1, "009_2:9054", 0, 3},
      {"an item of list number 1", 250, 39096, false, 0, "009_1:9087", 0, 3},
      {"a mirrored face", 3, 50, false, 1, "004f:4603", 4, 3},
  };
  for (const auto& c : cases) {
    flips.Calls.clear();
    flips.Flips.clear();
    loginGameMaster = c.loginGm;
    THuman h(-2);
    MakePlayer(h);
    h.BodyType = c.bodyType;
    h.CharId = c.id;
    h.LookVariant = 2;
    h.StateByte = 3;
    h.RoleDraw.FlipH = 0;
    DrawHumanPortrait(h, c.mirror, true);
    ASSERT_EQ(flips.Calls.size(), 1u) << c.name;
    EXPECT_EQ(flips.Calls[0].Set + ":" + std::to_string(flips.Calls[0].Picture), c.drawn) << c.name;
    EXPECT_EQ(flips.Calls[0].FrameSet, c.frameSet) << c.name;
    EXPECT_EQ(flips.Calls[0].Selector, c.selector) << c.name;
    EXPECT_EQ(flips.Flips[0], c.mirror) << c.name;
    EXPECT_EQ(h.RoleDraw.FlipH, 0) << c.name;  // the figure keeps its own flip
    if (c.bodyType == 0) {
      EXPECT_EQ(h.PattDigits[17], 4) << c.name;
    }
  }
  SetRoleDrawer(&role_);
}

// Heads, the alternative figure and the NPC parts: set, picture, frame set,
// selector and flip of each.
TEST_F(PortraitDrawTest, HeadsFiguresAndNpcPartsPickTheirSetPictureAndPose) {
  FlipRecorder flips;
  flips.Members = role_.Members;
  flips.Members[{8300, "008"}] = "008";
  flips.Members[{7001, "008un"}] = "008un_1";
  flips.Members[{7002, "008un"}] = "008un_1";
  SetRoleDrawer(&flips);
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add().U16(nf::Id, 3003).U16(94, 8300).U16(118, 7001).U16(83, 7002);
  tables::ListNoticeSink notices;
  npcs_.LoadFromBytes(npcs.Write(), {}, notices);
  using Draw = std::function<void(THuman&)>;
  const struct {
    const char* name;
    uint8_t bodyType;
    Draw draw;
    std::vector<std::string> drawn;  // set:picture fs selector flip
  } cases[] = {
      {"head of body type 3", 3, DrawHumanHead, {"004f:4623 fs4 s6 f1"}},
      {"head of body type 4", 4, DrawHumanHead, {"005f:5623 fs3 s6 f1"}},
      {"alt head of body type 4", 4, DrawHumanHeadAlt, {"005f:5623 fs4 s6 f0"}},
      {"head of an NPC", 0, DrawHumanHead, {"008:8300 fs4 s6 f0"}},
      {"head of body type 1", 1, DrawHumanHead, {}},
      {"alt figure", 3, DrawHumanAltFigure, {"001:1009 fs4 s255 f0"}},
      {"NPC part 2", 0, [](THuman& h) { DrawNpcPart(h, 2, 1); }, {"008un_1:7001 fs0 s1 f1"}},
      {"NPC part 13", 0, [](THuman& h) { DrawNpcPart(h, 13, 0); }, {"008un_1:7001 fs2 s0 f0"}},
      {"NPC part 6", 0, [](THuman& h) { DrawNpcPart(h, 6, 0); }, {"008un_1:7002 fs0 s2 f0"}},
      {"NPC part 7 (no word)", 0, [](THuman& h) { DrawNpcPart(h, 7, 0); }, {}},
      {"NPC part 0", 0, [](THuman& h) { DrawNpcPart(h, 0, 0); }, {}},
      {"NPC part 14", 0, [](THuman& h) { DrawNpcPart(h, 14, 0); }, {}},
      {"part of a player look", 3, [](THuman& h) { DrawNpcPart(h, 1, 0); }, {}},
  };
  for (const auto& c : cases) {
    flips.Calls.clear();
    flips.Flips.clear();
    THuman h(-2);
    MakePlayer(h);
    h.BodyType = c.bodyType;
    h.CharId = c.bodyType == 0 ? 3003 : 50;
    h.BodyPicture = 9;
    h.LookVariant = 2;
    h.StateByte = 6;
    c.draw(h);
    std::vector<std::string> got;
    for (size_t i = 0; i < flips.Calls.size(); ++i) {
      const RoleCall& call = flips.Calls[i];
      got.push_back(call.Set + ":" + std::to_string(call.Picture) + " fs" +
                    std::to_string(call.FrameSet) + " s" + std::to_string(call.Selector) + " f" +
                    std::to_string(flips.Flips[i]));
    }
    EXPECT_EQ(got, c.drawn) << c.name;
  }
  SetRoleDrawer(&role_);
}

// A box's speaker is a copy of the figure: the box learns its id, look,
// frame size and name, and the copy is drawn where the box asks.
TEST_F(PortraitDrawTest, ABoxSpeakerIsACopyDrawnWhereTheBoxAsks) {
  TFq_TalkMsgFormPlus box;
  THuman npc(-2);
  MakePlayer(npc);
  npc.Name = "Ann";
  npc.ScreenX = 1;
  npc.ScreenY = 2;
  box.Face = 4;
  SetBoxSpeaker(box, &npc, 0, true);
  EXPECT_EQ(box.SpeakerId, 50u);
  EXPECT_EQ(box.SpeakerLookType, 3);
  EXPECT_EQ(box.SpeakerName, "Ann");
  EXPECT_TRUE(box.SpeakerFlag);
  EXPECT_EQ(box.Face, 0);
  role_.Calls.clear();
  DrawBoxSpeaker(box, 300, 200);
  ASSERT_FALSE(role_.Calls.empty());
  for (const RoleCall& call : role_.Calls) {
    EXPECT_EQ(call.X, 300);
    EXPECT_EQ(call.Y, 200);
    EXPECT_EQ(call.Hit, 0);  // the portrait does not react to the mouse
  }
  EXPECT_EQ(npc.ScreenX, 1);  // the figure itself stays where it was

  SetBoxSpeaker(box, nullptr, 0, false);
  EXPECT_EQ(box.SpeakerId, 0u);
  role_.Calls.clear();
  DrawBoxSpeaker(box, 300, 200);
  EXPECT_TRUE(role_.Calls.empty());
  ForgetBoxSpeakers();
}

// Mode asks for a full figure; MsgBox never shows one, nor an NPC whose
// table entry names no full-figure picture.
TEST_F(PortraitDrawTest, AFullFigureNeedsAModeABoxAndForAnNpcItsPicture) {
  TFq_TalkMsgFormPlus box, msgBox;
  MsgBox = &msgBox;
  const struct {
    const char* name;
    TFq_TalkMsgFormPlus* box;
    uint8_t bodyType;
    uint32_t id;
    int32_t mode;
    bool full;
  } cases[] = {
      {"a player look", &box, 3, 50, 1, true},
      {"mode 0", &box, 3, 50, 0, false},
      {"on MsgBox", &msgBox, 3, 50, 1, false},
      {"an NPC with its picture", &box, 0, 3001, 1, true},
      {"an NPC without", &box, 0, 3005, 1, false},
      {"an NPC the table lacks", &box, 0, 4444, 1, false},
  };
  for (const auto& c : cases) {
    THuman h(-2);
    MakePlayer(h);
    h.BodyType = c.bodyType;
    h.CharId = c.id;
    SetBoxSpeaker(*c.box, &h, c.mode, false);
    EXPECT_EQ(c.box->FullFigure, c.full) << c.name;
  }
  MsgBox = nullptr;
  ForgetBoxSpeakers();
}

// The local player itself speaks as its own figure in its two states, in
// the world or just after a cut-scene; a cut-scene leaves the mark as it was.
TEST_F(PortraitDrawTest, TheLocalPlayerSpeaksAsItsOwnFigureInItsStates) {
  TFq_TalkMsgFormPlus box;
  bool state = false;
  uint8_t mode = 0;
  BoxLinks().OwnFigureState = [&] { return state; };
  BoxLinks().ViewMode = [&] { return mode; };
  const struct {
    const char* name;
    bool local, state;
    uint8_t mode;
    bool before, own;
  } cases[] = {
      {"the player in its states", true, true, 0, false, true},
      {"just after a cut-scene", true, true, 2, false, true},
      {"another figure", false, true, 0, true, false},
      {"outside its states", true, false, 0, true, false},
      {"inside a cut-scene", true, false, 3, true, true},
  };
  for (const auto& c : cases) {
    THuman h(-2);
    MakePlayer(h, 1);
    if (c.local) MakeLocal(h);
    state = c.state;
    mode = c.mode;
    box.OwnFigure = c.before;
    SetBoxSpeaker(box, &h, 1, false);
    EXPECT_EQ(box.OwnFigure, c.own) << c.name;
  }
  ResetBoxLinks();
  ForgetBoxSpeakers();
}

// The box learns an NPC speaker's placement marks from its table entry.
TEST_F(PortraitDrawTest, TheBoxLearnsTheNpcsPlacementMarks) {
  TFq_TalkMsgFormPlus box;
  for (const uint32_t id : {3006u, 3001u, 4444u}) {
    THuman npc(-2);
    MakePlayer(npc, 3);
    npc.BodyType = 0;
    npc.CharId = id;
    SetBoxSpeaker(box, &npc, 0, false);
    EXPECT_EQ(box.SpeakerPlacedByHeight, id == 3006) << id;
    EXPECT_EQ(box.SpeakerTall, id == 3006) << id;
    EXPECT_EQ(box.SpeakerFigureNo, id == 3006 ? 2068 : 0) << id;
    EXPECT_EQ(box.SpeakerKind, 3) << id;
  }
  ForgetBoxSpeakers();
}

// The full figure's pose: the face of the F code from the face table, the
// blink on the left, and on the right the mirrored second figure in the
// right-side pose; the player's own figure draws its special set.
TEST_F(PortraitDrawTest, TheFullFigureTakesItsFaceBlinkAndMirroredFigure) {
  TFq_TalkMsgFormPlus box;
  TAvgMsgForm story;
  StoryMsgBox = nullptr;
  using Poses = std::vector<std::pair<int32_t, int32_t>>;  // frame set, frame
  const struct {
    const char* name;
    uint8_t bodyType;
    uint32_t id;
    uint16_t shownAs;
    uint8_t face;
    bool right, blinking, own, movie;
    Poses drawn;
  } cases[] = {
      {"no face", 3, 50, 0, 0, false, false, false, false, {{2, 0}}},
      {"eyes closed", 3, 50, 0, 0, false, true, false, false, {{2, 1}}},
      {"face 1", 3, 50, 0, 1, false, false, false, false, {{2, 3}}},
      {"face 2", 3, 50, 0, 2, false, false, false, false, {{2, 2}}},
      {"face 3", 3, 50, 0, 3, false, false, false, false, {{2, 4}}},
      {"face 4", 3, 50, 0, 4, false, false, false, false, {{5, 0}}},
      {"face 16", 3, 50, 0, 16, false, false, false, false, {{17, 0}}},
      {"face 17", 3, 50, 0, 17, false, false, false, false, {{2, 1}}},
      {"on the right the eyes stay open", 3, 50, 0, 0, true, true, false, false, {{2, 0}}},
      {"right, face 1", 3, 50, 0, 1, true, false, false, false, {{2, 0}, {3, 3}}},
      {"right, face 5", 3, 50, 0, 5, true, false, false, false, {{2, 0}, {21, 0}}},
      {"right, face 17 leaves the mirror", 3, 50, 0, 17, true, false, false, false, {{2, 0}}},
      {"a transformed figure keeps its pose", 3, 50, 3001, 5, false, false, false, false, {{2, 0}}},
      {"an NPC outside the story box", 0, 3001, 0, 5, false, false, false, false, {{2, 0}}},
      {"the own figure", 3, 50, 0, 5, false, true, true, false, {{0, 2}}},
      {"the movie pose", 3, 50, 0, 0, false, false, false, true, {{2, 0}}},
  };
  for (const auto& c : cases) {
    THuman h(-2);
    MakePlayer(h, 1);
    h.BodyType = c.bodyType;
    h.CharId = c.id;
    h.TransformNpcId = c.shownAs;
    SetBoxSpeaker(box, &h, 1, false);
    ASSERT_TRUE(box.FullFigure) << c.name;
    box.Face = c.face;
    box.PortraitRight = c.right;
    box.Blinking = c.blinking;
    box.OwnFigure = c.own;
    box.MoviePose = c.movie;
    role_.Calls.clear();
    role_.Frames.clear();
    DrawBoxFullFigure(box, 120, 340);
    Poses drawn;
    for (size_t i = 0; i < role_.Calls.size(); ++i) {
      drawn.emplace_back(role_.Calls[i].FrameSet, role_.Frames[i]);
      EXPECT_EQ(role_.Calls[i].X, 120) << c.name;
      EXPECT_EQ(role_.Calls[i].Y, 340) << c.name;
    }
    EXPECT_EQ(drawn, c.drawn) << c.name;
  }
  // The story box gives an NPC its face too.
  StoryMsgBox = &story;
  THuman npc(-2);
  MakePlayer(npc, 3);
  npc.BodyType = 0;
  npc.CharId = 3001;
  SetBoxSpeaker(story, &npc, 1, false);
  story.Face = 5;
  role_.Calls.clear();
  DrawBoxFullFigure(story, 0, 0);
  ASSERT_EQ(role_.Calls.size(), 1u);
  EXPECT_EQ(role_.Calls[0].FrameSet, 6);
  StoryMsgBox = nullptr;
  ForgetBoxSpeakers();
}

}  // namespace
}  // namespace figuretest
