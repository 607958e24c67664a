#include <gtest/gtest.h>

#include "Component/Media/MediaText.h"

using namespace Quillmead::Vostrel;

TEST(MediaText, PlainFileNameDropsFoldersAndEveryDrivePrefix) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a/b/c.txt", "c.txt"}, {"C:\\dir\\f.doc", "f.doc"},
        {"C:x.png", "x.png"},   {"C:D:x", "x"},
        {"T:o:", ""},           {"dir/c:o:", ""},
    };
    for (const auto& c : cases) {
        const std::string name = PlainFileName(c.in);
        EXPECT_EQ(name, c.out) << c.in;
        EXPECT_EQ(PlainFileName(name), name) << c.in << ": read again it stays the same";
    }
}
