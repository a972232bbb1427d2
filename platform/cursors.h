#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

// The numbered screen-cursor table: animated cursor files (RIFF "ACON",
// Windows .ani) loaded into slots, and the number shown over the program.
namespace platform {

struct CursorFrame {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t HotX = 0;
  int32_t HotY = 0;
  std::vector<uint32_t> Argb;  // ARGB8888, top row first
};

struct AnimatedCursor {
  std::vector<CursorFrame> Frames;
  // One entry per step of the animation: the frame shown and for how long.
  std::vector<uint32_t> Sequence;
  std::vector<uint32_t> StepMs;
};

// Frames come from "icon" chunks holding ICO/CUR images (a BMP DIB of 1, 4,
// 8, 24 or 32 bits with its AND mask; the hotspot from a CUR entry). False on
// anything that does not fit inside the data or does not match the header.
bool ParseAni(const uint8_t* data, size_t size, AnimatedCursor& out);

// The headless table: slots are parsed and kept, and the numbers shown are
// recorded. A number without a slot shows the platform's default arrow.
class Cursors {
 public:
  virtual ~Cursors() = default;

  // Loads the file (a game file name) into slot Number; a file that cannot be
  // read or parsed removes the slot. Safe on the loading thread.
  bool Load(int16_t number, std::string_view gameName);
  bool HasSlot(int16_t number) const;
  size_t SlotCount() const;

  // Shows slot Number; nothing happens when it is already the one shown.
  void SetScreenCursor(int16_t number);
  int16_t ScreenCursor() const;
  // How many times the screen cursor changed.
  uint32_t Changes() const;
  // The display control's own cursor, which shows only while the screen
  // cursor is 0: -1 hides the pointer there, any other value is the arrow.
  void SetDisplayCursor(int16_t number);
  int16_t DisplayCursor() const;

  // Empties the table and shows the default arrow.
  virtual void Clear();
  // Advances the animation and applies what changed; the SDL event pump
  // calls it on the main thread.
  virtual void Pump(uint32_t /*nowMs*/) {}

 protected:
  mutable std::mutex mutex_;
  std::map<int16_t, std::shared_ptr<const AnimatedCursor>> slots_;
  int16_t screen_ = 0;
  int16_t display_ = 0;
  uint32_t changes_ = 0;
  // Bumped whenever what should show may differ; the SDL table compares it.
  uint64_t generation_ = 1;
};

// The SDL table: colour cursors made on the main thread when first shown,
// each animated at its own step times.
Cursors& SdlCursors();

// The table in force; nullptr puts back a process-wide headless one.
void SetCursors(Cursors* cursors);
Cursors& CurrentCursors();

}  // namespace platform
