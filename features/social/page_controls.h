#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "gui/components/panel.h"
#include "gui/lists/editor.h"

// The hidden controls the social window's pages make on their owner.
namespace page_controls {

// A picture that takes no hover look.
inline TFq_panel* PagePanel(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                            int32_t w, int32_t h) {
  auto* p = new TFq_panel(parent);
  p->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  p->HoverLook = false;
  p->Visible = false;
  return p;
}

// A read-only line of white text.
inline TFq_Editor* PageText(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* e = new TFq_Editor(parent);
  e->SetPicture("", x, y, w, h, false, 0, 0, 0, 0);
  e->SetColor(0xFFFFFF);
  e->ReadOnly = true;
  e->Visible = false;
  return e;
}

inline void ShowAll(std::initializer_list<TFq_GrBasic*> controls, bool visible) {
  for (TFq_GrBasic* c : controls)
    if (c) c->Visible = visible;
}

}  // namespace page_controls
