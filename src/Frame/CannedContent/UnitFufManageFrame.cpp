#include "Frame/CannedContent/UnitFufManageFrame.h"

#include <QVBoxLayout>

#include "ui/NotBuilt.h"
#include "ui/PlaceholderPane.h"

TFufManageFrame::TFufManageFrame(QWidget* owner) : QFrame(owner) {
    setObjectName("TFufManageFrame");
    VOSTREL_NOT_BUILT("TFufManageFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new TPlaceholderPane(this, QStringLiteral("常用文件")));
}
