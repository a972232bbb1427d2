#pragma once
// A picture database on a null display for the games that measure their
// pictures: each picture a plain block of the given size.
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/jpeg_writers.h"
#include "graphics/pic_db.h"
#include "platform/display.h"
#include "platform/display_globals.h"

namespace minitest {

class GamePictures {
 public:
  GamePictures() {
    AllocateWorkBuffers();
    db_.SetDXDraw(&display_);
    db_.SetBuffer(FrameBuffer);
    PicDB = &db_;
  }
  ~GamePictures() {
    PicDB = nullptr;
    FreeWorkBuffers();
  }
  GamePictures(const GamePictures&) = delete;
  GamePictures& operator=(const GamePictures&) = delete;

  void Add(const std::string& name, int32_t w, int32_t h) {
    db_.AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, fixtures::Rgb{90, 120, 200})), name,
                   "", 0, true);
  }
  // A JPEG picture of that size; its number.
  int32_t AddJpg(const std::string& name, int32_t w, int32_t h) {
    const fixtures::Bytes jpeg = fixtures::MakeJpeg(fixtures::TiledPicture(w, h));
    db_.AddJpgFromStream(std::vector<uint8_t>(jpeg.begin(), jpeg.end()), name);
    return db_.IndexOfJpg(name);
  }

 private:
  platform::NullDisplay display_{800, 600, 16};
  TFq_CachePicDB db_;
};

}  // namespace minitest
