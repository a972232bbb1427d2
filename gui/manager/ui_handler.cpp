#include "gui/manager/ui_handler.h"

TFq_UIHandler* UIHandler = nullptr;
TFq_UIHandler* UIHandler2 = nullptr;
