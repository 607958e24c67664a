// The page module's loader and entry: what cannot be loaded says why and names the file; the
// entry refuses another version and its engine builds the profile the pages use.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>
#include <fstream>
#include <string>

#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/Loader/PageEngineLoader.h"
#include "Frame/BrowserFrame/WebTestApp.h"

extern "C" Quillmead::Vostrel::IPageEngine* VostrelPageEngine(int version);

namespace Quillmead::Vostrel {
namespace {

// A library the process has mapped, by one of its functions.
std::string LibraryOf(const void* function) {
    Dl_info info{};
    return ::dladdr(function, &info) && info.dli_fname ? info.dli_fname : "";
}

TEST(PageEngineLoader, WhatCannotBeLoadedSaysWhyAndNamesTheFile) {
    QTemporaryDir dir;
    const std::string text = dir.filePath("text.so").toStdString();
    std::ofstream(text) << "not a library";
    const std::string noEntry = LibraryOf(reinterpret_cast<const void*>(&qVersion));
    ASSERT_FALSE(noEntry.empty());
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {dir.filePath("missing.so").toStdString(), "cannot be loaded"},
        {text, "cannot be loaded"},
        {noEntry, "has no entry"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(nullptr, LoadPageEngineModule(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(PageEngineLoader, TheEntryRefusesAnotherVersionAndItsEngineBuildsTheProfile) {
    webtest::App();
    EXPECT_EQ(nullptr, VostrelPageEngine(kPageEngineVersion + 1));
    IPageEngine* engine = VostrelPageEngine(kPageEngineVersion);
    ASSERT_NE(nullptr, engine);
    EXPECT_EQ(engine, VostrelPageEngine(kPageEngineVersion)) << "one engine per process";
    EXPECT_TRUE(engine->Start("NewCef/Cache_test"));
    EXPECT_TRUE(engine->Started());
    EXPECT_NE(nullptr, GetBrowserProfile());
}

}  // namespace
}  // namespace Quillmead::Vostrel
