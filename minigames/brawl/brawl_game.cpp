// The brawl: the player's walk, jump, duck and swing, the opponents' drop,
// walk and jumps, hits and contacts, and the result told after each round.
#include "minigames/brawl/brawl_game.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "actors/actor_context.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/base/gui_types.h"
#include "gui/lists/editor.h"
#include "hud/chat_input_bar.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/pic.h"
#include "minigames/frame/player_sounds.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"

namespace brawl {

namespace {

// Moves and draws a side-view fight between the player's figure and up to twenty opponents. Keys
// and mouse presses set flags and counters such as Walking, Jump and Swing, and the step functions
// called from Update count them down. Update also tests hits and contacts and drops in opponents,
// but their sideways walk and the spark advance in Draw, so the fight needs both calls. FrameSet
// holds the pose and the facing together, and the walk and hit code read the side from it. Pos
// values include the view origin, while Screen values, the pointer and the spark do not.
bool BrawlIn(uint8_t Set, std::initializer_list<uint8_t> Sets) {
  return std::find(Sets.begin(), Sets.end(), Set) != Sets.end();
}

// The left-facing sets become L, the right-facing sets R.
void BrawlTurn(TScotd_role& F, std::initializer_list<uint8_t> Lefts, uint8_t L,
               std::initializer_list<uint8_t> Rights, uint8_t R) {
  // A frame set found in neither list stays as it is, so a pose the caller leaves out survives the
  // turn. The left list is tried first and only one change is made per call.
  if (BrawlIn(F.FrameSet, Lefts))
    F.FrameSet = L;
  else if (BrawlIn(F.FrameSet, Rights))
    F.FrameSet = R;
}

void BrawlLie(TScotd_role& F) {
  BrawlTurn(F, {2, 38, 9, 10, 8, 26, 36}, 26, {12, 13, 14, 6, 39, 37}, 27);
}

const char* BrawlBodySound(const char* const (&Sounds)[4]) {
  // Body types 1 to 4 pick entries 0 to 3. Without a local player, or with another body type, the
  // result is null and StartSwing plays no sound.
  const uint8_t body = LocalPlayer ? LocalPlayer->BodyType : 0;
  return body >= 1 && body <= 4 ? Sounds[body - 1] : nullptr;
}

constexpr const char* BrawlkSwingSounds[4] = {"sound\\SEB0027.wav", "sound\\SEB0018.wav",
                                              "sound\\SEB0033.wav", "sound\\SEB0039.wav"};

// The Space key's swing sound follows the weapon the figure holds.
const char* BrawlWeaponSound(uint16_t Weapon) {
  switch (Weapon) {
    case 0:
      return BrawlkSwingSounds[0];
    case 10048:
      return BrawlkSwingSounds[1];
    case 12001:
      return BrawlkSwingSounds[2];
    case 18051:
      return BrawlkSwingSounds[3];
    default:
      return nullptr;
  }
}

int32_t BrawlViewX() {
  return CurrentViewFrame().ViewX;
}

int32_t BrawlViewY() {
  return CurrentViewFrame().ViewY;
}

// A figure whose frames cannot be measured (a player's look has no frame
// metrics) counts as 40 x 80, or no contact and no swing could ever meet.
int32_t BrawlWidth(THuman& F) {
  const int32_t w = figure::FrameWidth(F);
  return w > 1 ? w : 40;
}

int32_t BrawlHeight(THuman& F) {
  const int32_t h = figure::FrameHeight(F);
  return h > 1 ? h : 80;
}

// The view's step of a figure; the brawl moves its figures itself, so the
// path target stays on the figure and the step only places it on screen.
void BrawlStep(THuman& F) {
  F.DestX = F.PosX;
  F.DestY = F.PosY;
  F.Step();
}

void BrawlPlace(TScotd_role& F, int32_t X, int32_t Y) {
  // Position, path target and screen place are set together, so the figure can be drawn correctly
  // before its first step. With a view origin of 1000, X 1150 gives ScreenX 150.
  F.PosX = F.DestX = X;
  F.PosY = F.DestY = Y;
  F.ScreenX = X - BrawlViewX();
  F.ScreenY = Y - BrawlViewY();
}

}  // namespace

}  // namespace brawl

using namespace brawl;

TSport_scotd::TSport_scotd(uint16_t ANpc, int32_t AStartLives, uint16_t Weapon,
                           const std::string&) {
  if (GameExplain) {
    GameExplain->GameType = 2;
    GameExplain->SetExitButton();
  }
  Sleep(50);
  StopMusic();
  Npc = ANpc;
  // An extra byte above 5 would start below zero lives, and the round's end
  // (no lives left) would never come.
  StartLives = std::max(AStartLives, 0);
  Lives = StartLives;
  LoadPictures();
  Player = std::make_unique<TScotd_role>(-1);
  TScotd_role& me = *Player;
  if (LocalPlayer) me.Assign(*LocalPlayer);
  BrawlPlace(me, BrawlViewX() + 150, Ground());
  me.RoleDraw.Highlight = 0;
  // The weapon goes in after Assign, so it replaces whatever the copied look held in that slot.
  me.EquipLooks[6].ItemId = Weapon;
  me.WalkSteps = 10;
}

TSport_scotd::~TSport_scotd() {
  Player.reset();
  for (auto& o : Opponents)
    o.reset();
  if (GameExplain) GameExplain->Hide();
}

int32_t TSport_scotd::Ground() const {
  return BrawlViewY() + 500;
}

int32_t TSport_scotd::LeftLimit() const {
  return BrawlViewX() + 90;
}

int32_t TSport_scotd::RightLimit() const {
  return BrawlViewX() + int32_t(ScreenWidth) - 90;
}

void TSport_scotd::LoadPictures() {
  Heart = SportPicture("icon_heart");
  Middle = SportPicture("59087");
  Front = SportPicture("59090");
  SparkPic = SportPicture("S10151");
  Background = SportJpg("59082", false);
}

void TSport_scotd::PageStart() {
  Started = 1;
  StartPlay();
}

void TSport_scotd::StartPlay() {
  Sleep(50);
  PlayMusic("sound\\BGM0015.wav", false);
}

void TSport_scotd::Quit(uint8_t) {
  Player.reset();
  for (auto& o : Opponents)
    o.reset();
  Sleep(50);
  StopMusic();
  if (SportManage) SportManage->ReportResult(0);
  if (GameExplain) GameExplain->Hide();
}

void TSport_scotd::Update() {
  if (Started != 1) return;
  // The steering works on the player's figure, which Quit has freed.
  if (!Player) return;
  // While Steering is set, the last left press acts like a held key: each update repeats the walk
  // until the figure reaches the pointer.
  if (Steering) MouseSteer();
  ++Updates;
  UpdatePlayer();
  UpdateOpponents();
  // The round goes on while lives remain and fewer than twenty opponents are down. After the end
  // the opponents still move, because their update has already run above.
  if (Lives > 0 && KnockDowns < 20) return;
  if (Lives <= 0) {
    BrawlTurn(*Player, {2, 38, 9, 10, 8, 30, 36}, 26, {12, 13, 14, 6, 39, 31, 37}, 27);
    // UpdatePlayer does nothing at zero lives, so a jump would stop in mid-air. Putting the figure
    // on the ground here ends it.
    Player->PosY = Player->DestY = Ground();
  }
  // The hundredth update after the end gets past this test and sends the result. Resetting the
  // counter, the lives and the knock-downs then keeps the next update from sending it again.
  if (++EndCounter < 100) return;
  EndCounter = 0;
  Sleep(50);
  StopMusic();
  if (SportManage) {
    if (Lives <= 0) SportManage->ReportResult(0);
    if (KnockDowns >= 20) SportManage->ReportResult(1);
  }
  Lives = StartLives;
  KnockDowns = 0;
}

void TSport_scotd::UpdatePlayer() {
  if (Lives <= 0) return;
  TScotd_role& me = *Player;
  // The hit test runs before SwingStep counts down, so a swing started at 15 is tested on fifteen
  // updates, including the one that ends it.
  CheckSwingHits();
  if (me.PosY >= Ground()) me.PosY = Ground();
  BrawlStep(me);
  WalkStep(me);
  JumpStep(me);
  SwingStep(me);
  // Protection lasts 100 updates and the stun 50. CheckContacts sets only the flags, so each
  // counter must be refilled here when it runs out.
  if (me.Protected && --me.ProtectCounter <= 0) {
    me.ProtectCounter = 100;
    me.Protected = 0;
  }
  if (me.Stunned && --me.StunCounter <= 0) {
    me.StunCounter = 50;
    me.Stunned = 0;
  }
}

void TSport_scotd::WalkStep(TScotd_role& F) {
  if (!F.Walking) return;
  // The side comes from the frame set, not from the key pressed. In a jump Walk leaves sets 36 and
  // 37 alone, and JumpStep clears Walking right after this step, so one key press in the air gives
  // a single 12-pixel move in the direction faced.
  if (BrawlIn(F.FrameSet, {65, 37, 35})) {
    // The limit is tested before the move, so a figure standing exactly on it still goes 12 pixels
    // past. A full walk of five steps covers 60 pixels.
    if (F.PosX <= RightLimit()) {
      F.PosX += 12;
      --F.WalkSteps;
    }
  } else if (BrawlIn(F.FrameSet, {64, 36, 34})) {
    if (F.PosX >= LeftLimit()) {
      F.PosX -= 12;
      --F.WalkSteps;
    }
  }
  if (F.WalkSteps > 0) return;
  if (F.FrameSet == 65) F.FrameSet = 6;
  if (F.FrameSet == 64) F.FrameSet = 2;
  F.Walking = 0;
}

void TSport_scotd::JumpStep(TScotd_role& F) {
  if (!F.Jump) return;
  F.Walking = 0;
  F.WalkSteps = 0;
  // A jump started at 50 rises 5 pixels on each of the counts 50 to 26 and falls 5 on each of 25
  // to 1: 125 up and 125 down, ending where it began. A counter that starts below 26 gives only
  // the fall.
  F.PosY += F.JumpCounter < 26 ? 5 : -5;
  const int32_t c = F.JumpCounter;
  // The frame follows the counter: 0 from 30 up, 1 for 25 to 29, 2 for 20 to 24 and 3 for 1 to 19.
  F.FrameLoop = c >= 1 && c <= 19 ? 3 : c <= 24 ? 2 : c <= 29 ? 1 : 0;
  if (--F.JumpCounter > 0) return;
  F.Jump = 0;
  F.FrameLoop = 255;
  if (F.FrameSet == 36) F.FrameSet = 2;
  if (F.FrameSet == 37) F.FrameSet = 6;
}

void TSport_scotd::SwingStep(TScotd_role& F) {
  if (Lives <= 0 || !F.Swing) return;
  if (--F.SwingCounter > 0) return;
  F.Swing = 0;
  if (F.FrameSet == 34) F.FrameSet = 2;
  if (F.FrameSet == 35) F.FrameSet = 6;
  // A swing that ends in the air goes back to the jump sets, which JumpStep turns into standing
  // ones on landing. Without this the figure would finish the jump in set 2 or 6.
  if (F.Jump) BrawlTurn(F, {2}, 36, {6}, 37);
}

void TSport_scotd::StartJump() {
  if (!Player || Player->Jump) return;
  TScotd_role& me = *Player;
  // The walking sets 64 and 65 are not in the lists of the jump turn below, so they must become 2
  // and 6 first or the figure would jump in its walking pose.
  if (me.Walking) BrawlTurn(me, {64, 26}, 2, {65, 27}, 6);
  BrawlStep(me);
  me.Walking = 0;
  me.WalkSteps = 0;
  // Sets 34 and 35 are left out, so a jump begun during a swing keeps the swing's look until
  // SwingStep ends it.
  BrawlTurn(me, {2, 38, 9, 10, 8, 26}, 36, {12, 13, 14, 6, 39, 27}, 37);
  me.JumpDistance = 10;
  me.Jump = 1;
  me.JumpCounter = 50;
}

void TSport_scotd::StartSwing(const char* Sound) {
  if (!Player || Player->Swing) return;
  TScotd_role& me = *Player;
  if (me.Walking) BrawlTurn(me, {64}, 2, {65}, 6);
  BrawlStep(me);
  me.Walking = 0;
  me.WalkSteps = 0;
  me.Swing = 1;
  me.SwingCounter = 15;
  BrawlTurn(me, {2, 38, 9, 10, 8, 36}, 34, {12, 13, 14, 6, 39, 37}, 35);
  Sleep(50);
  if (Sound) PlaySoundByName(Sound);
}

void TSport_scotd::Walk(bool Right) {
  TScotd_role& me = *Player;
  // Only the way outward is blocked. A figure past one limit can still walk back from it.
  if (Right ? me.PosX > RightLimit() : me.PosX < LeftLimit()) return;
  if (!me.Jump) me.FrameSet = Right ? 65 : 64;
  me.Walking = 1;
  me.WalkSteps = 5;
}

void TSport_scotd::KeyPress(uint16_t Key) {
  // After Quit the figures are gone: the keys do nothing until the end.
  if (Lives <= 0 || !Player) return;
  switch (Key) {
    case 37:
      Walk(false);
      break;
    case 39:
      Walk(true);
      break;
    case 81:
      // This tells a loss at once but leaves the lives and figures untouched; the round's own end
      // is handled in Update.
      if (SportManage) SportManage->ReportResult(0);
      break;
    case 38:
      StartJump();
      break;
    case 32:
      // On the ground a swing by key cancels the walk towards the pointer; in a jump the steering
      // is kept. The press also empties the chat line.
      if (!Player->Jump) Steering = 0;
      if (InputBar && InputBar->TextBox) InputBar->TextBox->SetText("");
      StartSwing(BrawlWeaponSound(Player->EquipLooks[6].ItemId));
      break;
    case 40:
      BrawlTurn(*Player, {2, 38, 9, 10, 8}, 26, {12, 13, 14, 6, 39}, 27);
      break;
    default:
      break;
  }
}

void TSport_scotd::KeyDown(uint16_t& Key, uint8_t) {
  if ((Key >= 37 && Key <= 40) || Key == 81 || Key == 32) KeyPress(Key);
}

void TSport_scotd::MouseDown(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Lives <= 0 || !Player) return;
  // Either button turns steering on, but only the left one moves the target. A right press
  // therefore jumps and goes on towards the last left-pressed point.
  Steering = 1;
  LastButton = Button;
  if (Button == mbLeft) {
    PointerX = X;
    PointerY = Y;
  } else if (Button == mbRight) {
    StartJump();
  }
}

void TSport_scotd::MouseSteer() {
  TScotd_role& me = *Player;
  const int32_t x = me.ScreenX, fw = BrawlWidth(me);
  // With ScreenX 400 and a width of 40, a pointer at 441 or more walks right and one at 359 or
  // less walks left. From 361 to 439 the figure has arrived: steering stops and it swings.
  if (PointerX > x + fw) {
    KeyPress(39);
  } else if (PointerX < x - fw) {
    KeyPress(37);
  } else if (PointerX > x - fw && PointerX < x + fw) {
    Steering = 0;
    StartSwing(BrawlBodySound(BrawlkSwingSounds));
  }
}

void TSport_scotd::CheckSwingHits() {
  TScotd_role& me = *Player;
  if (Lives <= 0 || !me.Swing) return;
  const int32_t px = me.PosX, py = me.PosY;
  const int32_t fh = BrawlHeight(me), fw = BrawlWidth(me);
  const bool left = me.FrameSet == 2 || me.FrameSet == 34;
  const bool right = me.FrameSet == 6 || me.FrameSet == 35;
  for (int32_t i = 1; i <= Made; ++i) {
    // Made counts the opponents created so far, not those still present, so slots up to it can be
    // empty.
    TScotd_role* o = Opponents[size_t(i)].get();
    if (!o || o->Down) continue;
    const int32_t ox = o->PosX, oy = o->PosY;
    bool hit = false;
    // For a player at 500, 500 measuring 40 x 80, a left swing reaches X 446 to 519 and Y 420 to
    // 540. A right swing reaches X 501 to 554 and Y 420 to 500.
    if (left && py - fh <= oy && oy <= py + fh / 2 && px - fw - 15 < ox && ox < px + fw / 2) {
      hit = true;
      SparkX = (me.ScreenX + o->ScreenX - fw - BrawlWidth(*o)) / 2;
      SparkY = me.ScreenY - fh;
    } else if (right && py - fh <= oy && oy <= py && px < ox && ox < px + fw + 15) {
      hit = true;
      SparkX = (o->ScreenX + me.ScreenX) / 2;
      SparkY = me.ScreenY - fh;
    }
    if (!hit) continue;
    Sleep(50);
    PlaySoundByName("Sound\\SEB0156.wav");
    // Down takes the opponent out of later hit and contact tests, so a swing tested on many
    // updates counts it once. Clearing Jump lets one hit in the air drop to the ground in
    // UpdateOpponents.
    o->Down = 1;
    o->Walking = 0;
    o->Jump = 0;
    BrawlLie(*o);
    Spark = 1;
    SparkFrames = 0;
    // The extra life comes exactly at the tenth knock-down. One swing can fell several opponents,
    // and each adds its own count.
    if (++KnockDowns == 10) ++Lives;
  }
}

void TSport_scotd::CheckContacts() {
  TScotd_role& me = *Player;
  const int32_t px = me.PosX, py = me.PosY;
  const int32_t fh = BrawlHeight(me), fw = BrawlWidth(me);
  for (int32_t i = 1; i <= Made; ++i) {
    const TScotd_role* o = Opponents[size_t(i)].get();
    if (!o || o->Down) continue;
    const int32_t ox = o->PosX, oy = o->PosY;
    // Contact needs the two positions to be less than half the player's size apart: with 40 x 80,
    // at most 19 pixels across and 39 up or down.
    if (!(px - fw / 2 < ox && ox < px + fw / 2 && py - fh / 2 < oy && oy < py + fh / 2)) continue;
    // Protected is read again for each opponent, so several touching on the same update cost one
    // life: the first sets it and the rest are passed over.
    if (me.Swing || me.Protected || me.Action == 26) continue;
    --Lives;
    me.SetAction(30);
    me.Protected = 1;
    me.Stunned = 1;
    Sleep(50);
    if (const char* s = PlayerHurtSound()) PlaySoundByName(s);
  }
}

void TSport_scotd::UpdateOpponents() {
  CheckContacts();
  const int32_t ground = Ground();
  // One opponent arrives every fiftieth update, the first at update 50 and the twentieth at 1000.
  // Slots are not used again, as Made only grows here.
  if (Updates % 50 == 0 && Made < kOpponents) {
    const int32_t n = Made + 1;
    auto o = std::make_unique<TScotd_role>(n);
    o->SetupFromNpcRecord(Npc);
    // A display narrower than 180 px or flat leaves no room to draw from.
    const int32_t x = BrawlViewX() + 90 + Random(int32_t(ScreenWidth) - 180);
    const int32_t y = ground - Random(int32_t(ScreenHeight) / 3);
    BrawlPlace(*o, x, y);
    o->Jump = 1;
    // Starting at 20 skips the rising half of JumpStep, so the newcomer falls 5 pixels on each of
    // 20 updates. Any height left is covered below at 6 per update, stopping at the ground.
    o->JumpCounter = 20;
    o->RoleDraw.Highlight = 0;
    o->Down = 0;
    o->RemovalCountdown = 3;
    Opponents[size_t(n)] = std::move(o);
    Made = n;
  }
  for (int32_t i = 1; i <= Made; ++i) {
    auto& slot = Opponents[size_t(i)];
    if (!slot) continue;
    TScotd_role& o = *slot;
    JumpStep(o);
    if (!o.Jump && o.PosY < ground) o.PosY = std::min(o.PosY + 6, ground);
    if (o.PosY > ground) o.PosY = ground;
    // What follows runs on every fiftieth update only: the chance of a jump, a new direction and
    // the removal count. Starting from 3, a felled opponent disappears 100 to 149 updates after
    // the hit.
    if (Updates % 50 != 0) continue;
    if (o.PosY == ground && !o.Down && Random(100) > 50) {
      o.Jump = 1;
      o.JumpCounter = 50;
    }
    o.Direction = Random(2) + 1;
    // The reset must stay the last use of the slot in this pass, because o refers to the figure it
    // frees.
    if (o.Down && --o.RemovalCountdown <= 0) slot.reset();
  }
}

void TSport_scotd::Draw() {
  // The opponents walk and the spark runs in the drawing: they go on
  // without pictures too.
  if (PicDB) DrawBackground();
  DrawPlayer();
  DrawOpponents();
  DrawSpark();
  if (KnockDowns >= 20) DrawLetterText(400, 200, "You Win", 0, 1.0f, 65, 0, true, true);
  if (Lives <= 0) DrawLetterText(400, 200, "You Lose", 0, 1.0f, 65, 0, true, true);
}

void TSport_scotd::DrawBackground() {
  if (Background >= 0) PicDB->DrawJpg(Background, 0, -45, 0);
  if (Middle >= 0) PicDB->DrawToBuffer(Middle, 0, 180, nullptr);
  if (Front >= 0) PicDB->DrawToBuffer(Front, 0, -45, nullptr);
  if (Heart >= 0)
    for (int32_t i = 1; i <= std::min(Lives, 40); ++i)
      PicDB->StretchToBuffer(Heart, TRect{40 * i + 100, 50, 40 * i + 130, 75}, nullptr);
  if (Started == 1 && GameExplain && !GameExplain->Visible) GameExplain->Show();
}

void TSport_scotd::DrawShadow(TScotd_role& F, bool Jumping) {
  if (!HumManage || HumManage->ShadowPicture < 0 || !PicDB) return;
  // In a jump the shadow stays at 496, where a figure standing on the ground has it (500 - 4),
  // instead of rising with the figure.
  PicDB->DrawAlphaRect(HumManage->ShadowPicture, F.ScreenX - 15, Jumping ? 496 : F.ScreenY - 4, 90,
                       TRect{49, 88, 80, 105});
}

void TSport_scotd::DrawPlayer() {
  if (!Player) return;
  TScotd_role& me = *Player;
  figure::Draw(me, 1, 1, 255, 0);
  DrawShadow(me, me.Jump != 0);
  // The idle action returns only when nothing else holds the pose. Sets 26 and 27 are excepted, so
  // a duck lasts until another move changes it.
  if (Lives > 0 && !me.Jump && !me.Swing && !me.Stunned && !me.Walking && me.FrameSet != 26 &&
      me.FrameSet != 27)
    me.SetAction(8);
}

void TSport_scotd::DrawOpponents() {
  for (int32_t i = 1; i <= Made; ++i) {
    TScotd_role* p = Opponents[size_t(i)].get();
    if (!p) continue;
    TScotd_role& o = *p;
    // Each draw moves a standing opponent 3 pixels and turns it round at the limits, so its pace
    // follows the drawing. The felled keep their lying set because this block passes them over.
    if (!o.Down) {
      if (o.Direction == 2) {
        o.FrameSet = 6;
        o.PosX += 3;
        if (o.PosX >= RightLimit()) o.Direction = 1;
      } else {
        o.FrameSet = 2;
        o.PosX -= 3;
        if (o.PosX <= LeftLimit()) o.Direction = 2;
      }
    }
    // The step comes after the move, so the screen place used for the shadow and the figure
    // matches the new position.
    BrawlStep(o);
    if (o.Jump) {
      DrawShadow(o, true);
      BrawlTurn(o, {2, 38, 9, 10, 8, 26}, 36, {12, 13, 14, 6, 39, 27}, 37);
    } else if (!o.Down) {
      DrawShadow(o, false);
      BrawlTurn(o, {2, 38, 9, 10, 8, 26, 36}, 2, {12, 13, 14, 6, 39, 37}, 6);
    }
    figure::Draw(o, 1, 1, 255, 0);
  }
}

void TSport_scotd::DrawSpark() {
  if (!Spark) return;
  // A spark shows for four draws and the fifth ends it. Frame n is cut from a vertical strip: n =
  // 1 takes rows 0 to 100 and n = 4 rows 300 to 400.
  if (++SparkFrames >= 5) {
    Spark = 0;
    SparkFrames = 0;
    return;
  }
  const int32_t n = SparkFrames;
  if (SparkPic >= 0 && PicDB)
    PicDB->DrawAddRectFast(SparkPic, SparkX, SparkY, TRect{0, 100 * (n - 1), 100, 100 * n}, 25);
}

void RegisterSportGame_brawl() {
  RegisterSportGame(2, [](const TSportArgs& a) -> std::unique_ptr<TBaseSport> {
    // Extra1 is widened before the subtraction, so 2 gives 3 lives and 7 gives -2, which the
    // constructor raises to 0.
    return std::make_unique<TSport_scotd>(a.Param, 5 - int32_t(a.Extra1), 18032, "11021");
  });
}
