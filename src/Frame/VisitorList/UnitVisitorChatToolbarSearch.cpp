// The visitor search box at the toolbar's right end and the visitor list's filter menu.

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "Common/config/AppConfig.h"
#include "Common/config/FilterConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/RightIndex.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace {

const QColor& kSearchText = Palette::TextStrong;
const QColor& kPromptText = Palette::PlaceholderGrey;

// Whether the login operator may see visitors who chat with other operators. Administrators pass
// without a look at their rights; others need one of the two rights. Without an agent, or with no
// login operator found, the answer is no. Nothing is cached, so a changed right counts the next
// time the filter menu opens.
bool MaySeeOthersChats() {
    const AgentFaces agent = Quillmead::Vostrel::CurrentAgentFaces();
    if (!agent) return false;
    if (agent.settings->IsAdministrator()) return true;
    const auto* me = agent.lookup->GetLoginOperator();
    return me && (me->rights.Has(kRightSeeOthersChats) || me->rights.Has(kRightSeeOthersChats2));
}

void SetTextColour(QLineEdit* edit, const QColor& colour) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}

}  // namespace

// The prompt is real text inside the line edit, so it has to be compared away here or it would be
// searched for. Blanks alone count as no search, but other text is returned untrimmed: "  " gives
// an empty string, " ab" keeps its leading space.
QString TVisitorChatToolbarFrame::SearchText() const {
    const QString text = edtSearch->text();
    if (text.trimmed().isEmpty() || text == SearchPrompt) return {};
    return text;
}

void TVisitorChatToolbarFrame::PublishSearch() {
    // Stopped first, so that a quiet period still running does not publish the same text a second
    // time.
    Timer_SearchVisitor->stop();
    const std::string text = SearchText().toStdString();
    Raise([text](::Listener& l) { l.OnVisitroeSearchChange(text); }, "PublishSearch");
}

// Stricter than SearchText: blanks count as content here. A box holding "  " publishes an empty
// search, yet does not fold when it loses the focus.
bool TVisitorChatToolbarFrame::SearchEmptyOrPrompt() const {
    return edtSearch->text().isEmpty() || edtSearch->text() == SearchPrompt;
}

// Changes colour and icon only; the text is the caller's business. The "picture" property records
// which icon is shown: 0 for search, 1 for close.
void TVisitorChatToolbarFrame::SetSearchLooks(bool prompt) {
    SetTextColour(edtSearch, prompt ? kPromptText : kSearchText);
    const QString name = prompt ? QStringLiteral("search") : QStringLiteral("close");
    Pictures::Inks inks;
    inks.normal = Palette::SearchIcon;
    inks.active = Palette::NavigationDark;
    btnSearch->setIcon(Pictures::Icon(name, inks));
    btnSearch->setProperty("picture", prompt ? 0 : 1);
}

void TVisitorChatToolbarFrame::btnSearchClick() {
    // One button with two roles: it opens a folded box with the prompt in it, and empties an open
    // one, which then stays open without the prompt. isHidden() asks about the box itself, so a
    // hidden parent does not make it look folded.
    if (edtSearch->isHidden()) {
        SetSearchPanelWidth("MAX");
        btnSearch->raise();
        // Putting the prompt in is not a search, so the line edit's change signals are held back
        // for it.
        edtSearch->blockSignals(true);
        edtSearch->setText(SearchPrompt);
        edtSearch->blockSignals(false);
        SetSearchLooks(true);
        edtSearch->show();
        edtSearch->setFocus(Qt::MouseFocusReason);
        edtSearch->setCursorPosition(0);
    } else {
        edtSearch->setText(QString());
        SetSearchLooks(true);
    }
}

void TVisitorChatToolbarFrame::edtSearchChange() {
    // start() on a running timer begins the wait anew, so fast typing keeps pushing the search
    // back until the typing pauses.
    Timer_SearchVisitor->start();
    const QString text = edtSearch->text();
    SetSearchLooks(text.isEmpty() || text == SearchPrompt);
}

// The text is not cleared here. Both callers first check SearchEmptyOrPrompt, which keeps a typed
// search from vanishing from sight while its filter still applies. The zeroed counter lets the
// first character replace the prompt again after the next opening.
void TVisitorChatToolbarFrame::CollapseSearch(bool resizePanel) {
    edtSearch->hide();
    if (resizePanel) SetSearchPanelWidth("MIN");
    PromptClearedCount = 0;
    SetSearchLooks(true);
}

// Returning true swallows the event before the line edit sees it; the other ways out let the line
// edit handle it as usual.
bool TVisitorChatToolbarFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edtSearch) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Another window coming to the front folds the box without resizing its panel.
            if (SearchEmptyOrPrompt()) CollapseSearch(reason != Qt::ActiveWindowFocusReason);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Swallowing the press keeps the mouse from placing the caret inside the prompt or
            // selecting part of it. Typed text gets the normal mouse handling.
            if (edtSearch->text() == SearchPrompt) {
                // The caret stays at the start of the prompt.
                edtSearch->setFocus(Qt::MouseFocusReason);
                edtSearch->setCursorPosition(0);
                return true;
            }
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && !SearchEmptyOrPrompt()) {
                // Esc empties the box and lifts the filter at once.
                edtSearch->setText(QString());
                // Also stops the quiet-period timer, so a wait begun by earlier typing does not
                // publish once more.
                PublishSearch();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter publishes at once; a pending quiet period still publishes when it ends.
                const std::string text = SearchText().toStdString();
                Raise([text](::Listener& l) { l.OnVisitroeSearchChange(text); }, "edtSearchKeyDown");
                return true;
            }
            if (edtSearch->text() == SearchPrompt) {
                const QString typed = key->text();
                const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
                // With the prompt showing, typing "a" empties the box, sets the counter to 1 and
                // returns false, so the line edit itself inserts the "a". The next key finds "a"
                // instead of the prompt and skips this block.
                if (printable && PromptClearedCount == 0) {
                    // The first character replaces the prompt.
                    SetTextColour(edtSearch, kSearchText);
                    edtSearch->setText(QString());
                    PromptClearedCount = 1;
                    return false;
                }
                // Cursor keys and the like leave the prompt where it is.
                edtSearch->setCursorPosition(0);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void TVisitorChatToolbarFrame::SearchEditKillFocus() {
    if (edtSearch->hasFocus() && SearchEmptyOrPrompt()) {
        edtSearch->clearFocus();
        // clearFocus() sends a FocusOut through eventFilter, which normally has folded the box by
        // now; the test avoids folding it twice.
        if (!edtSearch->isHidden()) CollapseSearch(true);
    }
}

// Puts the prompt back and lifts the filter at once with an empty search. Unless forced, it does
// nothing when the box is already empty or shows the prompt, which spares the listeners a needless
// search change.
void TVisitorChatToolbarFrame::ResetSearchEditText(bool force) {
    if (!force && (edtSearch->text().isEmpty() || edtSearch->text().trimmed() == SearchPrompt)) return;
    PromptClearedCount = 0;
    edtSearch->setText(SearchPrompt);
    Raise([](::Listener& l) { l.OnVisitroeSearchChange(std::string()); }, "ResetSearchEditText");
}

void TVisitorChatToolbarFrame::SetSearchPanelWidth(const std::string&) {
    // The mode makes no difference to the width: 190 times Scale, rounded, so 238 at a scale of
    // 1.25. The buttons are laid out afterwards because the panel takes its room from the same
    // bar.
    panelSearch->setFixedWidth(static_cast<int>(std::lround(190 * Scale)));
    RelayoutButtons(false);
}

// ---------------------------------------------------------------- filter menu

void TVisitorChatToolbarFrame::ActionShowVisitorListExecute() {
    const QPoint anchor = btnConfigVisitorList->mapToGlobal(QPoint(0, btnConfigVisitorList->height()));
    const auto text = [this](int key, const char* def) { return ToolbarText(key, def); };
    // Built at the first opening and kept for later ones; only the check marks and the fourth item
    // are brought up to date each time.
    if (!FilterMenu) {
        FilterMenu = new TZCustomListBox(this, Scale);
        FilterMenu->setObjectName(QStringLiteral("FilterMenu"));
        if (const AgentFaces agent = Quillmead::Vostrel::CurrentAgentFaces();
            agent && !agent.checks->GetFontName().empty())
            FilterMenu->SetFontName(QString::fromStdString(agent.checks->GetFontName()));
        FilterMenu->ShowCheckMarks = true;
        // A click on an item keeps the list open; Escape and a click elsewhere close it (a list
        // that refuses to close would hold the pointer and the keys).
        FilterMenu->CloseOnClick = false;
        FilterMenu->ToggleCheckOnClick = true;
        FilterMenu->SetAutoSize(true);
        // The order is a contract: 0 waiting, 1 offline, 2 browsing, 3 chatting with others. The
        // code below and ZCLB_VisitorListFilterClick address the items by these numbers.
        for (const auto& [key, def] :
             std::initializer_list<std::pair<int, const char*>>{{10070, "排队访客"},
                                                                {10069, "离线访客"},
                                                                {10067, "浏览网站访客"},
                                                                {10068, "与其他客服对话访客"}})
            FilterMenu->AddItem(text(key, def), -1, false, {});
        // Wide enough for the longest caption of the pack; the width stays when the last
        // item is taken out and put back.
        FilterMenu->SetFixedWidth(std::max(2 * FilterMenu->ShadowMargin + 178, FilterMenu->CaptionsWidth()));
        FilterMenu->OnItemClick = [this](QObject*) { ZCLB_VisitorListFilterClick(); };
        FilterMenu->SetFontColor(0);
        FilterMenu->SetSelectedFontColor(0);
    }
    const FilterConfig* filter = AppConfig::GetFilterConfig();
    FilterMenu->SetItemChecked(0, filter->ViewWaitFor);
    FilterMenu->SetItemChecked(2, filter->ViewSurfer);
    FilterMenu->SetItemChecked(1, filter->ViewOffline);
    // The right may come or go between two openings, so the fourth item is added or taken out
    // here. Being the last, it leaves the numbers 0 to 2 unchanged.
    if (MaySeeOthersChats()) {
        if (FilterMenu->GetCount() < 4) FilterMenu->AddItem(text(10068, "与其他客服对话访客"), -1, false, {});
        FilterMenu->SetItemEnabled(3, true);
        FilterMenu->SetItemChecked(3, filter->ViewChatWithOthers);
    } else if (FilterMenu->GetCount() > 3) {
        FilterMenu->DeleteItem(3);
    }
    FilterMenu->ShowAt(anchor.x(), anchor.y());
}

// Writes all four flags from the check marks, whichever item was clicked.
void TVisitorChatToolbarFrame::ZCLB_VisitorListFilterClick() {
    FilterConfig* filter = AppConfig::GetFilterConfig();
    filter->ViewSurfer = FilterMenu->GetItemChecked(2);
    filter->ViewWaitFor = FilterMenu->GetItemChecked(0);
    // The count is tested first because item 3 is absent without the right; the flag is then
    // stored as false.
    filter->ViewChatWithOthers = FilterMenu->GetCount() > 3 && FilterMenu->GetItemChecked(3);
    filter->ViewOffline = FilterMenu->GetItemChecked(1);
    // Sent after the last flag is written, so a listener that redraws during the call reads the
    // complete new set.
    Raise([](::Listener& l) { l.OnUpdateVisitorInfoToUi(); }, "ZCLB_VisitorListFilterClick");
}
