#include "Frame/Evaluation/UnitRTChatEvaluateFrame.h"

#include "ui/NotBuilt.h"

TRTChatEvaluateFrame::TRTChatEvaluateFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Chat evaluation")) {}

TRTChatEvaluateFrame::~TRTChatEvaluateFrame() = default;

void TRTChatEvaluateFrame::UpdateTipsTree(QTreeWidget* tree, const QString& filter) {
    VOSTREL_NOT_BUILT("TRTChatEvaluateFrame::UpdateTipsTree");
    (void)tree;
    (void)filter;
}
