/*
 * Builds the fixed-size dialog that shows a transfer reason and collects accept or refuse, with
 * two option boxes of which the radio buttons show one. The constructor makes every control. The
 * caller then sets the reason, runs the dialog and reads the getters, which work after it has
 * closed because the controls live as long as the form. The dialog ends with 1 for the confirm
 * button and 2 for cancel or the title bar's close button. Each showing empties the refusal text,
 * and each edit of that text is cut to kRefuseReasonLimit.
 */
#include "Frame/VisitorList/UnitAcceptTransferChatForm.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "ui/Palette.h"

namespace {

// fromStdString reads UTF-8, so the Chinese defaults passed as def must be UTF-8 in this source as
// well.
QString AcceptTransferText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TAcceptTransferChatForm", key, def));
}

}  // namespace

TAcceptTransferChatForm::TAcceptTransferChatForm(QWidget* owner) : QDialog(owner) {
    // SetUpDialog also fills PopupTitleFrame1 through the pointer, so it has to run before the
    // title's close button is connected.
    auto* layout = TPopupTitleFrame::SetUpDialog(this, &PopupTitleFrame1);
    setFixedSize(440, 400);
    // Closing from the title bar gives the same result as Cancel. Escape goes through QDialog's
    // own reject and gives 0, so a caller should test for 1 and not for 2.
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this, [this] { done(2); });

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A click on the blank part of the panel can take the focus away from the memos.
    Panel1->setFocusPolicy(Qt::StrongFocus);
    auto* rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(20, 8, 20, 4);
    rows->setSpacing(6);
    Label1 = new QLabel(Panel1);
    rows->addWidget(Label1);
    Memo_TransferReason = new QPlainTextEdit(Panel1);
    Memo_TransferReason->setObjectName(QStringLiteral("Memo_TransferReason"));
    Memo_TransferReason->setReadOnly(true);
    // Selectable by mouse only: the memo never shows a caret.
    Memo_TransferReason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Memo_TransferReason->setFrameShape(QFrame::NoFrame);
    Memo_TransferReason->setFixedSize(400, 72);
    Memo_TransferReason->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo_TransferReason->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; }").arg(Palette::Css(Palette::BackgroundPale)));
    rows->addWidget(Memo_TransferReason);

    // The order of these two calls is the order on screen: the radio buttons above, the option
    // boxes below.
    BuildChoice(rows);
    BuildReasonBoxes(rows);
    layout->addWidget(Panel1, 1);

    PopupBottomFrame1 = new TPopupBottomFrame(this);
    PopupBottomFrame1->setFixedHeight(62);
    connect(PopupBottomFrame1->ButtonConfirm, &QPushButton::clicked, this, [this] { done(1); });
    connect(PopupBottomFrame1->ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
    layout->addWidget(PopupBottomFrame1);

    // setChecked does not emit clicked, so RadioButton_AcceptClick does not run here. The refusal
    // box is hidden at the start because BuildReasonBoxes hides it, and a different default choice
    // would need the boxes switched too.
    RadioButton_Accept->setChecked(true);
    CheckBox_IsViewMsg->setChecked(true);
    // InitLanguage writes to controls from every build step, the bottom frame included, so it
    // cannot move further up.
    InitLanguage();
    UpdateControlsFont(this);
}

TAcceptTransferChatForm::~TAcceptTransferChatForm() = default;

// Both radio buttons have Panel1 as parent, and Qt makes sibling radio buttons exclusive by
// itself, so no button group is needed. Giving one of them another parent would let both be
// checked.
void TAcceptTransferChatForm::BuildChoice(QVBoxLayout* rows) {
    auto* choice = new QHBoxLayout;
    RadioButton_Accept = new QRadioButton(Panel1);
    RadioButton_Accept->setObjectName(QStringLiteral("RadioButton_Accept"));
    RadioButton_Refuse = new QRadioButton(Panel1);
    RadioButton_Refuse->setObjectName(QStringLiteral("RadioButton_Refuse"));
    choice->addWidget(RadioButton_Accept);
    choice->addWidget(RadioButton_Refuse);
    choice->addStretch(1);
    rows->addLayout(choice);
    connect(RadioButton_Accept, &QRadioButton::clicked, this, [this] { RadioButton_AcceptClick(); });
    connect(RadioButton_Refuse, &QRadioButton::clicked, this, [this] { RadioButton_RefuseClick(); });
}

// Both boxes are added with stretch 1. A hidden widget takes no room in a layout, so whichever box
// is visible gets all the remaining height.
void TAcceptTransferChatForm::BuildReasonBoxes(QVBoxLayout* rows) {
    // The two boxes take the same place; one is shown at a time.
    ScrollBox_Accept = new QWidget(Panel1);
    ScrollBox_Accept->setObjectName(QStringLiteral("ScrollBox_Accept"));
    auto* acceptRows = new QVBoxLayout(ScrollBox_Accept);
    acceptRows->setContentsMargins(0, 0, 0, 0);
    CheckBox_IsViewMsg = new QCheckBox(ScrollBox_Accept);
    CheckBox_IsViewMsg->setObjectName(QStringLiteral("CheckBox_IsViewMsg"));
    // Without focus the check box is switched by mouse only and does not take the keyboard from
    // another control.
    CheckBox_IsViewMsg->setFocusPolicy(Qt::NoFocus);
    acceptRows->addWidget(CheckBox_IsViewMsg);
    acceptRows->addStretch(1);
    rows->addWidget(ScrollBox_Accept, 1);

    ScrollBox_Refuse = new QWidget(Panel1);
    ScrollBox_Refuse->setObjectName(QStringLiteral("ScrollBox_Refuse"));
    auto* refuseRows = new QVBoxLayout(ScrollBox_Refuse);
    refuseRows->setContentsMargins(0, 0, 0, 0);
    Label2 = new QLabel(ScrollBox_Refuse);
    refuseRows->addWidget(Label2);
    Memo_RefuseReason = new QPlainTextEdit(ScrollBox_Refuse);
    Memo_RefuseReason->setObjectName(QStringLiteral("Memo_RefuseReason"));
    Memo_RefuseReason->setFixedSize(400, 90);
    Memo_RefuseReason->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the next control instead of entering a tab character in the reason.
    Memo_RefuseReason->setTabChangesFocus(true);
    refuseRows->addWidget(Memo_RefuseReason);
    refuseRows->addStretch(1);
    rows->addWidget(ScrollBox_Refuse, 1);
    ScrollBox_Refuse->hide();
    // textChanged also fires for pasted and input-method text, so the limit holds however the text
    // gets in.
    connect(Memo_RefuseReason, &QPlainTextEdit::textChanged, this, [this] { LimitRefuseReason(); });
}

// Touches only texts and tooltips, never the choice or the typed reason. The helper is generic
// because buttons and labels share no base class that has setText.
void TAcceptTransferChatForm::InitLanguage() {
    const auto set = [](auto* control, int key, const char* def) {
        control->setText(AcceptTransferText(key, def));
        control->setToolTip(control->text());
    };
    set(PopupBottomFrame1->ButtonConfirm, 10000, "确定");
    set(PopupBottomFrame1->ButtonCancel, 10001, "取消");
    set(CheckBox_IsViewMsg, 10002, "查看已有对话记录");
    set(Label1, 10003, "对方请求理由:");
    set(Label2, 10004, "拒绝理由:");
    set(RadioButton_Accept, 10005, "接受");
    set(RadioButton_Refuse, 10006, "拒绝");
    set(PopupTitleFrame1->LabelTitle, 10007, "响应传送");
    setWindowTitle(PopupTitleFrame1->LabelTitle->text());
}

// Estimates whether the reason needs more than three rows, taking each UTF-16 unit to be as wide
// as a full-width character. With a 12 pixel character and the 400 pixel memo, 100 units make
// 1200, which is not above 3 * 400, so there is no scroll bar; 101 units bring it up.
void TAcceptTransferChatForm::SetTransferReason(const QString& text) {
    Memo_TransferReason->setPlainText(text);
    const int wide = QFontMetrics(Memo_TransferReason->font()).horizontalAdvance(QStringLiteral("宽"));
    // The product is computed in 64 bits so that a very long reason cannot overflow int.
    const bool scroll = static_cast<qint64>(text.size()) * wide > 3LL * Memo_TransferReason->width();
    Memo_TransferReason->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// False means a refusal only if the dialog returned 1; after a cancel it is just the state of the
// radio button.
bool TAcceptTransferChatForm::IsAccepted() const {
    return RadioButton_Accept->isChecked();
}

// The check box keeps its state while the refusal box is shown, so this counts only together with
// IsAccepted.
bool TAcceptTransferChatForm::IsViewHistory() const {
    return CheckBox_IsViewMsg->isChecked();
}

// May be empty: confirming a refusal does not require a reason.
QString TAcceptTransferChatForm::GetRefuseReason() const {
    return Memo_RefuseReason->toPlainText().trimmed();
}

void TAcceptTransferChatForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The shadow is made at the first showing and kept for later ones. The transfer reason and the
// radio choice are left alone, so SetTransferReason can be called before the dialog is shown.
void TAcceptTransferChatForm::FormShow() {
    if (!m_shadow) {
        m_shadow = new TShadowForm(this);
        m_shadow->BindOwner(1);
        m_shadow->ShowBelowOwner();
    }
    Memo_RefuseReason->clear();
}

// Hiding the refusal box does not clear it, so text typed there is back when the operator switches
// to refuse again.
void TAcceptTransferChatForm::RadioButton_AcceptClick() {
    RadioButton_Accept->setChecked(true);
    ScrollBox_Accept->show();
    ScrollBox_Refuse->hide();
}

// The memo is given the focus after its box is shown, so the operator can type the reason at once.
void TAcceptTransferChatForm::RadioButton_RefuseClick() {
    RadioButton_Refuse->setChecked(true);
    ScrollBox_Accept->hide();
    ScrollBox_Refuse->show();
    Memo_RefuseReason->setFocus();
}

// Runs on each change and returns at once while the text is within the limit. A paste that makes
// it 130 units long is cut to the first 100.
void TAcceptTransferChatForm::LimitRefuseReason() {
    const QString text = Memo_RefuseReason->toPlainText();
    if (text.size() <= kRefuseReasonLimit) return;
    // Cut at the limit without splitting a surrogate pair.
    int keep = kRefuseReasonLimit;
    // If unit 99 is a high surrogate, its other half is unit 100 and would be cut off, so 99 units
    // are kept. The index is valid because the text is longer than the limit here.
    if (text.at(keep - 1).isHighSurrogate()) --keep;
    // Keeps setPlainText from calling this method again through textChanged.
    QSignalBlocker block(Memo_RefuseReason);
    Memo_RefuseReason->setPlainText(text.left(keep));
    // setPlainText puts the cursor at the start; moving it to the end lets typing go on where the
    // text was cut.
    QTextCursor cursor = Memo_RefuseReason->textCursor();
    cursor.movePosition(QTextCursor::End);
    Memo_RefuseReason->setTextCursor(cursor);
}
