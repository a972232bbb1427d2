/*
 * Stands in for the drawing surface of the figure code, so that a test can read what a figure
 * asked to draw instead of looking at pixels. SetUp points the shared drawer, picture, link and
 * table globals at members of the fixture; the test then sets up an actor, calls a figure function
 * and compares the records left in role_, pics_ and layers_. Lookups are answered from containers
 * the test fills, and an entry that is not there reads as not found. The globals hold plain
 * pointers and lambdas into the fixture, so TearDown must clear them while its members still live.
 */
#pragma once
// Doubles and tables for the figure drawing tests: a recording role drawer,
// a recording picture database, a small battle field and fixture tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/battle_view.h"
#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/robot_table.h"
#include "data/robot_talk_layouts.h"
#include "fixtures/table_writers.h"
#include "platform/display_globals.h"
#include "tests/actors/actor_fixture.h"

namespace figuretest {

// One recorded DrawRole.
struct RoleCall {
  // Copied out of the caller's string view, so the record stays valid after the call returns.
  std::string Set;
  int32_t Picture = 0;
  int32_t FrameSet = 0;
  int32_t Selector = 0;
  int32_t Hit = 0, Blend = 0, Alpha = 0, Tint = 0;
  int32_t X = 0, Y = 0;  // the actor's screen point plus the offsets
  // Compares the ten members, so an expected call has to spell out each of them. Selector stands
  // before Hit here, while DrawRole takes hit first.
  bool operator==(const RoleCall&) const = default;
};

// Lets a failed comparison print readable calls. The members are int32_t although DrawRole takes
// bytes, because a uint8_t would be streamed as a character, not as a number.
inline std::ostream& operator<<(std::ostream& os, const RoleCall& c) {
  return os << c.Set << ":" << c.Picture << " fs" << c.FrameSet << " sel" << c.Selector << " hit"
            << c.Hit << " b" << c.Blend << " a" << c.Alpha << " t" << c.Tint << " @" << c.X << ","
            << c.Y;
}

// Records each DrawRole; answers the member choice and the frame sizes from
// tables. A family member is found when Members maps (picture, family).
class FakeRoleShow : public TRoleDrawer {
 public:
  std::vector<RoleCall> Calls;
  // Grows in step with Calls, so entry i belongs to Calls[i] until one of the two is cleared
  // alone.
  std::vector<int32_t> Frames;  // the frame index of each call
  // The value is the set name the figure should draw from: {1200, "001"} mapped to "001_b02" puts
  // NPC picture 1200 in that member.
  std::map<std::pair<int32_t, std::string>, std::string> Members;
  std::map<std::pair<std::string, int32_t>, std::pair<int32_t, int32_t>> Sizes;  // h, w
  std::vector<std::string> Hovered;
  std::set<std::string> HitSets;  // draws in these sets report a hit

  // Both reference parameters are left as they came, so no animation frame advances through this
  // double.
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, uint8_t&,
                uint8_t& frameIndex, THuman& actor, uint8_t hit, uint8_t selector, uint8_t blend,
                int32_t alpha, int32_t tint, int32_t dx, int32_t dy) override {
    Frames.push_back(frameIndex);
    // The screen point is read at the moment of the call, so a figure moved for one draw and moved
    // back afterwards is still recorded where it was drawn.
    Calls.push_back({std::string(set), picture, frameSet, selector, hit, blend, alpha, tint,
                     actor.ScreenX + dx, actor.ScreenY + dy});
    // The hit depends on the set name alone, not on the picture or the position.
    return HitSets.count(std::string(set)) != 0;
  }
  std::string_view SelectRoleShowPart(int32_t picture, std::string_view family) override {
    const auto it = Members.find({picture, std::string(family)});
    // The view points into the map's own string, so the entry must not be changed while the caller
    // uses it. An empty view means that no member holds the picture.
    return it == Members.end() ? std::string_view() : std::string_view(it->second);
  }
  bool LoadActionFrames(std::string_view set, int32_t picture, uint8_t, uint8_t, int32_t& height,
                        int32_t& width) override {
    const auto it = Sizes.find({std::string(set), picture});
    // A miss leaves height and width as the caller set them; the metrics test expects height 0 and
    // width 1 in that case.
    if (it == Sizes.end()) return false;
    height = it->second.first;
    width = it->second.second;
    return true;
  }
  void MarkHovered(std::string_view set) override { Hovered.emplace_back(set); }
};

// Named pictures with sizes; records every draw as a text line.
class FakePictures : public TFigurePictures {
 public:
  struct Pic {
    std::string Name;
    int32_t Width = 0, Height = 0;
  };
  // The position in this vector is the picture number, so entries are appended and not removed.
  std::vector<Pic> Pics;
  std::set<std::string> InPacks;  // loadable by name
  std::vector<std::string> Draws;

  // Returns the new picture's number, 0 for the first one. A repeated name gets a number of its
  // own, but a lookup by name finds the earlier entry.
  int32_t Add(const std::string& name, int32_t w, int32_t h) {
    Pics.push_back({name, w, h});
    return int32_t(Pics.size() - 1);
  }
  int32_t IndexOfName(std::string_view name) override {
    for (size_t i = 0; i < Pics.size(); ++i)
      if (Pics[i].Name == name) return int32_t(i);
    return -1;
  }
  // Loading a name twice adds it once, and a name outside InPacks stays unknown. Loaded pictures
  // get the fixed size 20 x 30.
  void LoadFromPacks(std::string_view name) override {
    if (InPacks.count(std::string(name)) && IndexOfName(name) < 0) Add(std::string(name), 20, 30);
  }
  // A number out of range, such as the -1 of a failed lookup, reads as size 0 here and as an empty
  // name in PicName, so a draw with it still leaves a line.
  int32_t PicWidth(int32_t i) override { return Valid(i) ? Pics[size_t(i)].Width : 0; }
  int32_t PicHeight(int32_t i) override { return Valid(i) ? Pics[size_t(i)].Height : 0; }
  std::string PicName(int32_t i) override { return Valid(i) ? Pics[size_t(i)].Name : ""; }
  void DrawToBuffer(int32_t i, int32_t x, int32_t y) override {
    Draws.push_back("draw " + PicName(i) + " " + Xy(x, y));
  }
  // The rectangle is the part of the picture to copy: "0,0,20,4" at the end of a line is the left
  // half of a 40 x 4 bar.
  void DrawRectToBuffer(int32_t i, int32_t x, int32_t y, const TRect& r) override {
    Draws.push_back("rect " + PicName(i) + " " + Xy(x, y) + " " + std::to_string(r.Left) + "," +
                    std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
                    std::to_string(r.Bottom));
  }
  void DrawAdd(int32_t i, int32_t x, int32_t y, uint8_t level) override {
    Draws.push_back("add " + PicName(i) + " " + Xy(x, y) + " " + std::to_string(level));
  }
  void DrawBackText(int32_t x, int32_t y, std::string_view text, uint32_t colour, uint32_t,
                    int32_t style, int32_t lineStep, int32_t wrap) override {
    Draws.push_back("text " + std::string(text) + " " + Xy(x, y) + " c" + std::to_string(colour) +
                    " s" + std::to_string(style) + " l" + std::to_string(lineStep) + " w" +
                    std::to_string(wrap));
  }

 private:
  bool Valid(int32_t i) const { return i >= 0 && size_t(i) < Pics.size(); }
  static std::string Xy(int32_t x, int32_t y) {
    return std::to_string(x) + "," + std::to_string(y);
  }
};

// A battle field with a chosen mode flag, shown through the battle view
// from Show() until the fake goes.
class FakeField {
 public:
  uint8_t Mode = 0;
  FakeField() = default;
  // Show hands this to a global link, and the destructor resets the links. A copy would take the
  // field away from the original as soon as it went out of scope.
  FakeField(const FakeField&) = delete;
  FakeField& operator=(const FakeField&) = delete;
  ~FakeField() { ResetBattleViewLinks(); }
  void Show() {
    TBattleViewLinks& links = BattleViewLinks();
    links.FieldExists = [] { return true; };
    // Reads Mode through the object at each call, so a test may change it after Show.
    links.ModeFlag = [this] { return Mode; };
  }
};

// The drawing world: screen 800 x 600, the doubles installed, and tables:
// NPCs 3001 (picture 1200), 3002 (class 4000: word 81 = 4100, body type 3),
// 3003 (type byte 11), 3004 (weapon NPC: byte 104 = 1, word 90 = 4201,
// body type 3), 3005 (type byte 9), 12000 (picture 1500);
// items 700 (look 4256), 701 (look 5232), 702 (flag 0x80), 703 (flag 0x10),
// 704 (look 4333), 705 (firearm), robot 60 (three parts).
class FigureTest : public actortest::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    ScreenWidth = 800;
    ScreenHeight = 600;
    SetRoleDrawer(&role_);
    SetFigurePictures(&pics_);
    // Starts from default links, so handlers and options set earlier do not reach this test.
    FigureLinks() = TFigureLinks{};
    TFigureLinks& links = FigureLinks();
    // Searches furniture_ at call time, so a test may add objects after SetUp.
    links.Furniture = [this](uint32_t number) -> std::optional<TFurnitureView> {
      const auto it = furniture_.find(number);
      if (it == furniture_.end()) return std::nullopt;
      return it->second;
    };
    // Builds a handler that appends its tag to layers_, which records the order in which layer
    // groups were drawn. It keeps just the pointer, so the tag must be a string literal.
    const auto note = [this](const char* what) {
      return [this, what](THuman&, const TDrawParams&) { layers_.emplace_back(what); };
    };
    links.DrawLayersType3 = note("L3");
    links.DrawLayersType4 = note("L4");
    links.DrawNpcWeaponLayers = note("W");
    links.DrawCostumeLayers = note("C");
    namespace nf = tables::npc_field;
    // The first argument picks the field and the second is its value: field 14 holds the picture,
    // 11 the type byte and 35 the body type.
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(nf::Id, 3001).U16(14, 1200).U8(11, 1);
    npcs.Add().U16(nf::Id, 3002).U16(14, 1201).U16(81, 4100).U8(35, 3);
    npcs.Add().U16(nf::Id, 3003).U16(14, 1202).U8(11, 11);
    npcs.Add().U16(nf::Id, 3004).U16(14, 1203).U8(104, 1).U16(90, 4201).U8(35, 3);
    npcs.Add().U16(nf::Id, 3005).U16(14, 1204).U8(11, 9);
    npcs.Add().U16(nf::Id, 12000).U16(14, 1500);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;

    fixtures::TableFileWriter items(tables::kItemLayout);
    // Body type 3 takes its look from look3 and type 4 from look4, so item 700 (4256, 0) has a
    // weapon look for type 3 alone.
    const auto item = [&](uint16_t id, uint16_t look3, uint16_t look4, uint8_t flags) {
      items.Add().U16(tables::item_field::Id, id).U16(26, look3).U16(28, look4).U8(408, flags);
    };
    item(700, 4256, 0, 0);
    item(701, 0, 5232, 0);
    item(702, 4000, 5000, 0x80);
    item(703, 4001, 5001, 0x10);
    item(704, 4333, 0, 0);
    items.Add().U16(tables::item_field::Id, 705).U8(tables::item_field::Kind, 11);
    items_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &items_;

    fixtures::TableFileWriter robots(tables::kRobotLayout);
    // The body is 1300 and the side parts are 1301 and 1302. The stored 5 and 7 shift those
    // sideways and the 9 lifts them, so at y 100 they are drawn at 91.
    robots.Add().U16(16, 60).U16(18, 1300).U16(48, 1301).U16(50, 1302).I32(58, 5).I32(62, 7).I32(66,
                                                                                                 9);
    robots_.LoadFromBytes(robots.Write(), {}, notices);
    RobotTable = &robots_;
  }

  void TearDown() override {
    SetRoleDrawer(nullptr);
    SetFigurePictures(nullptr);
    // Drops the handlers that captured this or a test's locals, and puts options such as ShowRobot
    // back.
    FigureLinks() = TFigureLinks{};
    ResetBattleViewLinks();
    NpcTable = nullptr;
    ItemTable = nullptr;
    RobotTable = nullptr;
    ActorTest::TearDown();
  }

  // A player figure of body type 3 on screen at (300, 200).
  static void MakePlayer(THuman& h, uint8_t kind = 2) {
    h.Kind = kind;
    // Overwrites the number, so a test that needs another CharId sets it after this call.
    h.CharId = 50;
    h.BodyType = 3;
    // With body type 3 this is drawn from set "004" as picture 4000 + 7 = 4007.
    h.BodyPicture = 7;
    h.PosX = 1300;
    h.PosY = 2200;
    h.ScreenX = 300;
    h.ScreenY = 200;
    h.FrameSet = 4;
  }

  // Shortens the calls to "set:picture", for tests where order and choice matter but position and
  // blending do not.
  std::vector<std::string> Sets() const {
    std::vector<std::string> out;
    for (const RoleCall& c : role_.Calls)
      out.push_back(c.Set + ":" + std::to_string(c.Picture));
    return out;
  }

  FakeRoleShow role_;
  std::vector<std::string> layers_;
  std::map<uint32_t, TFurnitureView> furniture_;  // the house's objects by number
  FakePictures pics_;
  TFNpc npcs_;
  TFItem items_;
  TFRobot robots_;
};

}  // namespace figuretest
