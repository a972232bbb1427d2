#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The local player's service replies: healing and cure notices (23/37,
// 23/40), the item revert (23/42), the partner refusal (23/56), the vote page
// (23/145), the magic bottles (23/172, 23/173), the bonus values kept before
// an equipment change (23/231), the word list (23/241), the
// capture offer (87/11) and the pet-keeper, salary and team-item results
// (87/12, 87/31, 87/33); and the capture answers (requests 87/11 and 87/12,
// the codes alone).
void RegisterPlayerServiceMessages(net::Dispatcher& handlers, net::Composer& builders);

// The handlers, payload from the minor on; each does nothing without a local
// player.
void RecvHealNotice(std::string_view payload);      // 23/37
void RecvCureNotice(std::string_view payload);      // 23/40
void RecvItemRevert(std::string_view payload);      // 23/42
void RecvPartnerRefusal(std::string_view payload);  // 23/56
void RecvVotePage(std::string_view payload);        // 23/145
void RecvBottles(std::string_view payload);         // 23/172
void RecvBottleFill(std::string_view payload);      // 23/173
void RecvBonusSnapshot(std::string_view payload);   // 23/231
void RecvListWords(std::string_view payload);       // 23/241
void RecvCaptureNpc(std::string_view payload);      // 87/11
void RecvPetKeepResult(std::string_view payload);   // 87/12
void RecvSalaryResult(std::string_view payload);    // 87/31
void RecvTeamItemResult(std::string_view payload);  // 87/33

// The capture question: shown this long, then it counts as a refusal.
inline constexpr int32_t kCaptureQuestionMs = 5000;

// What these replies reach above the player; each slot's neutral answer is
// noted beside it.
struct TServiceLinks {
  // A chat line attributed to a character id (0: the system); neutral: lost.
  std::function<void(uint32_t senderId, const std::string& text)> AddChatLine;
  // The name of a character of the world list; neutral: none (false).
  std::function<bool(uint32_t id, std::string& name)> WorldPlayerName;
  // The mini map's share-victory button: its shown mark and its state;
  // neutral: nothing.
  std::function<void(uint8_t value)> SetShareShown;
  std::function<void(uint8_t value)> SetShareState;
};
TServiceLinks& ServiceLinks();
