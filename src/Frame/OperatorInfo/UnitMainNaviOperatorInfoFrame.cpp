#include "Frame/OperatorInfo/UnitMainNaviOperatorInfoFrame.h"

#include "ui/NotBuilt.h"

TMainNaviOperatorInfoFrame::TMainNaviOperatorInfoFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Operator")) {}

TMainNaviOperatorInfoFrame::~TMainNaviOperatorInfoFrame() = default;

void TMainNaviOperatorInfoFrame::InitStatusUI() {
    VOSTREL_NOT_BUILT("TMainNaviOperatorInfoFrame::InitStatusUI");
}

void TMainNaviOperatorInfoFrame::UpdateStyle(int navigationBarStyle, double scale) {
    VOSTREL_NOT_BUILT("TMainNaviOperatorInfoFrame::UpdateStyle");
    (void)navigationBarStyle;
    (void)scale;
}

void TMainNaviOperatorInfoFrame::ShowHeadMaskAtPoint(const QPoint& point) {
    VOSTREL_NOT_BUILT("TMainNaviOperatorInfoFrame::ShowHeadMaskAtPoint");
    (void)point;
}

void TMainNaviOperatorInfoFrame::SetMoreLabelVisible(bool visible) {
    VOSTREL_NOT_BUILT("TMainNaviOperatorInfoFrame::SetMoreLabelVisible");
    (void)visible;
}
