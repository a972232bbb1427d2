/*
 * Makes the shared scratch figures on demand; a pointer that is already set is left alone, so both
 * functions can be called again without replacing a figure.
 */
#include "actors/scratch_humans.h"

#include "actors/human.h"

THuman* ScratchHuman = nullptr;
THuman* ScratchHuman2 = nullptr;
THuman* ScratchHuman3 = nullptr;
THuman* ScratchHuman4 = nullptr;
THuman* ScratchHuman5 = nullptr;

namespace {

constexpr int32_t kDisplayOnly = -2;
constexpr int32_t kLoadingFigure = -1;
constexpr uint8_t kMapNpcKind = 3;

}  // namespace

void CreateScratchHuman() {
  if (!ScratchHuman) ScratchHuman = new THuman(kDisplayOnly);
}

void CreateScratchHumans() {
  for (THuman** figure : {&ScratchHuman2, &ScratchHuman3, &ScratchHuman4})
    if (!*figure) *figure = new THuman(kLoadingFigure);
  if (!ScratchHuman5) {
    ScratchHuman5 = new THuman(kLoadingFigure);
    // Set only on creation, so later calls leave Kind alone.
    ScratchHuman5->Kind = kMapNpcKind;
  }
}
