/*
 * Holds one shared ChatLogServices; a reset assigns defaults, so references stay valid.
 */
#include "hud/chat_services.h"

ChatLogServices& ChatServices() {
  static ChatLogServices services;
  return services;
}

void ResetChatServices() {
  ChatServices() = ChatLogServices();
}
