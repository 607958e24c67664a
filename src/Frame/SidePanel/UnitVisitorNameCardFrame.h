#pragma once
// The visitor's name card: the service's customer-information page for one visitor. With the
// setting "JS刷新" (IsJSRefreshCustomerInfo) on, the page is loaded once and later visitors are
// handed to its functions by script; updates that come while it loads wait in a queue of
// visitor ids and go to the page one after another, 100 ms apart, once it reports ready. With
// the setting off every selection loads the page afresh (marked "&fromFaq=1").
//
// Visitors are held by id only and looked up again when their turn comes: a visitor the agent
// has dropped in the meantime is skipped with a log line.

#include <QTimer>
#include <string>
#include <vector>

#include "Frame/SidePanel/SidePageFrame.h"

namespace Quillmead::Vostrel {
class Visitor;
}  // namespace Quillmead::Vostrel

class TVisitorNameCardFrame : public Quillmead::Vostrel::TSidePageFrame {
    Q_OBJECT
public:
    explicit TVisitorNameCardFrame(QWidget* owner = nullptr);
    ~TVisitorNameCardFrame() override;

    // The tab became active (refresh false) or the pages are reloaded (true; changes nothing).
    void Show(Quillmead::Vostrel::Visitor* visitor, bool refresh);
    // Loads the card page in script mode.
    void Show(Quillmead::Vostrel::Visitor* visitor);
    // A visitor's data changed.
    void UpdateInfo(Quillmead::Vostrel::Visitor* visitor, Quillmead::Vostrel::Visitor* current);
    void ShowPlain(Quillmead::Vostrel::Visitor* visitor) { LoadPlain(visitor); }
    void RefreshCard(Quillmead::Vostrel::Visitor* visitor, bool reload, bool loaded);
    void SetBusy(bool busy) { m_bBusy = busy; }

    static std::string BuildCardUrl(const Quillmead::Vostrel::Visitor* visitor);
    // The members between the braces of the visitor's JSON object.
    static std::string BuildVisitorJson(const Quillmead::Vostrel::Visitor* visitor,
                                        const Quillmead::Vostrel::Visitor* current, bool withCurrent);

    // State (tests read it).
    bool CardLoaded() const { return m_bCardLoaded; }
    bool Busy() const { return m_bBusy; }
    bool ScriptMode() const { return m_bScriptMode; }
    const std::vector<std::string>& UpdateQueue() const { return m_updateQueue; }
    std::string ShownVisitorId() const { return m_shownVid; }

    QTimer tmrUpdateVInfo;
    QTimer tmrRefreshInfo;

protected:
    bool OnPageMessage(const QString& name, const QStringList& args) override;
    void OnLoadEnd(bool ok, int httpStatus) override;

private:
    void ChromiumFrame1Chromium1ContextMenuCommand();
    void ScriptModeLoad(Quillmead::Vostrel::Visitor* visitor);
    void LoadPlain(Quillmead::Vostrel::Visitor* visitor);
    void tmrUpdateVInfoTimer();
    void tmrRefreshInfoTimer();
    void UpdatePendingVisitor();
    void FlushUpdateQueue();
    void FlushNext(std::vector<std::string> rest);
    static bool JsRefresh();

    bool m_bCardLoaded = false;
    bool m_bBusy = false;
    bool m_bRequested = false;
    bool m_bScriptMode = false;
    // The visitor to show once a load is done (empty: none, the page goes blank), when m_pending.
    std::string m_pendingVid;
    bool m_pending = false;
    std::string m_shownVid;
    std::vector<std::string> m_updateQueue;
};
