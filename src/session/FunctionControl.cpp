#include "session/FunctionControl.h"

#include <algorithm>

namespace {

struct SwitchRow {
    std::size_t index;
    const char* code;
};

// Function codes; "12_4" sets 3 and 16, "12_15" sets 7 and 59. "144_1" is a known code that
// sets nothing.
constexpr SwitchRow kFunRows[] = {
    {0, "12_7"},   {1, "21_1"},   {2, "12_8"},   {3, "12_4"},    {4, "12_11"},   {5, "12_13"},  {6, "12_14"},
    {7, "12_15"},  {8, "5_23"},   {9, "11_27"},  {10, "102_2"},  {11, "5_4"},    {12, "11_9"},  {13, "102_1"},
    {14, "11_16"}, {15, "5_7"},   {16, "12_4"},  {17, "11_18"},  {18, "11_19"},  {19, "11_20"}, {38, "11_13"},
    {39, "105_1"}, {40, "27_1"},  {41, "102_3"}, {42, "101_1"},  {43, "101_2"},  {44, "101_3"}, {45, "133_1"},
    {46, "133_2"}, {47, "147_0"}, {48, "2_1"},   {49, "142_1"},  {50, "1042"},   {51, "144_3"}, {52, "144_4"},
    {53, "142_4"}, {55, "148_1"}, {56, "149_3"}, {57, "134_10"}, {58, "134_11"}, {59, "12_15"}, {60, "149_9"},
    {61, "149_8"}, {62, "133_4"}, {63, "133_3"},
};

// Navigation page keys; 24 and 25 are never set.
constexpr SwitchRow kNavRows[] = {
    {20, "1100"}, {21, "1101"}, {22, "1002"}, {23, "1001"}, {26, "1004"}, {27, "1029"},
    {27, "1005"}, {28, "1010"}, {29, "1011"}, {30, "1012"}, {31, "1018"}, {32, "1003"},
    {33, "1006"}, {34, "1007"}, {35, "1008"}, {36, "1013"}, {37, "1009"}, {50, "1042"},
};

bool Holds(const std::vector<std::string>& list, const char* code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

}  // namespace

FunctionControl::FunctionControl() {
    switches[kDefaultOnSwitch] = true;
}

void FunctionControl::ContinueRestore(const Quillmead::Xml::XmlNode&) {}

void FunctionControl::ApplyCodes(const std::vector<std::string>& funCodes,
                                 const std::vector<std::string>& navCodes) {
    for (const auto& row : kFunRows) {
        if (Holds(funCodes, row.code)) switches[row.index] = true;
    }
    if (Holds(funCodes, "105_4")) {
        switches[kDefaultOnSwitch] = true;
    } else if (Holds(funCodes, "105_5")) {
        switches[kDefaultOnSwitch] = false;
    }
    for (const auto& row : kNavRows) {
        if (Holds(navCodes, row.code)) switches[row.index] = true;
    }
}
