#pragma once
// A scene map held in memory with its large ground picture and bitmaps in
// the picture database, the local player on it, and a world frame.
#include <memory>
#include <string>

#include "features/travel/small_map.h"
#include "fixtures/jpeg_writers.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/pic_db_fixture.h"
#include "world/ground_obj.h"
#include "world/map.h"

class SmallMapTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &player_;
    player_.SceneNumber = 1200;
    frame_.ViewWidth = 160;
    frame_.ViewHeight = 136;
    frame_.Resize = [this](int32_t oldWidth) { resizedFrom_ = oldWidth; };
    FrameTime = 100'000;
  }
  void TearDown() override {
    small_.reset();
    map_.reset();
    LocalPlayer = nullptr;
    FrameTime = 0;
    PicDbTest::TearDown();
  }

  // The scene map with one ground layer: a cols x rows-tile picture named
  // "10003" at (0, 0), the map as large as the picture.
  TMap& MapWithLayer(int32_t cols, int32_t rows) {
    map_ = std::make_unique<TMap>();
    Db().AddJpgFromStream(fixtures::MakeJpeg(fixtures::TiledPicture(cols * 64, rows * 64)),
                          "10003");
    map_->Width = cols * 64;
    map_->Height = rows * 64;
    map_->LayerCount = 1;
    map_->Layers[1] = TGroundLayer{0, 0, 10003, 0};
    map_->LayerPictures[1] = Db().IndexOfJpg("10003");
    return *map_;
  }
  TFq_SmallMap& Attached(TSmallMapKind kind = TSmallMapKind::World) {
    frame_.Kind = kind;
    small_ = std::make_unique<TFq_SmallMap>(&frame_);
    small_->Attach(map_.get());
    return *small_;
  }
  // Builds frame after frame until nothing changes; the frames it took.
  int BuildToEnd(TFq_SmallMap& s, int limit = 1000) {
    int frames = 0;
    while (frames < limit && !(s.Parts.empty() || s.Parts[0].Complete)) {
      s.Build();
      FrameTime += 30;
      ++frames;
    }
    s.Build();  // objects and the grid
    return frames;
  }
  uint16_t At(const TFq_SmallMap& s, int32_t x, int32_t y) const {
    return s.Pixels[size_t(y) * size_t(s.Width) + size_t(x)];
  }
  // The first pixel of large-picture tile (c, r) as decoded.
  uint16_t TileFirstPixel(int32_t c, int32_t r) {
    const int32_t index = Db().IndexOfJpg("10003");
    Db().DecodeTile(index, c, r, 0);
    return Db().JpgTile(index, c, r)[0];
  }
  int CellsDrawn(const TMapInfo& part) const {
    int n = 0;
    for (uint8_t c : part.Cells)
      n += c;
    return n;
  }

  TPlayer player_;
  TSmallMapFrameInfo frame_;
  int32_t resizedFrom_ = -1;
  std::unique_ptr<TMap> map_;
  std::unique_ptr<TFq_SmallMap> small_;
};
