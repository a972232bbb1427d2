#pragma once
#include "minigames/frame/duel_hall_form.h"

namespace registration {
class WindowRegistry;
}

namespace water {

// The water duel's stake window: five amounts, OK and Cancel.
using TAnteForm = TDuelAnteForm;
extern TAnteForm* AnteForm;

}  // namespace water

// The water duel's hall window (type 41). The match shows the two names
// with "Next" and "Ready".
class TWaterForm : public TDuelHallForm {
 public:
  TWaterForm();
  ~TWaterForm() override;
};

extern TWaterForm* WaterForm;

void RegisterWindowClasses_water(registration::WindowRegistry& Factories);
