#pragma once
// The company's function switches of a login answer: 64 one-byte switches filled from the
// reply's function codes ("fun") and navigation page keys ("nav"). Read by number.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "session/XvDownMessage.h"

// Global namespace: the event payloads of the runtime name it so.
class FunctionControl : public Quillmead::Vostrel::XvDownMessage {
public:
    static constexpr std::size_t kCount = 64;
    // The switch that is on unless the company's codes clear it.
    static constexpr std::size_t kDefaultOnSwitch = 54;

    FunctionControl();

    // Not a message of its own: nothing to read from an element.
    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;

    // Sets the switches named by the function codes, then those named by the page keys.
    // Entries are compared exactly; only "105_5" ever clears a switch (54, when "105_4" is
    // absent).
    void ApplyCodes(const std::vector<std::string>& funCodes, const std::vector<std::string>& navCodes);

    bool Get(std::size_t index) const { return index < kCount && switches[index]; }

    std::array<bool, kCount> switches{};
};
