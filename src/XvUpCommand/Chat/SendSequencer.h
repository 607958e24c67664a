#pragma once
// The order of the sends to one target (a channel visitor): a send whose pictures are still
// going up holds back the later sends to the same target, so that they arrive in the order the
// operator wrote them, while sends to other targets go on. User-interface thread; the completion
// may come from any thread.

#include <functional>
#include <string>

namespace Quillmead::Vostrel::SendSequencer {

// Starts `start` now when nothing is under way for the target, else after the sends before it.
// `start` gets the completion, which it calls once when its send is done (from any thread).
using Completion = std::function<void()>;
void Submit(const std::string& target, std::function<void(Completion done)> start);

// Sends under way or waiting for the target (tests).
int Pending(const std::string& target);

}  // namespace Quillmead::Vostrel::SendSequencer
