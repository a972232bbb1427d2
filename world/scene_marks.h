#pragma once

namespace net {
class Dispatcher;
}

// The scene marks' message: 23/54, the bursts (THumManage::RecvBursts).
void RegisterSceneMarkMessages(net::Dispatcher& handlers);
