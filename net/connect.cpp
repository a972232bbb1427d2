#include "net/connect.h"

#include "shell/main_form.h"
#include "shell/start/startup_tables.h"

uint8_t SocketOpenedFlag = 0;
TFConnect* FConnect = nullptr;

namespace {
TFConnect::Composer& CurrentComposer() {
  static TFConnect::Composer composer;
  return composer;
}
}  // namespace

void TFConnect::SetComposer(Composer composer) {
  CurrentComposer() = std::move(composer);
}

void TFConnect::Send(uint8_t Major, uint8_t Minor, int32_t Arg) {
  if (SocketOpenedFlag == 0 || !Form1) return;
  const Composer& compose = CurrentComposer();
  if (!compose) return;
  Form1->Wk_AddSedQueue(compose(Major, Minor, Arg));
}

void RegisterStartup_net(shell::StartupTables& tables) {
  tables.RegisterCreate("FConnect", [] { FConnect = new TFConnect(); });
  tables.RegisterFree("FConnect", [] {
    delete FConnect;
    FConnect = nullptr;
  });
}
