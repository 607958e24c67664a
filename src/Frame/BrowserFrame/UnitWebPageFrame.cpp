/*
 * Keeps a fixed set of browser frames in a stacked layout and hands them out to pages by recent
 * use. NavigateToHomeUrl is the way in for a page that may already be held: on a hit it fronts the
 * slot, on a miss it falls to LoadUrl, which gives the page another entry's slot. The list m_cache
 * holds the order, front oldest and back newest, while m_slots maps the slot number in an entry to
 * its frame. Calls that must wait for the call-center login go through ReTry, which re-enters the
 * same method with wait false.
 */
#include "Frame/BrowserFrame/UnitWebPageFrame.h"

#include <QPointer>
#include <QStackedLayout>

#include "Common/Constants.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

TWebPageFrame::TWebPageFrame(QWidget* owner) : QWidget(owner) {
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    // With these defaults MustWait is false for every page type, so nothing is delayed until other
    // functions are put in.
    m_callCenter.canUse = [] { return false; };
    m_callCenter.loggedIn = [] { return true; };
    // Must be filled before InitCacheList and the loop below, since both take their count from it:
    // one pinned page plus three gives slots 0 to 3, and the two counts have to agree for every
    // entry to find a frame.
    m_pinned.emplace_back(17, AppLanguage::GetInstance()->GetText("TWebPageFrame", "10031", "实时监控"));
    InitCacheList();
    for (int j = 0; j < static_cast<int>(m_pinned.size()) + 3; ++j) {
        auto* frame = new TChromiumFrame(this);
        frame->setObjectName(QStringLiteral("ChromiumFrame%1").arg(j));
        frame->cachePictures = false;
        stack->addWidget(frame);
        m_slots[j] = frame;
    }
    UpdateControlsFont(this);
}

TWebPageFrame::~TWebPageFrame() = default;

// Entries start with an empty name and the default page type, so none counts as pinned yet. A
// pinned page gets its slot only when it is first loaded, and from then on LoadUrl passes over it.
void TWebPageFrame::InitCacheList() {
    for (int i = 0; i < static_cast<int>(m_pinned.size()) + 3; ++i) {
        auto entry = std::make_shared<WEB_CACHE>();
        entry->slot = i;
        m_cache.push_back(entry);
    }
}

TChromiumFrame* TWebPageFrame::SlotFrame(int slot) const {
    auto it = m_slots.find(slot);
    return it == m_slots.end() ? nullptr : it->second;
}

// A null frame clears m_current but leaves the stack showing what it showed. The navigation
// commands test m_current for that reason.
void TWebPageFrame::Front(TChromiumFrame* frame) {
    m_current = frame;
    if (frame) static_cast<QStackedLayout*>(layout())->setCurrentWidget(frame);
}

// Only the name passed in is trimmed, so a page stored with blanks around its name still counts as
// pinned. Type and text must both match.
bool TWebPageFrame::IsPinnedPage(int pageType, const std::string& pageName) const {
    for (const auto& [type, text] : m_pinned)
        if (type == pageType && text == StringUtil::Trim(pageName)) return true;
    return false;
}

bool TWebPageFrame::MustWait(int pageType, bool wait) const {
    return (pageType == 5 || pageType == 50) && wait && m_callCenter.canUse() && !m_callCenter.loggedIn();
}

// The strings are taken and captured by value because the caller's references are gone when the
// tick comes. The QPointer covers a widget destroyed during that second.
void TWebPageFrame::ReTry(bool navigate, int pageType, std::string pageName, std::string url,
                          std::string homeUrl, int count) {
    QPointer<TWebPageFrame> self(this);
    dispatch_main_after(
        [self, navigate, pageType, pageName, url, homeUrl, count] {
            if (!self) return;
            // Started with count 3, the ticks see left as 2, 1, 0 and then -1. The first three
            // wait again while there is no login, and the fourth goes on without one. A login
            // found at a tick ends the wait there.
            const int left = count - 1;
            if (!self->m_callCenter.loggedIn() && left >= 0) {
                self->ReTry(navigate, pageType, pageName, url, homeUrl, left);
            } else if (navigate) {
                self->NavigateToHomeUrl(pageType, pageName, url, homeUrl, false);
            } else {
                self->LoadUrl(pageType, pageName, url, homeUrl, false);
            }
        },
        navigate ? "TWebPageFrame::ReTryNavigateToHomeUrl " + VPOS : "TWebPageFrame::ReTryLoadUrl " + VPOS,
        1.0, true);
}

void TWebPageFrame::LoadUrl(int pageType, const std::string& pageName, const std::string& url,
                            const std::string& homeUrl, bool wait) {
    if (MustWait(pageType, wait)) {
        ReTry(false, pageType, pageName, url, homeUrl, 3);
        return;
    }
    // The first entry that is not pinned is the oldest one free to go. With the list P, A, B, C
    // and P pinned, A gives up its slot and the list becomes P, B, C, new.
    auto taken = m_cache.end();
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (!IsPinnedPage((*it)->pageType, (*it)->pageName)) {
            taken = it;
            break;
        }
    }
    // Every slot pinned: the least recently used one is taken all the same.
    if (taken == m_cache.end()) {
        LOG_WARN(VPOS, "every page slot is pinned; the oldest is reused");
        taken = m_cache.begin();
    }
    // The slot number is read before the erase, which ends the iterator's life. Pushing the new
    // entry at the back marks it as the most recently used.
    auto entry = std::make_shared<WEB_CACHE>(WEB_CACHE{(*taken)->slot, pageType, pageName, url});
    m_cache.erase(taken);
    m_cache.push_back(entry);
    TChromiumFrame* frame = SlotFrame(entry->slot);
    Front(frame);
    if (!frame) return;
    // Set on every load in both directions, because the frame is reused and would otherwise keep
    // the choice made for the page it held before.
    frame->cachePictures = pageType == 0 || pageType == 17 || pageType == 20;
    frame->LoadUrl(QString::fromStdString(url));
    if (!homeUrl.empty() && homeUrl != url) frame->reloadUrl = QString::fromStdString(homeUrl);
}

void TWebPageFrame::NavigateToHomeUrl(int pageType, const std::string& pageName, const std::string& url,
                                      const std::string& homeUrl, bool wait) {
    if (MustWait(pageType, wait)) {
        ReTry(true, pageType, pageName, url, homeUrl, 3);
        return;
    }
    try {
        auto found = m_cache.end();
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
            const WEB_CACHE& e = **it;
            const bool pinned = IsPinnedPage(e.pageType, e.pageName);
            // A pinned hit returns without moving its entry. Its place in the list matters only
            // when every slot is pinned, since LoadUrl otherwise skips it.
            if (pinned && e.pageName == pageName) {
                if (!homeUrl.empty() && homeUrl != url) {
                    if (TChromiumFrame* frame = SlotFrame(e.slot)) {
                        Front(frame);
                        frame->LoadUrl(QString::fromStdString(url));
                        frame->reloadUrl = QString::fromStdString(homeUrl);
                    }
                } else {
                    // No separate home address means the page comes back as it was left, without a
                    // load.
                    ShowCache(e.slot);
                }
                return;
            }
            if (pinned) continue;
            if (e.pageType == pageType && e.pageName == pageName) {
                found = it;
                break;
            }
        }
        if (found == m_cache.end()) {
            LoadUrl(pageType, pageName, url, homeUrl, true);
            return;
        }
        // Replacing the entry at the back of the list is what makes this page the last to be
        // evicted. Slot, type and address are carried over from the old entry, which must be read
        // before it is erased.
        auto entry = std::make_shared<WEB_CACHE>(
            WEB_CACHE{(*found)->slot, (*found)->pageType, pageName, (*found)->address});
        m_cache.erase(found);
        m_cache.push_back(entry);
        if (!homeUrl.empty() && homeUrl != url) {
            // The page's own slot, not whichever frame was in front.
            if (TChromiumFrame* frame = SlotFrame(entry->slot)) {
                Front(frame);
                frame->LoadUrl(QString::fromStdString(url));
                frame->reloadUrl = QString::fromStdString(homeUrl);
            }
        } else {
            ShowCache(entry->slot);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TWebPageFrame NavigateToHomeUrl : ", e.what());
    }
}

void TWebPageFrame::ShowCache(int slot) {
    auto it = m_slots.find(slot);
    if (it == m_slots.end()) return;
    Front(it->second);
}

// Only the bookkeeping is reset: the frames, their pages and the one in front stay. Every slot is
// free again, pinned ones included, and the next load takes slot 0.
void TWebPageFrame::ResetCacheList() {
    m_cache.clear();
    InitCacheList();
}

void TWebPageFrame::UpdateWindowVisibilityState(int pageType, bool visible) {
    const std::string script = FormatJsCall(pageType == 17 ? PcApi::kScreenMonitorUpdateWindowVisibilityState
                                                           : PcApi::kUpdateWindowVisibilityState,
                                            {JsArg::Bool(visible)});
    // Frames behind the front one are told too, so each held page of this type learns of the
    // change.
    for (const auto& entry : m_cache) {
        if (entry->pageType != pageType) continue;
        if (TChromiumFrame* frame = SlotFrame(entry->slot))
            frame->ExecuteJavaScriptEx(QString::fromStdString(script));
    }
}

// m_current is null until the first page has been brought to the front, so the command does
// nothing before that.
void TWebPageFrame::BackExecute() {
    if (m_current && m_current->Page()) m_current->Page()->triggerAction(QWebEnginePage::Back);
}

void TWebPageFrame::ForwardExecute() {
    if (m_current && m_current->Page()) m_current->Page()->triggerAction(QWebEnginePage::Forward);
}

void TWebPageFrame::RefreshExecute() {
    if (m_current && m_current->Page()) m_current->Page()->triggerAction(QWebEnginePage::Reload);
}

void TWebPageFrame::HomeExecute() {
    if (m_current) m_current->LoadUrl(m_current->pageUrl);
}

}  // namespace Quillmead::Vostrel
