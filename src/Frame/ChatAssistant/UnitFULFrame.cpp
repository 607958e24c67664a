#include "Frame/ChatAssistant/UnitFULFrame.h"

#include "ui/NotBuilt.h"

TFULFrame::TFULFrame(QWidget* owner) : QWidget(owner) {}

TFULFrame::~TFULFrame() = default;
