// Players struck by a firework's burst area, and the jump of 23/249 that
// throws one: both borrow the player's pose and give it back a frame or a
// few frames later.
#include <string>
#include <string_view>

#include "actors/actor_context.h"
#include "actors/players_array.h"
#include "data/form_rules.h"
#include "data/map_rules.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "player/player_scene_links.h"
#include "sound/sound_player.h"

TPlayerSceneLinks& PlayerSceneLinks() {
  static TPlayerSceneLinks links;
  return links;
}

namespace {

constexpr uint8_t kStruckAction = 30;

bool AtWalkTarget(const THuman& a) {
  return a.PosX == a.DestX && a.PosY == a.DestY;
}

// A sound of the installation played when its file is there; whether it
// is there is looked up once per installation folder, so a player struck
// every frame costs no file-system work.
class InstalledSound {
 public:
  explicit InstalledSound(const char* name) : name_(name) {}
  void Play() {
    const uint64_t generation = platform::DirectoryCacheGeneration();
    if (!known_ || root_ != ExeDir || generation != generation_) {
      root_ = ExeDir;
      generation_ = generation;
      present_ = platform::FileExists(root_ + name_);
      known_ = true;
    }
    if (present_) PlaySoundByName(root_ + name_);
  }

 private:
  const char* name_;
  std::string root_;
  uint64_t generation_ = 0;
  bool known_ = false;
  bool present_ = false;
};

InstalledSound splashOdd("sound\\SEB0173.wav");
InstalledSound splashEven("sound\\SEB0221.wav");
InstalledSound throwSound("sound\\wav1608.wav");
InstalledSound bigThrowSound("sound\\SEB0037.wav");

bool IsGameMaster(uint32_t id) {
  const uint8_t kind = AccountKind(int32_t(id));
  return kind >= 105 && kind <= 107;
}

// What keeps a player out of the burst area's action.
bool KeptFromStrike(const THuman& a) {
  return a.Fishing || a.Gathering || a.Bathing || a.PianoPlaying || a.BattleState != 0 ||
         a.VehicleState != 0 || a.RidingPet != 0 || IsGameMaster(a.CharId);
}

void RestorePose(TBasePlayer& a) {
  if (!(a.WaterPoseState == 1 || (a.WaterPoseState == 2 && a.FrameIndex == a.WaterPoseFrames)))
    return;
  a.FrameSet = a.SavedFrameSet;
  a.FacingDir = a.SavedDirection;
  a.Action = a.SavedActionCode;
  a.SetAction(AtWalkTarget(a) ? 8 : 0);
  a.WaterPoseState = 0;
  a.SavedFrameSet = a.SavedDirection = a.SavedActionCode = 0;
  a.WaterPoseFrames = 0;
}

// The saved frame set a jump ends in, by 10 x horizontal + vertical code.
uint8_t JumpEndFrameSet(int32_t code, uint8_t otherwise) {
  switch (code) {
    case 0:
      return 9;
    case 1:
      return 10;
    case 2:
      return 11;
    case 10:
      return 8;
    case 12:
      return 12;
    case 20:
      return 15;
    case 21:
      return 14;
    case 22:
      return 13;
    default:
      return otherwise;
  }
}

// 0 when the point lies `margin` pixels or more before the actor, 2 when
// that far after it, else 1.
int32_t SideCode(int32_t actor, int32_t point, int32_t margin) {
  if (int64_t(actor) + margin < point) return 2;
  if (int64_t(point) < int64_t(actor) - margin) return 0;
  return 1;
}

void Jump(TBasePlayer& a, int32_t x, int32_t y) {
  const int32_t code = 10 * SideCode(a.ScreenX, x, 150) + SideCode(a.ScreenY, y, 100);
  a.SetAction(34);
  const bool right = a.ScreenX < x;
  a.FrameSet = right ? 35 : 34;
  a.FrameCount = right ? 6 : 2;
  a.FacingDir = right ? 35 : 34;
  a.FrameIndex = 0;
  a.WaterPoseFrames = 3;
  a.WaterPoseState = 2;
  a.SavedActionCode = 8;
  a.SavedFrameSet = JumpEndFrameSet(code, right ? 14 : 10);
  a.SavedDirection = a.SavedFrameSet;
}

}  // namespace

void TPlayer::UpdateWaterPose(int32_t actorIndex) {
  TBasePlayer* actor = actorIndex == 0 ? static_cast<TBasePlayer*>(this)
                                       : static_cast<TBasePlayer*>(PlayerInSlot(actorIndex));
  if (!actor) return;
  TBasePlayer& a = *actor;
  RestorePose(a);
  const uint8_t kind = links::Ask(PlayerSceneLinks().AreaKindAt, uint8_t(0), a.PosX, a.PosY);
  if (kind == 0 || KeptFromStrike(a)) return;
  if (!AtWalkTarget(a)) {
    a.SavedFrameSet = a.FrameSet;
    a.SavedDirection = a.FacingDir;
    a.SavedActionCode = a.Action;
    a.WaterPoseState = 1;
  }
  a.SetAction(kStruckAction);
  a.WaterSubKind = uint8_t(kind - 1);
  if (kind == 1) {
    a.WaterRandom = 0;
    a.WaterPointX = a.WaterPointY = 0;
  } else {
    a.WaterRandom = uint8_t(Random(5));
    a.WaterPointX = a.PosX;
    a.WaterPointY = a.PosY;
  }
  const uint8_t voice = OddEvenKind(a.BodyType);
  if (voice == 1) splashOdd.Play();
  if (voice == 2) splashEven.Play();
}

void TPlayer::RevJumpEffect(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t kind = in.u8();
  const uint32_t id = in.u32();
  const TViewFrame view = CurrentViewFrame();
  const int32_t x = int32_t(in.u16()) - view.ViewX;
  const int32_t y = int32_t(in.u16()) - view.ViewY;
  if (InBattle() || links::Ask(PlayerFrameLinks().MiniGameRunning, false)) return;
  TBasePlayer* actor = id == CharId ? static_cast<TBasePlayer*>(this)
                                    : static_cast<TBasePlayer*>(PlayerInSlot(PlayerSlotById(id)));
  if (!actor) return;
  TBasePlayer& a = *actor;
  a.WaterSubKind = a.WaterRandom = 0;
  a.WaterPointX = a.WaterPointY = 0;
  if (a.Action != 0 && a.Action != 18 && a.Action != 66 && AtWalkTarget(a)) Jump(a, x, y);
  links::Call(PlayerSceneLinks().LaunchRocket, kind, a.ScreenX, a.ScreenY, x, y);
  if (kind == 1 || kind == 2) throwSound.Play();
  if (kind == 3) bigThrowSound.Play();
}
