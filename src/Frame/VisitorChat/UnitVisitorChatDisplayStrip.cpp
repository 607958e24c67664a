// The transcript pane: the strip of facts about the visitor above the page, its links and copy
// menus.
#include <json/json.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <algorithm>
#include <utility>

#include "Common/Constants.h"
#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/JsonRead.h"
#include "Common/TimeUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/ClipboardUtil.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Controls/ElidedLineEdit.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/VisitorChat/ChatDisplayFrameShared.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "XvDownMessage/Chat/VideoChatPageCall.h"
#include "model/CardKinds.h"
#include "model/ChatItem.h"
#include "model/ImgNodeFlags.h"
#include "model/MsgAISummary.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgText.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "session/Operator.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
using namespace Quillmead::Vostrel::TranscriptPane;
namespace CD = Quillmead::Vostrel::ChatDisplay;

namespace {

// The style of a strip text in that ink (written "#RRGGBB"): borderless, whatever the program's
// style file gives other edits.
QString StripEditStyle(const QColor& ink) {
    return QStringLiteral("QLineEdit{background:transparent;border:none;padding:0px;color:%1;}")
        .arg(Palette::Css(ink).toUpper());
}

// The strip's room around and between its facts, and the least a value keeps beside the others
// when all four share one row.
constexpr int kStripMargin = 4;
constexpr int kStripSpacing = 4;
// The three texts beside the duration count with this width, whatever they hold; the duration
// counts with its own measured minimum instead.
constexpr int kOneRowValueWidth = 160;
// The strip's read-only text of a fact (whole, drawn cut while the operator is not working in it;
// the tooltip holds it whole), and the caption before it.
QLineEdit* StripEdit(QWidget* strip, const char* name) {
    auto* e = new TElidedLineEdit(strip);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFrame(false);
    // Tab passes these texts by, yet a click still gives them the focus, which the operator needs
    // to select a part and copy it.
    e->setFocusPolicy(Qt::ClickFocus);
    e->setStyleSheet(StripEditStyle(Palette::TextStrong));
    // The low minimum lets a narrow strip squeeze the values; the duration gets a larger one once
    // UpdateServiceDuration has measured it.
    e->setMinimumWidth(30);
    return e;
}

QLabel* StripLabel(QWidget* strip, const char* name) {
    auto* l = new QLabel(strip);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("QLabel{color:%1;}").arg(Palette::Css(Palette::CaptionMid)));
    return l;
}

// A row of two facts: the first text takes a third of the room, the second two thirds.
QHBoxLayout* StripRow(QLabel* firstLabel, QLineEdit* first, QLabel* secondLabel, QLineEdit* second) {
    auto* row = new QHBoxLayout();
    row->setSpacing(kStripSpacing);
    row->addWidget(firstLabel);
    row->addWidget(first, 1);
    row->addWidget(secondLabel);
    row->addWidget(second, 2);
    return row;
}

// Setting a text leaves the cursor at its end, so a value longer than its edit would show its
// tail. Moving the cursor to 0 brings the beginning back into view.
void SetStripText(QLineEdit* e, const QString& text) {
    e->setText(text);
    e->setToolTip(text);
    e->setCursorPosition(0);
}

// The four facts in one row where the strip holds them all and leaves each value some room, else
// in two rows; the strip is as high as its rows.
void ArrangeStrip(TVisitorChatDisplayFrame& f) {
    // Works from the widgets' present state alone, so it can be called after a change of caption,
    // visibility, minimum width or strip width, and again without harm.
    QWidget* strip = f.stripPanel;
    auto* rows = qobject_cast<QVBoxLayout*>(strip->layout());
    if (!rows || rows->count() != 2) return;
    auto* first = static_cast<QHBoxLayout*>(rows->itemAt(0)->layout());
    auto* second = static_cast<QHBoxLayout*>(rows->itemAt(1)->layout());
    // Each widget counted below adds a gap after itself, but n widgets have only n - 1 gaps
    // between them; one spacing is therefore taken off in advance: 2 * 4 - 4 = 4.
    int need = 2 * kStripMargin - kStripSpacing;
    int rowHeight = 0;
    const auto take = [&](QWidget* w, int width) {
        // Asks whether the widget itself was hidden, not whether it is on screen, so the sum is
        // also right while the whole strip is not shown yet. Of mmoChatPage and htmlChatPage one
        // is hidden, so the chat page counts once.
        if (w->isHidden()) return;
        need += width + kStripSpacing;
        rowHeight = std::max(rowHeight, w->sizeHint().height());
    };
    for (QLabel* l : {f.lblServiceDuration, f.lblVisitorSource, f.lblKeyWord, f.lblChatPage})
        take(l, std::max(l->minimumWidth(), l->sizeHint().width()));
    // Must follow the measuring in UpdateServiceDuration, which raises this minimum and then calls
    // here again.
    take(f.EditServiceDurationData, f.EditServiceDurationData->minimumWidth());
    for (QWidget* value :
         {static_cast<QWidget*>(f.mmoVisitorSource), static_cast<QWidget*>(f.EditKeyWordData),
          static_cast<QWidget*>(f.mmoChatPage), static_cast<QWidget*>(f.htmlChatPage)})
        take(value, kOneRowValueWidth);
    // With four captions of 60, a duration of 70 and three values at 160, need is 4 + 4 * 64 + 74
    // + 3 * 164 = 826: a strip 826 wide takes one row, one of 825 takes two.
    const bool oneRow = strip->width() >= need;
    // An empty second row is the only record of the one-row arrangement; there is no flag to keep
    // in step. Widgets move only when the wanted arrangement differs from the present one.
    if (oneRow != (second->count() == 0)) {
        QWidget* const moved[] = {f.lblKeyWord, f.EditKeyWordData, f.lblChatPage, f.mmoChatPage,
                                  f.htmlChatPage};
        // The same shares as StripRow and BuildStrip give: captions none, the keyword 1, either
        // form of the chat page 2. A change there has to be repeated here.
        const int stretch[] = {0, 1, 0, 2, 2};
        QHBoxLayout* from = oneRow ? second : first;
        QHBoxLayout* to = oneRow ? first : second;
        // Each widget is appended in turn, so the order of the array is the order on screen.
        // Hidden widgets move as well, or they would turn up in the wrong row when shown later.
        for (int i = 0; i < 5; ++i) {
            from->removeWidget(moved[i]);
            to->addWidget(moved[i], stretch[i]);
        }
    }
    // One pixel is added per row and two for the margins above and below: a row height of 20 gives
    // 23 for one row and 44 for two. The resize this causes comes back here through eventFilter,
    // but the width is unchanged, so the second pass finds the same result and it ends there.
    strip->setFixedHeight((oneRow ? 1 : 2) * (rowHeight + 1) + 2);
}

}  // namespace

// Creates the widgets in the order in which they are needed: the edits and the chat page label
// must exist before the rows take them and before WireStripEdits connects them. The captions stay
// empty until InitLanguage.
void TVisitorChatDisplayFrame::BuildStrip() {
    stripPanel = new QWidget(this);
    stripPanel->setObjectName(QStringLiteral("pnlInfoStrip"));
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // ground set below would not be seen.
    stripPanel->setAutoFillBackground(true);
    QPalette pal = stripPanel->palette();
    pal.setColor(QPalette::Window, Palette::ChatStripGround);
    stripPanel->setPalette(pal);
    auto* rows = new QVBoxLayout(stripPanel);
    rows->setContentsMargins(kStripMargin, 1, kStripMargin, 1);
    rows->setSpacing(0);
    lblServiceDuration = StripLabel(stripPanel, "lblServiceDuration");
    EditServiceDurationData = StripEdit(stripPanel, "EditServiceDurationData");
    lblVisitorSource = StripLabel(stripPanel, "lblVisitorSource");
    mmoVisitorSource = StripEdit(stripPanel, "mmoVisitorSource");
    QHBoxLayout* row1 =
        StripRow(lblServiceDuration, EditServiceDurationData, lblVisitorSource, mmoVisitorSource);
    lblKeyWord = StripLabel(stripPanel, "lblKeyWord");
    EditKeyWordData = StripEdit(stripPanel, "EditKeyWordData");
    lblChatPage = StripLabel(stripPanel, "lblChatPage");
    mmoChatPage = StripEdit(stripPanel, "mmoChatPage");
    QHBoxLayout* row2 = StripRow(lblKeyWord, EditKeyWordData, lblChatPage, mmoChatPage);
    BuildChatPageLabel();
    // The label shares the place of mmoChatPage with the same stretch; as only one of them is
    // shown at a time, the row looks alike for both.
    row2->addWidget(htmlChatPage, 2);
    pnl_CopyToast = new QLabel(stripPanel);
    pnl_CopyToast->setObjectName(QStringLiteral("pnl_CopyToast"));
    pnl_CopyToast->setText(QString::fromStdString(
        AppLanguage::GetInstance()->GetText("TVisitorChatDisplayFrame", 10187, "复制成功")));
    pnl_CopyToast->hide();
    rows->addLayout(row1);
    rows->addLayout(row2);
    // A height to start with; ArrangeStrip replaces it by one that fits the rows.
    stripPanel->setFixedHeight(60);
    // Installed after both rows are in the layout, because ArrangeStrip expects exactly two and
    // gives up otherwise.
    stripPanel->installEventFilter(this);
    WireStripEdits();
}

// The chat page of a corporate-messenger visitor, with its copy menu; hidden until one is shown.
void TVisitorChatDisplayFrame::BuildChatPageLabel() {
    htmlChatPage = new QLabel(stripPanel);
    htmlChatPage->setObjectName(QStringLiteral("htmlChatPage"));
    htmlChatPage->setTextFormat(Qt::RichText);
    htmlChatPage->setStyleSheet(
        QStringLiteral("QLabel{background:transparent;color:%1;}").arg(Palette::Css(Palette::TextStrong)));
    // The width of the text is kept out of the layout: a long address can't push the row wider,
    // and setting a newly cut text can't change the label's width and start another round of
    // cutting.
    htmlChatPage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    htmlChatPage->setMinimumWidth(40);
    htmlChatPage->setContextMenuPolicy(Qt::CustomContextMenu);
    htmlChatPage->installEventFilter(this);
    connect(htmlChatPage, &QLabel::customContextMenuRequested, this, [this](const QPoint& at) {
        auto* m = new QMenu(htmlChatPage);
        // popup returns at once, so the menu can't live on the stack; it deletes itself when it
        // closes.
        m->setAttribute(Qt::WA_DeleteOnClose, true);
        QAction* copy = m->addAction(Q(DisplayText("10168", "复制")));
        copy->setObjectName(QStringLiteral("MenuItemCopyChatSource"));
        connect(copy, &QAction::triggered, this, [this] { MenuItemCopyChatSourceClick(); });
        m_lastMenu = m;
        m->popup(htmlChatPage->mapToGlobal(at));
    });
    htmlChatPage->hide();
}

// The copy menus of the strip's texts and the pointer over its links.
void TVisitorChatDisplayFrame::WireStripEdits() {
    // The duration is left out: it has no copy menu at all. For these three the custom policy also
    // keeps away the standard menu of a line edit.
    for (QLineEdit* e : {mmoVisitorSource, EditKeyWordData, mmoChatPage}) {
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(e, &QLineEdit::customContextMenuRequested, this,
                [this, e](const QPoint& at) { ShowCopyMenu(e, at); });
        e->installEventFilter(this);
    }
    // Without tracking, mouse moves arrive only while a button is held, and StripMouseMove could
    // not show the link under a resting hand.
    mmoVisitorSource->setMouseTracking(true);
    mmoChatPage->setMouseTracking(true);
    EditServiceDurationData->setContextMenuPolicy(Qt::NoContextMenu);
}

// Has to run after BuildStrip, as it fills the captions made there; it can run again when the
// language changes.
void TVisitorChatDisplayFrame::InitLanguage() {
    lblChatPage->setText(Q(DisplayText("10017", "对话来源：")));
    lblKeyWord->setText(Q(DisplayText("10018", "搜索词：")));
    lblServiceDuration->setText(Q(DisplayText("10019", "服务时长：")));
    lblVisitorSource->setText(Q(DisplayText("10020", "访客来源：")));
    for (QLabel* l : {lblChatPage, lblKeyWord, lblServiceDuration, lblVisitorSource})
        l->setToolTip(l->text());
    // In English the captions of the two rows line up: each pair as wide as its wider caption.
    if (AppLanguage::GetInstance()->GetLanguage() == "en") {
        for (const auto& [upper, lower] :
             {std::pair{lblServiceDuration, lblKeyWord}, std::pair{lblVisitorSource, lblChatPage}}) {
            // The minimum left by an earlier call is dropped first, so that the width comes from
            // the present captions. With hints of 60 and 72, both captions of the pair become 72
            // wide.
            upper->setMinimumWidth(0);
            lower->setMinimumWidth(0);
            const int width = std::max(upper->sizeHint().width(), lower->sizeHint().width());
            upper->setFixedWidth(width);
            lower->setFixedWidth(width);
        }
    }
    // New captions have new widths, which may decide between one row and two.
    ArrangeStrip(*this);
}

// ---------------------------------------------------------------------------- info strip

void TVisitorChatDisplayFrame::UpdateServiceDuration(Visitor* v) {
    // The duration of the chat in progress, "hh:mm:ss"; empty without one or before its start is
    // known.
    const bool started = v && v->currentChat && v->currentChat->startTime > 0;
    const std::string text =
        started ? TimeUtil::SecondsToTimeText(v->currentChat->GetChatDuration()) : std::string();
    // Room for the whole duration by the edit's font, its frame and padding of the style
    // sheets (what its size hint adds to its 17 "x" wide text), shown from its first digit. The
    // visitor list's every tick comes here: what is unchanged is neither measured nor set again.
    QLineEdit* edit = EditServiceDurationData;
    const QString shown = Q(text);
    // Digits that merely tick don't change what is measured: "00:12:41" and "00:12:42" both stand
    // for "00:00:00". A text of more than eight characters, such as "100:00:00", is measured as it
    // is.
    const QString widest = shown.size() > 8 ? shown : QStringLiteral("00:00:00");
    if (widest != m_durationMeasured || edit->font() != m_durationFont ||
        edit->logicalDpiX() != m_durationDpi) {
        m_durationMeasured = widest;
        m_durationFont = edit->font();
        m_durationDpi = edit->logicalDpiX();
        const QFontMetrics fm = edit->fontMetrics();
        // With a size hint of 146 and an "x" of 7, the surroundings are 146 - 119 = 27; a widest
        // text of 50 then needs 50 + 27 + 2 = 79.
        const int around = edit->sizeHint().width() - fm.horizontalAdvance(QLatin1Char('x')) * 17;
        edit->setMinimumWidth(std::max(40, fm.horizontalAdvance(widest) + around + 2));
        ArrangeStrip(*this);
    }
    // The cursor is compared too: if the operator has moved it, the same text is set again and
    // shown from its beginning.
    if (shown == edit->text() && edit->cursorPosition() == 0 && shown == edit->toolTip()) return;
    SetStripText(edit, shown);
}

// Blank text is logged as a warning, so the mouse handlers test for empty text before they ask;
// otherwise a visitor without a source would fill the log with every move.
bool TVisitorChatDisplayFrame::IsLink(const std::string& text) {
    if (QString::fromStdString(text).trimmed().isEmpty()) {
        LOG_WARN("IsLink", "The strContent is empty .");
        return false;
    }
    // Only the first four characters decide, in either case, so both http and HTTPS addresses
    // pass.
    return QString::fromStdString(text).left(4).toLower() == QLatin1String("http");
}

// Puts the edit back to its resting look: colour by kind, no underline, the ordinary pointer.
void TVisitorChatDisplayFrame::SetFontColor(QLineEdit* edit, bool link) {
    // One flag serves both link texts. It must fall when the text under the pointer is replaced,
    // or a click without a further move would count as one on a hovered link. The next move raises
    // it again.
    if (edit == mmoVisitorSource || edit == mmoChatPage) m_bLinkHover = false;
    edit->setStyleSheet(StripEditStyle(link ? Palette::Link : Palette::TextStrong));
    QFont f = edit->font();
    f.setUnderline(false);
    edit->setFont(f);
    edit->unsetCursor();
}

// Shows a visitor's facts, or empties the strip for none. Visibility is settled first and
// ArrangeStrip comes last, because it leaves hidden widgets out of its sum.
void TVisitorChatDisplayFrame::UpdateVisitorInfoUI(Visitor* v) {
    if (!v) {
        htmlChatPage->hide();
        mmoChatPage->show();
        for (QLineEdit* e : {EditKeyWordData, mmoChatPage, mmoVisitorSource}) {
            SetStripText(e, QString());
            SetFontColor(e, false);
        }
        m_chatPageAddress.clear();
        m_chatPageCompany.clear();
        UpdateServiceDuration(nullptr);
        ArrangeStrip(*this);
        return;
    }
    // The search word disappears, caption included, only for an instant-messaging channel whose
    // chat is not a Bcp chat; all other visitors keep it, even when it is empty.
    const bool keyword = !(IsImChannelType(v->channelType.str()) && !v->IsBcpChat());
    lblKeyWord->setVisible(keyword);
    EditKeyWordData->setVisible(keyword);
    const std::string enter = v->enterUrl.str();
    if (v->IsWeCom()) {
        // The address and the company are the visitor's own texts: escaped before the colour
        // markup goes round the company.
        m_chatPageAddress = Q(enter);
        m_chatPageCompany = Q(v->corporationName.str());
        mmoChatPage->hide();
        // Emptied as well as hidden, so that the previous visitor's page can't reappear with the
        // edit.
        SetStripText(mmoChatPage, QString());
        htmlChatPage->show();
        htmlChatPage->setToolTip((m_chatPageAddress + QLatin1Char('@') + m_chatPageCompany).toHtmlEscaped());
        // The label may still have its old width at this point. If the layout then changes it, the
        // resize event cuts the text anew.
        ElideChatPageMarkup();
    } else {
        m_chatPageAddress.clear();
        m_chatPageCompany.clear();
        htmlChatPage->hide();
        htmlChatPage->clear();
        mmoChatPage->show();
        const bool link = enter.find("http") != std::string::npos;
        // A page title stands in for the address only when the address holds a link; the click
        // still opens the address, since LinkTextOf reads it from the visitor and not from the
        // edit.
        const std::string page = link && !v->pageTitle.empty() ? v->pageTitle : enter;
        SetStripText(mmoChatPage, Q(page));
        SetFontColor(mmoChatPage, link);
    }
    SetStripText(EditKeyWordData, Q(v->keyword.str()));
    const std::string source = v->GetVisitorSource();
    SetStripText(mmoVisitorSource, Q(source));
    SetFontColor(mmoVisitorSource, IsLink(source));
    UpdateServiceDuration(v);
    ArrangeStrip(*this);
}

void TVisitorChatDisplayFrame::ElideChatPageMarkup() {
    // Rich text is not elided by the label: the plain "address@company" is elided to the width
    // and split again where the company starts.
    const QString whole = m_chatPageAddress + QLatin1Char('@') + m_chatPageCompany;
    const int width = std::max(0, htmlChatPage->contentsRect().width());
    QString shown = htmlChatPage->fontMetrics().elidedText(whole, Qt::ElideRight, std::max(width, 1));
    // A label too narrow for anything still shows one character; the whole is never empty, as it
    // holds at least the "@".
    if (shown.isEmpty()) shown = whole.left(1);
    // With an address of 20 characters and a company of 8, the uncut text splits at 20 and the
    // coloured part begins with the "@". Cut to 15 characters, all of it belongs to the address
    // and the coloured part is empty.
    const qsizetype head = std::min(m_chatPageAddress.size(), shown.size());
    // Escaping comes after cutting: done earlier, the escapes would be measured as text and could
    // be cut in the middle.
    htmlChatPage->setText(
        shown.left(head).toHtmlEscaped() +
        QStringLiteral("<FONT color=\"%1\">").arg(Palette::Css(Palette::AccentStrong).toUpper()) +
        shown.mid(head).toHtmlEscaped() + QStringLiteral("</FONT>"));
}

// Copies the full text from the visitor, not the shortened one on the label. The visitor is looked
// up at the click, since another may have been chosen while the menu was open.
void TVisitorChatDisplayFrame::MenuItemCopyChatSourceClick() {
    Visitor* v = CurrentVisitor();
    if (!v || !v->IsWeCom()) return;
    QApplication::clipboard()->setText(Q(v->enterUrl.str() + "@" + v->corporationName.str()));
}

// The address behind an edit, which may differ from the text shown in it. Empty means there is
// nothing to open: no visitor, another edit, or a chat page that the label shows instead.
std::string TVisitorChatDisplayFrame::LinkTextOf(const QLineEdit* edit) const {
    Visitor* v = CurrentVisitor();
    if (!v) return {};
    if (edit == mmoVisitorSource) return v->GetVisitorSource();
    if (edit == mmoChatPage && !v->IsWeCom()) return v->enterUrl.str();
    return {};
}

// For an edit whose text is a link only; callers check that first, because leaving the hover state
// gives it the link colour and not the plain one.
void TVisitorChatDisplayFrame::SetLinkHover(QLineEdit* edit, bool hover) {
    edit->setStyleSheet(StripEditStyle(hover ? Palette::LinkHot : Palette::Link));
    QFont f = edit->font();
    f.setUnderline(hover);
    edit->setFont(f);
    if (hover)
        edit->setCursor(Qt::PointingHandCursor);
    else
        edit->unsetCursor();
    m_bLinkHover = hover;
}

void TVisitorChatDisplayFrame::StripMouseMove(QLineEdit* edit, int x) {
    const std::string link = LinkTextOf(edit);
    if (link.empty() || !IsLink(link)) return;
    // Only the horizontal position counts: over the shown text, or past its end.
    const int textWidth = edit->fontMetrics().horizontalAdvance(edit->text());
    // The 2 is the small gap a line edit keeps before its first letter. With no margins and a text
    // 120 wide, positions 0 to 122 count as over the link.
    const int left = edit->contentsRect().left() + edit->textMargins().left() + 2;
    const bool over = x >= 0 && x <= left + textWidth;
    // Style, font and pointer are set only when the state changes, not at every mouse move.
    if (over && !m_bLinkHover)
        SetLinkHover(edit, true);
    else if (!over && m_bLinkHover)
        SetLinkHover(edit, false);
}

void TVisitorChatDisplayFrame::StripMouseLeave(QLineEdit* edit) {
    pnl_CopyToast->hide();
    const std::string link = LinkTextOf(edit);
    if (link.empty() || !IsLink(link)) return;
    SetLinkHover(edit, false);
}

void TVisitorChatDisplayFrame::StripClick(QLineEdit* edit) {
    // The hover state is the test for a hit: a click in the empty room past the text opens
    // nothing.
    if (!m_bLinkHover || !CurrentVisitor()) return;
    try {
        const std::string link = LinkTextOf(edit);
        if (link.empty() || !IsLink(link)) return;
        QString address = Q(link);
        // Addresses may arrive with their ampersands escaped for HTML; they are turned back so
        // that the query's parameters are separated again.
        address.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
        OpenTranscriptAddress(address.toStdString());
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorChatDisplayFrame::mmoChatPageClick", e.what());
    }
}

// Only watches: each event goes on to the base class, so selecting, scrolling and painting work as
// usual.
bool TVisitorChatDisplayFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == htmlChatPage) {
        if (event->type() == QEvent::Resize && htmlChatPage->isVisible()) ElideChatPageMarkup();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == stripPanel) {
        // A new width may change the number of rows.
        if (event->type() == QEvent::Resize) ArrangeStrip(*this);
        return QWidget::eventFilter(watched, event);
    }
    // Null for a watched object that is no line edit, which then matches neither of the two. The
    // keyword edit is watched too but is never a link.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == mmoVisitorSource || edit == mmoChatPage) {
        switch (event->type()) {
            case QEvent::MouseMove:
                StripMouseMove(edit, static_cast<QMouseEvent*>(event)->position().toPoint().x());
                break;
            case QEvent::Leave:
                StripMouseLeave(edit);
                break;
            case QEvent::MouseButtonRelease:
                // A text selection is not a click.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !edit->hasSelectedText())
                    StripClick(edit);
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TVisitorChatDisplayFrame::ShowCopyMenu(QLineEdit* edit, const QPoint& at) {
    // Only a selection is offered for copying.
    if (!edit->hasSelectedText()) return;
    // Taken when the menu opens and carried by the action, because a change of visitor may replace
    // the edit's text before the operator chooses.
    const QString text = edit->selectedText();
    auto* m = new QMenu(edit);
    m->setAttribute(Qt::WA_DeleteOnClose, true);
    QAction* copy = m->addAction(Q(DisplayText("10168", "复制")));
    connect(copy, &QAction::triggered, this, [text] { QApplication::clipboard()->setText(text); });
    m_lastMenu = m;
    m->popup(edit->mapToGlobal(at));
}
