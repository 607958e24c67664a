#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"

#include "ui/NotBuilt.h"

TVisitorNameCardFrame::TVisitorNameCardFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Name card")) {}

TVisitorNameCardFrame::~TVisitorNameCardFrame() = default;

void TVisitorNameCardFrame::Show(Quillmead::Vostrel::Visitor* visitor, bool forced) {
    VOSTREL_NOT_BUILT("TVisitorNameCardFrame::Show");
    (void)visitor;
    (void)forced;
}
