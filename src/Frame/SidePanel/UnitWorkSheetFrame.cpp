#include "Frame/SidePanel/UnitWorkSheetFrame.h"

#include "ui/NotBuilt.h"

TWorkSheetFrame::TWorkSheetFrame(QWidget* owner) : TPlaceholderPane(owner, QStringLiteral("Work orders")) {}

TWorkSheetFrame::~TWorkSheetFrame() = default;

void TWorkSheetFrame::Show(Quillmead::Vostrel::Visitor* visitor, bool forced,
                           const std::string& extraParams) {
    VOSTREL_NOT_BUILT("TWorkSheetFrame::Show");
    (void)visitor;
    (void)forced;
    (void)extraParams;
}
