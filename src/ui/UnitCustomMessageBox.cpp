/*
 * Shows one box in two forms chosen by its kind: a dialog built of child widgets, or a bubble that
 * sorts its clicks by position. Setters store their values, and several of them run
 * LayoutMessageBox, which arranges the form the kind asks for. The free functions at the end make
 * dialogs: the modal ones run on the user-interface thread and return the result number, while
 * AskCustomQuestion returns at once and answers through a callback. A button's result travels
 * through done to exec or to the finished signal.
 */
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
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace {

// Must equal the section name under which RegisterUiTexts registers the table of keys 10001 to
// 10011; the defaults given at the calls repeat that table's texts.
constexpr const char* kSection = "TCustomMessageBox";
// The type selector keeps the background and border on the box itself; a bare declaration would be
// inherited by the labels and buttons inside it.
QString DialogStyle() {
    return QStringLiteral("TCustomMessageBox { background: %1; border: 1px solid %2; }")
        .arg(Palette::Css(Palette::White), Palette::Css(Palette::PopupBorder));
}
// The values are indexes into kStyles of StyleButton, so the two orders have to stay the same.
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

// False as well when there is no application object, so OnUi checks for that case first instead of
// queueing a call nobody would run.
bool OnUiThread() {
    return QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
}

}  // namespace

TCustomMessageBox::TCustomMessageBox(QWidget* owner, double scale, int kind) : QDialog(owner) {
    setObjectName("TCustomMessageBox");
    // A scale below 1 is raised to 1, so 0.75 becomes 1.0 while 1.5 stays.
    m_scale = scale > 1.0 ? scale : 1.0;
    m_fontName = font().family();
    m_timer.setInterval(Popup::Interval(100));
    connect(&m_timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(DialogStyle());

    // These six are read once and kept over later layouts, which lets SetButtonTexts replace the
    // save pair. The other labels are looked up anew whenever ShowDialogButtons runs.
    m_cancelText = BoxText(10005, "取消");
    m_confirmText = BoxText(10004, "确认");
    m_saveText = BoxText(10008, "保存");
    m_dontSaveText = BoxText(10009, "不保存");
    m_evaluateText = BoxText(10002, "立即评估");
    m_ticketText = BoxText(10011, "立即提单");

    // KeepKind leaves the member's initial kind in force, and the layout that follows already
    // needs a kind to choose between dialog and bubble.
    if (kind != BoxKind::KeepKind) m_kind = kind;
    LayoutMessageBox();
}

// Title row, picture and message, check box and buttons: made with the first dialog layout.
void TCustomMessageBox::EnsureDialogParts() {
    // The right-hand button stands for the whole set, since the parts are made together. A box
    // that has only been a bubble has none of them, which is why the getters below test their
    // pointers for null. ArrangeDialog comes last because it places what the three builders made.
    if (m_rightButton) return;
    BuildTitle();
    BuildMessage();
    BuildButtons();
    ArrangeDialog();
}

// The bold title and the close image.
void TCustomMessageBox::BuildTitle() {
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName("LabelTitle");
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    bold.setPointSize(11);
    m_titleLabel->setFont(bold);
    m_closeButton = new QToolButton(this);
    m_closeButton->setObjectName("ButtonClose");
    m_closeButton->setIcon(Pictures::Icon("close", Pictures::Inks{Pictures::kInk, Palette::Accent, {}, {}}));
    m_closeButton->setIconSize(QSize(14, 14));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    connect(m_closeButton, &QToolButton::clicked, this, [this] { done(ResultClose); });
}

// The picture and the message, whose menu copies it when allowed.
void TCustomMessageBox::BuildMessage() {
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
        // Tested when the menu is asked for, not when the signal is connected, so
        // SetCopyMenuEnabled works at any time after the label exists.
        if (!m_copyMenuEnabled) return;
        QMenu menu(this);
        menu.addAction(BoxQ(m_copyCaption), this, [this] { MenuCopyClick(); });
        menu.exec(m_messageLabel->mapToGlobal(pos));
    });
}

// The check box and the three buttons with their results.
void TCustomMessageBox::BuildButtons() {
    m_checkBox = new QCheckBox(this);
    m_checkBox->setObjectName("CheckBox");
    // Routes the check box's mouse events through eventFilter, which flips it on the press.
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
        // Buttons in a QDialog are auto-default from the start, so Enter would press whichever has
        // the focus. With that off, only the one ShowDialogButtons makes the default answers.
        b->setAutoDefault(false);
    }
    // The log-in box has this button alone, and there it confirms. It therefore reports
    // ResultSecond, the same result as the confirming button of a two-button box.
    connect(m_rightButton, &QPushButton::clicked, this,
            [this] { done(m_kind == BoxKind::LogInNow ? ResultSecond : ResultRight); });
    connect(m_secondButton, &QPushButton::clicked, this, [this] { done(ResultSecond); });
    connect(m_thirdButton, &QPushButton::clicked, this, [this] { done(ResultThird); });
}

// Title row, picture and message, check box and buttons, top to bottom.
void TCustomMessageBox::ArrangeDialog() {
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

// An empty name means that no picture was set, so SetPicture with an empty string goes back to the
// picture of the kind.
QString TCustomMessageBox::PictureName() const {
    return m_picture.isEmpty() ? KindPicture(m_kind) : m_picture;
}

// A kind not listed here counts as a bubble, so a new dialog kind has to be added here as well as
// to ShowDialogButtons. RunBox relies on this test to keep bubbles out of a modal loop.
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

// Only stores the kind: the widgets follow at the next LayoutMessageBox, which SetMessage or one
// of the mode setters runs.
void TCustomMessageBox::SetKind(int kind) {
    if (kind == BoxKind::KeepKind) return;
    m_kind = kind;
}

void TCustomMessageBox::SetTextColor(const QColor& colour) {
    // Any alpha passed in is dropped: a colour with alpha 128 is kept as the same colour at 255.
    m_textColor = colour;
    m_textColor.setAlpha(255);
}

void TCustomMessageBox::SetBubbleImages(bool icons, int closeSide) {
    m_icons = icons;
    m_closeSide = closeSide;
}

// The first text goes to the save button (m_secondButton), the second to the don't-save button on
// the right. The kind is a parameter, not read from the box, because RunBox calls this before
// SetMessage has set it. For other kinds the call does nothing.
void TCustomMessageBox::SetButtonTexts(int kind, const std::string& first, const std::string& second) {
    if (kind != BoxKind::Save && kind != BoxKind::SaveChoice) return;
    // An empty text keeps the box's own, so no button is left without a label.
    if (!first.empty()) m_saveText = first;
    if (!second.empty()) m_dontSaveText = second;
    LayoutMessageBox();
}

// Mode 1 offers the evaluation button and mode 2 the ticket button; any other value shows none.
// The mode is kept for every kind but has an effect only in the exit question.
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

// 2 when ticked, the number Qt::Checked has, and 0 otherwise, also when the dialog parts were
// never made.
int TCustomMessageBox::GetCheckResult() const {
    return m_checkBox && m_checkBox->isChecked() ? 2 : 0;
}

void TCustomMessageBox::MenuCopyClick() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    // Without a text of its own the copy takes the message as it was set, including the empty
    // lines that ShowDialogText leaves out on screen.
    clipboard->setText(BoxQ(m_copyText.empty() ? m_message : m_copyText));
}

std::string TCustomMessageBox::RightButtonText() const {
    // isHidden tells whether the button itself was hidden by the layout. isVisible would be false
    // for every child until the box is on screen, and the text would come back empty before that.
    return !m_rightButton || m_rightButton->isHidden() ? std::string() : m_rightButton->text().toStdString();
}
std::string TCustomMessageBox::SecondButtonText() const {
    return !m_secondButton || m_secondButton->isHidden() ? std::string()
                                                         : m_secondButton->text().toStdString();
}
std::string TCustomMessageBox::ThirdButtonText() const {
    return !m_thirdButton || m_thirdButton->isHidden() ? std::string() : m_thirdButton->text().toStdString();
}
bool TCustomMessageBox::HasCloseButton() const {
    return m_closeButton && !m_closeButton->isHidden();
}
bool TCustomMessageBox::HasCheckBox() const {
    return m_checkBox && !m_checkBox->isHidden();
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
    using namespace Palette;
    // A filled look: background, hover and pressed tones under white text.
    const auto filled = [](const QColor& back, const QColor& hover, const QColor& pressed) {
        return QStringLiteral(
                   "QPushButton { background: %1; color: %2; border: none; border-radius: 2px; }"
                   "QPushButton:hover { background: %3; } QPushButton:pressed { background: %4; }")
            .arg(Css(back), Css(White), Css(hover), Css(pressed));
    };
    // Built once, on the first call, and indexed by BoxLook. The style carries the hover and
    // pressed tones too, so no code has to follow the button's state.
    static const QString kStyles[] = {
        filled(OrangeHot, AccentLight, ButtonAccentPressed),
        filled(CloseRed, BoxRedHover, BoxRedPressed),
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 2px; }"
                       "QPushButton:hover { background: %4; border-color: %5; }"
                       "QPushButton:pressed { background: %6; border-color: %5; }")
            .arg(Css(White), Css(Black), Css(Border), Css(AccentPale), Css(OrangeHot),
                 Css(AccentPalePressed)),
    };
    button->setStyleSheet(kStyles[look]);
}

// Runs again after each change that shows, so it sets every part from scratch and relies on
// nothing the last kind left. For a dialog the order matters: the parts must exist before they are
// filled, and the texts and visible buttons must be settled before the size is worked out.
void TCustomMessageBox::LayoutMessageBox() {
    if (!IsDialogKind()) {
        LayoutBubble();
        return;
    }
    m_bubbleWindow = false;
    EnsureDialogParts();
    clearMask();
    // setWindowFlags hides a window that is on screen, so it is called only when the flags differ.
    // Without the test, each setter that lays out again would make an open dialog vanish.
    if (windowFlags() != (Qt::Dialog | Qt::FramelessWindowHint)) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground, false);
        setStyleSheet(DialogStyle());
        unsetCursor();
    }
    // Has to come before activate below, which does nothing on a disabled layout.
    layout()->setEnabled(true);
    // Lifts any upper limit on the size, which would otherwise keep adjustSize from growing the
    // box to its text.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_timer.stop();
    m_iconLabel->show();
    m_messageLabel->show();
    ShowDialogText();
    ShowDialogButtons();
    // At least 410 x 180; the layout's own minimum (a long title, three buttons) widens it.
    setMinimumSize(0, 0);
    // Runs the layout now instead of at the next pass of the event loop, so the minimum read below
    // already counts the new texts and leaves out the hidden buttons.
    layout()->activate();
    // expandedTo takes the larger value of each side separately: a layout that needs 520 x 150
    // gives 520 x 180, one that needs 380 x 200 gives 410 x 200.
    setMinimumSize(layout()->totalMinimumSize().expandedTo(QSize(kMinWidth, kMinHeight)));
    adjustSize();
}

// The dialog's title, picture and message lines.
void TCustomMessageBox::ShowDialogText() {
    // The box grows with its title up to the screen; a title wider still is elided (in full as
    // the label's tip).
    const QString title = BoxQ(m_title);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // On a screen with 1920 usable pixels a title may take 1800 before it is elided; with no
    // screen at all the limit is 1200.
    const int widest = screen ? screen->availableGeometry().width() - 120 : 1200;
    const QFontMetrics titleMetrics(m_titleLabel->font());
    const bool elided = titleMetrics.horizontalAdvance(title) > widest;
    m_titleLabel->setText(elided ? titleMetrics.elidedText(title, Qt::ElideRight, widest) : title);
    m_titleLabel->setToolTip(elided ? title : QString());
    m_titleLabel->setVisible(!m_title.empty());
    // Empty lines of the message are left out.
    QStringList lines;
    for (const QString& line : BoxQ(m_message).split('\n')) {
        // The fully trimmed copy serves only to test for emptiness, so indentation survives:
        // "a\r\n \r\n  b" is shown as "a" and "  b".
        QString trimmed = line;
        trimmed.remove('\r');
        if (!trimmed.trimmed().isEmpty()) lines << trimmed;
    }
    m_messageLabel->setText(lines.join('\n'));
    // The save question has no close image, so it must be answered with a button or Esc, and
    // reject turns Esc into the right-hand button's result.
    m_closeButton->setVisible(m_kind != BoxKind::Save);
    m_iconLabel->setPixmap(Pictures::Pixmap(PictureName(), QSize(kPictureSide, kPictureSide), this));
}

// The dialog's buttons for its kind, the default one, and the reminder's check box.
void TCustomMessageBox::ShowDialogButtons() {
    // Starts from the right-hand button alone, since the box may have shown another kind before;
    // the cases below only add to this.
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
        // All other dialog kinds have two buttons: the one that declines on the right in the light
        // look, and the one that agrees to its left. The kind decides the label and tone of the
        // latter, red for RedOk and RedConfirm.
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
        // The label has to match what ShowCustomMessageBoxEx does with the tick: mode 0 is written
        // to the configuration, mode 1 is only reported to the caller.
        m_checkBox->setText(BoxQ(m_checkBoxMode == 0 ? BoxText(10006, "下次不在提醒")
                                                     : BoxText(10007, "本次登录期间不在提醒")));
        m_checkBox->show();
    }
}

void TCustomMessageBox::mousePressEvent(QMouseEvent* event) {
    if (!IsDialogKind()) {
        // m_closeHover holds the state of the close image: 0 for idle, 1 for the pointer over it,
        // 2 for pressed. A press elsewhere on the bubble sets it back to 0.
        m_closeHover = CloseRect().contains(event->position().toPoint()) ? 2 : 0;
        update();
        return;
    }
    // The borderless box is dragged by any free spot: by the window system where it can, else
    // by following the pointer.
    if (event->button() == Qt::LeftButton) {
        // Once the window system has taken the move, m_dragging stays false, so mouseMoveEvent
        // does not move the box a second time.
        if (Popup::StartSystemMove(this)) return;
        m_dragging = true;
        // The distance from the frame's corner to the pointer, which mouseMoveEvent subtracts
        // again. A press at (300, 210) on a box at (250, 200) gives (50, 10); with the pointer at
        // (320, 215) the box moves to (270, 205).
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(event);
}

void TCustomMessageBox::mouseMoveEvent(QMouseEvent* event) {
    if (!IsDialogKind()) {
        const int hover = CloseRect().contains(event->position().toPoint()) ? 1 : 0;
        // Repaints only when the state changes, not on every move. A move while the image is
        // pressed turns 2 into 1, or into 0 once the pointer has left it.
        if (hover != m_closeHover) {
            m_closeHover = hover;
            update();
        }
        return;
    }
    // The held button is tested too, so a release that never reached the box does not leave it
    // following the pointer.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void TCustomMessageBox::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared before the kind is looked at, so a drag ends even if the box became a bubble in the
    // meantime.
    m_dragging = false;
    if (IsDialogKind()) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // With the copy menu on, a right click ends here wherever it lands, so one beside the text
    // does not count as a click on the bubble. With the menu off it goes on like any other button.
    if (event->button() == Qt::RightButton && m_copyMenuEnabled) {
        if (m_textRect.contains(pos)) ShowCopyMenu(event->globalPosition().toPoint());
        return;
    }
    const bool sticky = m_kind == BoxKind::KeptBubble || m_kind == BoxKind::CloseEventBubble ||
                        m_kind == BoxKind::CloseEventBubble2;
    // A KeptBubble is left out, so a click where the close image would be reaches OnBubbleClick
    // like one anywhere else.
    if (m_kind != BoxKind::KeptBubble && CloseRect().contains(pos)) {
        setResult(ResultClose);
        m_closeHover = 0;
        // The two close-event kinds stay on screen and leave it to OnCloseClick what happens next;
        // other bubbles hide at once. The result is already ResultClose when the callback runs.
        if (!sticky) HideMessage();
        if ((m_kind == BoxKind::CloseEventBubble || m_kind == BoxKind::CloseEventBubble2) && OnCloseClick)
            OnCloseClick(this);
        return;
    }
    if (OnBubbleClick) OnBubbleClick(this);
}

// The reminder's check box flips when it is pressed, not when the button is let go.
bool TCustomMessageBox::eventFilter(QObject* watched, QEvent* event) {
    if (m_checkBox && watched == m_checkBox && m_checkBox->isEnabled()) {
        const QEvent::Type type = event->type();
        // The second of two quick clicks arrives as a double click instead of a press; without it
        // that click would be lost. Presses of other buttons are swallowed without flipping
        // anything.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_checkBox->setChecked(!m_checkBox->isChecked());
            return true;
        }
        // Swallowed, so that QCheckBox does not act on the release of a press it never saw. Key
        // events still pass, and the space bar toggles the box as usual.
        if (type == QEvent::MouseButtonRelease) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TCustomMessageBox::ShowCopyMenu(const QPoint& globalPos) {
    QMenu menu(this);
    menu.addAction(BoxQ(m_copyCaption), this, [this] { MenuCopyClick(); });
    menu.exec(globalPos);
}

namespace {

// A box without an owner belongs to the window the operator works in: the window manager keeps
// it above that window.
void KeepAboveActiveWindow(QWidget* box) {
    QWidget* active = QApplication::activeWindow();
    if (!active || active == box) return;
    // Asking for the id creates the native window, without which windowHandle is null before the
    // first show. The parent has to be set by then for the window manager to know it when the box
    // appears.
    box->winId();
    if (box->windowHandle() && active->window()->windowHandle())
        box->windowHandle()->setTransientParent(active->window()->windowHandle());
}

// Blocks in exec until the box is answered and has to run on the user-interface thread, which OnUi
// sees to. Both current and checkResult may be null.
int RunBox(QPointer<TCustomMessageBox>* current, const std::string& text, const std::string& caption,
           int kind, int number, const std::string& copyCaption, const std::string& copyText,
           int checkBoxMode, const std::string& buttonText1, const std::string& buttonText2,
           int* checkResult) {
    // A modal box is always a dialog: a bubble kind asked for shows the notice.
    if (!TCustomMessageBox::IsDialogKind(kind)) kind = BoxKind::Notice;
    TCustomMessageBox box;
    box.SetButtonTexts(kind, buttonText1, buttonText2);
    // The copy menu needs both its caption and its text; with either one empty it stays off.
    if (!copyCaption.empty() && !copyText.empty()) {
        box.SetCopyMenuEnabled(true);
        box.SetCopyMenuCaption(copyCaption);
        box.SetCopyText(copyText);
    }
    box.SetCheckBoxMode(checkBoxMode);
    box.SetMessage(caption, text, kind);
    box.SetThirdButtonMode(number);
    // Lets the caller reach the box while exec is running, for instance to close it from another
    // event. It is cleared right after, because the box lives on this stack frame and ends with
    // it.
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
        // Nobody could be asked, so the answer is that of the right-hand button, which is cancel
        // or don't save where there is a choice.
        return TCustomMessageBox::ResultRight;
    }
    // Called directly here: a blocking queued call to the thread it is made from would wait for
    // itself for ever.
    if (OnUiThread()) return fn();
    int result = TCustomMessageBox::ResultRight;
    // The calling thread waits until the lambda has run, so capturing fn and result by reference
    // holds. It must not keep a lock that the user-interface thread needs, or neither would go on.
    QMetaObject::invokeMethod(
        qApp, [&] { result = fn(); }, Qt::BlockingQueuedConnection);
    return result;
}

}  // namespace

int ShowCustomMessageBox(const std::string& text, const std::string& caption, int kind, int number, bool flag,
                         const std::string& copyCaption, const std::string& copyText, int checkBoxMode,
                         const std::string& buttonText1, const std::string& buttonText2) {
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
        // Compares the kind as passed in, which RunBox left alone, since Reminder is a dialog
        // kind. The tick counts whichever way the box was closed.
        if (kind == BoxKind::Reminder && check != 0) {
            if (checkBoxMode == 0) {
                try {
                    GeneralConfig* general = AppConfig::GetGeneralConfig();
                    if (general) {
                        general->IsPasswordPrompt = false;
                        general->SaveConfig();
                    }
                } catch (const std::exception& e) {
                    // A failed save is only logged, and the operator's answer is still returned.
                    LOG_ERROR(VPOS, std::string("IsPasswordPrompt not saved: ") + e.what());
                }
            } else if (checkBoxMode == 1) {
                // Replaces the button's result, so with mode 1 a caller learns of the tick from
                // 100 but no longer which button was pressed.
                result = 100;
            }
        }
        return result;
    });
}

// Returns at once with the box open and must be called on the user-interface thread, as it does
// not go through OnUi. The box deletes itself when closed, so the caller must not delete it
// afterwards; a QPointer is the way to keep hold of it.
TCustomMessageBox* AskCustomQuestion(const std::string& text, const std::string& caption,
                                     std::function<void(bool)> answer) {
    auto* box = new TCustomMessageBox();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->SetMessage(caption, text, BoxKind::Confirm);
    KeepAboveActiveWindow(box);
    // Only the confirming button gives true; cancel, the close image and Esc all give false. The
    // callback is moved into the connection and goes away with the box.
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
