/*
 * Builds, for each page from 1 to 6, a button and a hidden mark at the same place, both reporting
 * that page to select; slot 0 of the two arrays stays untouched.
 */
#include "features/skills/skill_page_tabs.h"

#include <string>

#include "gui/components/panel.h"
#include "gui/widgets/fixed_button.h"

void AddSkillPageTabs(TFq_GrBasic* form, std::array<TFq_FixedButton*, 7>& buttons,
                      std::array<TFq_panel*, 7>& marks,
                      const std::function<void(uint8_t)>& select) {
  for (uint8_t n = 1; n <= 6; ++n) {
    const std::string pic = "Icon_SkillPage" + std::to_string(n);
    // Page 1 starts at 138 and page 6 at 438; at a width of 86, neighbours overlap by 26 pixels.
    const int32_t x = 138 + 60 * (n - 1);
    auto* b = new TFq_FixedButton(form);
    b->SetPicture(pic, x, 13, 86, 31, true, 0, 0, 86, 31);
    b->Focusable = false;
    buttons[n] = b;
    auto* mark = new TFq_panel(form);
    mark->SetPicture(pic, x, 13, 86, 31, true, 0, 62, 86, 31);
    mark->SkinName.clear();
    mark->Visible = false;
    marks[n] = mark;
    b->OnLeftUp = [select, n] { select(n); };
    mark->OnLeftUp = [select, n] { select(n); };
  }
}
