#pragma once
// Server message 8018: the goods-information page of one customer firm; without effect here.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class TollisGoodsInformation : public XvDownMessage {
public:
    TollisGoodsInformation() { tp = 8018; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string url;
    int isopen = 0;
};

}  // namespace Quillmead::Vostrel
