#pragma once
// Hands the text tables of the agent and its message units to the registry (TextRegistry).

namespace Quillmead::Vostrel {

void RegisterAgentTexts();

}  // namespace Quillmead::Vostrel
