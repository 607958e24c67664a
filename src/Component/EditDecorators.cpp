/*
 * Attaches a hint text to an edit box and a coloured border to a memo's panel, both by event
 * filters and without subclassing the controls. The hint is real text in the box, so the code
 * tells it from typed text by comparing the two, and colours the box to match on each change.
 * Focus, mouse and key events decide when the hint comes and goes, while the text-change signal
 * does the recolouring and the digit filtering. The border keeps two flags, focused and hovered,
 * which the memo's events set and the panel's paint turns into a list of shapes.
 */
#include "Component/EditDecorators.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>

#include "ui/Palette.h"

namespace Quillmead::Vostrel {

// ---------------------------------------------------------------- CAutoEditEx

CAutoEditEx::CAutoEditEx(QLineEdit* edit, const QString& hintText)
    : CAutoEditEx(edit, edit, nullptr, hintText) {}

CAutoEditEx::CAutoEditEx(QTextEdit* edit, const QString& hintText)
    : CAutoEditEx(edit, nullptr, edit, hintText) {}

// One of line and memo is set and is the same widget as box. With a null edit nothing is
// connected, and the other methods return early on the null m_box.
CAutoEditEx::CAutoEditEx(QWidget* box, QLineEdit* line, QTextEdit* memo, const QString& hintText)
    : QObject(box), HintText(hintText), m_box(box), m_line(line), m_memo(memo) {
    if (!box) return;
    box->installEventFilter(this);
    if (m_line) connect(m_line, &QLineEdit::textChanged, this, [this] { OnChange(); });
    if (m_memo) {
        // A text edit receives its mouse events on the viewport but focus and keys on itself. That
        // is why eventFilter compares the watched object with m_box for focus and keys, but takes
        // mouse presses from either.
        m_memo->viewport()->installEventFilter(this);
        connect(m_memo, &QTextEdit::textChanged, this, [this] { OnChange(); });
    }
}

QString CAutoEditEx::Text() const {
    // m_box also stands guard for the two raw pointers: it becomes null when the control is
    // destroyed, and they name that same control.
    if (!m_box) return QString();
    return m_line ? m_line->text() : m_memo->toPlainText();
}

void CAutoEditEx::SetText(const QString& text) {
    if (!m_box) return;
    if (m_line)
        m_line->setText(text);
    else
        m_memo->setPlainText(text);
}

QString CAutoEditEx::TypedText() const {
    const QString text = Text();
    // The comparison is the whole test, so a typed text equal to the hint counts as nothing typed.
    return text == HintText ? QString() : text;
}

void CAutoEditEx::SetTextColor(const QColor& color) {
    if (!m_box) return;
    QPalette palette = m_box->palette();
    if (palette.color(QPalette::Text) != color) {
        palette.setColor(QPalette::Text, color);
        m_box->setPalette(palette);
    }
    // A style sheet's text colour wins over the palette when the box paints: the sheet's rule
    // for a box showing its hint takes over, once the box is polished again by the new property.
    const bool hint = color == HintColor();
    if (m_box->property(kHintProperty).toBool() == hint) return;
    m_box->setProperty(kHintProperty, hint);
    // A box not polished yet needs no second pass: its first polish will already see the property.
    if (m_box->testAttribute(Qt::WA_WState_Polished)) {
        m_box->style()->unpolish(m_box);
        m_box->style()->polish(m_box);
        m_box->update();
    }
}

void CAutoEditEx::SetCaret(bool atEnd) {
    if (!m_box) return;
    if (m_line) {
        m_line->setCursorPosition(atEnd ? static_cast<int>(m_line->text().size()) : 0);
    } else {
        QTextCursor cursor = m_memo->textCursor();
        cursor.movePosition(atEnd ? QTextCursor::End : QTextCursor::Start);
        m_memo->setTextCursor(cursor);
    }
}

// The colour is set explicitly because OnChange may not do it: it returns early while m_changing
// is set, and a line edit sends no signal when the text was the hint already.
void CAutoEditEx::ShowHint() {
    SetText(HintText);
    SetTextColor(HintColor());
}

void CAutoEditEx::Notify(bool active) {
    if (OnFocusNotify) OnFocusNotify(active);
}

void CAutoEditEx::FocusBox() {
    if (m_box && !m_box->hasFocus() && m_box->isVisible() && m_box->focusPolicy() != Qt::NoFocus) {
        m_box->setFocus(Qt::MouseFocusReason);
    }
}

// Runs for typing and for the decorator's own SetText alike. m_changing stops the nested call when
// this method itself replaces the text.
void CAutoEditEx::OnChange() {
    if (!m_box || m_changing) return;
    const QString text = Text();
    if (text == HintText) {
        SetTextColor(HintColor());
        return;
    }
    if (text.isEmpty()) {
        // Only a deletion by key brings the hint back here. The clearing that eventFilter does on
        // the first key must leave the box empty, or that key would be typed into the hint.
        if (DeletingKey) {
            DeletingKey = false;
            m_changing = true;
            ShowHint();
            m_changing = false;
        }
        return;
    }
    SetTextColor(Qt::black);
    if (DigitsOnly) {
        // ASCII digits alone are kept: "12a3" becomes "123". From "abc" nothing remains, and
        // because m_changing is set the box then stays empty without the hint.
        QString digits;
        for (QChar c : text) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
        }
        m_changing = true;
        if (digits != text) SetText(digits);
        SetCaret(true);
        m_changing = false;
    }
}

void CAutoEditEx::OnEnter() {
    Notify(true);
    // After the box's own focus handling, which may select or move the caret.
    QMetaObject::invokeMethod(
        this, [this] { SetCaret(Text() != HintText); }, Qt::QueuedConnection);
}

// Sees the events before the control does; returning true keeps them from it, returning false lets
// it handle them as usual.
bool CAutoEditEx::eventFilter(QObject* watched, QEvent* event) {
    if (!m_box) return false;
    switch (event->type()) {
        case QEvent::FocusOut:
            if (watched != m_box) break;
            if (Text().isEmpty()) ShowHint();
            Notify(false);
            break;  // the box still needs its own focus-out handling
        case QEvent::FocusIn:
            if (watched == m_box) OnEnter();
            break;
        case QEvent::MouseButtonPress: {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
            Notify(true);
            FocusBox();
            const QString text = Text();
            if (text == HintText || text.isEmpty()) {
                FocusBox();
                return true;  // the caret cannot be placed inside the hint
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
            Notify(true);
            // Passed on, the double click would select a word of the hint as if it were typed
            // text.
            if (Text() == HintText) {
                FocusBox();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            if (watched != m_box) break;
            Notify(true);
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Any key clears the hint, arrows and Backspace included. The box then stays blank
            // until something is typed or the focus leaves.
            if (Text() == HintText) {
                FocusBox();
                SetText(QString());
                break;  // the key then types into the empty box
            }
            // Recorded before the box acts on the key, so that OnChange can tell why the text
            // became empty.
            DeletingKey = key == Qt::Key_Delete || key == Qt::Key_Backspace;
            break;
        }
        default:
            break;
    }
    return false;
}

// ---------------------------------------------------------------- CMemoBorderDrawEx

namespace {

const QColor kFocusOuter(255, 241, 220);
const QColor kFocusInner(255, 153, 2);
const QColor kHover(162, 162, 172);
const QColor kNormal(209, 209, 214);
const QColor kInnerLine(245, 246, 248);

// A rounded rectangle of four quarter-circle corners, outlined with a one-pixel pen or filled.
void DrawRoundRect(QPainter& painter, const QColor& color, int left, int top, int right, int bottom,
                   int radius, bool fill) {
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), radius, radius);
    if (fill) {
        painter.fillPath(path, color);
    } else {
        painter.setPen(QPen(color, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

}  // namespace

// The decorator belongs to the panel, or to the memo when there is no panel. Both are held by
// guarded pointers, so either may be destroyed first.
CMemoBorderDrawEx::CMemoBorderDrawEx(QWidget* memo, QWidget* panel, float scale)
    : QObject(panel ? panel : memo), ScaleFactor(scale), m_panel(panel), m_memo(memo) {
    if (panel) panel->installEventFilter(this);
    if (memo) memo->installEventFilter(this);
}

void CMemoBorderDrawEx::RepaintBorder() {
    if (m_panel) m_panel->update();
}

// Not a pure query: it may set MemoFocused from the memo's real focus before choosing the look.
std::vector<CMemoBorderDrawEx::Shape> CMemoBorderDrawEx::BorderShapes() {
    std::vector<Shape> shapes;
    if (!m_panel) return shapes;
    const double s = ScaleFactor;
    const int w = m_panel->width();
    const int h = m_panel->height();
    // At scale 1.25 and a width of 200, the inset 2.5 becomes a left edge of 2 and a right edge of
    // 197, from 197.5.
    auto at = [](double v) { return static_cast<int>(v); };  // truncation toward zero
    const int radius = at(4 * s);
    auto rect = [&](double inset, int width, int height) {
        return QRect(QPoint(at(inset), at(inset)), QPoint(at(width - inset), at(height - inset)));
    };
    // Catches a memo that had the focus before the filter was attached, and restores the flag that
    // Leave clears while the memo still has the focus.
    if (m_memo && m_memo->hasFocus() && m_memo->isEnabled()) MemoFocused = true;
    if (MemoFocused) {
        shapes.push_back({QRect(QPoint(0, 0), QPoint(w - 1, h)), radius, kFocusOuter, false});
        shapes.push_back({rect(s, w, h), radius, kFocusOuter, false});
        // Truncation can leave a gap between the rings: at scale 1.5 their left edges lie at 1 and
        // 3, and this ring covers 2.
        if (s > 1) shapes.push_back({QRect(QPoint(2, 2), QPoint(w - 2, h - 2)), radius, kFocusOuter, false});
        shapes.push_back({rect(2 * s, w, h), radius, kFocusInner, false});
    } else if (MemoHovered) {
        shapes.push_back({rect(2 * s, w, h), radius, kHover, false});
    } else {
        shapes.push_back({rect(2 * s, w, h), radius, kNormal, false});
        const bool enabled = m_memo && m_memo->isEnabled();
        // The inner shape is an outline for an enabled memo and a filled area for one that is
        // disabled or gone.
        shapes.push_back({rect(3 * s, w, h), radius, kInnerLine, !enabled});
    }
    return shapes;
}

void CMemoBorderDrawEx::Paint() {
    const std::vector<Shape> shapes = BorderShapes();
    QPainter painter(m_panel);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(m_panel->rect(), Qt::white);
    for (const Shape& shape : shapes) {
        // QRect's right()/bottom() are the given edges themselves when built from two points.
        DrawRoundRect(painter, shape.color, shape.rect.left(), shape.rect.top(), shape.rect.right(),
                      shape.rect.bottom(), shape.radius, shape.fill);
    }
}

bool CMemoBorderDrawEx::eventFilter(QObject* watched, QEvent* event) {
    if (m_panel && watched == m_panel && event->type() == QEvent::Paint) {
        Paint();
        // The panel's own painting is suppressed, which is why Paint starts with a full white
        // background.
        return true;
    }
    if (!m_memo || watched != m_memo) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            MemoFocused = true;
            MemoHovered = false;
            RepaintBorder();
            break;
        case QEvent::FocusOut:
            MemoFocused = MemoHovered = false;
            RepaintBorder();
            break;
        case QEvent::Enter:
            // Focus outranks hover, so moving the pointer over a memo being edited does not change
            // its border.
            if (m_memo->hasFocus()) {
                MemoFocused = true;
                MemoHovered = false;
            } else {
                MemoFocused = false;
                MemoHovered = true;
            }
            RepaintBorder();
            break;
        case QEvent::Leave:
            MemoFocused = MemoHovered = false;
            RepaintBorder();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace Quillmead::Vostrel
