/*
 * Walks the widget tree of a shown window and gathers one line of text per layout fault. Check
 * passes the window to CheckWidget, which tests one widget's size, place, height and caption,
 * compares its children in pairs, then calls itself on each child, with one list collecting the
 * faults. Exemptions are dynamic properties on the widgets themselves, so a window has to set them
 * before Check runs. The measuring helpers answer 0 or an empty string for "no fault". Grab stands
 * apart from the check: it saves a widget's picture, first calling the wait function held in a
 * file-wide pointer.
 */
#include "ui/LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "runtime/Loger.h"
#include "ui/WorkArea.h"

namespace {

// Names of dynamic properties. A widget that never had one set gives an invalid QVariant, which
// reads as false or 0, so an unmarked widget gets the full check.
constexpr const char* kAllowOverlap = "layoutCheckAllowOverlap";
constexpr const char* kAllowOutside = "layoutCheckAllowOutside";
constexpr const char* kElides = "layoutCheckElides";
constexpr const char* kNeedsHeight = "layoutCheckNeedsHeight";
constexpr const char* kPartShownAlone = "layoutCheckPartShownAlone";

LayoutCheck::GrabWait g_grabWait = nullptr;

bool Flag(const QWidget* w, const char* name) {
    return w->property(name).toBool();
}

// The doubled '&' is parked as \x01 before single ones are removed, or it would vanish with them:
// "Save && &Close" becomes "Save \x01 Close", then "Save & Close".
QString ShownText(QString text) {
    // '&' marks a mnemonic and is not drawn; "&&" draws one '&'.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int LongestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The caption Describe quotes. A label's text is taken as set, so rich text appears with its tags;
// widgets of other kinds give an empty string.
QString Caption(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return ShownText(b->text());
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return ShownText(g->title());
    return QString();
}

// The pixels the button's caption needs beyond what its contents box gives it; 0 when it fits.
int ButtonShortfall(const QAbstractButton* b) {
    const QString text = ShownText(b->text());
    if (text.isEmpty()) return 0;
    const QFontMetrics fm(b->font());
    const int textWidth = LongestLine(fm, text);
    const bool icon = !b->icon().isNull();
    // An icon takes its width and a gap of 4 px: a 16 px icon adds 20.
    const int iconWidth = icon ? b->iconSize().width() + 4 : 0;
    // Filled from the public getters, because initStyleOption is protected in the button classes.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    // The contents rectangle excludes the check mark's box, so only text and icon are compared
    // with it: 90 px of text in 80 px of contents is short by 10.
    if (qobject_cast<const QCheckBox*>(b)) {
        const QRect r = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
        return std::max(0, textWidth + iconWidth - r.width());
    }
    if (qobject_cast<const QRadioButton*>(b)) {
        const QRect r = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
        return std::max(0, textWidth + iconWidth - r.width());
    }
    if (auto* t = qobject_cast<const QToolButton*>(b)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly) return 0;
        // Under the icon the text has a row to itself, so the icon's width does not count.
        if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            return std::max(0, textWidth + 2 - t->width());
        // For example, 60 px of text beside a 16 px icon needs 60 + 20 + 2 = 82 px; a button 80 px
        // wide is 2 short.
        const int need = textWidth + (t->toolButtonStyle() == Qt::ToolButtonTextOnly ? 0 : iconWidth) + 2;
        return std::max(0, need - t->width());
    }
    if (auto* p = qobject_cast<const QPushButton*>(b)) {
        if (p->isFlat()) opt.features |= QStyleOptionButton::Flat;
        const QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        // If the style gives no usable contents rectangle, the button's whole width serves as the
        // room.
        const int room = r.isValid() && r.width() > 0 ? r.width() : b->width();
        return std::max(0, textWidth + iconWidth - room);
    }
    return std::max(0, textWidth + iconWidth - b->width());
}

// A label's picture or text cut by its room.
QString LabelFault(const QLabel* l) {
    if (l->text().isEmpty()) {
        const QPixmap p = l->pixmap();
        if (p.isNull() || l->hasScaledContents()) return QString();
        // Pixmap pixels are divided by the device pixel ratio to match widget coordinates: a 48x48
        // picture at ratio 1.5 is shown as 32x32.
        const QSize shown = p.deviceIndependentSize().toSize();
        const QRect room = l->contentsRect();
        if (shown.width() > room.width() || shown.height() > room.height())
            return QStringLiteral("picture %1x%2 is cut to %3x%4")
                .arg(shown.width())
                .arg(shown.height())
                .arg(room.width())
                .arg(room.height());
        return QString();
    }
    const QRect room = l->contentsRect();
    if (l->wordWrap()) {
        // heightForWidth takes and returns sizes that include the margins, so it is compared with
        // the label's full height, not with the contents rectangle.
        const int need = l->heightForWidth(l->width());
        if (need > l->height())
            return QStringLiteral("wrapped text needs %1 px, has %2").arg(need).arg(l->height());
        return QString();
    }
    const QSize need = l->sizeHint();
    // The size hint includes the margins, so they are taken off before comparing. With 4 px
    // margins, a label 100 px wide has 92 px of room; a hint of 110 leaves 102 px of text,
    // reported as 10 too wide. One pixel over is tolerated.
    const int margins = l->width() - room.width();
    if (need.width() - margins > room.width() + 1)
        return QStringLiteral("text is %1 px wider than the label")
            .arg(need.width() - margins - room.width());
    const QFontMetrics fm(l->font());
    const int lines = static_cast<int>(l->text().count(QLatin1Char('\n'))) + 1;
    // Rich text sets its own line breaks and font sizes, so counting '\n' says nothing of its
    // height. The exemption goes by the format set on the label, not by its contents.
    if (l->textFormat() != Qt::RichText && fm.height() * lines > room.height() + 1)
        return QStringLiteral("text needs %1 px of height, has %2")
            .arg(fm.height() * lines)
            .arg(room.height());
    return QString();
}

// A group box's title cut by the box.
QString GroupBoxFault(const QGroupBox* g) {
    const QString title = ShownText(g->title());
    if (title.isEmpty()) return QString();
    // A checkable box with a 100 px title needs 100 + 20 + 8 = 128 px.
    const int need = QFontMetrics(g->font()).horizontalAdvance(title) + (g->isCheckable() ? 20 : 0) + 8;
    if (need > g->width()) return QStringLiteral("title is %1 px wider than the box").arg(need - g->width());
    return QString();
}

// A tab whose caption is cut (tabs that elide are not).
QString TabBarFault(const QTabBar* t) {
    if (t->elideMode() != Qt::ElideNone) return QString();
    const QFontMetrics fm(t->font());
    for (int i = 0; i < t->count(); ++i) {
        // The rectangle of a hidden tab is null, so its caption would otherwise count as cut.
        if (!t->isTabVisible(i)) continue;
        const int need = fm.horizontalAdvance(ShownText(t->tabText(i))) +
                         (t->tabIcon(i).isNull() ? 0 : t->iconSize().width() + 4);
        if (need > t->tabRect(i).width())
            return QStringLiteral("tab %1 \"%2\" is %3 px wider than its tab")
                .arg(i)
                .arg(t->tabText(i))
                .arg(need - t->tabRect(i).width());
    }
    return QString();
}

// The mark for eliding skips everything here, so on a label it also turns off the picture and
// height tests.
QString CaptionFault(const QWidget* w) {
    if (Flag(w, kElides)) return QString();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const int missing = ButtonShortfall(b);
        if (missing > 0) return QStringLiteral("caption is %1 px wider than the button").arg(missing);
        return QString();
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) return LabelFault(l);
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return GroupBoxFault(g);
    if (auto* t = qobject_cast<const QTabBar*>(w)) return TabBarFault(t);
    return QString();
}

// The content widget of a scrolled area may be larger than the area's viewport.
bool ScrolledContent(const QWidget* w) {
    // The chain is content, viewport, area: only direct children of the viewport are exempt, not
    // the viewport itself or widgets deeper in the content.
    const QWidget* parent = w->parentWidget();
    if (!parent) return false;
    auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    return area && area->viewport() == parent;
}

// Child dialogs and popups are left out although they are QObject children: their geometry is in
// screen coordinates, not the parent's.
QList<QWidget*> ShownChildren(const QWidget* w) {
    QList<QWidget*> out;
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (c && !c->isWindow() && c->isVisible()) out << c;
    }
    return out;
}

// A window opens inside the work area of its screen: no larger than it, and within it.
QString WorkAreaFault(const QWidget* window) {
    if (Flag(window, kPartShownAlone)) return QString();
    const QRect area = WorkArea::Of(window);
    if (area.isEmpty()) return QString();
    // The frame geometry counts the window manager's title bar and borders, which must fit as
    // well.
    const QRect frame = window->frameGeometry();
    if (frame.width() > area.width() || frame.height() > area.height())
        return QStringLiteral("%1x%2 is larger than the work area of its screen (%3x%4)")
            .arg(frame.width())
            .arg(frame.height())
            .arg(area.width())
            .arg(area.height());
    if (!area.contains(frame))
        return QStringLiteral("%1,%2 %3x%4 lies outside the work area of its screen (%5,%6 %7x%8)")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(area.x())
            .arg(area.y())
            .arg(area.width())
            .arg(area.height());
    return QString();
}

void CheckWidget(const QWidget* w, QStringList& faults) {
    const QString name = LayoutCheck::Describe(w);
    const QRect g = w->geometry();
    if (g.width() <= 0 || g.height() <= 0) {
        faults << name + QStringLiteral(": size %1x%2").arg(g.width()).arg(g.height());
        return;  // its children and caption say nothing more
    }
    if (w->isWindow()) {
        const QString area = WorkAreaFault(w);
        if (!area.isEmpty()) faults << name + QStringLiteral(": ") + area;
    }
    if (!w->isWindow() && !Flag(w, kAllowOutside) && !ScrolledContent(w)) {
        // A child's geometry is in its parent's coordinates, hence the origin 0,0. In a 200x100
        // parent, a 20x20 child at 190,10 sticks out on the right. The parent is never null here,
        // since a widget without one is a window.
        const QRect inside(QPoint(0, 0), w->parentWidget()->size());
        if (!inside.contains(g))
            faults << name + QStringLiteral(": %1,%2 %3x%4 lies outside its parent (%5x%6)")
                                 .arg(g.x())
                                 .arg(g.y())
                                 .arg(g.width())
                                 .arg(g.height())
                                 .arg(inside.width())
                                 .arg(inside.height());
    }
    const int least = w->property(kNeedsHeight).toInt();
    if (least > 0 && g.height() < least)
        faults << name + QStringLiteral(": %1 px high, its content needs %2").arg(g.height()).arg(least);
    const QString caption = CaptionFault(w);
    if (!caption.isEmpty()) faults << name + QStringLiteral(": ") + caption;

    const QList<QWidget*> children = ShownChildren(w);
    for (int i = 0; i < children.size(); ++i) {
        // Starting at i + 1 reports each pair once.
        for (int j = i + 1; j < children.size(); ++j) {
            const QWidget* a = children[i];
            const QWidget* b = children[j];
            if (Flag(a, kAllowOverlap) || Flag(b, kAllowOverlap)) continue;
            const QRect ga = a->geometry();
            const QRect gb = b->geometry();
            if (ga.isEmpty() || gb.isEmpty() || !ga.intersects(gb)) continue;
            // One widget wholly within another is accepted, such as a label on a panel that is its
            // sibling; only partial overlaps count. Siblings at 0,0 100x30 and 90,0 50x30 overlap
            // by 10x30.
            if (ga.contains(gb) || gb.contains(ga)) continue;
            const QRect common = ga.intersected(gb);
            faults << LayoutCheck::Describe(a) + QStringLiteral(": overlaps ") + LayoutCheck::Describe(b) +
                          QStringLiteral(" by %1x%2").arg(common.width()).arg(common.height());
        }
    }
    for (const QWidget* c : children) CheckWidget(c, faults);
}

}  // namespace

namespace LayoutCheck {

QString Describe(const QWidget* widget) {
    QStringList parts;
    // Stops at the first window, even if that window has a parent, so a dialog's path begins with
    // the dialog.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty()) part += QLatin1Char('#') + w->objectName();
        if (w == widget) {
            // Line breaks and runs of blanks become single blanks, which keeps each fault on one
            // line.
            QString caption = Caption(w).simplified();
            if (caption.size() > 24) caption = caption.left(24) + QStringLiteral("...");
            if (!caption.isEmpty()) part += QStringLiteral(" \"") + caption + QLatin1Char('"');
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

QStringList Check(const QWidget* window) {
    QStringList faults;
    if (!window) return {QStringLiteral("no window")};
    // A hidden window is itself a fault: its children are not visible either, so the walk would
    // skip them and report nothing about them.
    if (!window->isVisible()) return {Describe(window) + QStringLiteral(": not shown")};
    CheckWidget(window, faults);
    return faults;
}

void AllowOverlap(QWidget* widget) {
    if (widget) widget->setProperty(kAllowOverlap, true);
}

void AllowOutside(QWidget* widget) {
    if (widget) widget->setProperty(kAllowOutside, true);
}

void MarkElides(QWidget* widget) {
    if (widget) widget->setProperty(kElides, true);
}

void PartShownAlone(QWidget* window) {
    if (window) window->setProperty(kPartShownAlone, true);
}

void NeedsHeight(QWidget* widget, int least) {
    if (widget) widget->setProperty(kNeedsHeight, least);
}

// Unset, unreadable, zero or negative values all give 1.0; "1.5" gives 1.5.
double Scale() {
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    bool ok = false;
    const double scale = value.toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

QString OutputFolder() {
    QString folder = qEnvironmentVariable("VOSTREL_TEST_OUTPUT");
    if (folder.isEmpty()) folder = QDir::temp().filePath(QStringLiteral("vostrel-test-output"));
    // Creates missing parent folders too and succeeds if the folder exists. The result is not
    // looked at here; a folder that cannot be written shows up when Grab saves.
    QDir().mkpath(folder);
    return folder;
}

void SetGrabWait(GrabWait wait) {
    g_grabWait = wait;
}

GrabWait CurrentGrabWait() {
    return g_grabWait;
}

QString Grab(QWidget* widget, const QString& name) {
    if (!widget) return QString();
    if (g_grabWait) g_grabWait(widget);
    const QString path =
        QDir(OutputFolder())
            .filePath(name + QLatin1Char('@') + QString::number(Scale()) + QStringLiteral("x.png"));
    if (!widget->grab().save(path, "PNG")) {
        LOG_WARN("LayoutCheck::Grab", "abnormal return: could not write " + path.toStdString());
        return QString();
    }
    return path;
}

}  // namespace LayoutCheck
