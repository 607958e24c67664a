#pragma once
// The operator's picture and status above the navigation; its exit entry posts the exit event.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

class QPoint;

class TMainNaviOperatorInfoFrame : public TPlaceholderPane {
public:
    explicit TMainNaviOperatorInfoFrame(QWidget* owner = nullptr);
    ~TMainNaviOperatorInfoFrame() override;

    void InitStatusUI();
    void UpdateStyle(int navigationBarStyle, double scale);
    void ShowHeadMaskAtPoint(const QPoint& point);
    void SetMoreLabelVisible(bool visible);
};
