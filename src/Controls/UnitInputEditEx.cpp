#include "Controls/UnitInputEditEx.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/TCControls.h"
#include "ui/Palette.h"

TInputEditEx::TInputEditEx(QWidget* owner) : QFrame(owner) {
    resize(341, 87);
    using ControlPictures::Glyph;
    ControlPictures::AddGlyphs(m_pictures, {Glyph::ArrowUp, Glyph::ArrowDown, Glyph::Cross, Glyph::Search},
                               ControlPictures::kNormalColor);

    AdvPanelContent = new QWidget(this);
    AdvPanelContent->setMouseTracking(true);
    AdvPanelContent->installEventFilter(this);
    ImgBtnCtr = new TImageButton(AdvPanelContent);
    ImgBtnCtr->SetPictures(m_pictures.Get(3), QPixmap());
    PanelAddAndDown = new QWidget(AdvPanelContent);
    ImgBtnAdd = new TImageButton(PanelAddAndDown);
    ImgBtnAdd->SetPictures(m_pictures.Get(0), QPixmap());
    ImgBtnDown = new TImageButton(PanelAddAndDown);
    ImgBtnDown->SetPictures(m_pictures.Get(1), QPixmap());
    EditData = new QLineEdit(AdvPanelContent);
    EditData->setFrame(false);
    QFont f(GetControlFontName());
    f.setPointSize(11);
    EditData->setFont(f);
    AdvPanelFace = new QWidget(this);
    AdvPanelFace->installEventFilter(this);
    LabelFace = new QLabel(AdvPanelFace);
    QFont labelFont(GetControlFontName());
    labelFont.setPixelSize(15);
    LabelFace->setFont(labelFont);
    LabelFace->installEventFilter(this);
    LabelFace->setText(QString());
    AdvPanelFace->hide();
    SetTextColor(0xD5D5D5);
    SetEditType(0);
    connect(EditData, &QLineEdit::textChanged, this, &TInputEditEx::EditDataChange);
    EditData->installEventFilter(this);
    connect(ImgBtnCtr, &QAbstractButton::clicked, this, &TInputEditEx::ImgBtnSearchClick);
    connect(ImgBtnAdd, &QAbstractButton::clicked, this, &TInputEditEx::ImgBtnAddClick);
    connect(ImgBtnDown, &QAbstractButton::clicked, this, &TInputEditEx::ImgBtnDownClick);
    LayoutParts();
}

void TInputEditEx::resizeEvent(QResizeEvent*) {
    LayoutParts();
}

void TInputEditEx::LayoutParts() {
    AdvPanelContent->setGeometry(rect());
    AdvPanelFace->setGeometry(rect());
    const int W = width(), H = height();
    int right = W;
    if (!ImgBtnCtr->isHidden()) {
        ImgBtnCtr->setGeometry(W - 8 - 14, 10, 14, qMax(0, H - 17));
        right = ImgBtnCtr->x();
    }
    if (!PanelAddAndDown->isHidden()) {
        PanelAddAndDown->setGeometry(W - 6 - 14, 4, 14, qMax(0, H - 8));
        ImgBtnAdd->setGeometry(0, 0, 14, 14);
        ImgBtnDown->setGeometry(0, PanelAddAndDown->height() - 14, 14, 14);
        right = PanelAddAndDown->x() - 3;
    }
    EditData->setGeometry(10, 6, qMax(0, right - 10 - 10), qMax(0, H - 12));
    LabelFace->setGeometry(12, 7, qMax(0, W - 22), qMax(0, H - 11));
}

void TInputEditEx::SetEditType(int type) {
    m_editType = type;
    switch (type) {
        case 0:
            PanelAddAndDown->hide();
            ImgBtnCtr->hide();
            break;
        case 1:
            PanelAddAndDown->hide();
            ImgBtnCtr->show();
            m_ctrPicture = 3;
            ImgBtnCtr->SetPictures(m_pictures.Get(3), QPixmap());
            break;
        case 2:
            PanelAddAndDown->show();
            ImgBtnCtr->hide();
            DigitsOnly = true;
            break;
        case 4:
            AdvPanelFace->show();
            AdvPanelContent->hide();
            break;
        default:
            break;
    }
    LayoutParts();
}

QString TInputEditEx::GetText() const {
    return EditData->text();
}

void TInputEditEx::SetText(const QString& text) {
    EditData->setText(text);
    EditData->setCursorPosition(EditData->text().isEmpty() ? 0 : EditData->text().size());
    LabelFace->setText(EditData->text());
    UpdateCtrButton();
}

void TInputEditEx::SetFocus() {
    if (!EditData->hasFocus() && EditData->isEnabled()) EditData->setFocus();
}

int TInputEditEx::ControlPicture() const {
    return ImgBtnCtr->isHidden() ? -1 : m_ctrPicture;
}

void TInputEditEx::SetTextColor(TColor color) {
    m_textColor = color;
    QPalette pal = EditData->palette();
    pal.setColor(QPalette::Text, ToQColor(color));
    EditData->setPalette(pal);
}

int TInputEditEx::Value() const {
    // Digits only, saturating at the largest value.
    const QString t = EditData->text();
    if (t.isEmpty()) return 0;
    long long v = 0;
    for (QChar c : t) {
        if (!c.isDigit() || c.unicode() > '9') return 0;
        v = v * 10 + (c.unicode() - '0');
        if (v > MaxValue) return MaxValue;
    }
    return static_cast<int>(v);
}

void TInputEditEx::EditDataChange() {
    QFont f = EditData->font();
    f.setPointSize(11);
    EditData->setFont(f);
    // The caret stays where the typing left it: moved behind the trimmed text, a typed blank
    // would end up behind the next letter.
    const QString trimmed = EditData->text().trimmed();
    if (!trimmed.isEmpty()) {
        SetTextColor(clBlack);
    } else {
        SetTextColor(0xD5D5D5);
    }
    if (DigitsOnly) {
        QString digits;
        for (QChar c : EditData->text())
            if (c >= u'0' && c <= u'9') digits += c;
        if (!digits.isEmpty()) {
            // The value is held below the largest one (leading zeros are kept as typed).
            bool tooLarge = false;
            long long v = 0;
            for (QChar c : digits) {
                v = v * 10 + (c.unicode() - '0');
                if (v > MaxValue) {
                    tooLarge = true;
                    break;
                }
            }
            if (tooLarge) digits = QString::number(MaxValue);
        }
        if (digits != EditData->text()) {
            EditData->setText(digits);  // comes back here and finds nothing to remove
            EditData->setCursorPosition(digits.size());
            return;
        }
        EditData->setCursorPosition(digits.size());
    }
    UpdateCtrButton();
}

void TInputEditEx::UpdateCtrButton() {
    if (m_editType == 0 || m_editType == 2) {
        ImgBtnCtr->hide();
    } else if (m_editType == 1) {
        ImgBtnCtr->show();
        m_ctrPicture = EditData->text().isEmpty() ? 3 : 2;
        ImgBtnCtr->SetPictures(m_pictures.Get(m_ctrPicture), QPixmap());
    }
}

void TInputEditEx::ImgBtnSearchClick() {
    if (m_ctrPicture == 2) EditData->clear();
    m_ctrPicture = 3;
    ImgBtnCtr->SetPictures(m_pictures.Get(3), QPixmap());
}

void TInputEditEx::ImgBtnAddClick() {
    const int n = Value();
    EditData->setText(QString::asprintf("%d", n < MaxValue ? n + 1 : MaxValue));
}

void TInputEditEx::ImgBtnDownClick() {
    const int n = Value();
    EditData->setText(QString::asprintf("%d", n > 0 ? n - 1 : 0));
}

void TInputEditEx::SetFocusState(bool focused) {
    FocusLook = focused;
    AdvPanelContent->update();
    if (m_editType == 4 && !focused) {
        AdvPanelContent->hide();
        AdvPanelFace->show();
        LabelFace->setText(GetText());
    }
}

void TInputEditEx::UpdateEditLook(bool focused) {
    if (focused) {
        if (EditData->text().trimmed().isEmpty()) EditData->setText(QString());
        SetTextColor(clBlack);
        EditData->setCursorPosition(EditData->text().size());
        EditData->deselect();
    } else {
        SetTextColor(EditData->text().isEmpty() ? 0xD5D5D5 : clBlack);
    }
}

void TInputEditEx::ShowContent() {
    AdvPanelContent->show();
    AdvPanelFace->hide();
    AdvPanelContent->update();
    if (!EditData->hasFocus() && EditData->isEnabled()) EditData->setFocus(Qt::MouseFocusReason);
}

bool TInputEditEx::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == EditData) {
        if (t == QEvent::FocusOut) {
            if (HasFocus) SetFocusState(false);
            HasFocus = false;
            UpdateEditLook(false);
        } else if (t == QEvent::FocusIn) {
            SetFocusState(true);
            UpdateEditLook(true);
            HasFocus = true;
            EditData->setCursorPosition(EditData->text().isEmpty() ? 0 : EditData->text().size());
        }
    } else if (watched == AdvPanelContent) {
        if (t == QEvent::Paint) {
            QPainter p(AdvPanelContent);
            p.setRenderHint(QPainter::Antialiasing);
            const int W = AdvPanelContent->width(), H = AdvPanelContent->height();
            p.fillRect(AdvPanelContent->rect(), Qt::white);
            if (FocusLook) {
                TCControls::DrawRoundRect(&p, GlowColor, 0, 0, W, H, 4, false);
                TCControls::DrawRoundRect(&p, GlowColor, 1, 1, W - 1, H - 1, 4, false);
                TCControls::DrawRoundRect(&p, FocusColor, 2, 2, W - 2, H - 2, 4, false);
            } else {
                TCControls::DrawRoundRect(&p, MouseInContent ? FocusColor : 0xD6D1D1, 2, 2, W - 2, H - 2, 4,
                                          false);
            }
            return true;
        }
        if (t == QEvent::Enter || t == QEvent::MouseMove) {
            MouseInContent = true;
            AdvPanelContent->update();
        } else if (t == QEvent::Leave) {
            MouseInContent = false;
            AdvPanelContent->update();
        }
    } else if (watched == AdvPanelFace || watched == LabelFace) {
        if (t == QEvent::Paint && watched == AdvPanelFace) {
            QPainter p(AdvPanelFace);
            if (MouseInFace) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Palette::FaceHover);
                p.setBrush(Palette::FaceHover);
                p.drawRoundedRect(QRectF(0, 0, AdvPanelFace->width() - 1, AdvPanelFace->height() - 1), 3, 3);
            } else {
                p.fillRect(AdvPanelFace->rect(), Qt::white);
            }
            return true;
        }
        if (t == QEvent::MouseButtonPress) {
            ShowContent();
            return true;
        }
        if (watched == AdvPanelFace && (t == QEvent::Enter || t == QEvent::Leave)) {
            MouseInFace = t == QEvent::Enter;
            AdvPanelFace->update();
        }
    }
    return QFrame::eventFilter(watched, event);
}
