#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "app/FontSetUp.h"

namespace Quillmead::Vostrel {
namespace {

// Waited for, the library is set up and lists fonts; waiting again returns at once, and a set-up
// never waited for is joined when it goes (the start-up's early ways out).
TEST(FontSetUp, WaitedForTheLibraryListsFontsAndLeftAloneItIsJoined) {
    { FontSetUp leftAlone; }
    FontSetUp setUp;
    setUp.Wait();
    setUp.Wait();
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    ASSERT_NE(fonts, nullptr);
    EXPECT_GT(fonts->nfont, 0);
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

}  // namespace
}  // namespace Quillmead::Vostrel
