#include "tools/monitor_manager.h"

TMonitorManager* MonitorManager = nullptr;
