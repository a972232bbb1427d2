// The ice-cream counter (type 22): the game's life, its clock, the player's
// clicks and the drawing of the whole scene.
#include "minigames/ice_cream/ice_cream_game.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/sport_table.h"
#include "minigames/ice_cream/ice_cream_form.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace ice_cream {

// Runs one round of the ice-cream counter through three states: intro, playing and ended. Update
// advances the current state and does nothing while the window is hidden; the timers compare tick
// counts, so they follow the clock and not the number of updates. Mouse presses add ingredients to
// Model or pick it up, releases bin it or offer it to Customers, and both act only while playing.
// Draw paints that same state from back to front and changes nothing but the popup's height.
constexpr uint8_t kIceCreamType = 22;

double IceNow() {
  return double(GetTickCount());
}

bool IcePassed(double Since, int32_t Ms) {
  return int64_t(TicksSince(Since)) >= Ms;
}

// Rows are indexed by TMaterialKind, with row 0 blank. SixthEmpty takes the shared MEmpty picture
// as the sixth look instead of one named by Stem; the rectangle is both the drawing position and
// the click area.
struct TMaterialRow {
  const char* Stem;
  bool SixthEmpty;
  int32_t X, Y, W, H, Price;
};
constexpr TMaterialRow kMaterialRows[7] = {{"", false, 0, 0, 0, 0, 0},
                                           {"MCone_", true, 470, 405, 152, 73, 12},
                                           {"MRed_", true, 365, 315, 152, 73, 15},
                                           {"MYellow_", true, 170, 315, 152, 73, 18},
                                           {"MBrown_", true, 560, 315, 152, 73, 21},
                                           {"MJam_", false, 20, 207, 71, 167, 24},
                                           {"MCandy_", false, 270, 405, 152, 73, 27}};
constexpr const char* kIngredients[7] = {"", "Cone", "Red", "Yellow", "Brown", "Jam", "Candy"};
// The order matters: DrawCustomers picks looks by index, and the constructor treats 2 and 3 as the
// walking ones.
constexpr const char* kLooks[TNPC::kLooks] = {"Angry", "Happy", "Left", "Right", "Stand"};

}  // namespace ice_cream

TIceCreamGame* RunningIceCream() {
  // The type is checked before the typed lookup, so callers get null while another mini-game runs
  // and must test for it.
  if (!SportManage || SportManage->GameType != ice_cream::kIceCreamType) return nullptr;
  return SportManage->Game<TIceCreamGame>(ice_cream::kIceCreamType);
}

TIceCreamGame::TIceCreamGame() {
  LoadPictures();
  Message = ice_cream::TMessageImage();
  Message.StepTime = ice_cream::IceNow();
  Model = ice_cream::TModel();
  // Must come before the loop below, because the picture names contain each customer's Kind.
  Customers.Create();
  for (int32_t i = 1; i <= ice_cream::TNPCMgr::kCustomers; ++i) {
    ice_cream::TNPC& c = Customers.NPCs[size_t(i)];
    for (int32_t look = 0; look < ice_cream::TNPC::kLooks; ++look) {
      const std::string name = "NPC" + std::to_string(c.Kind) + "_" + ice_cream::kLooks[look];
      // The walking looks may lie as loose files beside the packs.
      c.Pictures[size_t(look)] =
          look == 2 || look == 3 ? SportPictureOrFile(name) : SportPicture(name);
    }
  }
  State = kIntro;
  TimeLeft = kSeconds;
  Lives = kLives;
  Score = 0;
  Result = 0;
  Cross = false;
  Clock = ice_cream::IceNow();
  MusicStarted = false;
  EndTime = 0;
}

TIceCreamGame::~TIceCreamGame() = default;

void TIceCreamGame::LoadPictures() {
  FramePicture = SportPicture("IceCream_frame");
  Heart = SportPicture("Heart");
  Minus = SportPicture("Icecream_minus");
  BigCross = SportPicture("BigCross");
  Bubble = SportPicture("NpcQuery");
  TrashIdle = SportPicture("TrashCan_Idle");
  TrashUsing = SportPicture("TrashCan_Using");
  PlusGlyph = SportPicture("number_plus");
  MinusGlyph = SportPicture("number_minus");
  for (int32_t d = 0; d < 10; ++d)
    Digits[size_t(d)] = SportPicture("number_" + std::to_string(d));
  // Steps 1 to 5 are Start1 to Start5 and 6 to 10 are Ready1 to Ready5, so step 7 loads Ready2.
  // The intro counts down, which shows the Ready pictures first.
  for (int32_t s = 1; s <= 10; ++s)
    StepPictures[size_t(s)] =
        SportPicture((s <= 5 ? "Start" : "Ready") + std::to_string(s <= 5 ? s : s - 5));
  // DrawPic skips negative numbers; left at their initial 0, these slots would count as a picture.
  ModelPictures[0] = PatternPictures[0] = -1;
  for (int32_t k = 1; k <= 6; ++k) {
    std::string lower = ice_cream::kIngredients[k];
    lower[0] = char(lower[0] - 'A' + 'a');
    ModelPictures[size_t(k)] = SportPicture(std::string("Model_") + ice_cream::kIngredients[k]);
    PatternPictures[size_t(k)] = SportPicture("pattern_" + lower);
    const ice_cream::TMaterialRow& row = ice_cream::kMaterialRows[k];
    ice_cream::TMaterial& m = Materials[size_t(k)];
    m.Kind = k;
    m.Stock = 10;
    m.Current = 1;
    m.Price = row.Price;
    m.X = row.X;
    m.Y = row.Y;
    m.W = row.W;
    m.H = row.H;
    for (int32_t p = 1; p <= 6; ++p)
      m.Pictures[size_t(p)] = SportPicture(p == 6 && row.SixthEmpty ? std::string("MEmpty")
                                                                    : row.Stem + std::to_string(p));
  }
}

void TIceCreamGame::PageStart() {
  Started = 1;
  if (IceCreamGameForm) IceCreamGameForm->Show();
}

// The argument is ignored: what goes out is Result, which is 1 only after UpdateEnded has seen a
// win.
void TIceCreamGame::Quit(uint8_t) {
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(Result);
  if (IceCreamGameForm) IceCreamGameForm->Hide();
}

void TIceCreamGame::Update() {
  if (!IceCreamGameForm || !IceCreamGameForm->Visible) return;
  switch (State) {
    case kIntro:
      return UpdateIntro();
    case kPlaying:
      return UpdatePlaying();
    case kEnded:
      return UpdateEnded();
    default:
      return;
  }
}

void TIceCreamGame::UpdateIntro() {
  // Step is range-checked before it indexes kStepMs. Steps 6 and 1 last 1500 ms and the other
  // eight 50 ms each, so the intro takes at least 3400 ms.
  const int32_t step = Message.Step;
  if (step < 1 || step > 10 ||
      !ice_cream::IcePassed(Message.StepTime, ice_cream::TMessageImage::kStepMs[size_t(step)]))
    return;
  Message.StepTime = ice_cream::IceNow();
  if (!MusicStarted) {
    Sleep(50);
    PlayMusic("sound\\BGM0019.wav", false);
    MusicStarted = true;
  }
  if (--Message.Step == 0) State = kPlaying;
}

void TIceCreamGame::UpdatePlaying() {
  // At most one second is counted per update and the clock restarts from now, so a long stall
  // costs one tick and is not made up.
  if (ice_cream::IcePassed(Clock, 1000)) {
    Customers.SecondTick(*this);
    if (--TimeLeft <= 0) State = kEnded;
    Clock = ice_cream::IceNow();
  }
  if (Cross && ice_cream::IcePassed(CrossTime, 500)) Cross = false;
  if (Popup.Shown && ice_cream::IcePassed(Popup.Start, 1000)) Popup.Shown = false;
  if (Trash.Using && ice_cream::IcePassed(Trash.UsingTime, 1000)) Trash.Using = false;
  Customers.Update(*this);
  // Comes after SecondTick, which may have taken a life. If time and lives run out together,
  // UpdateEnded finds Lives at 0 and the round is lost.
  if (Lives <= 0) State = kEnded;
}

void TIceCreamGame::UpdateEnded() {
  // EndTime stays 0 until the block below has run, so the five seconds count from the end of the
  // round.
  if (EndTime != 0 && ice_cream::IcePassed(EndTime, 5000)) return Quit(0);
  // Runs once, as MusicStarted is set during the intro and cleared here. Otherwise EndTime would
  // be renewed on each update and the wait would never finish.
  if (MusicStarted) {
    EndTime = ice_cream::IceNow();
    MusicStarted = false;
    StopMusic();
    Sleep(50);
    if (Lives > 0) {
      Result = 1;
      PlaySoundByName("sound\\wav0150.wav");
    } else {
      PlaySoundByName("sound\\wav1607.wav");
    }
  }
  Message.Mode = Lives > 0 ? 3 : 2;
}

void TIceCreamGame::LoseLife() {
  // Two customers leaving in the same second must not carry the lives past
  // 0, where the game would never end.
  if (Lives > 0) --Lives;
}

void TIceCreamGame::LeftButtonDown(int32_t X, int32_t Y) {
  SetMouse(X, Y);
  if (State != kPlaying) return;
  // Ingredients come first, since ClickMaterial does nothing once Held is set.
  ClickMaterial();
  if (Model.HitTest(MouseX, MouseY)) Model.Held = true;
}

void TIceCreamGame::LeftButtonUp(int32_t X, int32_t Y) {
  SetMouse(X, Y);
  if (State != kPlaying) return;
  // Has to run before Held is cleared, because only a held cone can be binned.
  DropInTrash();
  Customers.Serve(*this);
  Model.Held = false;
}

// Handles the first material under the mouse. An ingredient that has no place on the cone returns
// early, so a refused click changes neither the stock nor Total.
void TIceCreamGame::ClickMaterial() {
  if (Model.Held) return;
  for (int32_t k = 1; k <= 6; ++k) {
    ice_cream::TMaterial& m = Materials[size_t(k)];
    if (!m.Holds(MouseX, MouseY)) continue;
    // An empty material is refilled instead of used: the click adds nothing to the cone and costs
    // ten units, 120 points for cones at 12 each. Score may drop below 0.
    if (m.Stock <= 0) {
      m.Restock();
      Score -= 10 * m.Price;
      Popup.Show(-10 * m.Price, m.X, m.Y);
      Popup.Start = ice_cream::IceNow();
      return;
    }
    ice_cream::TIceCreamPattern& v = Model.Values;
    int32_t level = 0;
    switch (m.Kind) {
      case ice_cream::kCone:
        if (v.Cone() == 1) return;
        v.Cone() = 1;
        break;
      case ice_cream::kRed:
      case ice_cream::kYellow:
      case ice_cream::kBrown:
        if (v.Cone() != 1) return;
        for (int32_t l = 1; l <= 3 && level == 0; ++l)
          if (v.Flavour(l) == 0) level = l;
        if (level == 0) return;
        // Kinds kRed to kBrown are 2 to 4, while flavours are stored as 1 to 3.
        v.Flavour(level) = m.Kind - 1;
        break;
      case ice_cream::kJam:
        // Jam goes only on the top scoop and only before candy. With two scoops laid, level 2 is
        // the one tested, even if level 1 is bare.
        if (v.Flavour(1) != 0 && v.Flavour(2) == 0 && !v.Jam(1) && !v.Candy(1))
          level = 1;
        else if (v.Flavour(2) != 0 && v.Flavour(3) == 0 && !v.Jam(2) && !v.Candy(2))
          level = 2;
        else if (v.Flavour(3) != 0 && !v.Jam(3) && !v.Candy(3))
          level = 3;
        if (level == 0) return;
        v.Jam(level) = 1;
        break;
      case ice_cream::kCandy:
        // The same search for the top scoop, but jam is no obstacle: jam then candy fits on one
        // scoop, the reverse does not.
        if (v.Flavour(1) != 0 && v.Flavour(2) == 0 && !v.Candy(1))
          level = 1;
        else if (v.Flavour(2) != 0 && v.Flavour(3) == 0 && !v.Candy(2))
          level = 2;
        else if (v.Flavour(3) != 0 && !v.Candy(3))
          level = 3;
        if (level == 0) return;
        v.Candy(level) = 1;
        break;
      default:
        return;
    }
    Model.Total += m.Price;
    m.TakeOne();
    PlaySoundByName("sound\\wav0154.wav");
    return;
  }
}

void TIceCreamGame::DropInTrash() {
  if (!Model.Held || !Trash.Holds(MouseX, MouseY)) return;
  Model.Held = false;
  // Total goes with the ingredients, so a binned cone earns nothing, and the stock it used is not
  // given back.
  Model.Clear();
  Cross = false;
  Trash.Using = true;
  Trash.UsingTime = ice_cream::IceNow();
  PlaySoundByName("sound\\SEB0036.wav");
}

void TIceCreamGame::DrawPic(int32_t Pic, int32_t X, int32_t Y) const {
  if (PicDB && Pic >= 0) PicDB->Draw(Pic, X, Y, true, 0);
}

void TIceCreamGame::Draw() {
  if (PicDB && FramePicture >= 0) PicDB->Draw(FramePicture, 0, 0, false, 0);
  // Hearts are placed from the right edge: three lives stand at x 662, 708 and 754, and losing one
  // removes the leftmost.
  for (int32_t k = Lives; k >= 1; --k)
    DrawPic(Heart, 800 - 46 * k, 13);
  DrawNumberByName(430, 18, TimeLeft, "Num_White5_1", 3, true, true);
  DrawNumberByName(200, 15, std::abs(Score), "Num_White5_1", 3, true, true);
  // The number is drawn without its sign, and the minus moves left with the text length, sign
  // included: -120 has four characters, so x is 186 - 28 = 158.
  if (Score < 0) DrawPic(Minus, 186 - 7 * int32_t(std::to_string(Score).size()), 15);
  DrawPic(Trash.Using ? TrashUsing : TrashIdle, ice_cream::TTrashCan::kX, ice_cream::TTrashCan::kY);
  for (int32_t k = 1; k <= 6; ++k) {
    const ice_cream::TMaterial& m = Materials[size_t(k)];
    DrawPic(m.Pictures[size_t(m.Current >= 1 && m.Current <= 6 ? m.Current : 6)], m.X, m.Y);
  }
  DrawCustomers();
  // Drawn after the customers so that the cone stays in front while it is carried to them.
  DrawModel();
  DrawMessage();
  if (Cross) DrawPic(BigCross, MouseX - 26, MouseY - 24);
  DrawPopup();
}

void TIceCreamGame::DrawModel() const {
  const ice_cream::TIceCreamPattern& v = Model.Values;
  if (v.Cone() != 1) return;
  const int32_t bx = Model.Held ? MouseX - 30 : 370;
  const int32_t by = Model.Held ? MouseY : 500;
  DrawPic(ModelPictures[ice_cream::kCone], bx, by);
  for (int32_t k = 1; k <= 3; ++k) {
    const int32_t f = v.Flavour(k);
    // The first empty level ends the cone. Adding 1 turns flavours 1 to 3 back into kRed to
    // kBrown; at rest the scoops sit at y 475, 450 and 425.
    if (f < 1 || f > 3) break;
    DrawPic(ModelPictures[size_t(f + 1)], bx - 3, by - 25 * k);
    if (v.Jam(k)) DrawPic(ModelPictures[ice_cream::kJam], bx + 2, by - 25 * k);
    if (v.Candy(k)) DrawPic(ModelPictures[ice_cream::kCandy], bx + 25, by - 25 * k - 18);
  }
}

void TIceCreamGame::DrawCustomers() const {
  const auto look = [](int32_t S) {
    switch (S) {
      case ice_cream::kWalkLeft:
        return 2;
      case ice_cream::kWalkRight:
        return 3;
      case ice_cream::kWaiting:
      case ice_cream::kWaiting2:
        return 4;
      case ice_cream::kAngry:
        return 0;
      case ice_cream::kHappy:
        return 1;
      default:
        return -1;
    }
  };
  // Walkers are drawn in the first pass and customers at the counter in the second, so someone
  // walking past goes behind them.
  for (int32_t pass = 0; pass < 2; ++pass)
    for (int32_t i = 1; i <= ice_cream::TNPCMgr::kCustomers; ++i) {
      const ice_cream::TNPC& c = Customers.NPCs[size_t(i)];
      // Relies on the enum order: kWaiting, kWaiting2, kAngry and kHappy must stay adjacent.
      const bool atCounter = c.State >= ice_cream::kWaiting && c.State <= ice_cream::kHappy;
      if (atCounter != (pass == 1)) continue;
      const int32_t l = look(c.State);
      if (l >= 0) DrawPic(c.Pictures[size_t(l)], c.X, c.Y);
      if (atCounter) DrawQuery(c);
    }
}

void TIceCreamGame::DrawQuery(const ice_cream::TNPC& C) const {
  if (!C.Query.Shown) return;
  const int32_t x = C.X, y = C.Y;
  DrawPic(Bubble, x + 90, y);
  const ice_cream::TIceCreamPattern& o = C.Query.Order;
  if (o.Cone() != 1) return;
  DrawPic(PatternPictures[ice_cream::kCone], x + 123, y + 44);
  for (int32_t k = 1; k <= 3; ++k) {
    const int32_t f = o.Flavour(k);
    if (f < 1 || f > 3) break;
    DrawPic(PatternPictures[size_t(f + 1)], x + 121, y + 45 - 15 * k);
    if (o.Jam(k)) DrawPic(PatternPictures[ice_cream::kJam], x + 124, y + 44 - 15 * k);
    if (o.Candy(k)) DrawPic(PatternPictures[ice_cream::kCandy], x + 138, y + 33 - 15 * k);
  }
}

void TIceCreamGame::DrawPopup() {
  if (!Popup.Shown) return;
  // Three digits are enough: the dearest restock is 270, and the dearest cone, three brown scoops
  // each with jam and candy, is 12 + 63 + 153 = 228. A zero in the hundreds is left out, one in
  // the tens is drawn.
  const int32_t v = std::abs(Popup.Value);
  int32_t glyphs[4] = {Popup.Value < 0 ? MinusGlyph : PlusGlyph, -1, -1, -1};
  int32_t n = 1;
  if ((v % 1000) / 100 != 0) glyphs[n++] = Digits[size_t((v % 1000) / 100)];
  glyphs[n++] = Digits[size_t((v % 100) / 10)];
  glyphs[n++] = Digits[size_t(v % 10)];
  for (int32_t j = 1; j <= n; ++j)
    DrawPic(glyphs[j - 1], Popup.X + 18 * j, Popup.Y);
  // Each drawing lifts the popup by 2 px, so its climb depends on the drawing rate, while
  // UpdatePlaying ends it after a second.
  Popup.Y -= 2;
}

void TIceCreamGame::DrawMessage() const {
  if (State == kIntro && Message.Mode == 1 && Message.Step >= 1 && Message.Step <= 10)
    DrawPic(StepPictures[size_t(Message.Step)], 303, 258);
  if (State == kEnded)
    DrawLetterText(400, 300, Message.Mode == 2 ? "You Lose" : "You Win", 0, 1.0f, 80, 0, true,
                   true);
}

void RegisterSportGame_iceCream() {
  RegisterSportGame(
      ice_cream::kIceCreamType, [](const TSportArgs&) { return std::make_unique<TIceCreamGame>(); },
      [] {
        if (IceCreamGameForm) IceCreamGameForm->Hide();
      });
}
