#include "player/attr_percent_text.h"

#include "actors/follow_npc.h"
#include "data/text_helpers.h"
#include "player/player.h"

namespace {

constexpr int32_t kPercentTextMaxHp = 205;
constexpr int32_t kPercentTextMaxSp = 206;

}  // namespace

std::string AttrPercentText(int32_t Kind, int32_t Percent) {
  if (Kind < 1 || Kind > 4) return {};
  const int32_t attribute = (Kind == 1 || Kind == 3) ? kPercentTextMaxHp : kPercentTextMaxSp;
  // A partner byte naming an empty slot or one above 10 counts as no
  // partner rather than reaching past the slots.
  const THuman* figure = nullptr;
  if (LocalPlayer)
    figure = Kind <= 2 ? static_cast<const THuman*>(LocalPlayer) : LocalPlayer->CurrentPet();
  std::string text;
  if (figure) text = std::to_string(PercentOf(figure->GetAttribute(attribute), Percent));
  return text + "(" + std::to_string(Percent) + "%)";
}
