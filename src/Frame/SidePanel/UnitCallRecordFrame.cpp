#include "Frame/SidePanel/UnitCallRecordFrame.h"

#include "ui/NotBuilt.h"

TCallRecordFrame::TCallRecordFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("Call records")) {}

TCallRecordFrame::~TCallRecordFrame() = default;

void TCallRecordFrame::Show(Quillmead::Vostrel::Visitor* visitor, bool forced) {
    VOSTREL_NOT_BUILT("TCallRecordFrame::Show");
    (void)visitor;
    (void)forced;
}
