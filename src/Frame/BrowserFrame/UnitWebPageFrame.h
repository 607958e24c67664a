#pragma once
// The main window's navigation-page area: a fixed set of page frames (slots) and a list of what
// each holds, least recently used first. Opening a page a slot holds brings it to the front with
// its state; a new page takes the least recently used slot; pinned pages (real-time monitoring)
// keep theirs. Call-center pages wait, for at most four one-second ticks, for the call-center
// login.

#include <QWidget>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quillmead::Vostrel {

class TChromiumFrame;

struct WEB_CACHE {
    int slot = 0;
    int pageType = 45;
    std::string pageName;
    std::string address;
};

class TWebPageFrame : public QWidget {
    Q_OBJECT
public:
    explicit TWebPageFrame(QWidget* owner = nullptr);
    ~TWebPageFrame() override;

    void LoadUrl(int pageType, const std::string& pageName, const std::string& url,
                 const std::string& homeUrl, bool wait);
    void NavigateToHomeUrl(int pageType, const std::string& pageName, const std::string& url,
                           const std::string& homeUrl, bool wait);
    void ShowCache(int slot);
    void ResetCacheList();
    void UpdateWindowVisibilityState(int pageType, bool visible);
    bool IsPinnedPage(int pageType, const std::string& pageName) const;
    void BackExecute();
    void ForwardExecute();
    void RefreshExecute();
    void HomeExecute();

    const std::list<std::shared_ptr<WEB_CACHE>>& CacheList() const { return m_cache; }
    TChromiumFrame* CurrentPage() const { return m_current; }
    TChromiumFrame* SlotFrame(int slot) const;
    int SlotCount() const { return static_cast<int>(m_slots.size()); }

    // The call-center rights and login flag (the defaults ask the business agent).
    struct CallCenter {
        std::function<bool()> canUse;
        std::function<bool()> loggedIn;
    };

private:
    friend struct WebPageFrameTestAccess;
    // One one-second step of the call-center wait of LoadUrl (navigate false) or NavigateToHomeUrl.
    void ReTry(bool navigate, int pageType, std::string pageName, std::string url, std::string homeUrl,
               int count);
    bool MustWait(int pageType, bool wait) const;
    void InitCacheList();
    void Front(TChromiumFrame* frame);

    std::vector<std::pair<int, std::string>> m_pinned;
    std::map<int, TChromiumFrame*> m_slots;
    std::list<std::shared_ptr<WEB_CACHE>> m_cache;
    TChromiumFrame* m_current = nullptr;
    CallCenter m_callCenter;
};

}  // namespace Quillmead::Vostrel
