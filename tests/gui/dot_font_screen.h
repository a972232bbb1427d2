#pragma once
// A toolkit screen whose font draws every glyph as one dot at its top-left,
// so each drawn character shows as one pixel where the text routine put it.
#include <cstdint>
#include <ostream>
#include <vector>

#include "fixtures/font_writers.h"
#include "gui/base/gui_types.h"
#include "tests/gui/gui_fixture.h"
#include "text/font_hooks.h"

inline std::ostream& operator<<(std::ostream& out, const TPoint& p) {
  return out << "(" << p.X << "," << p.Y << ")";
}

class DotFontScreen : public GuiTest {
 protected:
  void SetUp() override {
    fixtures::WriteTopLeftDotFontFolder(dir_);
    GuiTest::SetUp();
    CreateDrawFont();
    AddSolid("bg", 400, 300, {0x10, 0x20, 0x30});
    window_ = NewWindow("bg", 100, 100, 400, 300);
  }
  void TearDown() override {
    FreeDrawFont();
    GuiTest::TearDown();
  }

  // The pixels of one 16-bit value inside the window, row by row.
  static std::vector<TPoint> PixelsOf(uint16_t value) {
    std::vector<TPoint> found;
    for (int32_t y = 100; y < 400; ++y)
      for (int32_t x = 100; x < 500; ++x)
        if (Fb(x, y) == value) found.push_back({x, y});
    return found;
  }

  TFq_FixedForm* window_ = nullptr;  // (100, 100), 400 x 300
};
