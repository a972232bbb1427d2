#pragma once
#include <cstdint>
#include <string>

namespace net {
class Reader;
}
class THuman;
namespace registration {
class WindowRegistry;
}

// What the scheduled quiz and the quiz zone share: their texts, the text
// fields of their messages, the ranking names and the life figure.

inline constexpr const char* kQuizEliminated = "Eliminated! Register again to continue.";
inline constexpr const char* kQuizSchedule =
    "Quiz Time:\nWednesday 6:30 to 6:40 PM\nFriday 12:30 to 12:40 PM\nSaturday 2:00 to 2:10 PM";
inline constexpr const char* kQuizBranch = "Go to branch 1 for Quiz";
inline constexpr const char* kQuizReselect = "Error. Reselect the answer";
inline constexpr const char* kQuizWinnersHead = "Winners of [Quiz] event:";
inline constexpr const char* kQuizZoneSchedule = "Quiz Zone:\nTuesday 6:30 to 6:40 PM";
inline constexpr const char* kQuizZoneBranch = "Go to Branch 1 to join Quiz";
inline constexpr const char* kQuizZoneWinnersHead = "Winners of [Quiz Zone]:";
inline constexpr const char* kQuizZoneMoveHint =
    "In crowded places use Right Mouse Button to move freely";
inline constexpr const char* kQuizLeftName = "(Initiator left)";
// "請問: " in Big5.
inline constexpr const char* kQuizAsk = "\xBD\xD0\xB0\xDD: ";

// A text of one length byte and its bytes; false (and nothing stored) when
// the body ends before the whole text.
bool QuizReadText(net::Reader& In, std::string& Out);
// A chat line of kind 0 in the event colour.
void QuizChatLine(uint32_t Sender, const std::string& Text);
void QuizTimed(const std::string& Text, int32_t Ms);
// The own name for the own id, a world player's name, else empty.
std::string QuizNameOfId(uint32_t Id);
// "Rank" + n + " " + ": " + name.
std::string QuizRankLine(int32_t N, const std::string& Name);
// The role-show picture of a figure's small life figure.
int32_t QuizLifeFigureId(uint8_t BodyType, uint8_t Look);
// The life figure of body kind 3 or 4 at a screen point; others draw nothing.
void QuizDrawLifeFigure(THuman& Figure, int32_t PictureId, int32_t X, int32_t Y);
// The ranking rows: own name cyan, others white, an empty one as the
// initiator-left text.
void QuizDrawRanking(const std::string* Names, int32_t Count, int32_t X, int32_t Y, int32_t Step);

void RegisterWindowClasses_quizZone(registration::WindowRegistry& Factories);
