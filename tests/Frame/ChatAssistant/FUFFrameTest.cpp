/*
 * Drives a TFUFFrame with mouse and key events and with CMsgCenter messages, then checks the rows
 * shown, the menu items enabled and the content sent. SetUp publishes a fresh BusinessAgent
 * through g_BusinessAgent; a pane test then calls MakePane, feeds a list with Announce and picks
 * the visitor through agent->CurVisitor. A send comes back as a MSG_SEND_CHAT_ASSIST_INFO message,
 * which FileRoadRecorder stores as kind and content. Such sends are queued, so Settle has to run
 * before the recorder is read. The channel, text and address rules are static functions of
 * TFUFFrame and are called directly.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Controls/ImageButton.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/ChatAssistant/UnitFUFFrame.h"
#include "Frame/DoubleClick.h"
#include "SliceWait.h"
#include "XvDownMessage/Chat/Fuf.h"
#include "agent/BusinessAgent.h"
#include "forms/TestApp.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/PayloadRecords.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

// Queues a task even when Post is called on the main thread, so the task runs from the event loop
// and not inside the caller.
class FileQueuedTarget : public QObject, public IMainDispatchTarget {
public:
    bool IsMainThread() const override { return QThread::currentThread() == thread(); }
    bool Post(Task task) override {
        return QMetaObject::invokeMethod(
            this, [task = std::move(task)]() mutable { task(); }, Qt::QueuedConnection);
    }
};

class FileRoadRecorder : public IMsgBase {
public:
    // A recorder catches nothing sent before it was built. The destructor unregisters, or the
    // message center would keep a pointer to a dead stack object.
    FileRoadRecorder() { CMsgCenter::GetInstance()->RegMsg(MSG_SEND_CHAT_ASSIST_INFO, this); }
    ~FileRoadRecorder() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        if (auto p = std::dynamic_pointer_cast<CListenerSendChatAssistInfo>(data))
            sent.emplace_back(p->m_pChatAssist->kind, p->m_pChatAssist->content);
    }
    std::vector<std::pair<int, std::string>> sent;
};

// Size is fixed at 10, which comes back as the third field of a sent text.
std::unique_ptr<FUFItem> File(const std::string& fid, const std::string& name, int type,
                              const std::string& url = "") {
    auto f = std::make_unique<FUFItem>();
    f->fid = fid;
    f->fna = name;
    f->fsz = 10;
    f->fileUrl = url;
    f->fileType = type;
    f->thumbUrl = "";
    return f;
}

class FilesPane : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        // Static, so the pointer given to the dispatcher stays valid across tests.
        static FileQueuedTarget target;
        dispatch_set_main_window(&target);
        AppConfigTestAccess::Reset();
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        agent->CompanyID = "8001";
        agent->DownloadFileUrl = "http://files.example.com/dl";
    }
    // The order matters: the pane goes while its agent still lives, Settle lets calls already
    // queued run out, and the global pointer is cleared before the agent it points to is freed.
    void TearDown() override {
        pane.reset();
        Quillmead::Vostrel::Test::Settle();
        g_BusinessAgent = nullptr;
        agent.reset();
    }
    // The message carries a raw pointer; the local shared_ptr keeps the list alive until SendMsg
    // returns. An empty vector still announces a list, one without items.
    void Announce(std::vector<std::unique_ptr<FUFItem>> files) {
        auto list = std::make_shared<FUF>();
        for (auto& f : files) list->List().AddItem(std::move(f));
        agent->SetFufList(list);
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_FUF_INFO_COMING, std::make_shared<CNormalPtrData>(MSG_ON_FUF_INFO_COMING, list.get()));
    }
    void MakePane() {
        pane = std::make_unique<TFUFFrame>();
        pane->tmrFufLoadUrl.stop();  // the preview page is not part of these tests
        pane->resize(300, 360);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    }
    TVirtualStringTree* Tree() const { return pane->TitleTreeFrame1->ShowTreeFrame1->Tree; }
    QStringList Shown() const {
        QStringList out;
        for (int r = 0; r < Tree()->model()->rowCount(); ++r)
            out << Tree()->model()->index(r, 0).data().toString();
        return out;
    }
    // Viewport coordinates. Row 0 is the file announced last, so with manual.docx then photo.png,
    // photo.png is row 0 and manual.docx row 1.
    QPoint RowCenter(int row) const { return Tree()->visualRect(Tree()->model()->index(row, 0)).center(); }
    void Search(const QString& text) {
        QLineEdit* edit = pane->TSearchBoxFrame1->edtSearch;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Adds a visitor in the chatting state 2 but does not make it current; the caller assigns
    // CurVisitor. The map owns the visitor.
    Visitor* Chatting(const std::string& channel, const std::string& cookie = "",
                      const std::string& im = "") {
        Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("v-" + channel + cookie + im));
        v->channelType = channel;
        v->cookieId = cookie;
        v->imTypeFlag = im;
        v->state = 2;
        return v;
    }
    void Layout(const QString& state) {
        EXPECT_EQ(LayoutCheck::Check(pane.get()), QStringList()) << state.toStdString();
        LayoutCheck::Grab(pane.get(), state);
    }

    std::unique_ptr<BusinessAgent> agent;
    std::unique_ptr<TFUFFrame> pane;
};

using FilesPaneLayout = FilesPane;

TEST_F(FilesPaneLayout, ListIsShownNewestFirstAndTheSearchFiltersByName) {
    MakePane();
    EXPECT_TRUE(Shown().isEmpty());  // nothing before the first list
    std::vector<std::unique_ptr<FUFItem>> files;
    files.push_back(File("1", "A-report.PDF", 4));
    files.push_back(File("2", "b.png", 1));
    files.push_back(File("3", "c.pdf", 4));
    Announce(std::move(files));
    EXPECT_EQ(Shown(), QStringList({"c.pdf", "b.png", "A-report.PDF"}));
    Layout("files-list");

    Search("PDF");
    // Matching ignores case and looks inside the name: "PDF" finds c.pdf too.
    EXPECT_EQ(Shown(), QStringList({"c.pdf", "A-report.PDF"}));
    Search("zzz");
    EXPECT_TRUE(Shown().isEmpty());  // no placeholder for a filter that matches nothing
    Layout("files-no-match");

    // A new list shows in full although the search text stays.
    std::vector<std::unique_ptr<FUFItem>> more;
    more.push_back(File("4", "d.mp4", 3));
    Announce(std::move(more));
    EXPECT_EQ(Shown(), QStringList({"d.mp4"}));
    EXPECT_EQ(pane->TSearchBoxFrame1->edtSearch->text(), "zzz");

    Announce({});
    EXPECT_EQ(Shown(), QStringList({"您目前还没有上传文件"}));
    Layout("files-empty");
    // The web channel takes a file of any extension, so a missing send below is due to the
    // placeholder row and not to the visitor.
    agent->CurVisitor = Chatting("web");
    FileRoadRecorder road;
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, RowCenter(0));
    // Emitting the signal runs the code that enables the items, without opening the popup.
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_FALSE(pane->MenuItemDownloadFile->isEnabled());
    EXPECT_FALSE(pane->MenuItemSendFileToVisitor->isEnabled());
    Quillmead::Vostrel::Test::DoubleClick(Tree()->viewport(), RowCenter(0));
    Quillmead::Vostrel::Test::Settle();
    EXPECT_TRUE(road.sent.empty());
}

// A right click on a row makes it the current row and opens the menu for it; one beside the rows
// opens the menu on the current row.
TEST_F(FilesPane, RightClickOpensTheMenuForTheRowUnderTheMouse) {
    MakePane();
    std::vector<std::unique_ptr<FUFItem>> files;
    files.push_back(File("1", "manual.docx", 4, "http://h/m.docx"));
    files.push_back(File("2", "photo.png", 1, "http://h/p.png"));
    Announce(std::move(files));
    agent->CurVisitor = Chatting("xiaohongshu");
    // Starts on the other row, so the right click has to move the current row.
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, RowCenter(1));  // manual.docx
    const auto rightClick = [this](const QPoint& inViewport) {
        // The click goes to the window, not the viewport: a widget-level mouse event from QTest
        // would not make Qt produce the context menu event. Hence the mapping into pane
        // coordinates.
        QTest::mouseClick(pane->windowHandle(), Qt::RightButton, {},
                          Tree()->viewport()->mapTo(pane.get(), inViewport));
        return QTest::qWaitFor([this] { return pane->PopupMenuFXX->isVisible(); }, 2000);
    };

    ASSERT_TRUE(rightClick(RowCenter(0)));
    EXPECT_EQ(Tree()->currentIndex().row(), 0);
    EXPECT_TRUE(pane->MenuItemSendFileToVisitor->isEnabled()) << "the menu is photo.png's";
    EXPECT_TRUE(pane->PopupMenuFXX->geometry().contains(Tree()->viewport()->mapToGlobal(RowCenter(0)) +
                                                        QPoint(1, 1)));
    // Hidden first, or the next wait would be met by this popup.
    pane->PopupMenuFXX->hide();

    const QPoint below(RowCenter(1).x(), Tree()->viewport()->height() - 4);
    ASSERT_TRUE(rightClick(below));
    EXPECT_EQ(Tree()->currentIndex().row(), 0);
    pane->PopupMenuFXX->hide();
}

TEST(FilesPaneRules, ChannelAndExtensionTable) {
    // Extensions are matched without regard to case or a trailing blank, so "a.MP4 " counts as
    // mp4. For wechat the imTypeFlag shifts the result: a.docx is refused with an empty flag but
    // allowed with weCom, and a.gif is allowed with an empty flag but refused with bcpchat.
    const struct {
        const char* channel;
        const char* cookie;
        const char* im;
        const char* file;
        bool allowed;
    } cases[] = {
        {"xiaohongshu", "", "", "a.gif", false},
        {"xiaohongshu", "", "", "a.MP4 ", true},
        {"douyin", "", "", "a.bmp", true},
        {"douyin", "", "", "a.mp4", false},
        {"xiaohongshuMiniProgram", "", "", "a.gif", false},
        {"web", "", "", "a.exe", true},  // not a named instant-messaging type: anything
        {"line", "", "", "a.exe", true},
        {"wechat", "", "", "a.gif", true},
        {"wechat", "", "", "a.docx", false},
        {"sdkchat", "", "", "noextension", false},
        {"wechat", "", "bcpchat", "a.gif", false},  // the bcpchat sub-type: pictures but no gif
        {"wechat", "", "bcpchat", "a.JPG", true},
        {"wechat", "wechat", "wechatKf", "a.docx", true},
        {"wechat", "", "weCom", "a.docx", true},
    };
    for (const auto& c : cases) {
        Visitor v("v");
        v.channelType = c.channel;
        v.cookieId = c.cookie;
        v.imTypeFlag = c.im;
        v.state = 2;
        EXPECT_EQ(TFUFFrame::CanSendFileToVisitor(&v, c.file), c.allowed) << c.channel << " " << c.file;
        v.state = 1;  // not chatting
        EXPECT_FALSE(TFUFFrame::CanSendFileToVisitor(&v, c.file));
    }
    EXPECT_FALSE(TFUFFrame::CanSendFileToVisitor(nullptr, "a.png"));
}

TEST_F(FilesPane, SendPreviewAndDownloadTextsOfAFile) {
    MakePane();
    using F = TFUFFrame::FileFields;
    // fileType says 1, yet the text carries 3 and the preview is a video: the extension of fna
    // wins over fileType.
    const F mp4 = {{"fid", "9"},       {"fna", "clip.mp4"}, {"fsz", "5"},    {"fileUrl", "http://h/c.mp4"},
                   {"fileType", "1"},  {"width", "0"},      {"height", "0"}, {"thumbUrl", ""},
                   {"mediaTime", "12"}};
    // Nine fields: id, name, size, address, type from the extension, width, height, thumbnail and
    // media time. The empty thumbnail gives the "||".
    EXPECT_EQ(TFUFFrame::SendContent(mp4), "9|clip.mp4|5|http://h/c.mp4|3|0|0||12");
    int kind = 0;
    EXPECT_EQ(TFUFFrame::GetPreviewJson(mp4, &kind),
              R"({"msgType" : "video","content": {"title" : "clip.mp4","url" : "http://h/c.mp4"}})");
    EXPECT_EQ(kind, 4);

    F docx = mp4;
    docx["fna"] = "plan.docx";
    // The address still ends in .mp4 but the type is now 4, so the name decides and not the URL. A
    // document has no preview, which is the empty string.
    EXPECT_EQ(TFUFFrame::SendContent(docx), "9|plan.docx|5|http://h/c.mp4|4|0|0||12");
    EXPECT_EQ(TFUFFrame::GetPreviewJson(docx, &kind), "");

    // A name with "|" and quotes is quoted, so the nine fields stay nine.
    F odd = mp4;
    odd["fna"] = "a|b \"c\".png";
    // Quotes inside are doubled, and the type 1 still comes from the .png of the unquoted name.
    EXPECT_EQ(TFUFFrame::SendContent(odd), "9|\"a|b \"\"c\"\".png\"|5|http://h/c.mp4|1|0|0||12");

    // A picture without an address of its own: the company's download address, the name escaped
    // for the image tag's attribute.
    F pic = {{"fid", "7"}, {"fna", "见 'x'.png"}, {"fileUrl", " "}, {"fileType", "1"}};
    // A fileUrl of one blank counts as none. The name goes in as UTF-8 percent codes with the
    // blank as +, while the apostrophe stays.
    EXPECT_EQ(TFUFFrame::DownloadAddress(pic),
              "http://files.example.com/dl?companyID=8001&act=0&fid=7&fna=%E8%A7%81+'x'.png"
              "&urlFrom=fromUncheckSide");
    const std::string json = TFUFFrame::GetPreviewJson(pic, &kind);
    EXPECT_EQ(kind, 2);
    EXPECT_NE(json.find("width='260' height='145' title='见 &#39;x&#39;.png'"), std::string::npos) << json;
    // The address above keeps a raw 'x', so this also proves that no unescaped address gets into
    // the single-quoted tag.
    EXPECT_EQ(json.find("'x'"), std::string::npos) << json;

    // The extension .bin names no known kind, so here fileType 2 decides. An address with the
    // javascript scheme is left out and the url stays empty.
    F audio = {{"fna", "s.bin"}, {"fileUrl", "javascript:alert(1)"}, {"fileType", "2"}, {"mediaTime", "3"}};
    EXPECT_EQ(TFUFFrame::GetPreviewJson(audio, &kind),
              R"({"msgType" : "audio","content": {"duration" : "3","title" : "s.bin","url" : ""}})");
    EXPECT_EQ(kind, 3);
}

TEST_F(FilesPane, DoubleClickSendsAFileTheChannelTakes) {
    MakePane();
    std::vector<std::unique_ptr<FUFItem>> files;
    files.push_back(File("1", "manual.docx", 4, "http://h/m.docx"));
    files.push_back(File("2", "photo.png", 1, "http://h/p.png"));
    Announce(std::move(files));
    FileRoadRecorder road;
    agent->CurVisitor = Chatting("xiaohongshu");

    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, RowCenter(1));  // manual.docx
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_TRUE(pane->MenuItemDownloadFile->isEnabled());
    EXPECT_FALSE(pane->MenuItemSendFileToVisitor->isEnabled());
    // Nothing is checked right after this refused double click; the exact comparison after the
    // next one would show a stray entry.
    Quillmead::Vostrel::Test::DoubleClick(Tree()->viewport(), RowCenter(1));

    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, RowCenter(0));  // photo.png
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_TRUE(pane->MenuItemSendFileToVisitor->isEnabled());
    Quillmead::Vostrel::Test::DoubleClick(Tree()->viewport(), RowCenter(0));
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(road.sent,
              (std::vector<std::pair<int, std::string>>{{5, "2|photo.png|10|http://h/p.png|1|0|0||0"}}));

    CMsgCenter::GetInstance()->SendMsg(
        MSG_UI_NOTIFY_MSG_SEND_ENABLED,
        std::make_shared<CNormalBoolData>(MSG_UI_NOTIFY_MSG_SEND_ENABLED, false));
    // Visitor and row are unchanged, so the message alone switches off both the menu item and the
    // double click.
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_FALSE(pane->MenuItemSendFileToVisitor->isEnabled());
    Quillmead::Vostrel::Test::DoubleClick(Tree()->viewport(), RowCenter(0));
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(road.sent.size(), 1u);
}

}  // namespace
}  // namespace Quillmead::Vostrel
