// The bench windows: 483 windows as the loading routine registers them; 20
// open, each with 10 buttons and 20 icons, half nine-slice, half one picture,
// cascaded. Pictures "Skin", "Plate" and "Icon" must be in the database.
#pragma once
#include <cstdint>

#include "gui/components/button.h"
#include "gui/components/component.h"
#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"
#include "gui/manager/ui_handler.h"

inline void AddBenchWindows(TFq_UIHandler& handler) {
  for (int32_t i = 0; i < 483; ++i) {
    const bool open = i % 24 == 0 && i / 24 < 20;
    const int32_t left = 20 * (i % 30), top = 15 * (i % 25);
    TFq_Component* window;
    if (i % 2 == 0) {
      auto* form = new TFq_Form();
      form->SetPicture("Skin", left, top, 200, 150, true, 0, 0, 30, 20);
      window = form;
    } else {
      auto* fixed = new TFq_FixedForm();
      fixed->SetPicture("Plate", left, top, 160, 120, false, 0, 0, 0, 0);
      window = fixed;
    }
    if (open) {
      for (int32_t c = 0; c < 30; ++c) {
        if (c < 10) {
          auto* button = new TFq_Button(window);
          button->SetPicture("Skin", 8 + 36 * (c % 4), 30 + 24 * (c / 4), 34, 22, true, 0, 0, 30,
                             20);
        } else {
          auto* icon = new TFq_Image(window);
          icon->SetPicture("Icon", 8 + 26 * (c % 6), 30 + 26 * (c / 6), 24, 24, false, 0, 0, 0, 0);
          icon->SetHint("icon");
        }
      }
    }
    handler.AddWindow(window);
    if (open) window->Show();
  }
}
