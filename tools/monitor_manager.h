#pragma once
#include <string>
#include <string_view>

// The server monitor tool's data side: the prepared fields of the next
// monitor request and the handler of the server's reports, which the monitor
// form of the developer tools overrides.
class TMonitorManager {
 public:
  virtual ~TMonitorManager() = default;
  std::string Request;
  virtual void RevMonitorReport(std::string_view Payload) { (void)Payload; }
};

extern TMonitorManager* MonitorManager;
