#pragma once

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The pet training windows: the class room and its choice, the extra
// training with its choice and help, and the model change.
void RegisterWindowClasses_petTraining(registration::WindowRegistry& Factories);
// The class choice's opening (23/248), the class request (23/138) and its
// result (23/243); the model change request (23/179) and its answer (107/1).
void RegisterPetTrainingMessages(net::Dispatcher& Handlers, net::Composer& Builders);
