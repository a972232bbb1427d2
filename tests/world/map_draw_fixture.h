#pragma once
// A map drawing into the headless frame buffer, with tile pictures in a pack
// of the temporary installation.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/scene_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/installation.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/world/flight_links.h"
#include "world/map.h"
#include "world/map_draw.h"
#include "world/world_links.h"

// Records the notices instead of showing them.
class NoticeBox : public TFq_TalkMsgFormPlus {
 public:
  std::vector<std::string> Shown;
  std::vector<int32_t> Durations;
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Shown.push_back(text);
    Durations.push_back(ms);
  }
};

struct TilePicture {
  std::string Name;
  int32_t Width;
  int32_t Height;
  fixtures::Rgb Colour;
};

class MapDrawTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &player_;
    FollowPlayer(player_);
    TimedMsgBox = &notices_;
    SceneTable = &scenes_;
    ExpansionNoticeShown = false;
    GroundColourBars() = {};
    for (uint8_t& flag : ExpansionInstalled)
      flag = 0;
    map_ = std::make_unique<TMap>();
    world::TWorldLinks& hooks = world::WorldLinks();
    hooks.InWorld = [this] { return inWorld_; };
    hooks.MiniGame = [this] { return miniGame_; };
    hooks.MovieCamera = [this] { return movieCamera_; };
    WireFlightState();
  }

  void TearDown() override {
    map_.reset();
    world::ResetWorldLinks();
    MapRulesLinks() = {};
    MovieMap = nullptr;
    SceneTable = nullptr;
    TimedMsgBox = nullptr;
    LocalPlayer = nullptr;
    ExpansionNoticeShown = false;
    for (uint8_t& flag : ExpansionInstalled)
      flag = 0;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  // Writes the pictures into one pack and opens it.
  void AddTilePack(const std::vector<TilePicture>& pictures, const std::string& file = "tiles") {
    std::vector<fixtures::PackEntry> entries;
    for (const TilePicture& p : pictures)
      entries.push_back({p.Name + ".bmp", fixtures::MakeBmp(Solid(p.Width, p.Height, p.Colour))});
    Write("Pic/" + file + ".Bmg", fixtures::MakePackFirstFormat(entries));
    Db().OpenPack(ExeDir + "pic\\" + file + ".Bmg");
  }

  TTileSlot& Slot(int32_t row, int32_t column) {
    return map_->TileSlots[size_t(row)][size_t(column)];
  }

  static void ClearFrame() { std::fill_n(FrameBuffer, kFrameBufferBytes / 2, uint16_t(0)); }

  // The top-left corner of the pixels of one colour, (-1, -1) when none.
  static std::pair<int32_t, int32_t> CornerOf(uint16_t colour) {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (Fb(x, y) == colour) return {x, y};
    return {-1, -1};
  }
  static int32_t CountOf(uint16_t colour) {
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        n += Fb(x, y) == colour;
    return n;
  }
  static uint16_t C565(fixtures::Rgb c) { return P565(c.R, c.G, c.B); }

  TPlayer player_;
  // The world's state its hooks report: the running mini-game, whether the
  // player stands in the world, the cut-scene's camera.
  uint8_t miniGame_ = 0;
  bool inWorld_ = false;
  TPoint movieCamera_{};
  NoticeBox notices_;
  TFSceneData scenes_;
  std::unique_ptr<TMap> map_;
};
