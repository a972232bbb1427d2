#pragma once

namespace net {
class Dispatcher;
}

// Message 5/4: the server reports that the local player entered the scene;
// the actors of the scene may be drawn from now on, the map's fishing areas
// are noted and fishing ends; then the scene's title shows.
void RegisterSceneArrivedMessages(net::Dispatcher& handlers);
