#include "Frame/ChatAssistant/UnitFULFrame.h"

#include "ui/NotBuilt.h"

TFULFrame::TFULFrame(QWidget* owner) : TPlaceholderPane(owner, QStringLiteral("Canned links")) {}

TFULFrame::~TFULFrame() = default;
