// The cat-and-dog duel's table window: the tables the server sends, the
// seats, the start question and the hall's drawing.
#include "minigames/cat_dog/cat_dog_form.h"

#include <stdexcept>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/cat_dog/cat_dog_game.h"
#include "minigames/frame/pic.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

// Shows sixteen two-seat tables and exchanges short command messages with the running game. Show
// empties the seats and sends command 1; RevHall passes incoming payloads to RevTables, which
// fills the seats and figures, or to RevStartAsk, which puts the start question. A table click
// asks first and then sends command 2 with the table number, and the start question sends 6 or 7.
// ClickedTable links the click to the later answers, and the seats painted change only when a list
// arrives or Show clears them. The message-box callbacks reach the window through the global
// pointer, so they do nothing once it is null.
TSport_CatAndDogForm* Sport_CatAndDogForm = nullptr;

namespace catdog {

constexpr uint32_t kHallText = 0xFFFF00;
constexpr int32_t kHallWrap = 176;

uint32_t HallOwnId() {
  return LocalPlayer ? LocalPlayer->Id : 0;
}

// A table button: the picture's width and a third of its height, its
// three looks standing one above the other.
TFq_FixedButton* SiteButton(TFq_GrBasic* Parent, int32_t X, int32_t Y) {
  int32_t w = 0, h = 0;
  if (PicDB) {
    int32_t pic = PicDB->IndexOrLoad("CDGameSite");
    // If the picture is not found at first, it is loaded from the packs and looked up again. When
    // that fails too, the button is made with width and height 0.
    if (pic < 0) {
      PicDB->LoadFromPacks("CDGameSite", 0, 0, true);
      pic = PicDB->IndexOrLoad("CDGameSite");
    }
    if (pic >= 0) {
      w = PicDB->PicWidth(pic);
      h = PicDB->PicHeight(pic) / 3;
    }
  }
  return NewPictureButton(Parent, "CDGameSite", X, Y, w, h);
}

void HallText(int32_t X, int32_t Y, const std::string& Text) {
  Tju_Chinese::DrawText(X, Y, 2, kHallText, 0, kHallWrap, 16, Text);
}

}  // namespace catdog

TSport_CatAndDogForm::TSport_CatAndDogForm() {
  ClassTag = "TSport_CatAndDogForm";
  Movable = false;
  SetPosition(0, 0);
  // The screen less the bottom band the toolkit keeps free: a full-height
  // layer would be moved 25 pixels up, and its table buttons with it.
  SetSize(800, 575);
  // Table 0 gets its two figures as well. RevTables accepts table number 0, and Figure
  // dereferences the pointer without a test.
  for (auto& table : Figures)
    for (auto& f : table)
      f = std::make_unique<THuman>(-1);
  for (int32_t i = 1; i <= kTables; ++i) {
    // Tables fill rows of four. Table 6 has c = 1 and r = 1, which puts its button at 258, 211.
    const int32_t c = (i - 1) % 4, r = (i - 1) / 4;
    TFq_FixedButton* b = catdog::SiteButton(this, 174 * c + 84, 137 * r + 74);
    b->Tag = i;
    b->SetHint("Table #" + std::to_string(i));
    b->OnLeftUpTag = [this](int32_t Tag) { TableClick(Tag); };
    b->Visible = false;
    TableButtons[size_t(i)] = b;
  }
  BusyMark = SportPictureOrFile("Gobang_S");
  Visible = false;
}

TSport_CatAndDogForm::~TSport_CatAndDogForm() {
  // Only the window the global points to may clear it; destroying another instance leaves the
  // pointer alone.
  if (Sport_CatAndDogForm == this) Sport_CatAndDogForm = nullptr;
}

void TSport_CatAndDogForm::Show() {
  TFq_Form::Show();
  // Everything is emptied before the request goes out. With CharId back at 0, the next list copies
  // each seated player's look afresh.
  Players.Clear();
  ClickedTable = 0;
  for (int32_t i = 1; i <= kTables; ++i) {
    TableButtons[size_t(i)]->Visible = true;
    Tables[size_t(i)].Seat1 = Tables[size_t(i)].Seat2 = 0;
    ClearFigure(Figure(i, 1));
    ClearFigure(Figure(i, 2));
  }
  if (TSport_CatAndDog* game = RunningCatAndDog()) game->SendPayload(std::string(1, '\x01'));
}

void TSport_CatAndDogForm::ShowTableButtons(bool Shown) {
  for (int32_t i = 1; i <= kTables; ++i)
    TableButtons[size_t(i)]->Visible = Shown;
}

void TSport_CatAndDogForm::TableClick(int32_t T) {
  if (T < 1 || T > kTables) return;
  ClickedTable = uint8_t(T);
  if (!AskMsgBox2) return;
  AskMsgBox2->ShowMessageBox(
      "Enter the game?", true,
      [] {
        if (Sport_CatAndDogForm) Sport_CatAndDogForm->TakeSeat();
      },
      [] {
        if (Sport_CatAndDogForm) Sport_CatAndDogForm->NoSeat();
      },
      false);
}

void TSport_CatAndDogForm::TakeSeat() {
  TSport_CatAndDog* game = RunningCatAndDog();
  // The state is tested again here because the answer comes some time after the click, and a match
  // may have begun or the game ended meanwhile.
  if (!game || game->InMatch || game->GameOver) return;
  // The braces make a string of two characters, so table 5 sends the bytes 2 and 5. Parentheses
  // would read the 2 as a repeat count.
  game->SendPayload(std::string{'\x02', char(ClickedTable)});
}

void TSport_CatAndDogForm::StartYes() {
  TSport_CatAndDog* game = RunningCatAndDog();
  if (!game || game->InMatch) return;
  const THallTable& t = Tables[ClickedTable <= kTables ? ClickedTable : 0];
  const uint32_t own = catdog::HallOwnId();
  // If the player sits alone at the clicked table there is nobody to start with: a note is shown
  // and no command goes out.
  if ((t.Seat2 == own && t.Seat1 == 0) || (t.Seat1 == own && t.Seat2 == 0)) {
    if (AskMsgBox) AskMsgBox->ShowMessage("Player left", 1200, false, false);
    return;
  }
  game->SendPayload(std::string(1, '\x06'));
}

void TSport_CatAndDogForm::StartNo() {
  TSport_CatAndDog* game = RunningCatAndDog();
  if (!game || game->InMatch) return;
  game->SendPayload(std::string(1, '\x07'));
}

void TSport_CatAndDogForm::RevHall(std::string_view P) {
  // The second byte picks the handler, so a payload too short to hold it is dropped.
  if (P.size() <= 1) return;
  switch (uint8_t(P[1])) {
    case 1:
      return RevTables(P);
    case 2:
      return RevStartAsk(P);
    default:
      return;
  }
}

void TSport_CatAndDogForm::RevTables(std::string_view P) {
  net::Reader in(P, 3);
  const uint8_t kind = in.u8();
  in.need(4);
  const uint32_t count = in.u32();
  const uint32_t own = catdog::HallOwnId();
  for (uint32_t e = 0; e < count; ++e) {
    // Entries of kind 1 take 6 bytes, a slot and an id; those of kind 2 take 9, a table and two
    // ids. Another kind has no known entry size, so reading stops at its first entry.
    if (kind == 1) {
      in.need(6);
      const int32_t slot = in.u16();
      const uint32_t id = in.u32();
      if (!Players.Put(slot, id))
        throw std::out_of_range("104/11/1: player slot " + std::to_string(slot) + " above 1500");
      continue;
    }
    if (kind != 2) return;
    in.need(9);
    const int32_t table = in.u8();
    // A braced list is evaluated from left to right, so the first id read is seat 1 and the second
    // seat 2.
    const uint32_t ids[2] = {in.u32(), in.u32()};
    // The number indexes Tables and Figures, so anything above 16 must be refused before it is
    // used. Table 0 is stored but not painted.
    if (table > kTables)
      throw std::out_of_range("104/11/1: table " + std::to_string(table) + " above 16");
    for (uint8_t seat = 1; seat <= 2; ++seat) {
      const uint32_t id = ids[seat - 1];
      Tables[size_t(table)].Seat(seat) = id;
      THuman& f = Figure(table, seat);
      // A figure that already shows this id keeps its look. If the id belongs to no known player,
      // CharId stays different, so a later list tries again.
      if (f.CharId == id) continue;
      if (id == 0) {
        ClearFigure(f);
      } else if (id == own) {
        f.CopyLocalPlayerLook();
        f.CharId = own;
      } else if (const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr) {
        CopyFigureLook(f, *w);
      }
    }
  }
}

void TSport_CatAndDogForm::RevStartAsk(std::string_view P) {
  net::Reader in(P, 3);
  in.need(4);
  const uint32_t id = in.u32();
  // The player who asked gets only the waiting note; the yes or no question appears for anyone
  // else.
  if (id == catdog::HallOwnId()) {
    if (AskMsgBox) AskMsgBox->ShowMessage("Waiting response", 1200, false, false);
    return;
  }
  if (!AskMsgBox2) return;
  AskMsgBox2->ShowMessageBox(
      "Start the game?", true,
      [] {
        if (Sport_CatAndDogForm) Sport_CatAndDogForm->StartYes();
      },
      [] {
        if (Sport_CatAndDogForm) Sport_CatAndDogForm->StartNo();
      },
      false);
}

void TSport_CatAndDogForm::CopyFigureLook(THuman& F, const TWorldPlayer& E) {
  // The body, look digits and worn looks as the map's figures take them.
  if (WHumManage) WHumManage->UpdateWorldPlayer(E.Id, F);
  // These fields are set after the update call, so they stand whatever it wrote into the figure.
  // The name is cut to 17 characters.
  F.Kind = 1;  // drawn as a player's figure
  F.CharId = E.Id;
  F.Name = E.Name.size() > 17 ? E.Name.substr(0, 17) : E.Name;
  F.EquipLooks[3].ItemId = 0;
}

void TSport_CatAndDogForm::ClearFigure(THuman& F) {
  // A CharId of 0 marks the seat as empty: Paint then skips the figure and keeps the table's
  // button visible.
  F.CharId = 0;
  F.Name.clear();
  F.PattDigits.fill(0);
  F.BodyType = 0;
  F.BodyPicture = 0;
  for (size_t s = 1; s <= 6; ++s) {
    F.EquipLooks[s].ItemId = 0;
    F.EquipLooks[s].LookItemId = 0;
  }
}

void TSport_CatAndDogForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  const TSport_CatAndDog* game = RunningCatAndDog();
  if (game && game->InMatch) return;
  const uint32_t own = catdog::HallOwnId();
  const auto nameOf = [own](uint32_t id) {
    // Id 0 is a free seat. The player's own name comes from LocalPlayer, other names are looked up
    // by id, and without WHumManage the name is empty.
    if (id == 0) return std::string("Waiting");
    if (id == own && LocalPlayer) return LocalPlayer->Name;
    return WHumManage ? WHumManage->NameById(id) : std::string();
  };
  for (int32_t i = 1; i <= kTables; ++i) {
    const int32_t c = (i - 1) % 4, r = (i - 1) / 4;
    const int32_t a = 174 * c, b = 137 * r;
    const THallTable& t = Tables[size_t(i)];
    THuman& f1 = Figure(i, 1);
    THuman& f2 = Figure(i, 2);
    // Both figures are placed anew at each paint. For table 6 they stand at 240, 223 and 339, 211.
    f1.ScreenX = 173 * c + 67;
    f1.ScreenY = 137 * r + 86;
    f1.FrameSet = 52;
    f2.ScreenX = 173 * c + 166;
    f2.ScreenY = 137 * r + 74;
    f2.FrameSet = 48;
    f1.PosX = f1.PosY = f2.PosX = f2.PosY = 1;
    if (t.Seat1 != 0 || t.Seat2 != 0) {
      if (f1.CharId != 0) figure::Draw(f1, 1, 1, 255, 0);
      catdog::HallText(a + 60, b + 113, "Player:" + nameOf(t.Seat1));
      if (f2.CharId != 0) figure::Draw(f2, 1, 1, 255, 0);
      catdog::HallText(a + 60, b + 133, "Player:" + nameOf(t.Seat2));
    } else {
      catdog::HallText(a + 60, b + 123, "No other player");
    }
    TFq_FixedButton* button = TableButtons[size_t(i)];
    // A table counts as full once both figures have an id, and its button is then hidden so it
    // cannot be clicked. The busy mark is drawn only where neither seat is the player's own. This
    // sets the visibility again on every paint outside a match.
    if (f1.CharId != 0 && f2.CharId != 0) {
      button->Visible = false;
      if (f1.CharId != own && f2.CharId != own && PicDB && BusyMark >= 0)
        PicDB->Draw(BusyMark, a + 66, b + 50, true, 0);
    } else {
      button->Visible = true;
    }
  }
}

void RegisterWindowClasses_catAndDog(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSport_CatAndDogForm", registration::WindowClass<TSport_CatAndDogForm>(
                                                  "minigames", {&Sport_CatAndDogForm}));
}
