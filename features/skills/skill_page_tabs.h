#pragma once
#include <array>
#include <cstdint>
#include <functional>

class TFq_FixedButton;
class TFq_GrBasic;
class TFq_panel;

// The six page tabs along the top of the skill windows: a button per page
// (index 1..6) and the mark drawn over the chosen one. A click on either
// calls select with the page.
void AddSkillPageTabs(TFq_GrBasic* form, std::array<TFq_FixedButton*, 7>& buttons,
                      std::array<TFq_panel*, 7>& marks, const std::function<void(uint8_t)>& select);
