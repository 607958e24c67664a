/*
 * Builds a one-line search field from an edit, a picture button and a one-pixel strip, and keeps
 * its colours in step with focus and mouse. The frame filters the edit's events: focus changes go
 * through SetEditText, while hover changes go straight to SetLine and count only while the edit
 * has no focus. SetLine and SetTextColour also store the colour they apply, so the getters report
 * what is on screen.
 */
#include "Controls/UnitSearchBoxFrame.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

#include "Controls/ControlFonts.h"
#include "Controls/ControlPictures.h"
#include "Controls/ImageButton.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"

namespace {

// Entry and exit trace lines under the operation's name.
struct Trace {
    // The pointer is kept, not copied, so the name must outlive the scope; the callers here pass
    // literals.
    const char* name;
    Trace(const char* n, int line) : name(n) {
        if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceIn(name, line);
    }
    ~Trace() {
        if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceOut(name, 0, "");
    }
};

}  // namespace

TSearchBoxFrame::TSearchBoxFrame(QWidget* owner) : QFrame(owner) {
    Trace trace("TSearchBoxFrame::TSearchBoxFrame", __LINE__);
    // The children do not exist yet, but a hidden widget gets its resize event from Qt only before
    // it is shown, so resizeEvent finds them ready.
    resize(320, 32);
    SetBackgroundColor(this, Qt::white);
    panelBottom = new QWidget(this);
    edtSearch = new QLineEdit(this);
    edtSearch->setFrame(false);
    QFont f(GetControlFontName());
    f.setPixelSize(14);
    edtSearch->setFont(f);
    edtSearch->setCursor(Qt::IBeamCursor);
    btnClear = new TImageButton(this);
    using ControlPictures::Glyph;
    btnClear->SetPictures(ControlPictures::Make(Glyph::Search, 14, Palette::TextDisabled),
                          ControlPictures::Make(Glyph::Search, 14, Palette::Accent));
    // SetLine paints panelBottom and SetTextColour changes edtSearch, so both must follow the
    // creation of these widgets.
    SetLine(m_lineColor);
    SetTextColour(m_textColor);
    edtSearch->installEventFilter(this);
    connect(edtSearch, &QLineEdit::textChanged, this, &TSearchBoxFrame::edtSearchChange);
}

TSearchBoxFrame::~TSearchBoxFrame() {
    Trace trace("~TSearchBoxFrame::TSearchBoxFrame", __LINE__);
    // The edit is a child and is deleted by the QWidget destructor, after this body; without the
    // filter its last events no longer come here.
    if (edtSearch) edtSearch->removeEventFilter(this);
}

void TSearchBoxFrame::resizeEvent(QResizeEvent*) {
    panelBottom->setGeometry(0, height() - 1, width(), 1);
    // Placed before the edit, whose width is taken from this button's x. At 320 x 32 the button
    // gets x 294, y 8 and 16 x 16; the edit starts at 10, is 284 wide and so ends at 294. The qMax
    // calls keep a tiny frame from giving negative sizes.
    btnClear->setGeometry(width() - 10 - 16, 8, 16, qMax(0, height() - 1 - 8 - 7));
    edtSearch->setGeometry(10, 5, qMax(0, btnClear->x() - 10), qMax(0, height() - 1 - 10));
}

void TSearchBoxFrame::SetLine(TColor color) {
    m_lineColor = color;
    SetBackgroundColor(panelBottom, ToQColor(color));
}

void TSearchBoxFrame::SetTextColour(TColor color) {
    m_textColor = color;
    QPalette pal = edtSearch->palette();
    pal.setColor(QPalette::Text, ToQColor(color));
    pal.setColor(QPalette::PlaceholderText, Palette::PlaceholderGrey);
    edtSearch->setPalette(pal);
}

void TSearchBoxFrame::SetEditTips(const QString& tips) {
    Trace trace("TSearchBoxFrame::SetEditTips", __LINE__);
    m_editTips = tips;
    edtSearch->setPlaceholderText(tips);
    SetEditText(edtSearch, edtSearch->hasFocus());
}

void TSearchBoxFrame::SetEditText(QWidget* control, bool focused) {
    Trace trace("TSearchBoxFrame::SetEditText", __LINE__);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit) return;
    if (focused) {
        // A text of blanks alone, such as two spaces, is emptied on focus, since it would
        // otherwise hide the placeholder.
        if (edit->text().trimmed().isEmpty() && !edit->text().isEmpty()) edit->clear();
        SetTextColour(clBlack);
        SetLine(0x0299FF);
    } else {
        SetTextColour(clBlack);
        SetLine(0xF4F2F2);
    }
}

void TSearchBoxFrame::edtSearchChange() {
    Trace trace("TSearchBoxFrame::edtSearchChange", __LINE__);
    SetTextColour(clBlack);
}

bool TSearchBoxFrame::eventFilter(QObject* watched, QEvent* event) {
    // The filter only watches: each event is still passed on, so the edit handles it as usual.
    if (watched != edtSearch) return QFrame::eventFilter(watched, event);
    Trace trace("TSearchBoxFrame::NewMethod", __LINE__);
    switch (event->type()) {
        case QEvent::FocusOut:
            SetEditText(edtSearch, false);
            break;
        case QEvent::FocusIn:
            SetEditText(edtSearch, true);
            break;
        case QEvent::Enter: {
            Trace enter("TSearchBoxFrame::edtSearchMouseEnter", __LINE__);
            // The focused colour wins over hover: entering or leaving a focused edit leaves the
            // line as it is.
            if (!edtSearch->hasFocus()) SetLine(0xA2A2A2);
            break;
        }
        case QEvent::Leave: {
            Trace leave("TSearchBoxFrame::edtSearchMouseLeave", __LINE__);
            if (!edtSearch->hasFocus()) SetLine(0xF4F2F2);
            break;
        }
        default:
            break;
    }
    return QFrame::eventFilter(watched, event);
}
