#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "LogCapture.h"
#include "forms/MainForm/MainFormAttachments.h"
#include "forms/TestApp.h"
#include "ui/CommonUi.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

// A finished download goes to the desktop read-only after the operator said yes to the question;
// one the desktop would run is never offered, and the operator is told it cannot be opened.
TEST(MainFormAttachments, OpensDocumentsAndRefusesPrograms) {
    TestApp();
    LogCapture log;
    QTemporaryDir dir;
    std::vector<QUrl> opened;
    std::vector<std::string> boxes;
    std::vector<std::string> questions;
    bool yes = true;
    SetDesktopOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        if (text.rfind("是否打开来自会话的文件", 0) == 0) {
            questions.push_back(text);
            return yes ? 1 : 2;
        }
        boxes.push_back(text);
        return 0;
    });
    const struct {
        const char* name;
        QByteArray content;
        bool exec;
        bool opens;
    } cases[] = {
        {"offer.pdf", "%PDF-1.4\n", false, true},
        {"notes.txt", "plain\n", false, true},
        {"invoice.pdf",
         QByteArray("\x7f"
                    "ELF\x02\x01",
                    6),
         false, false},
        {"list.txt", "#!/bin/sh\necho\n", false, false},
        {"start.desktop", "[Desktop Entry]\nExec=x\n", false, false},
        {"Tool.AppImage", "x", false, false},
        {"run.sh", "echo\n", false, false},
        {"marked.txt", "plain\n", true, false},
    };
    for (const auto& c : cases) {
        opened.clear();
        boxes.clear();
        questions.clear();
        const QString path = dir.filePath(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        if (c.exec) f.setPermissions(f.permissions() | QFile::ExeOwner);
        EXPECT_EQ(OpenAttachmentFile(path), c.opens) << c.name;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.name;
        EXPECT_EQ(boxes,
                  c.opens ? std::vector<std::string>{} : std::vector<std::string>{"无法打开指定的文件!"})
            << c.name;
        EXPECT_FALSE(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteOther)) << c.name;
        // Only a file that may open is offered, with its name.
        EXPECT_EQ(questions,
                  c.opens ? std::vector<std::string>{std::string("是否打开来自会话的文件:\r\n") + c.name}
                          : std::vector<std::string>{})
            << c.name;
        if (c.opens) {
            EXPECT_EQ(opened.front(), QUrl::fromLocalFile(path)) << c.name;
        }
    }
    // The operator says no: nothing opens and nothing more is said.
    yes = false;
    opened.clear();
    boxes.clear();
    questions.clear();
    EXPECT_FALSE(OpenAttachmentFile(dir.filePath("offer.pdf")));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(opened.empty() && boxes.empty());
    yes = true;
    // A file deleted in the meantime: nothing opened, nothing shown.
    opened.clear();
    boxes.clear();
    EXPECT_FALSE(OpenAttachmentFile(dir.filePath("gone.pdf")));
    EXPECT_TRUE(opened.empty() && boxes.empty());
    // The desktop refusing: the notice.
    SetDesktopOpener([](const QUrl&) { return false; });
    EXPECT_FALSE(OpenAttachmentFile(dir.filePath("offer.pdf")));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(log.Has("runs as a program"));
    SetDesktopOpener(nullptr);
    MessageBoxAnswerer::Set(nullptr);
}

// Files that arrive while the operator is asked about one are not asked about on top of it: one
// question at a time, and once it is answered the next file is asked about again.
TEST(MainFormAttachments, OneQuestionAtATime) {
    TestApp();
    QTemporaryDir dir;
    std::vector<QString> files;
    for (const char* name : {"first.pdf", "second.pdf", "third.pdf"}) {
        files.push_back(dir.filePath(name));
        QFile f(files.back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    std::vector<QUrl> opened;
    SetDesktopOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    std::vector<std::string> questions;
    std::vector<bool> inner;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        questions.push_back(text);
        // While this question is up, two more downloads finish.
        if (questions.size() == 1)
            for (size_t i = 1; i < files.size(); ++i) inner.push_back(OpenAttachmentFile(files[i]));
        return 1;
    });
    EXPECT_TRUE(OpenAttachmentFile(files[0]));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(inner, (std::vector<bool>{false, false}));
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl::fromLocalFile(files[0])});
    EXPECT_TRUE(OpenAttachmentFile(files[1]));
    EXPECT_EQ(questions.size(), 2u);
    SetDesktopOpener(nullptr);
    MessageBoxAnswerer::Set(nullptr);
}

}  // namespace
}  // namespace Quillmead::Vostrel
