// The lucky game's falling objects: dropping, falling, catching, drawing.
#include "minigames/lucky/obj_manage.h"

#include "actors/human.h"
#include "actors/light.h"
#include "graphics/pic_db.h"
#include "minigames/lucky/luckey_game.h"
#include "sound/sound_player.h"

namespace lucky {

// Holds the falling objects in a fixed set of slots, where Active marks a slot in use. Spawn fills
// a free slot, Fall moves the objects and frees those past the floor, and CatchTest frees the
// caught ones after changing Score or Lives on the running game. The game calls Fall before
// CatchTest, so an object that has just passed the floor can't be caught.
TobjManage::TobjManage() : Flash(std::make_unique<TMLight>()) {}

TobjManage::~TobjManage() = default;

void TobjManage::Spawn(int32_t X, int32_t Y, int32_t Kind, int32_t Picture, int32_t Frames,
                       int32_t Speed) {
  if (Frames < 1) Frames = 1;
  for (TTobj& o : Objects) {
    if (o.Active) continue;
    const int32_t w = Picture >= 0 && PicDB ? PicDB->PicWidth(Picture) : 0;
    const int32_t h = Picture >= 0 && PicDB ? PicDB->PicHeight(Picture) : 0;
    o.X = X;
    o.Y = Y - 50;
    o.Kind = Kind;
    o.PicIndex = Picture;
    o.Frame = 0;
    o.LastFrame = Frames - 1;
    o.FrameHeight = h / Frames;
    o.FrameWidth = w;
    // The hot point is the bottom middle of one frame; CatchTest widens its box by it.
    o.HotX = o.FrameWidth / 2;
    o.HotY = o.FrameHeight;
    o.Active = 1;
    o.Speed = Speed;
    return;
  }
}

void TobjManage::Fall() {
  for (TTobj& o : Objects) {
    if (!o.Active) continue;
    o.Y += o.Speed;
    if (o.Y > kFloor) o.Active = 0;
  }
}

void TobjManage::CatchTest(int32_t PX, int32_t PY) {
  TLuckey* game = RunningLuckey();
  for (TTobj& o : Objects) {
    if (!o.Active) continue;
    // With the player at 400, 550 and a 40 x 40 picture, an x of 371 to 429 and a y from 461 count
    // as a catch.
    if (!(PX - o.HotX - 10 < o.X && o.X < PX + o.HotX + 10 && PY - o.HotY - 50 < o.Y &&
          o.Y < PY + 20))
      continue;
    if (o.Kind == kGood) {
      if (game) ++game->Score;
      PlaySoundByName("sound\\wav0152.wav");
    } else if (o.Kind == kBad) {
      // Two bad catches in one frame must not pass 0: the end test asks for 0.
      if (game && game->Lives > 0) --game->Lives;
      Flash->Play("S10082", 10, 1, 30);
      FlashX = o.X;
      FlashY = o.Y;
      PlaySoundByName("sound\\SEB0036.wav");
      if (game && game->Lives <= 0 && game->Player) game->Player->FrameSet = 27;
    }
    o.Active = 0;
  }
}

void TobjManage::Draw() {
  for (TTobj& o : Objects)
    o.Draw();
  Flash->Draw(FlashX, FlashY);
}

int32_t TobjManage::ActiveCount() const {
  int32_t n = 0;
  for (const TTobj& o : Objects)
    n += o.Active != 0;
  return n;
}

}  // namespace lucky
