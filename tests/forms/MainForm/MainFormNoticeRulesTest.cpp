/*
 * Table-driven checks of the small decisions behind the main window's notices: which names may
 * become path parts, how page parameters are escaped, which attachments are refused, and which
 * text a result gets. The functions are called directly, without a window or a service. Only the
 * attachment test touches the disk, in a temporary folder. The status caption is stateful, so its
 * calls form one sequence whose order matters. The log cleanup test builds a request from a login
 * id and then turns it into arguments; a refused id stops at the first step.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "LogCapture.h"
#include "forms/MainForm/MainFormNoticeRules.h"
#include "forms/MainForm/MainFormTimedLoads.h"

namespace Quillmead::Vostrel {
namespace {

// Spaces, "@", single dots and Chinese characters pass. Empty names, "..", either slash, control
// characters (DEL included) and a leading hyphen fail.
TEST(MainFormNoticeRules, LoginIdsThatMayNameTheLogFolder) {
    const struct {
        const char* id;
        bool plain;
    } cases[] = {
        {"op1", true},        {"张三", true},  {"first.last@corp", true}, {"op one", true},
        {"", false},          {"..", false},   {"../../etc", false},      {"a/b", false},
        {"..\\..\\x", false}, {"a\\b", false}, {"a..b", false},           {"line\nbreak", false},
        {"tab\tin", false},   {"-rf", false},  {"del\x7f", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlainLoginName(c.id), c.plain) << c.id;
}

// A pair is split at its first "=", so "k=x=y" keeps the second one in its value. A "%" stays only
// before two hex digits: "%2B" passes, while "50%" becomes "50%25". Pairs without "=", without a
// name, or with a space or ";" in the name are dropped, and the rest still go through.
TEST(MainFormNoticeRules, PageParametersBecomePairsThatCannotAddAParameter) {
    const struct {
        const char* params;
        const char* suffix;
    } cases[] = {
        {"", ""},
        {"a=1&b=2", "&a=1&b=2"},
        {"&notifyId=7&notifyAccepterId=9", "&notifyId=7&notifyAccepterId=9"},
        {"name=%E5%BC%A0&x=a%2Bb", "&name=%E5%BC%A0&x=a%2Bb"},  // encoded values pass unchanged
        {"q=a b#frag", "&q=a%20b%23frag"},
        {"q=\"><script>", "&q=%22%3E%3Cscript%3E"},
        {"v=50%", "&v=50%25"},
        {"v=%zz", "&v=%25zz"},
        {"k=x=y", "&k=x=y"},
        {"noValue&ok=1", "&ok=1"},
        {"=orphan&ok=1", "&ok=1"},
        {"bad name=1&jsessionid;x=2&ok=1", "&ok=1"},
        {"n=张三", "&n=%E5%BC%A0%E4%B8%89"},
        {"n=line\r\nbreak", "&n=line%0D%0Abreak"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageParameterSuffix(QString::fromUtf8(c.params)).toStdString(), c.suffix) << c.params;
}

// Content, file name and permission each suffice for refusal: "invoice.pdf" fails by its ELF
// header, "run.sh" by its extension, whose case is ignored ("script.PY").
TEST(MainFormNoticeRules, ExecutableAttachmentsAreRecognised) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        // A plain literal ends at its first zero byte, so "setup.exe" holds three bytes. The ELF
        // literals are split after \x7f because the following E is a hex digit and would join the
        // escape.
        QByteArray content;
        bool exec;
        bool refused;
    } cases[] = {
        {"report.pdf", "%PDF-1.4\n", false, false},
        {"notes.txt", "just text\n", false, false},
        {"photo.png", QByteArray("\x89PNG\r\n\x1a\n", 8), false, false},
        {"tool",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7),
         false, true},
        {"invoice.pdf",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7),
         false, true},
        {"readme.txt", "#!/bin/sh\nrm -rf ~\n", false, true},
        {"setup.exe", "MZ\x90\x00", false, true},
        {"launcher.desktop", "[Desktop Entry]\nExec=sh -c x\n", false, true},
        {"App.AppImage", "anything", false, true},
        {"run.sh", "echo hi\n", false, true},
        {"script.PY", "print(1)\n", false, true},
        {"plain-but-exec.txt", "hello\n", true, true},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        // Closing flushes the buffered bytes; the check below reads the file through its path.
        f.close();
        if (c.exec) f.setPermissions(f.permissions() | QFile::ExeOwner);
        EXPECT_EQ(IsExecutableAttachment(path), c.refused) << c.name;
    }
    // A path that is no readable regular file is refused too, not waved through.
    EXPECT_TRUE(IsExecutableAttachment(dir.path())) << "a folder";
    EXPECT_TRUE(IsExecutableAttachment(dir.filePath("missing.txt")));
}

// The colon is refused as well, beside separators, "..", line breaks and the empty part.
TEST(MainFormNoticeRules, ChannelIconPartsThatMayNameAFile) {
    const struct {
        const char* part;
        bool safe;
    } cases[] = {{"wx01", true}, {"png", true},   {"", false},   {"..", false},  {"../x", false},
                 {"a/b", false}, {"a\\b", false}, {"c:", false}, {"a\nb", false}};
    for (const auto& c : cases) EXPECT_EQ(IsSafeChannelIconPart(c.part), c.safe) << c.part;
}

// A successful export opens the address and has no text (key 0). Kind 3 has its own text for
// either outcome, and a failed export of kind -1 gets 10080.
TEST(MainFormNoticeRules, ExcelResultTexts) {
    const struct {
        int kind;
        bool exported;
        bool success;
        bool open;
        int key;
        std::string caption;
    } cases[] = {
        {0, true, true, true, 0, ""},
        {5, true, true, true, 0, ""},
        {0, false, true, false, 10073, "Vostrel"},
        {1, false, true, false, 10178, "Vostrel"},
        {2, false, true, false, 10075, "Vostrel"},
        {0, false, false, false, 0, "Vostrel"},
        {0, true, false, false, 10078, "Vostrel通知"},
        {1, true, false, false, 10179, "Vostrel通知"},
        {2, true, false, false, 10079, "Vostrel通知"},
        {3, false, true, false, 10077, "Vostrel通知"},
        {3, false, false, false, 10076, "Vostrel通知"},
        {-1, true, false, false, 10080, "Vostrel通知"},
    };
    for (const auto& c : cases) {
        const ExcelResultNotice n = ExcelResultNoticeFor(c.kind, c.exported, c.success);
        EXPECT_EQ(n.openAddress, c.open) << c.kind << c.exported << c.success;
        EXPECT_EQ(n.textKey, c.key) << c.kind << c.exported << c.success;
        // With an address to open, the row's empty caption is only a filler, so it is not
        // compared.
        if (!c.open) {
            EXPECT_EQ(std::string(n.caption), c.caption) << c.kind << c.exported << c.success;
        }
    }
}

// Apply returns whether a channel is still failed; "0" clears only the channel it names.
TEST(MainFormNoticeRules, StatusSwitchCaptionFollowsBothChannels) {
    StatusSwitchState s;
    EXPECT_TRUE(s.Apply("onlineChat", "1"));
    EXPECT_EQ(s.caption, QStringLiteral("在线对话状态切换失败，请重试"));
    // A later success of the other channel keeps the failure text and the strip.
    EXPECT_TRUE(s.Apply("callCenter", "0"));
    EXPECT_EQ(s.caption, QStringLiteral("在线对话状态切换失败，请重试"));
    EXPECT_TRUE(s.Apply("callCenter", "2"));
    EXPECT_EQ(s.caption, QStringLiteral("呼叫中心与在线对话状态均切换失败，请重试"));
    // callCenter is still failed from "2", so this success does not end the notice; the next one
    // does.
    EXPECT_TRUE(s.Apply("onlineChat", "0"));
    EXPECT_FALSE(s.Apply("callCenter", "0"));
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

// The account's log folder goes to the tool as one argument; an id that is not a plain name
// starts nothing.
TEST(MainFormTimedLoads, LogCleanupArgumentsForTheLoginId) {
    // The capture must exist before the loop, whose refused ids write the warning checked at the
    // end.
    LogCapture log;
    LogCleanupRequest base;
    base.programDir = "/opt/vostrel";
    base.firstInstance = true;
    base.cacheFolder = "/opt/vostrel/NewCef/Cache_1";
    base.tempFolder = "/opt/vostrel/Temp/Temp_1";
    const struct {
        const char* id;
        QStringList args;
    } cases[] = {
        {"op1", {"zip21", "log/op1", "10", "NewCef/Cache_1", "Temp/Temp_1"}},
        {"op one", {"zip21", "log/op one", "10", "NewCef/Cache_1", "Temp/Temp_1"}},
        {"a;rm -rf ~", {"zip21", "log/a;rm -rf ~", "10", "NewCef/Cache_1", "Temp/Temp_1"}},
        {"../..", {}},
        {"..\\..\\Config", {}},
        {"x/../../y", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto request = LogCleanupRequestFor(c.id, base, "/opt/vostrel/log");
        // An empty argument list in the table marks an id that must yield no request.
        ASSERT_EQ(request.has_value(), !c.args.isEmpty()) << c.id;
        if (request) {
            // Folders are given relative to programDir. An id with spaces or ";" stays one list
            // element: "log/a;rm -rf ~".
            EXPECT_EQ(LogCleanupArguments(*request), c.args) << c.id;
        }
    }
    EXPECT_TRUE(log.Has("Warn", "TMainForm::timerForTidewellTimer", "not a plain name"));
    // "Config" occurs in one of the refused ids, so this shows that the warning does not repeat
    // the id.
    EXPECT_FALSE(log.Has("Config"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
