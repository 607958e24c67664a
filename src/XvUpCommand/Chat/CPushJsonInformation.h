#pragma once
// Command 3131: pushes a JSON card (coupon, product, information ...) to the visitor as a JSON
// body, one attempt. An accepted coupon whose answer names its use time sets the deadline of
// the card item (event 237); the push pane hears the whole answer (event 238).

#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "XvUpCommand/Chat/RandomIdSend.h"

namespace Quillmead::Vostrel {

class CPushJsonInformation : public RandomIdSendCommand {
public:
    CPushJsonInformation(std::string visitorId, std::string imType, std::string msgType, std::string json);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "CPushJsonInformation"; }
    std::unique_ptr<CPushJsonInformation> Clone() const;

    // A JSON object whose "code" is "200" (a text or a number), or, without "code", whose
    // "success" or "successful" is true.
    static bool IsCode200(const std::string& answer);
    // The "type" and "useTime" of the JSON object held as text in the answer's "data".
    static void CouponOf(const std::string& answer, std::string& type, std::string& useTime);

    std::string visitorId;
    std::string imType;
    std::string msgType;
    std::string json;
    std::string answer;

protected:
    friend struct PushJsonTestAccess;
    std::string OrderKey() const override { return visitorId; }
    std::unique_ptr<std::istream> MakeBody() const;
    bool Execute() override;
    void DealResponse(bool ok) override;

private:
    // Makes the body instead of the JSON text when set (a null stream: none could be made).
    std::function<std::unique_ptr<std::istream>()> m_makeBody;
};

}  // namespace Quillmead::Vostrel
