#pragma once
#include <cstdint>

#include "gui/widgets/fixed_button.h"

// A picture button of a login window whose release reports its tag to the
// window's ButtonClick.
template <typename Window>
TFq_FixedButton* AddTagButton(Window& window, const char* picture, int32_t tag, int32_t left,
                              int32_t top) {
  auto* button = new TFq_FixedButton(&window);
  button->PictureName = picture;
  button->Tag = tag;
  button->SetPosition(left, top);
  button->OnLeftUpTag = [&window](int32_t Tag) { window.ButtonClick(Tag); };
  return button;
}
