#pragma once
// The pages the service defines after login (its button message): each shown in a tab with a
// page host of its own, kept by name per window, and loaded again for the selected visitor.

#include <QPointer>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class TCPageControl;

namespace Quillmead::Vostrel {

class TChromiumFrame;
class Visitor;

// Where a page's button lives: 0 main navigation, 1 visitor activity, 2 chat assistant, 3 the
// main window's floating panel; 4 a record not yet filled.
enum ENUM_DYNAMIC_WEB_PAGE_TYPE {
    kDynMainNavigation = 0,
    kDynVisitorActivity,
    kDynChatAssistant,
    kDynFloating,
    kDynNone
};

struct KDynamicWebPageInfo {
    KDynamicWebPageInfo() = default;
    KDynamicWebPageInfo(int type, std::string name, std::string urlKey, bool refresh, std::string cmd,
                        std::string icon, std::string iconCheck, int openStyle, TChromiumFrame* frame)
        : type(type),
          name(std::move(name)),
          urlKey(std::move(urlKey)),
          refresh(refresh),
          cmd(std::move(cmd)),
          icon(std::move(icon)),
          iconCheck(std::move(iconCheck)),
          openStyle(openStyle),
          frame(frame) {}
    int type = kDynNone;
    std::string name;
    std::string urlKey;
    bool refresh = false;
    std::string cmd;
    std::string icon;
    std::string iconCheck;
    int openStyle = 0;
    // Not owned; becomes null when the tab (and its frame) goes.
    QPointer<TChromiumFrame> frame;
};

class DynamicWebPagesManager {
public:
    void AddPage(const KDynamicWebPageInfo& info);
    // Creates the page's tab and page host in the page control, then keeps the page.
    void AddPageToTCPageControl(KDynamicWebPageInfo info, TCPageControl* pageControl);
    bool GetPageInfo(const std::string& name, KDynamicWebPageInfo& info) const;
    void UpdatePageForCurVisitor(const std::string& name);
    void ReloadAllPages();
    void RestoreAllPagesParent();
    std::string MakeUniqueName(const std::string& name) const;
    size_t PageCount() const;

private:
    mutable std::recursive_mutex m_lock;
    std::map<std::string, KDynamicWebPageInfo> m_pages;
};

}  // namespace Quillmead::Vostrel
