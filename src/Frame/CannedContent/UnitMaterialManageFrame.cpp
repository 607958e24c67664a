#include "Frame/CannedContent/UnitMaterialManageFrame.h"

#include <QVBoxLayout>

#include "ui/NotBuilt.h"
#include "ui/PlaceholderPane.h"

TMaterialManageFrame::TMaterialManageFrame(QWidget* owner) : QFrame(owner) {
    setObjectName("TMaterialManageFrame");
    VOSTREL_NOT_BUILT("TMaterialManageFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new TPlaceholderPane(this, QStringLiteral("常用素材")));
}
