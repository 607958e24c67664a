#include "Frame/BrowserFrame/DynamicWebPages.h"

#include <QVBoxLayout>

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

// The selected visitor; the tests set it (tests/Frame/BrowserFrame/DynamicWebPagesTestAccess.h).
namespace DynamicWebPagesState {

std::function<const Visitor*()>& Current() {
    static std::function<const Visitor*()> current = []() -> const Visitor* {
        return CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetCurVisitor() : nullptr;
    };
    return current;
}

}  // namespace DynamicWebPagesState

namespace {

using DynamicWebPagesState::Current;
}  // namespace

void DynamicWebPagesManager::AddPage(const KDynamicWebPageInfo& info) {
    if (info.name.empty()) {
        LOG_WARN("DynamicWebPagesManager::AddPage", "Add empty page!");
        return;
    }
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (m_pages.count(info.name)) {
        LOG_WARN("DynamicWebPagesManager::AddPage",
                 StringUtil::Format("Existed same name interface : Type = %d, Name = %s", info.type,
                                    info.name.c_str()));
        return;
    }
    m_pages[info.name] = info;
}

void DynamicWebPagesManager::AddPageToTCPageControl(KDynamicWebPageInfo info, TCPageControl* pageControl) {
    if (!pageControl) {
        LOG_WARN("DynamicWebPagesManager::AddPageToTCPageControl", "The pPageControl is NULL .");
        return;
    }
    static const std::string records = AppLanguage::GetInstance()->GetText("TMainForm", 10138, "消息记录");
    std::string caption = info.name;
    bool taken = caption == records;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        // A name the manager already keeps gets a new one too, or its tab would have no record.
        taken = taken || m_pages.count(caption) != 0;
    }
    for (int i = 0; !taken && i < pageControl->GetPageCount(); ++i) {
        TCTabSheet* sheet = pageControl->GetPage(i);
        if (sheet && sheet->TabVisible() &&
            StringUtil::Trim(sheet->GetCaption().toStdString()) == StringUtil::Trim(caption))
            taken = true;
    }
    if (taken) caption = MakeUniqueName(caption);
    auto* sheet = new TCTabSheet(pageControl);
    sheet->SetTabColor(RgbColor(0xF2, 0xF2, 0xF4));
    sheet->SetCaption(QString::fromStdString(caption));
    sheet->SetTabFontColor(clBlack);
    auto* frame = new TChromiumFrame(sheet);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    sheet->SetPageControl(pageControl);
    info.name = caption;
    info.frame = frame;
    AddPage(info);
    frame->EnabledProgressBar(false);
}

bool DynamicWebPagesManager::GetPageInfo(const std::string& name, KDynamicWebPageInfo& info) const {
    if (name.empty()) return false;
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = m_pages.find(name);
    if (it == m_pages.end()) return false;
    info = it->second;
    return true;
}

void DynamicWebPagesManager::UpdatePageForCurVisitor(const std::string& name) {
    if (name.empty()) {
        LOG_WARN("DynamicWebPagesManager::UpdatePageForCurVisitor", "empty name");
        return;
    }
    QPointer<TChromiumFrame> frame;
    std::string urlKey, cmd;
    bool refresh = false;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        auto it = m_pages.find(name);
        if (it == m_pages.end()) return;
        frame = it->second.frame;
        urlKey = it->second.urlKey;
        cmd = it->second.cmd;
        refresh = it->second.refresh;
    }
    if (!frame) return;
    const QString url =
        QString::fromStdString(TPageUrlManager::Instance().GetDynamicPageUrl(Current()(), urlKey, cmd, true));
    if (url == frame->pageUrl) return;
    if (refresh || frame->pageUrl == QLatin1String("about:blank")) frame->LoadUrl(url);
}

void DynamicWebPagesManager::ReloadAllPages() {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (auto& [name, info] : m_pages) {
        if (!info.frame) continue;  // a closed tab's frame is gone
        info.frame->LoadUrl(QString::fromStdString(
            TPageUrlManager::Instance().GetDynamicPageUrl(Current()(), info.urlKey, info.cmd, true)));
    }
}

void DynamicWebPagesManager::RestoreAllPagesParent() {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (auto& [name, info] : m_pages)
        if (info.frame) info.frame->ChromeWindowFrame1->RestoreBrowserParent();
}

std::string DynamicWebPagesManager::MakeUniqueName(const std::string& name) const {
    int n = 1;
    while (m_pages.count(name + "_" + std::to_string(n))) ++n;
    return name + "_" + std::to_string(n);
}

size_t DynamicWebPagesManager::PageCount() const {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_pages.size();
}

}  // namespace Quillmead::Vostrel
