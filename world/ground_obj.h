#pragma once
#include <cstdint>
#include <string>

#include "gui/base/gr_basic.h"
#include "platform/rect.h"

// A picture placed on the map apart from the ground layers (houses, trees,
// lamps, water), read from its record in "Data\Wem.MMG". Frames are stacked
// vertically in one picture. Its level decides when it is drawn: 0..2 below
// the actors, 3 among them in depth order, 4 and above over them.
class TGroundObj : public TFq_GrBasic {
 public:
  // A ".wem" record: 21 bytes, or 22 with the start frame.
  static constexpr int32_t kRecordBytes = 21;
  static constexpr int32_t kRecordBytesWithStart = 22;

  TGroundObj();
  ~TGroundObj() override;

  // Width, Height (the whole picture), the source rectangle (SrcW, SrcH: one
  // frame) and PictureIndex (-1 not loaded) are inherited.
  std::string PicName;  // the object number as text
  int32_t TargetId = 0;
  int32_t ViewX = 0;
  int32_t ViewY = 0;
  uint8_t Frames = 0;
  uint8_t CurrentFrame = 0;
  uint32_t LastFrameTime = 0;
  uint32_t FrameInterval = 0;
  uint8_t AlphaByte = 255;  // 255 opaque, else additive with 255 - value
  uint8_t StartFrame = 0;
  uint8_t Level = 0;
  int32_t RecordIntE = 0;
  int32_t DepthOffset = 0;  // pixels below Y where it stands in the depth order
  uint8_t Translucent = 0;  // pixel (0, 0) of the picture is 1: additive 30
  int16_t X = 0;
  int16_t Y = 0;

  // Reads the record named by the path's file name ("<number>.wem") from
  // "Data\Wem.MMG"; the picture waits for the player to come near when
  // mayDefer is set.
  void LoadWem(const std::string& path, bool mayDefer);
  void Paint() override;
  void PaintAt(int32_t offsetX, int32_t offsetY);
  void PaintInMovie();
  void DrawAt(int32_t offsetX, int32_t offsetY, bool noPerspective);
  void AdvanceFrame();
  void SetView(int32_t x, int32_t y) {
    ViewX = x;
    ViewY = y;
  }
  void Clear();
  bool IsNearPlayer() const;
  bool IsInSight() const;
  void DrawDebugBox();
  // Loads the picture now (step of the loader), with the scene map's tint,
  // and notes whether it is translucent.
  void LoadPicture();

  // The source rectangle of the current frame; empty when the frame lies
  // below the picture.
  TRect FrameRect() const;

 private:
  // Looks the picture up by name, loading it from the packs with the scene
  // map's tint when the database does not have it.
  void ResolvePictureByName();
  // The steps of LoadWem after it forgot the previous object.
  void ReadRecord(const std::string& path, bool mayDefer);
  int32_t number_ = 0;  // PicName as a number
};

// The flight perspective's placement of a ground object whose frame centre
// is at (cx, cy) on the flat screen: where the centre is seen, and the
// scale in percent.
struct TGroundObjPlacement {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Scale = 100;
};
TGroundObjPlacement GroundObjPerspective(int32_t cx, int32_t cy);
