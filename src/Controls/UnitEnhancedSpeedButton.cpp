#include "Controls/UnitEnhancedSpeedButton.h"

#include <QPainter>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "ui/Palette.h"

namespace {

QFont CaptionFont() {
    QFont font(kInterfaceFace);
    font.setPointSize(10);
    return font;
}

}  // namespace

TEnhancedSpeedButton::TEnhancedSpeedButton(QWidget* owner) : TDropDownButton(owner) {
    DropDownList = new TZCustomListBox(this, AppLanguage::GetInstance()->GetSystemScale());
    DropDownList->SetFontName(GetAgentFontName());
    DropDownList->SetAutoSize(true);
    DropDownList->hide();
    DropDownList->HideSelection = true;
    DropDownList->OnCloseUp = [this](QObject*) { DropDownCloseUp(); };
    connect(this, &QAbstractButton::clicked, this, &TEnhancedSpeedButton::DropDownClick);
}

void TEnhancedSpeedButton::DropDownClick() {
    const QPoint p = DropDownPoint();
    DropDownList->ShowAt(p.x(), p.y());
    ShowOpenArrow();
}

void TEnhancedSpeedButton::DropDownCloseUp() {
    ShowClosedArrow();
}

int TEnhancedSpeedButton::CaptionX() const {
    const TImageList* arrow = ArrowList();
    const int aw = arrow ? arrow->Width() : 0;
    if (ContentStyle == 2) return 12 + aw;
    const int right = width() - aw - 6;
    return TextAlignRight == 1 ? right - QFontMetrics(CaptionFont()).horizontalAdvance(text()) - 6 : 6;
}

void TEnhancedSpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const TImageList* arrow = ArrowList();
    const int aw = arrow ? arrow->Width() : 0;
    if (arrow) arrow->Draw(p, width() - aw - 6, (height() - arrow->Height()) / 2, ArrowIndex);
    const QFont f = CaptionFont();
    p.setFont(f);
    const QFontMetrics fm(f);
    const auto drawCaption = [&](const QRect& r, const QColor& color) {
        p.setPen(color);
        p.setClipRect(r);
        p.drawText(CaptionX(), r.top() + (r.height() - fm.height()) / 2 + fm.ascent(), text());
        p.setClipping(false);
    };
    if (ContentStyle == 0) {
        drawCaption(QRect(0, 0, width() - aw - 6, height()),
                    m_hover ? Palette::AccentStrong : QColor(Qt::black));
    } else if (ContentStyle == 1) {
        if (Images)
            Images->Draw(p, width() - aw - Images->Width() - 12, (height() - Images->Height()) / 2,
                         ImageIndex);
    } else if (ContentStyle == 2) {
        if (Images) Images->Draw(p, 6, (height() - Images->Height()) / 2, ImageIndex);
        drawCaption(QRect(12 + aw, 0, width() - aw - 6 - (12 + aw), height()), Qt::black);
    }
}
