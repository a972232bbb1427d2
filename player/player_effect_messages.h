#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TBasePlayer;
class THuman;
namespace net {
class Dispatcher;
}

// The effect messages of the local player: the defence smoke (23/38), the
// result effect on a player (23/148), the walker and visitor figures (25/21,
// 25/33; their stepping is the frame's).
void RegisterPlayerEffectMessages(net::Dispatcher& handlers);

void RecvSmoke(std::string_view payload);         // 23/38
void RecvResultEffect(std::string_view payload);  // 23/148
void RecvWalker(std::string_view payload);        // 25/21
void RecvVisitor(std::string_view payload);       // 25/33
void RecvMovie13034(std::string_view payload);    // 23/151: TPlayer::PlayStoryScene

// Starts the result effect of type and kind on a player: the rising lights
// and the burst prepared by type, from 50 px above its feet.
void StartResultEffect(TBasePlayer& actor, uint8_t type, uint8_t kind);

// The ten soldiers a guild recruitment shows, standing in two rows of the
// recruiting map; made by TPlayer::ShowRecruits, freed by ClearRecruits.
inline constexpr size_t kRecruitFigureCount = 10;
extern std::array<std::unique_ptr<THuman>, kRecruitFigureCount> RecruitFigures;

// The recruitment's progress 0..10 out of the jobs done in the job's time;
// 0 for a job without a duration.
uint8_t RecruitProgressOf(int32_t doneCount, uint32_t durationMs);

// What the effect messages ask above the player; neutral answers noted.
struct TPlayerEffectLinks {
  // The equipment window closes; neutral: nothing.
  std::function<void()> HideEquipForm;
  // The cut-scene player takes the screen with a file under "sty\" when no
  // full-screen view runs and the star-sky introduction is idle; neutral:
  // nothing.
  std::function<void(const std::string& file)> PlayCutScene;
};
TPlayerEffectLinks& PlayerEffectLinks();
