#include "session/OperatorRights.h"

#include <unordered_map>

namespace Quillmead::Vostrel {

namespace {

// Flag number -> the rights codes that set it. Some codes set two flags ("102_4", "101_7").
struct RightRow {
    std::size_t flag;
    const char* code;
};

constexpr RightRow kRightRows[] = {
    {0, "1_1"},     {1, "101_1"},  {2, "25_1"},    {3, "26_1"},    {4, "31_1"},    {5, "19_1"},
    {6, "28_1"},    {7, "101_4"},  {8, "101_2"},   {9, "101_5"},   {10, "101_6"},  {11, "101_7"},
    {12, "102_1"},  {13, "102_2"}, {14, "1_2"},    {15, "102_3"},  {16, "1_5"},    {17, "1_6"},
    {18, "1_3"},    {19, "102_4"}, {20, "1_7"},    {21, "1_9"},    {22, "2_8"},    {23, "2_9"},
    {24, "2_14"},   {25, "103_1"}, {26, "103_2"},  {27, "103_3"},  {28, "102_5"},  {29, "102_4"},
    {30, "103_4"},  {31, "103_5"}, {32, "1_8"},    {33, "2_7"},    {34, "2_13"},   {35, "103_6"},
    {36, "13_1"},   {37, "2_2"},   {38, "1_4"},    {39, "104_2"},  {40, "11_2"},   {41, "104_1"},
    {42, "11_1"},   {43, "105_1"}, {44, "7_1"},    {45, "107_1"},  {46, "9_1"},    {47, "4_1"},
    {48, "109_2"},  {49, "109_3"}, {50, "110_1"},  {51, "111_1"},  {52, "143_13"}, {53, "24_2"},
    {54, "22_1"},   {55, "5_1"},   {56, "23_1"},   {57, "10_1"},   {58, "6_1"},    {59, "30_1"},
    {60, "18_2"},   {61, "103_8"}, {62, "103_9"},  {63, "103_10"}, {64, "103_11"}, {65, "2_15"},
    {66, "144_1"},  {66, "144_2"}, {66, "144_3"},  {66, "144_4"},  {66, "144_5"},  {66, "144_6"},
    {66, "144_7"},  {66, "144_8"}, {66, "144_9"},  {66, "144_10"}, {66, "144_11"}, {66, "144_12"},
    {67, "147_1"},  {68, "147_2"}, {69, "147_3"},  {70, "147_4"},  {71, "147_5"},  {72, "147_6"},
    {74, "108_2"},  {75, "147_7"}, {76, "103_17"}, {77, "149_8"},  {78, "101_7"},  {79, "149_11"},
    {80, "149_10"}, {81, "151_1"}, {81, "151_2"},
};

const std::unordered_multimap<std::string, std::size_t>& CodeTable() {
    static const std::unordered_multimap<std::string, std::size_t> table = [] {
        std::unordered_multimap<std::string, std::size_t> t;
        for (const auto& row : kRightRows) t.emplace(row.code, row.flag);
        return t;
    }();
    return table;
}

}  // namespace

void ClearOperatorRights(OperatorRights& rights) {
    rights.flags.fill(false);
}

void ApplyOperatorRightsCodes(OperatorRights& rights, const std::vector<std::string>& codes) {
    const auto& table = CodeTable();
    for (const auto& code : codes) {
        auto range = table.equal_range(code);
        for (auto it = range.first; it != range.second; ++it) rights.Set(it->second);
    }
}

}  // namespace Quillmead::Vostrel
