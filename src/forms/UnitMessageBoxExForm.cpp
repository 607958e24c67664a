/*
 * Builds a frameless notice window, wraps its text to a fixed width and sizes the window to the
 * result before placing it. The constructor creates the widgets and sets their fonts but measures
 * nothing. LayOutForText does the measuring once, from ShowBox or from showEvent, whichever comes
 * first, and m_laidOut keeps the second from repeating it. It relies on the fonts from
 * SetTextFonts, because the wrapped height depends on them. Dragging, link colours and the link
 * click arrive through eventFilter, since plain widgets and labels have no signals for them.
 */
#include "forms/UnitMessageBoxExForm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "Common/EncodingUtil.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/TCControls.h"
#include "Controls/UnitShadow.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentOperatorCalls.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "ui/CommonUi.h"
#include "ui/CornerStack.h"
#include "ui/LineBreaks.h"
#include "ui/OwnedWindow.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace {

// Pixel heights used both for building the rows and for the height sums in LayOutForText, so a
// row's size and its share of the sum change together.
constexpr int kTitleHeight = 38;
constexpr int kContactHeight = 30;
constexpr int kTextTopPadding = 3;
constexpr int kButtonSize = 34;

QString BoxText(const char* section, int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, def));
}

// The button belongs to parent, which deletes it. Both pictures are the same drawing, the second
// one in BlueInk. NoFocus keeps a click from taking the keyboard focus.
TImageButton* BoxButton(QWidget* parent, const char* name, const QString& picture) {
    auto* b = new TImageButton(parent);
    b->setObjectName(name);
    b->setFixedSize(kButtonSize, kButtonSize);
    b->setFocusPolicy(Qt::NoFocus);
    b->SetPictures(Pictures::Pixmap(picture, QSize(18, 18), parent),
                   Pictures::Pixmap(picture, QSize(18, 18), parent, Palette::BlueInk));
    return b;
}

}  // namespace

// Adds width and height instead of using right() and bottom(), which in QRect lie one pixel inside
// the edge. A work area at 0,0 of 1920 x 1040 and a box of 400 x 300 give 1520,740.
QPoint NoticeBoxPlace(const QRect& workArea, const QSize& box) {
    return QPoint(workArea.x() + workArea.width() - box.width(),
                  workArea.y() + workArea.height() - box.height());
}

QString NoticeHelpTip(const QString& tip, const QString& link) {
    // Must stay first: back() and front() below need at least one character. With either text
    // empty there is nothing to separate, so the tip is returned unchanged.
    if (tip.isEmpty() || link.isEmpty()) return tip;
    // Compares whole code points, so that a character stored as a surrogate pair is not judged by
    // half of it.
    const char32_t last = tip.toUcs4().back(), first = link.toUcs4().front();
    if (LineBreaks::IsBreakSpace(last) || LineBreaks::IsBreakSpace(first)) return tip;
    // Where the text's script spaces its words, the help text and the link are two words.
    if (LineBreaks::RunsWithoutSpaces(last) || LineBreaks::RunsWithoutSpaces(first)) return tip;
    return tip + QLatin1Char(' ');
}

// The server text goes in unchanged and the path brings its own leading slash. The ids are encoded
// because a raw & or = in one would be read as part of the query. Empty ids leave their parameters
// in place with no value.
std::string NoticeContactUrl(const std::string& server, const std::string& companyLoginId,
                             const std::string& loginId) {
    return server +
           "/OperatorServer?cmd=3083&companyLoginId=" + EncodeHelper::Encode2URLParamValue(companyLoginId) +
           "&loginId=" + EncodeHelper::Encode2URLParamValue(loginId);
}

TMessageBoxExForm::TMessageBoxExForm(QWidget* owner, bool contact, const QString& caption,
                                     const QString& content)
    : TModalFormEx(owner), showContact(contact), m_content(content) {
    setObjectName("MessageBoxExForm");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The box deletes itself on closing, so it has to be created with new, and a pointer to it
    // must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The class selector keeps the white background on the box itself; a bare rule would be
    // inherited by its child widgets.
    setStyleSheet("TMessageBoxExForm { background: white; }");
    resize(kWidth, kHeight);
    setWindowTitle(caption);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    BuildPicturePanel(outer);
    auto* form = new QWidget(this);
    form->setObjectName("PanelForm");
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BuildTitleRow(form, column, caption);
    BuildTextPanel(form, column);
    BuildContactRow(form, column);
    outer->addWidget(form, 1);

    // Runs after the Build steps because it reads the title, the text, the help labels and the
    // contact row's layout, which are null until then.
    SetTextFonts();
    connect(ButtonClose, &QAbstractButton::clicked, this, [this] {
        if (shadowForm) shadowForm->hide();
        CloseModalEx();
        close();
    });
    connect(BtnMin, &QAbstractButton::clicked, this, [this] {
        if (shadowForm) shadowForm->hide();
        showMinimized();
    });

    shadowForm = new TShadowForm(this);
    shadowForm->BindOwner(0);
}

void TMessageBoxExForm::BuildPicturePanel(QHBoxLayout* outer) {
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedWidth(57);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(13, 18, 32, 32);
    Image1->setPixmap(Pictures::Pixmap("information", QSize(32, 32), this));
    outer->addWidget(Panel1);
}

void TMessageBoxExForm::BuildTitleRow(QWidget* form, QVBoxLayout* column, const QString& caption) {
    PanelTop = new QWidget(form);
    PanelTop->setObjectName("PanelTop");
    PanelTop->setFixedHeight(kTitleHeight);
    PanelTop->installEventFilter(this);
    auto* top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(0, 0, 4, 0);
    top->setSpacing(0);
    LabelTitle = new QLabel(caption, PanelTop);
    LabelTitle->setObjectName("LabelTitle");
    // The caption is shown as written; markup in it is not interpreted.
    LabelTitle->setTextFormat(Qt::PlainText);
    LabelTitle->setStyleSheet("color: " + Palette::Css(Palette::TextStrong) + ";");
    // The label fills the row's free width, so it is watched as well as the row: a press on either
    // one starts the move.
    LabelTitle->installEventFilter(this);
    BtnMin = BoxButton(PanelTop, "BtnMin", "minimise");
    BtnMin->setToolTip(BoxText("String", 10162, "最小化"));
    ButtonClose = BoxButton(PanelTop, "ButtonClose", "close");
    ButtonClose->setToolTip(BoxText("String", 10163, "关闭"));
    top->addWidget(LabelTitle, 1);
    top->addWidget(BtnMin, 0, Qt::AlignTop);
    top->addWidget(ButtonClose, 0, Qt::AlignTop);
    column->addWidget(PanelTop);
}

void TMessageBoxExForm::BuildTextPanel(QWidget* form, QVBoxLayout* column) {
    PanelText = new QWidget(form);
    PanelText->setObjectName("PanelText");
    auto* text = new QVBoxLayout(PanelText);
    text->setContentsMargins(0, kTextTopPadding, 12, 12);
    MemoContent = new QPlainTextEdit(PanelText);
    MemoContent->setObjectName("MemoContent");
    MemoContent->setReadOnly(true);
    MemoContent->setFrameShape(QFrame::NoFrame);
    MemoContent->setFocusPolicy(Qt::NoFocus);
    // The text arrives with its line breaks already set by LayOutForText. Wrapping by the editor
    // could add lines that the measured height doesn't count.
    MemoContent->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoContent->setStyleSheet("QPlainTextEdit { color: " + Palette::Css(Palette::TextStrong) +
                               "; background: white; }");
    // Qt's default document margin would take room that the height sums don't include.
    MemoContent->document()->setDocumentMargin(0);
    // The box is sized from the wrapped text, not from the editor's own wish.
    MemoContent->setMinimumHeight(0);
    MemoContent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    text->addWidget(MemoContent);
    column->addWidget(PanelText, 1);
}

// The help line under the text: "for help, contact" and the link.
void TMessageBoxExForm::BuildContactRow(QWidget* form, QVBoxLayout* column) {
    panlContactOp = new QWidget(form);
    panlContactOp->setObjectName("panlContactOp");
    panlContactOp->setFixedHeight(kContactHeight);
    auto* help = new QHBoxLayout(panlContactOp);
    help->setContentsMargins(3, 0, 0, 12);
    help->setSpacing(0);
    const QString contactText = BoxText("String", 10166, "联系客服");
    // The link's text is fetched first because the blank at the end of the tip depends on the
    // link's first character.
    const QString tip = NoticeHelpTip(BoxText("String", 10167, "如需帮助，请"), contactText);
    labelHelpTip = new QLabel(tip, panlContactOp);
    labelHelpTip->setObjectName("labelHelpTip");
    labelHelpTip->setToolTip(tip);
    labelHelpTip->setStyleSheet("color: " + Palette::Css(Palette::BoxHelpTipText) + ";");
    LabelContact = new QLabel(contactText, panlContactOp);
    LabelContact->setObjectName("LabelContact");
    LabelContact->setToolTip(contactText);
    LabelContact->setStyleSheet("color: " + Palette::Css(Palette::AccentStrong) + ";");
    LabelContact->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal for plain text; eventFilter supplies the hover colour and the
    // click.
    LabelContact->installEventFilter(this);
    help->addWidget(labelHelpTip);
    help->addWidget(LabelContact);
    help->addStretch(1);
    column->addWidget(panlContactOp);
    // The row is built even when it isn't wanted and is then just hidden, so SetTextFonts and
    // LayOutForText can use its widgets without null checks.
    panlContactOp->setVisible(showContact);
}

// The controls' font, with the designed pixel sizes of the title, the text and the help line.
void TMessageBoxExForm::SetTextFonts() {
    // Comes first, since the pixel sizes below are set on top of the fonts it leaves.
    UpdateControlsFont(this);
    QFont titleFont = LabelTitle->font();
    titleFont.setPixelSize(16);
    LabelTitle->setFont(titleFont);
    QFont memoFont = MemoContent->font();
    memoFont.setPixelSize(14);
    MemoContent->setFont(memoFont);
    for (QLabel* l : {labelHelpTip, LabelContact}) {
        QFont f = l->font();
        f.setPixelSize(14);
        l->setFont(f);
    }
    // The help line keeps its row height; a font with tall CJK line metrics takes the room from
    // the gap below the line rather than from the text.
    const int helpLine = labelHelpTip->fontMetrics().height();
    // The bottom margin is what the line leaves of the 30 pixels, held between 0 and 12. A line of
    // 16 leaves 14 and gets 12, a line of 24 gets 6, and a line of 32 gets 0 instead of -2.
    panlContactOp->layout()->setContentsMargins(3, 0, 0, std::clamp(kContactHeight - helpLine, 0, 12));
}

TMessageBoxExForm::~TMessageBoxExForm() = default;

// Wraps the text, compares its height with the room in a box of full height, then either keeps
// that height with a scroll bar or fits the box to the text. The position is worked out last.
void TMessageBoxExForm::LayOutForText() {
    auto* textLayout = static_cast<QVBoxLayout*>(PanelText->layout());
    // With the help row shown, the gap under the text is smaller because that row has a bottom
    // margin of its own.
    const int bottomPadding = showContact ? 5 : 12;
    textLayout->setContentsMargins(0, kTextTopPadding, 12, bottomPadding);
    panlContactOp->setVisible(showContact);

    const QFont font = MemoContent->font();
    // The scroll bar's width is set aside even for short text, because whether the bar is needed
    // is known only after wrapping. With a bar of 16 pixels this is 400 - 57 - 12 - 16 = 315.
    const int memoWidth =
        kWidth - Panel1->width() - 12 - MemoContent->verticalScrollBar()->sizeHint().width();
    // Only what fits in 700 pixels is shown: a huge notice is cut long before wrapping.
    constexpr int kMaxWrappedChars = 8000;
    TCControls::WrapTextToWidth(m_content.left(kMaxWrappedChars), &font, memoWidth, kMaxTextHeight, m_wrapped,
                                m_wrappedHeight);
    QString shown = m_wrapped;
    // Only this copy gets plain line feeds; WrappedText() still returns the text with the breaks
    // the wrapping gave it.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MemoContent->setPlainText(shown);

    // The text's room in a box of full height: 300 - 38 - 3 - 5 - 30 = 224 with the help row, 300
    // - 38 - 3 - 12 = 247 without it. A text of exactly that height still counts as fitting.
    const int memoRoom =
        kHeight - kTitleHeight - kTextTopPadding - bottomPadding - (showContact ? kContactHeight : 0);
    if (memoRoom < m_wrappedHeight) {
        MemoContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        resize(kWidth, kHeight);
    } else {
        MemoContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Room for the last line's descent, so the short text is never cut.
        const int lineSpare = QFontMetrics(font).descent() + 2;
        resize(kWidth, kButtonSize + kTextTopPadding + m_wrappedHeight + lineSpare + bottomPadding +
                           (showContact ? kContactHeight : 0));
    }
    // Has to follow the resize in both branches, because the corner is worked out from the final
    // size().
    move(NoticeBoxPlace(CornerStack::WorkArea(QGuiApplication::primaryScreen()), size()));
}

void TMessageBoxExForm::ShowBox(bool modal) {
    if (!m_laidOut) {
        // The flag is set before the work, so a show event arriving meanwhile doesn't lay the box
        // out again. Doing it ahead of showing lets the box appear at its final size and place.
        m_laidOut = true;
        LayOutForText();
    }
    if (modal) {
        // With a signed-in agent, exec() runs inside the operators' ShowModalForm; without one the
        // box runs its own modal loop directly.
        if (Quillmead::Vostrel::CurrentAgentFaces())
            Quillmead::Vostrel::CurrentAgentFaces().operators->ShowModalForm([this] { return exec(); });
        else
            exec();
        // The box may already have been deleted on closing when the modal loop ends, so no member
        // may be touched from here on.
        return;
    }
    // In the top-most band, and owned by the window it is kept above while that shows: a manager
    // that lifts the maximised main window over the band lifts the box with it.
    QWidget* above = KeptAbove();
    // A hidden or minimised window is not taken as owner, since window systems can hide an owned
    // window along with its owner; the box then has none. The owner is set before show().
    OwnedWindow::SetOwner(this, above && above->isVisible() && !above->isMinimized() ? above : nullptr);
    show();
    raise();
    activateWindow();
}

// Covers a box shown by show() or exec() directly, without ShowBox.
void TMessageBoxExForm::showEvent(QShowEvent* event) {
    if (!m_laidOut) {
        m_laidOut = true;
        LayOutForText();
    }
    TModalFormEx::showEvent(event);
}

bool TMessageBoxExForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == PanelTop || watched == LabelTitle) && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        // windowHandle() is null until the native window exists. The window system carries out the
        // drag, so no mouse moves are tracked here, and the press is consumed.
        if (me->button() == Qt::LeftButton && windowHandle()) {
            windowHandle()->startSystemMove();
            return true;
        }
    }
    if (watched == LabelContact) {
        // Enter and Leave change the colour and still go on to the base class; a left release on
        // the link is consumed.
        if (event->type() == QEvent::Enter)
            LabelContact->setStyleSheet("color: " + Palette::Css(Palette::DialogLinkHover) + ";");
        if (event->type() == QEvent::Leave)
            LabelContact->setStyleSheet("color: " + Palette::Css(Palette::AccentStrong) + ";");
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            LabelContactClick();
            return true;
        }
    }
    return TModalFormEx::eventFilter(watched, event);
}

// Exceptions are logged and end here, because Qt doesn't support letting them pass through its
// event handling.
void TMessageBoxExForm::LabelContactClick() {
    try {
        const AgentFaces agent = Quillmead::Vostrel::CurrentAgentFaces();
        // Without a signed-in agent both ids are empty and the page is still opened.
        const std::string company = agent ? agent.identity->CompanyID : std::string();
        const std::string login = agent ? agent.identity->LoginAccount : std::string();
        LaunchDefaultBrowserWithUrl(NoticeContactUrl(
            Quillmead::Vostrel::TFastServerDetector::GetInstance()->GetFixedFastServerUrl(), company, login));
    } catch (const std::exception& e) {
        LOG_ERROR("TMessageBoxExForm::LabelContactClick", e.what());
    } catch (...) {
        LOG_ERROR("TMessageBoxExForm::LabelContactClick", "Exception!");
    }
}
