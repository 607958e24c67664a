#include "app/ProgramTexts.h"

#include "Component/ComponentTextTables.h"
#include "Controls/ControlsTextTables.h"
#include "agent/AgentTextTables.h"
#include "forms/FormsTextTables.h"
#include "model/ModelTextTables.h"
#include "ui/UiTextTables.h"

namespace Quillmead::Vostrel {

void RegisterProgramTexts() {
    // Lowest layer first; "String" is built into the registry.
    RegisterModelTexts();
    RegisterAgentTexts();
    RegisterUiTexts();
    RegisterControlsTexts();
    RegisterComponentTexts();
    RegisterFormsTexts();
}

}  // namespace Quillmead::Vostrel
