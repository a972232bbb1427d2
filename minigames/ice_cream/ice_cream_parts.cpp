// The ice-cream counter's parts: orders, the cone, the materials and the
// customers' walks, patience and service.
#include "minigames/ice_cream/ice_cream_parts.h"

#include "minigames/ice_cream/ice_cream_game.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "sound/sound_player.h"

namespace ice_cream {

namespace {

// Holds the counter's rules: what an order contains, how stock runs down and how customers pass
// through their states. A customer goes from idle to walking and waiting, turns happy when served
// or angry when patience runs low, walks out on the far side and becomes idle again.
// TNPCMgr::Update moves the walkers on each call, SecondTick counts patience and expects one call
// a second, and Serve compares the cone with the order. The hit tests share one rectangle check
// whose edges count as inside.
bool Inside(int32_t MX, int32_t MY, int32_t X, int32_t Y, int32_t W, int32_t H) {
  return MX >= X && MX <= X + W && MY >= Y && MY <= Y + H;
}

int32_t NewFlavour() {
  return 1 + Random(3);
}

struct TKindSize {
  int32_t Y, W, H;
};
constexpr TKindSize kSizes[4] = {{0, 0, 0}, {46, 95, 146}, {47, 142, 145}, {45, 134, 147}};

}  // namespace

// Scoops fill from level 1 up without gaps, as the player has to build them. Candy on level 1 or 2
// closes the order, so a further scoop follows only jam or a bare scoop.
void TIceCreamPattern::Generate(int32_t OrdersMade, int32_t TimeLeft) {
  Clear();
  Cone() = 1;
  Flavour(1) = NewFlavour();
  if (OrdersMade < 5) {
    if (Random(10) < 2) Flavour(2) = NewFlavour();
    return;
  }
  // Here each scoop gets a topping. A second scoop needs jam on the first and then 6 chances in
  // 10, so 0.4 * 0.6 = 24% of these orders have one.
  if (TimeLeft > 15) {
    if (Random(10) < 4) {
      Jam(1) = 1;
    } else {
      Candy(1) = 1;
      return;
    }
    if (Random(10) >= 6) return;
    Flavour(2) = NewFlavour();
    if (Random(10) < 3) {
      Jam(2) = 1;
    } else {
      Candy(2) = 1;
      return;
    }
    if (Random(10) < 3) {
      Flavour(3) = NewFlavour();
      if (Random(10) < 2)
        Jam(3) = 1;
      else
        Candy(3) = 1;
    }
    return;
  }
  // Late orders may leave scoops bare. They get past the first scoop in 0.3 + 0.7 * 0.65 = 75.5%
  // of cases, and 9 in 10 of those add a second, about 68% in all.
  if (Random(10) < 7) {
    if (Random(100) < 65) {
      Jam(1) = 1;
    } else {
      Candy(1) = 1;
      return;
    }
  }
  if (Random(10) >= 9) return;
  Flavour(2) = NewFlavour();
  if (Random(10) < 5) {
    if (Random(10) < 5) {
      Jam(2) = 1;
    } else {
      Candy(2) = 1;
      return;
    }
  }
  if (Random(10) < 6) {
    Flavour(3) = NewFlavour();
    if (Random(10) < 3) {
      if (Random(10) < 5)
        Jam(3) = 1;
      else
        Candy(3) = 1;
    }
  }
}

bool TModel::HitTest(int32_t X, int32_t Y) const {
  return Inside(X, Y, kX, kY, kW, kH);
}

bool TMaterial::Holds(int32_t MX, int32_t MY) const {
  return Inside(MX, MY, X, Y, W, H);
}

void TMaterial::Restock() {
  Stock = 10;
  Current = 1;
}

void TMaterial::TakeOne() {
  // From a full 10, picture 2 comes at stock 8 and picture 6 at 0. ClickMaterial restocks at 0, so
  // the count does not go negative.
  --Stock;
  // The picture steps every two units and shows the empty look at 0.
  if (Stock % 2 == 0 && Current < 6) ++Current;
}

bool TTrashCan::Holds(int32_t MX, int32_t MY) const {
  return Inside(MX, MY, kX, kY, kW, kH);
}

// Start is not set here; the caller sets it right after, or the popup would be timed from an
// earlier one.
void TScoreImage::Show(int32_t V, int32_t AtX, int32_t AtY) {
  Value = V;
  X = AtX;
  Y = AtY;
  Shown = true;
}

int32_t TNPC::RandomStartX() {
  // Starts lie off the screen in steps of 108 px: 800, 908 or 1016 on the right, -108, -216 or
  // -324 on the left.
  if (Random(2) == 0) return 800 + 108 * Random(3);
  return -(108 * (Random(3) + 1));
}

void TNPC::Create(int32_t K) {
  Kind = K >= 1 && K <= 3 ? K : 1;
  State = kIdle;
  Speed = 8 + Random(5);
  TargetX = 0;
  Patience = 28;
  HappyCount = 2;
  Frame = 1;
  X = RandomStartX();
  Y = kSizes[Kind].Y;
  W = kSizes[Kind].W;
  H = kSizes[Kind].H;
  Servable = false;
  Query = TQuery();
}

// X is kept, so the customer comes back from the side it left by, now at 5 to 7 px a step instead
// of 8 to 12.
void TNPC::Reset() {
  State = kIdle;
  Speed = 5 + Random(3);
  TargetX = 0;
  Patience = 28;
  HappyCount = 2;
}

bool TNPC::Holds(int32_t MX, int32_t MY) const {
  return Inside(MX, MY, X, Y, W, H);
}

void TNPC::Move() {
  // A last step shorter than Speed snaps to the target: from 350 to 346 at speed 10 gives 346.
  // Arriving at the counter sets TargetX to the far edge, so the later walk keeps its direction;
  // reaching that edge gives kLeft.
  if (TargetX < X) {
    if (X - TargetX < Speed) {
      if (TargetX == -108) {
        State = kLeft;
        X = -108;
      } else {
        X = TargetX;
        TargetX = -108;
        State = kWaiting;
      }
    } else {
      X -= Speed;
    }
    return;
  }
  if (TargetX - X < Speed) {
    if (TargetX == 800) {
      State = kLeft;
      X = 800;
    } else {
      X = TargetX;
      TargetX = 800;
      State = kWaiting;
    }
  } else {
    X += Speed;
  }
}

void TNPCMgr::Create() {
  PlaceFree = {false, true, true, true};
  InPlay = 0;
  OrdersMade = 0;
  int32_t previous = 0;
  for (int32_t i = 1; i <= kCustomers; ++i) {
    int32_t kind = 1 + Random(3);
    // A bounded number of draws: a generator stuck on one value must not
    // hang the game.
    for (int32_t tries = 0; kind == previous && tries < 64; ++tries)
      kind = 1 + Random(3);
    // Takes the next kind if the draws kept repeating, 1 giving 2 and 3 giving 1, so neighbours
    // always differ.
    if (kind == previous) kind = previous % 3 + 1;
    NPCs[size_t(i)].Create(kind);
    NPCs[size_t(i)].Index = i;
    previous = kind;
  }
}

void TNPCMgr::SendNext(TIceCreamGame& Game) {
  int32_t pick = 0;
  for (int32_t tries = 0; tries < 256 && pick == 0; ++tries) {
    const int32_t i = 1 + Random(kCustomers);
    if (NPCs[size_t(i)].State == kIdle) pick = i;
  }
  for (int32_t i = 1; i <= kCustomers && pick == 0; ++i)
    if (NPCs[size_t(i)].State == kIdle) pick = i;
  if (pick == 0) return;
  int32_t place = 0;
  for (int32_t p = 1; p <= 3 && place == 0; ++p)
    if (PlaceFree[size_t(p)]) place = p;
  if (place == 0) return;
  TNPC& c = NPCs[size_t(pick)];
  // TargetX is still 0 from Create or Reset, so this only asks on which side the customer stands.
  c.State = c.TargetX < c.X ? kWalkLeft : kWalkRight;
  c.Frame = 1;
  c.TargetX = PlaceX[size_t(place)];
  c.Place = place;
  PlaceFree[size_t(place)] = false;
  c.Query.Order.Generate(OrdersMade, Game.TimeLeft);
  ++OrdersMade;
  ++InPlay;
}

void TNPCMgr::ReleaseLeft() {
  for (int32_t i = 1; i <= kCustomers; ++i) {
    TNPC& c = NPCs[size_t(i)];
    if (c.State != kLeft) continue;
    // Reset below returns the state to kIdle, so each departure is counted once. The place is
    // freed only now, not when the customer steps away from the counter.
    --InPlay;
    if (c.Place >= 1 && c.Place <= 3) PlaceFree[size_t(c.Place)] = true;
    c.Place = 0;
    c.Reset();
  }
}

void TNPCMgr::Update(TIceCreamGame& Game) {
  for (int32_t guard = 0; InPlay < 3 && guard < 3; ++guard) {
    const int32_t before = InPlay;
    SendNext(Game);
    // With no idle customer or no free place, another try would change nothing.
    if (InPlay == before) break;
  }
  for (int32_t i = 1; i <= kCustomers; ++i) {
    TNPC& c = NPCs[size_t(i)];
    if (c.State == kWalkLeft || c.State == kWalkRight) c.Move();
    if (c.State == kLeft) ReleaseLeft();
  }
  for (int32_t i = 1; i <= kCustomers; ++i) {
    TNPC& c = NPCs[size_t(i)];
    if (c.Anim == 0) {
      c.Anim = 5;
      const bool three =
          c.State == kIdle || c.State == kWaiting || c.State == kWaiting2 || c.State == kAngry;
      c.Frame = c.Frame >= (three ? 3 : 2) ? 1 : c.Frame + 1;
    }
    --c.Anim;
  }
}

void TNPCMgr::SecondTick(TIceCreamGame& Game) {
  for (int32_t i = 1; i <= kCustomers; ++i) {
    TNPC& c = NPCs[size_t(i)];
    if (c.State == kWaiting || c.State == kWaiting2 || c.State == kAngry) {
      // Patience starts at 28, so the order appears one second after arrival. It shows from 27 to
      // 22 and again from 14 to 8; after that the customer can still be served, but from memory.
      switch (--c.Patience) {
        case 27:
          c.Query.Shown = true;
          c.Servable = true;
          break;
        case 21:
        case 7:
          c.Query.Shown = false;
          break;
        case 14:
          c.Query.Shown = true;
          break;
        case 3:
          c.State = kAngry;
          c.Frame = 1;
          PlaySoundByName("sound\\SEB0052.wav");
          break;
        case 0:
          Game.LoseLife();
          c.WalkOn();
          c.Servable = false;
          c.Query.Shown = false;
          break;
        default:
          break;
      }
    } else if (c.State == kHappy) {
      if (--c.HappyCount == 0) c.WalkOn();
    }
  }
}

bool TNPCMgr::Serve(TIceCreamGame& Game) {
  for (int32_t i = 1; i <= kCustomers; ++i) {
    TNPC& c = NPCs[size_t(i)];
    if (!c.Servable || !c.Holds(Game.MouseX, Game.MouseY)) continue;
    TModel& cone = Game.Model;
    // All ten values must match, so an extra topping is as wrong as a missing one. A refused cone
    // keeps its contents and can be offered again or binned.
    if (!(cone.Values == c.Query.Order)) {
      Game.Cross = true;
      Game.CrossTime = double(GetTickCount());
      cone.Held = false;
      return true;
    }
    // Stops a second serving, while kHappy takes the customer out of the patience count.
    c.Servable = false;
    c.State = kHappy;
    c.Frame = 1;
    PlaySoundByName("sound\\wav0152.wav");
    c.Query.Shown = false;
    cone.Held = false;
    Game.AddScore(cone.Total);
    Game.Popup.Show(cone.Total, c.X, c.Y);
    Game.Popup.Start = double(GetTickCount());
    cone.Clear();
    return true;
  }
  return false;
}

}  // namespace ice_cream
