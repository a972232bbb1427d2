#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "gui/forms/form.h"
#include "minigames/frame/stake_hall.h"

class TFq_FixedButton;
class THuman;
struct TWorldPlayer;
namespace registration {
class WindowRegistry;
}

// The cat-and-dog duel's table window: 16 tables of two seats drawn over
// the hall, a button to sit at each free one and the start question. It
// lives for the whole program; the server keeps the tables and sends them
// whole.
class TSport_CatAndDogForm : public TFq_Form {
 public:
  static constexpr int32_t kTables = 16;

  TSport_CatAndDogForm();
  ~TSport_CatAndDogForm() override;

  std::array<THallTable, kTables + 1> Tables{};  // 0 is kept, 1..16 shown
  // Seat 1 and seat 2 of every table 0..16.
  std::array<std::array<std::unique_ptr<THuman>, 2>, kTables + 1> Figures;
  std::array<TFq_FixedButton*, kTables + 1> TableButtons{};
  THallPlayers Players;  // filled by the kind-1 lists; nothing reads it
  int32_t BusyMark = -1;
  uint8_t ClickedTable = 0;

  void Show() override;
  void Paint() override;
  // The window itself takes no press: the game's whisper clicks reach the
  // frame; its table buttons still do.
  bool HitTest(int32_t, int32_t) override { return false; }

  void TableClick(int32_t Table);
  void TakeSeat();
  void NoSeat() {}
  void StartYes();
  void StartNo();
  // 104/11, the whole payload from the minor on.
  void RevHall(std::string_view Payload);
  void RevTables(std::string_view Payload);
  void RevStartAsk(std::string_view Payload);
  static void CopyFigureLook(THuman& Figure, const TWorldPlayer& Entry);
  static void ClearFigure(THuman& Figure);
  void ShowTableButtons(bool Shown);
  THuman& Figure(int32_t Table, uint8_t Seat) { return *Figures[size_t(Table)][Seat == 1 ? 0 : 1]; }
};

extern TSport_CatAndDogForm* Sport_CatAndDogForm;

void RegisterWindowClasses_catAndDog(registration::WindowRegistry& Factories);
