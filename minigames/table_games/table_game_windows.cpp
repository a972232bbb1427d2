/*
 * Registers the table games' windows by name and holds the globals through which the request
 * builders reach four of them. Registration hands over the address of the global and a callback
 * that writes the registered name into ClassTag. Six further windows share one class and have no
 * global, so ClassTag tells them apart.
 */
#include "minigames/table_games/table_game_windows.h"

#include "gui/manager/window_registry.h"

TGY_BackGround* GY_BackGround = nullptr;
TShiBaDoMain* ShiBaDoMain = nullptr;
TGY_KxChessBackGrd* GY_KxChessBackGrd = nullptr;
TLottoMain* LottoMain = nullptr;

// The comparison keeps the global when it already points to another window.
TGY_BackGround::~TGY_BackGround() {
  if (GY_BackGround == this) GY_BackGround = nullptr;
}
TShiBaDoMain::~TShiBaDoMain() {
  if (ShiBaDoMain == this) ShiBaDoMain = nullptr;
}
TGY_KxChessBackGrd::~TGY_KxChessBackGrd() {
  if (GY_KxChessBackGrd == this) GY_KxChessBackGrd = nullptr;
}
TLottoMain::~TLottoMain() {
  if (LottoMain == this) LottoMain = nullptr;
}

namespace table_games {

constexpr const char* kOwner = "minigames";

// The callback keeps Name as a bare pointer, so callers must pass text that lives as long as the
// registry, such as a literal.
template <class T>
void Add(registration::WindowRegistry& Factories, const char* Name, T** Global) {
  Factories.AddWindow(Name, registration::WindowClass<T>(
                                kOwner, {Global}, [Name](T& w, int32_t) { w.ClassTag = Name; }));
}

}  // namespace table_games

void RegisterWindowClasses_tableGames(registration::WindowRegistry& Factories) {
  using table_games::Add;
  Add(Factories, "TGY_BackGround", &GY_BackGround);
  Add(Factories, "TShiBaDoMain", &ShiBaDoMain);
  Add(Factories, "TGY_KxChessBackGrd", &GY_KxChessBackGrd);
  Add(Factories, "TLottoMain", &LottoMain);
  for (const char* name : {"TGY_KxChessResult", "TGY_KxChessWait", "TGY_SGHelp", "TGY_BiDaXiaoHelp",
                           "TLottoMachineMain", "TGw_ShiBaDouHelp"})
    Add<TTableGameWindow>(Factories, name, nullptr);
}
