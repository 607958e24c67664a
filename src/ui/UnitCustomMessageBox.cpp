#include "ui/UnitCustomMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <exception>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/Compositing.h"
#include "ui/LineBreaks.h"
#include "ui/Pictures.h"

namespace {

constexpr const char* kSection = "TCustomMessageBox";
constexpr const char* kDialogStyle = "TCustomMessageBox { background: white; border: 1px solid #dfdfdf; }";
enum BoxLook { LookOrange = 0, LookRed = 1, LookLight = 2 };
constexpr int kPictureSide = 40;
constexpr int kMinWidth = 410;
constexpr int kMinHeight = 180;

QString BoxQ(const std::string& text) {
    return QString::fromStdString(text);
}

std::string BoxText(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(kSection, key, def);
}

bool OnUiThread() {
    return QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
}

}  // namespace

TCustomMessageBox::TCustomMessageBox(QWidget* owner, double scale) : QDialog(owner) {
    setObjectName("TCustomMessageBox");
    m_scale = scale > 1.0 ? scale : 1.0;
    m_fontName = font().family();
    m_timer.setInterval(Popup::Interval(100));
    connect(&m_timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(kDialogStyle);

    m_cancelText = BoxText(10005, "取消");
    m_confirmText = BoxText(10004, "确认");
    m_saveText = BoxText(10008, "保存");
    m_dontSaveText = BoxText(10009, "不保存");
    m_evaluateText = BoxText(10002, "立即评估");
    m_ticketText = BoxText(10011, "立即提单");

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName("LabelTitle");
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    bold.setPointSize(11);
    m_titleLabel->setFont(bold);
    m_closeButton = new QToolButton(this);
    m_closeButton->setObjectName("ButtonClose");
    m_closeButton->setIcon(
        Pictures::Icon("close", Pictures::Inks{Pictures::kInk, QColor(0xFF, 0x99, 0x02), {}, {}}));
    m_closeButton->setIconSize(QSize(14, 14));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    connect(m_closeButton, &QToolButton::clicked, this, [this] { done(ResultClose); });

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName("ImageIcon");
    m_iconLabel->setFixedSize(kPictureSide, kPictureSide);
    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName("LabelMessage");
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setMinimumWidth(274);
    m_messageLabel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_messageLabel, &QLabel::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!m_copyMenuEnabled) return;
        QMenu menu(this);
        menu.addAction(BoxQ(m_copyCaption), this, [this] { MenuCopyClick(); });
        menu.exec(m_messageLabel->mapToGlobal(pos));
    });

    m_checkBox = new QCheckBox(this);
    m_checkBox->setObjectName("CheckBox");
    m_checkBox->installEventFilter(this);
    m_rightButton = new QPushButton(this);
    m_rightButton->setObjectName("ButtonRight");
    m_secondButton = new QPushButton(this);
    m_secondButton->setObjectName("ButtonSecond");
    m_thirdButton = new QPushButton(this);
    m_thirdButton->setObjectName("ButtonThird");
    for (QPushButton* b : {m_rightButton, m_secondButton, m_thirdButton}) {
        b->setFixedSize(90, 32);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
    }
    connect(m_rightButton, &QPushButton::clicked, this,
            [this] { done(m_kind == BoxKind::LogInNow ? ResultSecond : ResultRight); });
    connect(m_secondButton, &QPushButton::clicked, this, [this] { done(ResultSecond); });
    connect(m_thirdButton, &QPushButton::clicked, this, [this] { done(ResultThird); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_titleLabel, 1);
    top->addWidget(m_closeButton, 0, Qt::AlignTop);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(20);
    middle->addWidget(m_iconLabel, 0, Qt::AlignTop);
    middle->addWidget(m_messageLabel, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(15);
    bottom->addWidget(m_checkBox);
    bottom->addStretch(1);
    // Right to left on screen: third, second, right-hand.
    bottom->addWidget(m_thirdButton);
    bottom->addWidget(m_secondButton);
    bottom->addWidget(m_rightButton);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(20, 10, 20, 20);
    all->setSpacing(10);
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addLayout(bottom);
    LayoutMessageBox();
}

QString TCustomMessageBox::KindPicture(int kind) {
    switch (kind) {
        case BoxKind::Confirm:  // questions: confirm, save, exit
        case BoxKind::Save:
        case BoxKind::ExitQuestion:
        case BoxKind::SaveChoice:
            return QStringLiteral("question");
        case BoxKind::RedConfirm:  // the red confirmations of what cannot be undone, and the lost session
        case BoxKind::RedOk:
        case BoxKind::LogInNow:
            return QStringLiteral("warning");
        default:  // notices (3, 8)
            return QStringLiteral("information");
    }
}

void TCustomMessageBox::SetPicture(const QString& name) {
    m_picture = name;
    LayoutMessageBox();
}

QString TCustomMessageBox::PictureName() const {
    return m_picture.isEmpty() ? KindPicture(m_kind) : m_picture;
}

bool TCustomMessageBox::IsDialogKind(int kind) {
    switch (kind) {
        case BoxKind::Confirm:
        case BoxKind::Save:
        case BoxKind::Notice:
        case BoxKind::RedConfirm:
        case BoxKind::ExitQuestion:
        case BoxKind::Reminder:
        case BoxKind::SaveChoice:
        case BoxKind::RedOk:
        case BoxKind::LogInNow:
            return true;
        default:
            return false;
    }
}

void TCustomMessageBox::SetMessage(const std::string& title, const std::string& message, int kind) {
    m_title = title;
    setWindowTitle(BoxQ(title));
    m_message = message;
    if (kind != BoxKind::KeepKind) m_kind = kind;
    LayoutMessageBox();
}

void TCustomMessageBox::SetKind(int kind) {
    if (kind == BoxKind::KeepKind) return;
    m_kind = kind;
}

void TCustomMessageBox::SetTextColor(const QColor& colour) {
    m_textColor = colour;
    m_textColor.setAlpha(255);
}

void TCustomMessageBox::SetBubbleImages(bool icons, int closeSide) {
    m_icons = icons;
    m_closeSide = closeSide;
}

void TCustomMessageBox::SetButtonTexts(int kind, const std::string& first, const std::string& second) {
    if (kind != BoxKind::Save && kind != BoxKind::SaveChoice) return;
    // An empty text keeps the box's own, so no button is left without a label.
    if (!first.empty()) m_saveText = first;
    if (!second.empty()) m_dontSaveText = second;
    LayoutMessageBox();
}

void TCustomMessageBox::SetThirdButtonMode(int mode) {
    m_thirdButtonMode = mode;
    LayoutMessageBox();
}

void TCustomMessageBox::SetCheckBoxMode(int mode) {
    m_checkBoxMode = mode;
    LayoutMessageBox();
}

void TCustomMessageBox::SetCopyMenuEnabled(bool enabled) {
    m_copyMenuEnabled = enabled;
}
void TCustomMessageBox::SetCopyMenuCaption(const std::string& caption) {
    m_copyCaption = caption;
}
void TCustomMessageBox::SetCopyText(const std::string& text) {
    m_copyText = text;
}

int TCustomMessageBox::GetCheckResult() const {
    return m_checkBox->isChecked() ? 2 : 0;
}

void TCustomMessageBox::MenuCopyClick() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->setText(BoxQ(m_copyText.empty() ? m_message : m_copyText));
}

std::string TCustomMessageBox::RightButtonText() const {
    return m_rightButton->isHidden() ? std::string() : m_rightButton->text().toStdString();
}
std::string TCustomMessageBox::SecondButtonText() const {
    return m_secondButton->isHidden() ? std::string() : m_secondButton->text().toStdString();
}
std::string TCustomMessageBox::ThirdButtonText() const {
    return m_thirdButton->isHidden() ? std::string() : m_thirdButton->text().toStdString();
}
bool TCustomMessageBox::HasCloseButton() const {
    return !m_closeButton->isHidden();
}
bool TCustomMessageBox::HasCheckBox() const {
    return !m_checkBox->isHidden();
}

void TCustomMessageBox::reject() {
    // A bubble closed by the window system leaves as by its close image.
    if (!IsDialogKind()) {
        setResult(ResultClose);
        HideMessage();
        SetShown(false);
        return;
    }
    // Esc and the window system's close act as the close image; kind 1 has none and answers
    // with its right-hand (don't-save) button.
    done(m_kind == BoxKind::Save ? ResultRight : ResultClose);
}

void TCustomMessageBox::StyleButton(QPushButton* button, int look) {
    static const char* kStyles[] = {
        "QPushButton { background: #ffa302; color: white; border: none; border-radius: 2px; }"
        "QPushButton:hover { background: #ffab2f; } QPushButton:pressed { background: #ff9102; }",
        "QPushButton { background: #ff5b5b; color: white; border: none; border-radius: 2px; }"
        "QPushButton:hover { background: #ff6666; } QPushButton:pressed { background: #ff5151; }",
        "QPushButton { background: white; color: black; border: 1px solid #c4c4c4; border-radius: 2px; }"
        "QPushButton:hover { background: #fff3e1; border-color: #ffa302; }"
        "QPushButton:pressed { background: #ffe6c3; border-color: #ffa302; }",
    };
    button->setStyleSheet(kStyles[look]);
}

void TCustomMessageBox::LayoutMessageBox() {
    if (!IsDialogKind()) {
        LayoutBubble();
        return;
    }
    m_bubbleWindow = false;
    clearMask();
    if (windowFlags() != (Qt::Dialog | Qt::FramelessWindowHint)) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground, false);
        setStyleSheet(kDialogStyle);
        unsetCursor();
    }
    layout()->setEnabled(true);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_timer.stop();
    m_iconLabel->show();
    m_messageLabel->show();
    // The box grows with its title up to the screen; a title wider still is elided (in full as
    // the label's tip).
    const QString title = BoxQ(m_title);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int widest = screen ? screen->availableGeometry().width() - 120 : 1200;
    const QFontMetrics titleMetrics(m_titleLabel->font());
    const bool elided = titleMetrics.horizontalAdvance(title) > widest;
    m_titleLabel->setText(elided ? titleMetrics.elidedText(title, Qt::ElideRight, widest) : title);
    m_titleLabel->setToolTip(elided ? title : QString());
    m_titleLabel->setVisible(!m_title.empty());
    // Empty lines of the message are left out.
    QStringList lines;
    for (const QString& line : BoxQ(m_message).split('\n')) {
        QString trimmed = line;
        trimmed.remove('\r');
        if (!trimmed.trimmed().isEmpty()) lines << trimmed;
    }
    m_messageLabel->setText(lines.join('\n'));
    m_closeButton->setVisible(m_kind != BoxKind::Save);
    m_iconLabel->setPixmap(Pictures::Pixmap(PictureName(), QSize(kPictureSide, kPictureSide), this));

    m_rightButton->show();
    m_secondButton->hide();
    m_thirdButton->hide();
    m_checkBox->hide();
    switch (m_kind) {
        case BoxKind::Notice:
        case BoxKind::Reminder:
            m_rightButton->setText(BoxQ(BoxText(10001, "我知道了")));
            StyleButton(m_rightButton, LookOrange);
            break;
        case BoxKind::LogInNow:
            m_rightButton->setText(BoxQ(AppLanguage::GetInstance()->GetText("String", 10206, "立即登录")));
            StyleButton(m_rightButton, LookOrange);
            break;
        default: {
            const bool save = m_kind == BoxKind::Save || m_kind == BoxKind::SaveChoice;
            m_rightButton->setText(BoxQ(save ? m_dontSaveText : m_cancelText));
            StyleButton(m_rightButton, LookLight);
            m_secondButton->show();
            if (save) {
                m_secondButton->setText(BoxQ(m_saveText));
                StyleButton(m_secondButton, LookOrange);
            } else if (m_kind == BoxKind::ExitQuestion) {
                m_secondButton->setText(BoxQ(BoxText(10003, "立即退出")));
                StyleButton(m_secondButton, LookLight);
            } else if (m_kind == BoxKind::RedOk) {
                m_secondButton->setText(BoxQ(BoxText(10010, "确定")));
                StyleButton(m_secondButton, LookRed);
            } else {
                m_secondButton->setText(BoxQ(m_confirmText));
                StyleButton(m_secondButton, m_kind == BoxKind::RedConfirm ? LookRed : LookOrange);
            }
            if (m_kind == BoxKind::ExitQuestion && (m_thirdButtonMode == 1 || m_thirdButtonMode == 2)) {
                m_thirdButton->setText(BoxQ(m_thirdButtonMode == 1 ? m_evaluateText : m_ticketText));
                StyleButton(m_thirdButton, LookOrange);
                m_thirdButton->show();
            }
            break;
        }
    }
    // Enter presses the confirming button: the only one of a notice, else the one beside cancel.
    QPushButton* confirming = m_secondButton->isHidden() ? m_rightButton : m_secondButton;
    for (QPushButton* b : {m_rightButton, m_secondButton, m_thirdButton}) b->setDefault(b == confirming);
    if (m_kind == BoxKind::Reminder) {
        m_checkBox->setText(BoxQ(m_checkBoxMode == 0 ? BoxText(10006, "下次不在提醒")
                                                     : BoxText(10007, "本次登录期间不在提醒")));
        m_checkBox->show();
    }
    // At least 410 x 180; the layout's own minimum (a long title, three buttons) widens it.
    setMinimumSize(0, 0);
    layout()->activate();
    setMinimumSize(layout()->totalMinimumSize().expandedTo(QSize(kMinWidth, kMinHeight)));
    adjustSize();
}

void TCustomMessageBox::mousePressEvent(QMouseEvent* event) {
    if (!IsDialogKind()) {
        m_closeHover = CloseRect().contains(event->position().toPoint()) ? 2 : 0;
        update();
        return;
    }
    // The borderless box is dragged by any free spot: by the window system where it can, else
    // by following the pointer.
    if (event->button() == Qt::LeftButton) {
        if (Popup::StartSystemMove(this)) return;
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(event);
}

void TCustomMessageBox::mouseMoveEvent(QMouseEvent* event) {
    if (!IsDialogKind()) {
        const int hover = CloseRect().contains(event->position().toPoint()) ? 1 : 0;
        if (hover != m_closeHover) {
            m_closeHover = hover;
            update();
        }
        return;
    }
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void TCustomMessageBox::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    if (IsDialogKind()) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton && m_copyMenuEnabled) {
        if (m_textRect.contains(pos)) ShowCopyMenu(event->globalPosition().toPoint());
        return;
    }
    const bool sticky = m_kind == BoxKind::KeptBubble || m_kind == BoxKind::CloseEventBubble ||
                        m_kind == BoxKind::CloseEventBubble2;
    if (m_kind != BoxKind::KeptBubble && CloseRect().contains(pos)) {
        setResult(ResultClose);
        m_closeHover = 0;
        if (!sticky) HideMessage();
        if ((m_kind == BoxKind::CloseEventBubble || m_kind == BoxKind::CloseEventBubble2) && OnCloseClick)
            OnCloseClick(this);
        return;
    }
    if (OnBubbleClick) OnBubbleClick(this);
}

// The reminder's check box flips when it is pressed, not when the button is let go.
bool TCustomMessageBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_checkBox && m_checkBox->isEnabled()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_checkBox->setChecked(!m_checkBox->isChecked());
            return true;
        }
        if (type == QEvent::MouseButtonRelease) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TCustomMessageBox::ShowCopyMenu(const QPoint& globalPos) {
    QMenu menu(this);
    menu.addAction(BoxQ(m_copyCaption), this, [this] { MenuCopyClick(); });
    menu.exec(globalPos);
}

// ---- bubbles ----

namespace {

constexpr int kBubbleMargin = 26;
constexpr int kBubbleInset = 15;
constexpr int kBubbleTitleBand = 22;
constexpr int kBubbleIconGap = 10;
constexpr int kBubbleIconSide = 40;
constexpr int kBubbleNumWidth = 26;  // the room the badge keeps beside the title
constexpr int kLineStep = 18;

// The bubble's icon by kind: the main window's list is warning, failure, message, success,
// visitor head, notice; the indexes past its end draw nothing.
QString BubbleIconName(int kind) {
    switch (kind) {
        case BoxKind::ChatBubble:
            return QStringLiteral("visitor-head");
        case BoxKind::WideBubble:
            return QStringLiteral("notice-bell");
        case BoxKind::SystemBubble:
            return QStringLiteral("information");
        case BoxKind::KeptBubble:
        case BoxKind::CloseEventBubble:
        case BoxKind::CloseEventBubble2:
        case BoxKind::ShortBubble:
            return QString();
        default:
            return QStringLiteral("warning");
    }
}

QFont BubbleFont(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Wraps lines into pieces no wider than width, a line's text fed in pieces of whole characters:
// a line ends after blanks or beside a CJK character; only a word wider than a whole line is
// broken between its letters. The blanks where a line ends are left out. Stops once it holds
// maxLines.
class BubbleWrap {
public:
    // widths: the characters' widths in the metrics' font, measured once and kept by the caller.
    BubbleWrap(const QFontMetrics& fm, TCustomMessageBox::CharWidths& widths, int width, QStringList* out,
               int maxLines)
        : m_fm(fm), m_widths(widths), m_width(width), m_out(out), m_maxLines(maxLines) {}
    bool Full() const { return m_out->size() >= m_maxLines; }
    void Feed(const QString& text) {
        qsizetype i = 0;
        while (i < text.size() && !Full()) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
            const int n = pair ? 2 : 1;
            const char32_t code =
                pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
            const int w = Width(text, i, pair);
            i += n;
            // A line that wrapped starts at its first character that is no blank.
            if (m_wrapped && m_piece.isEmpty() && LineBreaks::IsBreakSpace(code)) continue;
            if (!m_piece.isEmpty() && LineBreaks::MayBreakBetween(m_last, code)) m_break = m_piece.size();
            while (!m_piece.isEmpty() && !LineBreaks::IsBreakSpace(code) && m_pieceWidth + w > m_width &&
                   !Full())
                Wrap();
            if (Full()) break;
            m_piece.append(text.constData() + i - n, n);
            m_unitWidths.push_back(w);
            if (pair) m_unitWidths.push_back(0);
            m_pieceWidth += w;
            m_last = code;
        }
    }
    // The end of a line: its last piece.
    void EndLine() {
        if (!m_piece.isEmpty() && !Full()) m_out->append(m_piece);
        m_piece.clear();
        m_unitWidths.clear();
        m_pieceWidth = 0;
        m_break = -1;
        m_last = 0;
        m_wrapped = false;
    }

private:
    // Ends a line at the last place a line may end, or before the next character when the
    // piece is one word; the rest starts the next line.
    void Wrap() {
        const qsizetype cut = m_break > 0 ? m_break : m_piece.size();
        qsizetype end = cut;
        while (end > 0 && LineBreaks::IsBreakSpace(m_piece.at(end - 1).unicode())) --end;
        m_out->append(m_piece.left(end));
        qsizetype from = cut;
        while (from < m_piece.size() && LineBreaks::IsBreakSpace(m_piece.at(from).unicode())) ++from;
        m_piece.remove(0, from);
        m_unitWidths.erase(m_unitWidths.begin(), m_unitWidths.begin() + from);
        m_pieceWidth = 0;
        for (const int w : m_unitWidths) m_pieceWidth += w;
        m_break = -1;
        m_wrapped = true;
    }

    int Width(const QString& text, qsizetype i, bool pair) {
        if (pair) {
            const char32_t code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            auto known = m_widths.beyond.constFind(code);
            if (known == m_widths.beyond.constEnd()) {
                // A very varied text cannot make them grow without end.
                if (m_widths.beyond.size() > 4096) m_widths.beyond.clear();
                known = m_widths.beyond.insert(code, m_fm.horizontalAdvance(text.mid(i, 2)));
            }
            return known.value();
        }
        const char16_t code = text.at(i).unicode();
        auto& page = m_widths.pages[code >> 8];
        if (!page) {
            page = std::make_unique<std::array<qint16, 256>>();
            page->fill(-1);
        }
        qint16& w = (*page)[code & 0xFF];
        if (w < 0) w = qint16(std::clamp(m_fm.horizontalAdvance(text.at(i)), 0, 32767));
        return w;
    }

    const QFontMetrics& m_fm;
    TCustomMessageBox::CharWidths& m_widths;
    const int m_width;
    QStringList* m_out;
    const int m_maxLines;
    QString m_piece;
    std::vector<int> m_unitWidths;  // per UTF-16 unit of the piece; a pair's width on its first
    int m_pieceWidth = 0;
    qsizetype m_break = -1;  // where in the piece a line may end
    char32_t m_last = 0;
    bool m_wrapped = false;
};

// A line of UTF-8 text read in pieces that end on character boundaries, so that a long message
// is converted only as far as the bubble reads it.
class Utf8Pieces {
public:
    explicit Utf8Pieces(std::string_view text) : m_rest(text) {}
    bool AtEnd() const { return m_rest.empty(); }
    QString Next() {
        size_t cut = std::min<size_t>(m_rest.size(), 256);
        while (cut < m_rest.size() && (static_cast<unsigned char>(m_rest[cut]) & 0xC0) == 0x80) ++cut;
        const QString piece = QString::fromUtf8(m_rest.data(), static_cast<qsizetype>(cut));
        m_rest.remove_prefix(cut);
        return piece;
    }

private:
    std::string_view m_rest;
};

bool AllSpace(const QString& text) {
    for (const QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

}  // namespace

void TCustomMessageBox::EnsureBubbleFonts() {
    if (m_fontsReady && m_fontsFamily == m_fontName) return;
    m_fontsReady = true;
    m_fontsFamily = m_fontName;
    m_titleFont = BubbleFont(m_fontName, 10.5, true);
    m_lineFont = BubbleFont(m_fontName, 11, false);
    m_badgeFont = BubbleFont(m_fontName, 9, false);
    m_titleFor = QString();
    m_titleText = QStaticText();
    m_badgeTexts.clear();
    m_badgeImages.clear();
    m_lineWidths.Clear();
}

void TCustomMessageBox::CharWidths::Clear() {
    for (auto& page : pages) page.reset();
    beyond.clear();
}

int TCustomMessageBox::BubbleHeight(int lines) const {
    const int M = kBubbleMargin;
    const int maxHeight = m_kind == BoxKind::WideBubble ? 105 : 70;
    const int extra = m_kind == BoxKind::SystemBubble ? 0 : 14 + kBubbleIconGap;
    int height = kLineStep * lines + 2 * kBubbleInset + 2 * M + extra;
    if (m_kind == BoxKind::SystemBubble) height = std::max(height, 2 * M + maxHeight);
    return height;
}

void TCustomMessageBox::LayoutBubble() {
    // The window turns into a bubble once; notice after notice it stays one.
    if (!m_bubbleWindow) {
        Popup::MakePopup(this);
        layout()->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(m_titleLabel), static_cast<QWidget*>(m_iconLabel),
                           static_cast<QWidget*>(m_messageLabel), static_cast<QWidget*>(m_closeButton),
                           static_cast<QWidget*>(m_checkBox), static_cast<QWidget*>(m_rightButton),
                           static_cast<QWidget*>(m_secondButton), static_cast<QWidget*>(m_thirdButton)})
            w->hide();
        if (!styleSheet().isEmpty()) setStyleSheet(QString());
        setCursor(Qt::PointingHandCursor);
        m_bubbleWindow = true;
    }
    EnsureBubbleFonts();
    m_lines.clear();
    m_drawnLines.clear();
    m_linesFilled = false;
    const int M = kBubbleMargin;
    const int L = kBubbleInset;
    const int content = m_kind == BoxKind::WideBubble ? 340 : 280;
    const int maxHeight = m_kind == BoxKind::WideBubble ? 105 : 70;
    const int R = m_icons ? kBubbleIconSide + kBubbleIconGap : 0;
    const int width = 2 * M + content;
    // The title is cut to the room beside the icon and the badge, once per title: a visitor's
    // notices one after another share it.
    const int titleRoom = content - 2 * L - R - kBubbleNumWidth;
    const QString title = BoxQ(m_title);
    if (title != m_titleFor || m_titleFor.isNull() || titleRoom != m_titleRoom) {
        const QFontMetrics titleMetrics(m_titleFont);
        m_titleFor = title;
        m_titleRoom = titleRoom;
        m_drawnTitle = titleMetrics.horizontalAdvance(title) <= titleRoom
                           ? title
                           : titleMetrics.elidedText(title, Qt::ElideRight, titleRoom);
        m_titleText = QStaticText(m_drawnTitle);
        m_titleText.setTextFormat(Qt::PlainText);
        m_titleText.setPerformanceHint(QStaticText::AggressiveCaching);
        m_titleText.prepare(QTransform(), m_titleFont);
    }
    m_lineWidth = width - 2 * L - 2 * M - R;
    // The lines shown never depend on lines past the first count that makes the bubble trim:
    // each line more trims one line more. A long message is wrapped only as far as that.
    int maxLines = maxHeight / kLineStep + 3;
    for (int n = 1; n < maxLines; ++n) {
        const int excess = BubbleHeight(n) - maxHeight - 2 * M;
        if (excess > 0 && excess / kLineStep >= 1) {
            maxLines = n;
            break;
        }
    }
    const QFontMetrics lineMetrics(m_lineFont);
    // A long-lived box keeps its widths.
    BubbleWrap wrap(lineMetrics, m_lineWidths, m_lineWidth, &m_lines, maxLines);
    const std::string_view message(m_message);
    for (size_t start = 0; start <= message.size() && !wrap.Full();) {
        size_t end = message.find('\n', start);
        if (end == std::string_view::npos) end = message.size();
        std::string_view raw = message.substr(start, end - start);
        start = end + 1;
        std::string stripped;
        if (raw.find('\r') != std::string_view::npos) {
            stripped.reserve(raw.size());
            for (const char c : raw)
                if (c != '\r') stripped += c;
            raw = stripped;
        }
        // Empty and blank lines are left out.
        Utf8Pieces pieces(raw);
        QString first;
        while (!pieces.AtEnd() && AllSpace(first)) first += pieces.Next();
        if (AllSpace(first)) continue;
        wrap.Feed(first);
        while (!pieces.AtEnd() && !wrap.Full()) wrap.Feed(pieces.Next());
        const bool filledInLine = wrap.Full();
        wrap.EndLine();
        // Filled before the text ran out: a last line cut by the end of the text could go on.
        if (wrap.Full() && (filledInLine || end < message.size())) m_linesFilled = true;
    }
    int height = BubbleHeight(int(m_lines.size()));
    if (height > 2 * M + maxHeight) {
        TrimLines(height - maxHeight - 2 * M);
        height = 2 * M + maxHeight;
    }
    setFixedSize(width, height);
    // Without a compositing manager the transparent shadow round the body shows black: there the
    // bubble is its body alone.
    Compositing::ShapeToBodyUnlessComposited(this, [this] { return Compositing::InsideMargin(this, M); });
    // The copy menu answers on the lines drawn.
    const QPoint at = FirstLinePos();
    m_textRect = QRect(at.x(), at.y(), m_lineWidth, kLineStep * int(m_lines.size()));
}

void TCustomMessageBox::TrimLines(int excess) {
    const int k = excess / kLineStep;
    if (m_lines.isEmpty()) return;
    for (int i = 0; i < k && !m_lines.isEmpty(); ++i) m_lines.removeLast();
    if (k >= 1 && !m_lines.isEmpty()) {
        QString& last = m_lines.last();
        last.chop(std::min<qsizetype>(4, last.size()));
        last += QStringLiteral("...");
    }
}

QRect TCustomMessageBox::CloseRect() const {
    if (IsDialogKind() || m_kind == BoxKind::KeptBubble) return QRect();
    return QRect(width() - kBubbleMargin - m_closeSide - 4, kBubbleMargin + 4, m_closeSide, m_closeSide);
}

QRect TCustomMessageBox::BadgeRect() const {
    if (m_kind != BoxKind::ChatBubble || m_count <= 0) return QRect();
    const int w = m_count > 99 ? 28 : m_count > 9 ? 20 : 14;
    return QRect(width() - kBubbleMargin - 32, kBubbleMargin + kBubbleInset, w, 14);
}

QPoint TCustomMessageBox::FirstLinePos() const {
    const int M = kBubbleMargin;
    const int x = M + kBubbleInset + (m_icons ? kBubbleIconSide + kBubbleIconGap : 0);
    if (m_kind == BoxKind::SystemBubble)
        return QPoint(x, m_lines.size() >= 2 ? M + kBubbleInset : M + (height() - 2 * M - 14) / 2);
    return QPoint(x, M + kBubbleInset + kBubbleIconGap + 14);
}

void TCustomMessageBox::paintEvent(QPaintEvent* event) {
    if (IsDialogKind()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // What stays from notice to notice in one image; the count and the message on top.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, FrameImage());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRect badge = BadgeRect();
    if (!badge.isEmpty()) {
        const int shown = std::min(m_count, 100);
        auto label = m_badgeTexts.find(shown);
        if (label == m_badgeTexts.end()) {
            QStaticText text(shown > 99 ? QStringLiteral("99+") : QString::number(shown));
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), m_badgeFont);
            label = m_badgeTexts.insert(shown, text);
        }
        const QSizeF size = label->size();
        const QPointF at((badge.width() - size.width()) / 2, (badge.height() - size.height()) / 2);
        const QTransform device = p.deviceTransform();
        if (devicePixelRatioF() == 1.0 && device.type() <= QTransform::TxTranslate &&
            device.dx() == std::floor(device.dx()) && device.dy() == std::floor(device.dy())) {
            // Unscaled, the pill with its number is drawn once per count: the number lies on
            // the pill's opaque middle, so it blends there as it would on the window.
            auto pill = m_badgeImages.find(shown);
            if (pill == m_badgeImages.end() || pill->size() != badge.size()) {
                QImage image = BadgePill(badge.size()).copy();
                QPainter on(&image);
                on.setRenderHint(QPainter::Antialiasing);
                on.setRenderHint(QPainter::TextAntialiasing);
                on.setPen(Qt::white);
                on.setFont(m_badgeFont);
                on.drawStaticText(at, *label);
                on.end();
                if (m_badgeImages.size() >= 16) m_badgeImages.clear();
                pill = m_badgeImages.insert(shown, image);
            }
            p.drawImage(badge.topLeft(), *pill);
        } else {
            p.drawImage(badge.topLeft(), BadgePill(badge.size()));
            p.setPen(Qt::white);
            p.setFont(m_badgeFont);
            p.drawStaticText(badge.topLeft() + at, *label);
        }
    }
    if (!m_lines.isEmpty()) {
        QPoint at = FirstLinePos();
        p.setFont(m_lineFont);
        p.setPen(m_textColor);
        // The lines are shaped once per layout; repaints (hover, fading) draw them as they are.
        if (m_drawnLines.size() != size_t(m_lines.size())) {
            m_drawnLines.clear();
            m_lineShaper.SetFont(m_lineFont);
            for (const QString& line : m_lines) m_drawnLines.push_back(m_lineShaper.Make(line));
        }
        const int ascentShift = (kLineStep - QFontMetrics(m_lineFont).height()) / 2;
        // On the body's white, a line is put together from pictures of its glyphs.
        for (const PlainLineShaper::Line& line : m_drawnLines) {
            m_lineShaper.DrawOn(p, QPointF(at.x(), at.y() + ascentShift), line, Qt::white);
            at.ry() += kLineStep;
        }
    }
}

const QImage& TCustomMessageBox::FrameImage() {
    const int M = kBubbleMargin;
    const int W = width();
    const int H = height();
    const bool special = m_kind == BoxKind::CloseEventBubble || m_kind == BoxKind::CloseEventBubble2;
    const QRect close = CloseRect();
    const QColor closeInk = special        ? QColor(0xFF, 0x48, 0x48)
                            : m_closeHover ? QColor(0xFF, 0xA3, 0x02)
                                           : Pictures::kInk;
    const QString icon = m_icons ? BubbleIconName(m_kind) : QString();
    const bool titled = m_kind != BoxKind::SystemBubble && !m_drawnTitle.isEmpty();
    FrameLook look{size(),
                   devicePixelRatioF(),
                   icon,
                   close,
                   close.isEmpty() ? 0 : closeInk.rgba(),
                   titled ? m_drawnTitle : QString(),
                   m_textColor.rgba(),
                   m_fontsFamily};
    if (!m_frame.isNull() && look == m_frameLook) return m_frame;
    m_frameLook = look;
    m_frame = QImage((QSizeF(size()) * look.ratio).toSize().expandedTo(QSize(1, 1)),
                     QImage::Format_ARGB32_Premultiplied);
    m_frame.setDevicePixelRatio(look.ratio);
    QPainter p(&m_frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_shadow.Image(size(), M, 13, QColor(62, 62, 62, 51)));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRect body(M, M, W - 2 * M, H - 2 * M);
    p.fillRect(body, Qt::white);
    // The one-pixel border, edge by edge (a stroked rectangle costs far more to rasterise).
    const QColor border(223, 223, 223, 117);
    p.fillRect(QRect(body.left(), body.top(), body.width(), 1), border);
    p.fillRect(QRect(body.left(), body.bottom(), body.width(), 1), border);
    p.fillRect(QRect(body.left(), body.top() + 1, 1, body.height() - 2), border);
    p.fillRect(QRect(body.right(), body.top() + 1, 1, body.height() - 2), border);
    const int iconRoom = m_icons ? kBubbleIconSide + kBubbleIconGap : 0;
    if (titled) {
        // Cut to its room at the layout, shaped once per title.
        p.setFont(m_titleFont);
        p.setPen(m_textColor);
        p.drawStaticText(QPointF(M + kBubbleInset + iconRoom, M + kBubbleInset), m_titleText);
    }
    if (!close.isEmpty()) p.drawPixmap(close, CachedPicture(QStringLiteral("close"), close.size(), closeInk));
    if (!icon.isEmpty()) {
        const QRect iconBox(M + kBubbleInset, (H - kBubbleIconSide) / 2, kBubbleIconSide, kBubbleIconSide);
        p.drawPixmap(iconBox, CachedPicture(icon, iconBox.size(), Pictures::kInk));
    }
    return m_frame;
}

const QPixmap& TCustomMessageBox::CachedPicture(const QString& name, const QSize& size, const QColor& ink) {
    const qreal ratio = devicePixelRatioF();
    const QRgb rgba = ink.rgba();
    for (const Picture& picture : m_pictures)
        if (picture.size == size && picture.ink == rgba && picture.ratio == ratio && picture.name == name)
            return picture.pixmap;
    if (m_pictures.size() >= 32) m_pictures.clear();
    m_pictures.push_back({name, size, rgba, ratio, Pictures::Pixmap(name, size, ratio, ink)});
    return m_pictures.back().pixmap;
}

const QImage& TCustomMessageBox::BadgePill(const QSize& size) {
    const qreal ratio = devicePixelRatioF();
    if (!m_badgePill.isNull() && m_badgePill.deviceIndependentSize().toSize() == size &&
        m_badgePill.devicePixelRatio() == ratio)
        return m_badgePill;
    m_badgePill =
        QImage((QSizeF(size) * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_badgePill.setDevicePixelRatio(ratio);
    m_badgePill.fill(Qt::transparent);
    QPainter p(&m_badgePill);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), size.height() / 2, size.height() / 2);
    p.fillPath(path, QColor(255, 72, 72));
    return m_badgePill;
}

void TCustomMessageBox::ShowBubble() {
    m_fade.Restart();
    setWindowOpacity(1.0);
    if (!IsDialogKind() && m_kind != BoxKind::KeptBubble && m_kind != BoxKind::CloseEventBubble &&
        m_kind != BoxKind::CloseEventBubble2)
        m_timer.start(Popup::Interval(100));
    // Mapping alone leaves a window where it was stacked when it was made (a window manager
    // may also put one that takes no focus under the active window): every rise raises it.
    Popup::ShowWithoutActivating(this);
    update();
    SetShown(true);
}

void TCustomMessageBox::HideMessage() {
    hide();
    if (OnClose) OnClose(this);
}

void TCustomMessageBox::Timer1Timer() {
    if (IsAgentStopping() || KeepOpen) {
        m_timer.stop();
        return;
    }
    try {
        // Each box counts its own ticks, so one bubble's fade never shortens another's.
        if (!m_fade.Tick(this, m_kind == BoxKind::ShortBubble ? 30 : 60,
                         [this](int alpha) { emit faded(alpha); }))
            return;
        m_timer.stop();
        HideMessage();
        SetShown(false);
    } catch (const std::exception& e) {
        LOG_ERROR("TCustomMessageBox::Timer1Timer catch error", e.what());
    }
}

void TCustomMessageBox::enterEvent(QEnterEvent* event) {
    if (!IsDialogKind() && m_timer.isActive()) {
        m_timer.stop();
        setWindowOpacity(1.0);
    }
    QDialog::enterEvent(event);
}

void TCustomMessageBox::leaveEvent(QEvent* event) {
    if (!IsDialogKind() && !m_timer.isActive() && isVisible()) {
        m_fade.Restart();
        m_timer.start(Popup::Interval(100));
    }
    if (m_closeHover) {
        m_closeHover = 0;
        update();
    }
    QDialog::leaveEvent(event);
}

namespace {

// A box without an owner belongs to the window the operator works in: the window manager keeps
// it above that window.
void KeepAboveActiveWindow(QWidget* box) {
    QWidget* active = QApplication::activeWindow();
    if (!active || active == box) return;
    box->winId();
    if (box->windowHandle() && active->window()->windowHandle())
        box->windowHandle()->setTransientParent(active->window()->windowHandle());
}

int RunBox(QPointer<TCustomMessageBox>* current, const std::string& text, const std::string& caption,
           int kind, int number, const std::string& copyCaption, const std::string& copyText,
           int checkBoxMode, const std::string& buttonText1, const std::string& buttonText2,
           int* checkResult) {
    // A modal box is always a dialog: a bubble kind asked for shows the notice.
    if (!TCustomMessageBox::IsDialogKind(kind)) kind = BoxKind::Notice;
    TCustomMessageBox box;
    box.SetButtonTexts(kind, buttonText1, buttonText2);
    if (!copyCaption.empty() && !copyText.empty()) {
        box.SetCopyMenuEnabled(true);
        box.SetCopyMenuCaption(copyCaption);
        box.SetCopyText(copyText);
    }
    box.SetCheckBoxMode(checkBoxMode);
    box.SetMessage(caption, text, kind);
    box.SetThirdButtonMode(number);
    if (current) *current = &box;
    KeepAboveActiveWindow(&box);
    const int result = box.exec();
    if (current) *current = nullptr;
    if (checkResult) *checkResult = box.GetCheckResult();
    return result;
}

// Runs fn on the user-interface thread, waiting for it when called from another thread.
int OnUi(const std::function<int()>& fn) {
    if (!QCoreApplication::instance()) {
        LOG_ERROR(VPOS, "abnormal return: no application object for the message box");
        return TCustomMessageBox::ResultRight;
    }
    if (OnUiThread()) return fn();
    int result = TCustomMessageBox::ResultRight;
    QMetaObject::invokeMethod(
        qApp, [&] { result = fn(); }, Qt::BlockingQueuedConnection);
    return result;
}

}  // namespace

namespace {
std::function<int(const std::string& text, int kind)>& BoxHook() {
    static std::function<int(const std::string& text, int kind)> hook;
    return hook;
}
}  // namespace

void ShowCustomMessageBoxHookForTest(std::function<int(const std::string& text, int kind)> hook) {
    BoxHook() = std::move(hook);
}

int ShowCustomMessageBox(const std::string& text, const std::string& caption, int kind, int number, bool flag,
                         const std::string& copyCaption, const std::string& copyText, int checkBoxMode,
                         const std::string& buttonText1, const std::string& buttonText2) {
    if (BoxHook()) return BoxHook()(text, kind);
    return OnUi([&] {
        return RunBox(nullptr, text, caption, kind, number, copyCaption, copyText, checkBoxMode, buttonText1,
                      buttonText2, nullptr);
    });
}

int ShowCustomMessageBoxEx(QPointer<TCustomMessageBox>* current, const std::string& text,
                           const std::string& caption, int kind, int number, bool flag,
                           const std::string& copyCaption, const std::string& copyText, int checkBoxMode,
                           const std::string& buttonText1, const std::string& buttonText2) {
    return OnUi([&] {
        int check = 0;
        int result = RunBox(current, text, caption, kind, number, copyCaption, copyText, checkBoxMode,
                            buttonText1, buttonText2, &check);
        if (kind == BoxKind::Reminder && check != 0) {
            if (checkBoxMode == 0) {
                try {
                    GeneralConfig* general = AppConfig::GetGeneralConfig();
                    if (general) {
                        general->IsPasswordPrompt = false;
                        general->SaveConfig();
                    }
                } catch (const std::exception& e) {
                    LOG_ERROR(VPOS, std::string("IsPasswordPrompt not saved: ") + e.what());
                }
            } else if (checkBoxMode == 1) {
                result = 100;
            }
        }
        return result;
    });
}

TCustomMessageBox* AskCustomQuestion(const std::string& text, const std::string& caption,
                                     std::function<void(bool)> answer) {
    auto* box = new TCustomMessageBox();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->SetMessage(caption, text, BoxKind::Confirm);
    KeepAboveActiveWindow(box);
    QObject::connect(box, &QDialog::finished, box, [answer = std::move(answer)](int result) {
        if (answer) answer(result == TCustomMessageBox::ResultSecond);
    });
    box->show();
    return box;
}

int ShowNoticeMessageBox(const std::string& text) {
    // The single-button notice: callers show facts that need no decision.
    return ShowCustomMessageBox(text, AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"),
                                BoxKind::Notice);
}
