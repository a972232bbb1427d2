#pragma once
// The notice boards' messages (major 82), their windows and the paging
// reset at world entry. The answer by mail, 82/6, is the mail windows'.

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

void RegisterNoticeBoardMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_noticeBoard(registration::WindowRegistry& Factories);
// The world-entry row "OrgNotice": the guild board back to page 1 of 1.
void RegisterNoticeBoardEntry(registration::StepRegistry& Entry);
