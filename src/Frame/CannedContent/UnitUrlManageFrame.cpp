#include "Frame/CannedContent/UnitUrlManageFrame.h"

#include <QVBoxLayout>

#include "ui/NotBuilt.h"
#include "ui/PlaceholderPane.h"

TUrlManageFrame::TUrlManageFrame(QWidget* owner) : QFrame(owner) {
    setObjectName("TUrlManageFrame");
    VOSTREL_NOT_BUILT("TUrlManageFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new TPlaceholderPane(this, QStringLiteral("常用链接")));
}
