#include "Frame/VisitorChat/AiBeautifyPopMenu.h"

#include <QPaintEvent>
#include <QPainter>

#include "Controls/ControlFonts.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace {

constexpr int kImageSize = 14;
constexpr const char* kPictureProperty = "menuPicture";

QFont MenuFont(int pixelSize) {
    QFont f(GetControlFontName());
    f.setPixelSize(pixelSize);
    f.setBold(false);
    return f;
}

}  // namespace

TAiBeautifyPopMenu::TAiBeautifyPopMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("AiBeautifyPopMenu"));
    // The sizes of the rows come from here; the drawing is the frame's own.
    setStyleSheet(QStringLiteral("QMenu{background:%1;border:1px solid %2;padding:4px 0;}"
                                 "QMenu::item{padding:6px 20px 6px 32px;font-size:14px;}"
                                 "QMenu::separator{height:3px;margin:0;}")
                      .arg(Palette::Css(Palette::White), Palette::Css(Palette::FrameGrey)));
    setFont(MenuFont(14));
}

QAction* TAiBeautifyPopMenu::AddHeading(const QString& caption, const QString& picture) {
    QAction* a = addAction(caption);
    a->setEnabled(false);
    a->setProperty(kPictureProperty, picture);
    return a;
}

QAction* TAiBeautifyPopMenu::AddMode(const QString& caption, int mode) {
    QAction* a = addAction(caption);
    a->setData(mode);
    return a;
}

void TAiBeautifyPopMenu::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(rect(), Palette::White);
    p.setPen(QPen(Palette::FrameGrey, 0));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QAction* hot = activeAction();
    for (QAction* a : actions()) {
        if (!a->isVisible()) continue;
        const QRect r = actionGeometry(a);
        if (r.isEmpty() || !event->rect().intersects(r)) continue;
        p.fillRect(r, a == hot && a->isEnabled() ? Palette::BackgroundPale : Palette::White);
        if (a->isSeparator()) {
            p.setPen(Palette::LinePale);
            p.drawLine(r.left() + 11, r.top() + 1, r.right(), r.top() + 1);
            continue;
        }
        const QString picture = a->property(kPictureProperty).toString();
        const bool heading = !picture.isEmpty();
        if (heading) {
            const QPixmap image =
                Pictures::Pixmap(picture, QSize(kImageSize, kImageSize), this, Palette::AiViolet);
            p.drawPixmap(r.left() + 12, r.top() + (r.height() - kImageSize) / 2, image);
        }
        const QFont font = MenuFont(heading ? 12 : 14);
        p.setFont(font);
        p.setPen(heading ? Palette::AiViolet : Palette::Black);
        const QRect text(r.left() + 32, r.top(), std::max(0, r.right() - (r.left() + 32)), r.height());
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(font).elidedText(a->text(), Qt::ElideRight, text.width()));
    }
}
