#pragma once
// A push page of the side panel (page type 52: shopping recommendations, 53: order history):
// the service's page in which the operator picks coupons, goods, orders or cards; the page
// hands them over as JSON and each item goes to the visitor as a JSON message. The answer to a
// coupon push goes back to the page of type 52.
//
// A push goes only to the visitor the page was loaded for: after the operator has selected
// another visitor it is refused (with a log line) until the page is loaded for that one.

#include <memory>
#include <string>

#include "Frame/SidePanel/SidePageFrame.h"
#include "runtime/MsgCenter.h"

namespace Quillmead::Vostrel {

class Visitor;

class TPushFrame : public TSidePageFrame, public IMsgBase {
    Q_OBJECT
public:
    TPushFrame(QWidget* owner, int pageType);
    ~TPushFrame() override;

    // Loads the page for the visitor when its address changed; no visitor: blank.
    void Show(Visitor* visitor);
    std::string MakePageUrl(const Visitor* visitor) const;
    void HandleNotify(const QString& event, const QString& param);
    void DealWithPush(const std::string& data);
    void Notify(const std::shared_ptr<CData>& data) override;

    int PageType() const { return m_nPageType; }
    std::string LoadedVisitorId() const { return m_loadedVid; }
    // The argument text for the page's receiveCustomMsg: the reply rewritten as JSON, "null"
    // when it is empty or not JSON.
    static std::string ReplyArgument(const std::string& reply);

protected:
    bool OnPageMessage(const QString& name, const QStringList& args) override;

private:
    int m_nPageType;
    std::string m_loadedVid;  // the visitor the page was loaded for; empty for the blank page
};

}  // namespace Quillmead::Vostrel
