#include "shell/main_form.h"

void TForm1::InGameFrame() {}
