#include "Frame/ChatAssistant/UnitFAQFrame.h"

#include "ui/NotBuilt.h"

TFAQFrame::TFAQFrame(QWidget* owner) : QWidget(owner) {}

TFAQFrame::~TFAQFrame() = default;
