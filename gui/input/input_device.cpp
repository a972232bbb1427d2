#include "gui/input/input_device.h"

TFq_HInputDevice* InputDevice = nullptr;
TFq_HInputDevice* InputDevice2 = nullptr;
