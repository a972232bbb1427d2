/*
 * Defines the two message queue pointers, both null at program start.
 */
#include "shell/net/queues.h"

StringQueue* ReceiveQueue = nullptr;
StringQueue* SendQueue = nullptr;
