#include "gui/manager/all_form_manager.h"

TAllFormManager* AllFormManager = nullptr;
