/*
 * Calls the text registration of one pane folder after another, so that a single call to
 * RegisterPaneTexts hands over their tables.
 */
#include "Frame/PaneTextTables.h"

namespace Quillmead::Vostrel {

// One per folder, beside the windows of the folder.
void RegisterAiTexts();
void RegisterCallCenterTexts();
void RegisterCannedContentTexts();
void RegisterChatAssistantTexts();
void RegisterEvaluationTexts();
void RegisterMainFrameTexts();
void RegisterOperatorChatTexts();
void RegisterOperatorInfoTexts();
void RegisterSidePanelTexts();
void RegisterTransferTexts();
void RegisterTrayTexts();
void RegisterVisitorChatTexts();
void RegisterVisitorListTexts();

// A new folder needs both a declaration above and a call here. If the call is forgotten, the
// program still builds, but the folder's texts are not registered by this function.
void RegisterPaneTexts() {
    RegisterAiTexts();
    RegisterCallCenterTexts();
    RegisterCannedContentTexts();
    RegisterChatAssistantTexts();
    RegisterEvaluationTexts();
    RegisterMainFrameTexts();
    RegisterOperatorChatTexts();
    RegisterOperatorInfoTexts();
    RegisterSidePanelTexts();
    RegisterTransferTexts();
    RegisterTrayTexts();
    RegisterVisitorChatTexts();
    RegisterVisitorListTexts();
}

}  // namespace Quillmead::Vostrel
