/*
 * Shows the call-record page of one visitor in the shared page host. Show builds the address from
 * the visitor's parameters and the agent's application key, then loads it if it differs from the
 * recorded one or the caller forces it.
 */
#include "Frame/SidePanel/UnitCallRecordFrame.h"

#include "Frame/BrowserFrame/PageUrlManager.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"

using Quillmead::Vostrel::PageQueryValue;
using Quillmead::Vostrel::Visitor;

TCallRecordFrame::TCallRecordFrame(QWidget* owner)
    : TSidePageFrame(owner, QStringLiteral("CallRecordFrame")) {}

TCallRecordFrame::~TCallRecordFrame() = default;

std::string TCallRecordFrame::BuildCallRecordUrl(const Visitor* visitor, const std::string& appKey) {
    auto& urls = Quillmead::Vostrel::TPageUrlManager::Instance();
    Quillmead::Vostrel::VisitorPageParams p;
    // This call fills p as well as returning the params text, so it must come before the tail is
    // put together from p.
    const std::string params = urls.GetVisitorParams(visitor, p);
    const std::string tail =
        "&vid=" + PageQueryValue(p.visitorID) + "&userId=" + PageQueryValue(p.userId) +
        "&imType=" + PageQueryValue(p.imType) + "&imAccount=" + PageQueryValue(p.imAccount) +
        "&cookieId=" + PageQueryValue(p.cookieId) + "&contactId=" + PageQueryValue(p.contactId) +
        "&msgId=" + PageQueryValue(p.msgId) + "&strToken=" + PageQueryValue(appKey) + "&params=" + params;
    return urls.GetPageUrl(51, tail);
}

void TCallRecordFrame::Show(Visitor* visitor, bool forced) {
    if (!visitor) {
        LoadPage(QStringLiteral("about:blank"));
        return;
    }
    const Quillmead::Vostrel::AgentFaces agent = Quillmead::Vostrel::SidePanelAgent();
    // Without an agent the key is empty and the page is still requested, with an empty strToken.
    const QString url = QString::fromStdString(
        BuildCallRecordUrl(visitor, agent ? agent.checks->GetApplicationKey() : std::string()));
    if (url != RecordedUrl() || forced) LoadPage(url);
}
