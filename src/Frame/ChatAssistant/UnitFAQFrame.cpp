#include "Frame/ChatAssistant/UnitFAQFrame.h"

#include "ui/NotBuilt.h"

TFAQFrame::TFAQFrame(QWidget* owner) : TPlaceholderPane(owner, QStringLiteral("Canned replies")) {}

TFAQFrame::~TFAQFrame() = default;
