#include "session/GetMsgPeriod.h"

#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(GetMsgPeriod, XV_D_TYPE_GETMSGPERIOD)

void GetMsgPeriod::ContinueRestore(const Xml::XmlNode& element) {
    tp = XV_D_TYPE_GETMSGPERIOD;
    std::string error;
    if (!element.TryReadAttributeInt("period", period, &error)) {
        period = 0;
        LOG_ERROR("GetMsgPeriod 3 StrToInt exception", error);
    }
}

void GetMsgPeriod::ProcessMsg() {
    if (period == 0) {
        LOG_WARN("GetMsgPeriod::ProcessMsg", "period is zero");
        return;
    }
    if (std::shared_ptr<IMessageReceiver> receiver = SessionContext::GetInstance().GetReceiver())
        receiver->SetReceivingFrequency(period);
    else
        LOG_WARN("GetMsgPeriod::ProcessMsg", "abnormal return: no receiver");
}

}  // namespace Quillmead::Vostrel
