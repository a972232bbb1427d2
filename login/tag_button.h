#pragma once
#include <cstdint>

#include "gui/lists/combo_box.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"

// A picture button of the login screens: its size and source rectangle come
// from its picture (three looks stacked: normal, hover, pressed) the first
// time the picture is known.
class TLoginButton : public TFq_FixedButton {
 public:
  using TFq_FixedButton::TFq_FixedButton;
  void Paint() override;
};

// A text box of the login screens: its size comes from its picture the first
// time the picture is known, as a box of no size is drawn nowhere and never
// found under the mouse, so a click could not give it the keyboard.
class TLoginBox : public TFq_Editor {
 public:
  using TFq_Editor::TFq_Editor;
  void Paint() override;
};

// The account box of the login window: a drop-down list that takes its
// size from its picture, as TLoginBox does, and then lays out its arrow and
// list; the items it holds by then keep their place.
class TLoginComboBox : public THv_ComboBox {
 public:
  using THv_ComboBox::THv_ComboBox;
  void Paint() override;
};

// The nine-slice skin of the small creation windows ("form_module"): its
// source is the whole picture, taken the first time the picture is known.
class TFq_panel;
void FitModulePanelSkin(TFq_panel& Panel);

// A login button of a picture at a place and size, with a tag.
TFq_FixedButton* AddLoginButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                int32_t w, int32_t h, int32_t tag = 0);

// A login button whose release reports its tag to the window's ButtonClick.
template <typename Window>
TFq_FixedButton* AddTagButton(Window& window, const char* picture, int32_t tag, int32_t left,
                              int32_t top) {
  auto* button = new TLoginButton(&window);
  button->PictureName = picture;
  button->Tag = tag;
  button->SetPosition(left, top);
  button->OnLeftUpTag = [&window](int32_t Tag) { window.ButtonClick(Tag); };
  return button;
}
