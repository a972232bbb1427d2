// The server's event steps: talk, choices, NPC moves and turns, music, movies,
// cut-scene commands and battles; and the answers of the step's boxes.
#include "features/events/event_manage.h"

void TEventManage::Inter_RunResults() {}
void TEventManage::FacePoint(bool) {}
void TEventManage::AnswerOk() {}
void TEventManage::AnswerCancel() {}
void TEventManage::AnswerChoice(int32_t) {}
void TEventManage::AnswerClose() {}
