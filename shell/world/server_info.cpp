#include "shell/main_form.h"

void TForm1::RecvServerInfo(std::string_view) {}
