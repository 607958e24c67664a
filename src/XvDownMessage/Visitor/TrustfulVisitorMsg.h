#pragma once
// Server message 844: the service recognised a web visitor as a known customer and sends the
// customer's card; the visitor takes it, and the operator's own chat warns when the customer
// gave an unsatisfied evaluation within the last month ("bs").

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class TrustfulVisitorMsg : public XvDownMessage {
public:
    // The type number is the one the element names: the constructor sets none.
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // "#" separates the items; the one separator that closes the list is dropped.
    static std::string BusinessText(const std::string& raw);

    std::string uid, vid, city, corp, lna, lty, ty, vna, products, usermemo, installaddr, certificatenum;
    std::string business;
    std::string mobileNo;
    bool bs = false;
    int gra = 0;
};

}  // namespace Quillmead::Vostrel
