/*
 * Registers a down message of type 99001 that keeps the element's integer n and, when processed,
 * stores it in one process-wide atomic, which PollMarkerSeen hands out by reference.
 */
#include "VisitorPollWorld.h"

#include "session/MessageRegistry.h"

namespace agenttest {

std::atomic<int>& PollMarkerSeen() {
    static std::atomic<int> seen{0};
    return seen;
}

namespace {

class PollMarker : public XvDownMessage {
public:
    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override {
        n = element.ReadAttributeInteger("n");
    }
    void ProcessMsg() override { PollMarkerSeen() = n; }
    int n = 0;
};

}  // namespace

VOSTREL_REGISTER_DOWN_MESSAGE(PollMarker, 99001)
static_assert(kPollMarkerTp == 99001);

}  // namespace agenttest
