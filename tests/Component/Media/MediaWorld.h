#pragma once
// What the chat-media tests share: a temporary program folder, the stand-in service as the fast
// server, and a local main loop as the user-interface thread.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Common/FileUtil.h"
#include "TempDir.h"
#include "TestService.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/LocalMainLoop.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/SessionContext.h"

namespace mediatest {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteText(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Bytes that read as a picture of the format: enough of its signature for the format test.
inline std::string PictureBytes(const std::string& format) {
    std::string head;
    if (format == "png") head = std::string("\x89PNG\r\n\x1A\n", 8);
    if (format == "gif") head = "GIF89a";
    if (format == "jpg") head = std::string("\xFF\xD8\xFF\xE0", 4);
    // A BMP's file header, then the size of a version 3 bitmap header.
    if (format == "bmp") head = "BM" + std::string(12, '\x01') + std::string("\x28\0\0\0", 4);
    return head + std::string(40, '\x01');
}

class MediaWorld : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch_set_main_window(&loop);
        programDir = MakeTempDir("vostrel_media_");
        FileUtil::SetProgramDirOverride(programDir.string());
        Quillmead::Net::HttpRequestFactory::NotifyUpdateSessionCookie("");
        ASSERT_TRUE(service.Start()) << service.LastError();
        Quillmead::Vostrel::SessionContext::GetInstance().SetCompanyId("8001");
        auto* detector = Quillmead::Vostrel::TFastServerDetector::GetInstance();
        Quillmead::Vostrel::FastServerDetectorTestAccess::Reset();
        detector->Install();
        detector->SetFastServerUrl(service.BaseUrl());
    }
    void TearDown() override {
        loop.ProcessPending();
        service.Stop();
        dispatch_set_main_window(nullptr);
        FileUtil::SetProgramDirOverride("");
        std::error_code ec;
        fs::remove_all(programDir, ec);
    }
    std::string Dir() const { return programDir.string() + "/"; }
    void Publish(const std::string& path, const std::string& content) {
        service.GetWorld().Published().Put(path, content);
    }
    size_t RequestsTo(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.path == path;
        return n;
    }

    LocalMainLoop loop;
    testservice::TestService service;
    fs::path programDir;

private:
};

}  // namespace mediatest
