// The cached knowledge and operator lists: a saved list reads back to the same list and version
// per kind; missing and broken files; a failed save keeps the old file; per-operator names.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "AgentServiceWorld.h"
#include "XvDownMessage/Knowledge/CannedUrl.h"
#include "XvDownMessage/Knowledge/FAQ.h"
#include "XvDownMessage/Knowledge/FaqMaterialMsg.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "XvDownMessage/Operator/OperatorInfoMsg.h"
#include "runtime/Dispatch.h"
#include "runtime/MsgId.h"

namespace agenttest {
namespace {

class AgentCacheTest : public AgentServiceWorld {
protected:
    std::string CacheFile(const std::string& name) const { return (programDir / "Cache" / name).string(); }

    template <typename List>
    std::shared_ptr<List> ListWith(const std::string& ver, const std::string& items) {
        auto list = std::make_shared<List>();
        list->Restore("<content><msg tp='" + std::to_string(list->GetTp()) + "' tm='5' ver='" + ver + "'>" +
                      items + "</msg></content>");
        return list;
    }
};

struct KindCase {
    CacheKind kind;
    const char* file;
};

TEST_F(AgentCacheTest, EveryKindReadsBackWhatWasSavedUnderItsOwnName) {
    const std::string items =
        "<dir na='Greetings'><faq id='1' ft='Hi' oid='12'>Hello &amp; welcome</faq></dir>";
    agent->FaqMsg = ListWith<FAQ>("v0", items);
    agent->CannedUrlMsg =
        ListWith<CannedUrl>("v1", "<url id='3' na='Home'>http://a.example/x?a=1&amp;b=2</url>");
    agent->OperatorListMsg = ListWith<OperatorInfoMsg>("v3", "<op oid='12' ona='Alice'/>");
    agent->PersonFaqMsg = ListWith<PersonFAQ>("v5", items);
    agent->FaqMaterialListMsg = ListWith<FaqMaterialMsg>("v7", "<material id='9' text='spec'/>");
    const KindCase cases[] = {{CacheKind::Faq, "8001faq.cache"},
                              {CacheKind::CannedUrl, "8001cannedUrl.cache"},
                              {CacheKind::OperatorList, "8001OperatorList.cache"},
                              {CacheKind::PersonFaq, "12-8001PersonFAQ.cache"},
                              {CacheKind::FaqMaterial, "8001FaqMaterial.cache"}};
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(agent->Save_Cache_FaqUrlFavorOperatorDepartment(c.kind));
        EXPECT_TRUE(std::filesystem::exists(CacheFile(c.file)));
    }
    const std::string savedFaqItems = agent->FaqMsg->GetItemsXml();
    Events events({MSG_ON_FAQ_INFO_COMING, MSG_ID_50, MSG_ON_PERSON_FAQ_INFO_COMING});
    agent->FaqVersion = agent->CannedUrlVersion = agent->OperatorListVersion = "x";
    agent->PersonFaqVersion = agent->FaqMaterialVersion = "x";
    for (const KindCase& c : cases)
        ASSERT_TRUE(agent->Read_Cache_FaqUrlFavorOperatorDepartment(c.kind)) << c.file;
    EXPECT_EQ(agent->FaqVersion, "v0");
    EXPECT_EQ(agent->CannedUrlVersion, "v1");
    EXPECT_EQ(agent->OperatorListVersion, "v3");
    EXPECT_EQ(agent->PersonFaqVersion, "v5");
    EXPECT_EQ(agent->FaqMaterialVersion, "v7");
    EXPECT_EQ(agent->FaqMsg->GetItemsXml(), savedFaqItems);
    EXPECT_NE(agent->CannedUrlMsg->GetItemsXml().find("a=1&amp;b=2"), std::string::npos);
    EXPECT_EQ(events.Count(MSG_ON_FAQ_INFO_COMING), 1u);
    EXPECT_EQ(events.Count(MSG_ON_PERSON_FAQ_INFO_COMING), 1u);
    EXPECT_EQ(events.Count(MSG_ID_50), 3u);  // company FAQ, canned links, personal FAQ
}

TEST_F(AgentCacheTest, MissingFileKeepsTheListAndAsksForEverythingAgain) {
    auto held = ListWith<FAQ>("v0", "");
    agent->FaqMsg = held;
    agent->FaqVersion = "v0";
    // The company FAQ without its file, and numbers that are no kind.
    for (CacheKind kind : {CacheKind::Faq, CacheKind{2}, CacheKind{4}, CacheKind{9}})
        EXPECT_FALSE(agent->Read_Cache_FaqUrlFavorOperatorDepartment(kind));
    EXPECT_EQ(agent->FaqVersion, "-1");
    EXPECT_EQ(agent->FaqMsg, held);
}

TEST_F(AgentCacheTest, BrokenFileGivesAnEmptyListWithVersionMinusOne) {
    std::filesystem::create_directories(programDir / "Cache");
    for (const char* content : {"", "<content><msg tp='816' ver='7'><faq", "not xml at all"}) {
        SCOPED_TRACE(content);
        std::ofstream(CacheFile("12-8001GroupFAQ.cache"), std::ios::binary) << content;
        agent->GroupFaqVersion = "7";
        EXPECT_TRUE(agent->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::GroupFaq));
        ASSERT_TRUE(agent->GroupFaqMsg);
        EXPECT_TRUE(agent->GroupFaqMsg->IsEmpty());
        EXPECT_EQ(agent->GroupFaqVersion, "-1");
    }
}

// A list whose document does not come out whole (as a list cut short in memory would).
class TruncatedFaq : public FAQ {
public:
    std::string GetXmlText() const override { return "<content><msg tp='816' ver='9'><faq id='1'>cut"; }
    bool XmlTextAlwaysReads() const override { return false; }
};

TEST_F(AgentCacheTest, AFailedSaveKeepsTheOldFile) {
    agent->FaqMsg = ListWith<FAQ>("v0", "<faq id='1' ft='a' oid='1'>old</faq>");
    ASSERT_TRUE(agent->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::Faq));
    const std::string before = ReadText(CacheFile("8001faq.cache"));
    agent->FaqMsg = std::make_shared<TruncatedFaq>();
    EXPECT_FALSE(agent->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::Faq));
    EXPECT_EQ(ReadText(CacheFile("8001faq.cache")), before);
    ASSERT_TRUE(agent->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::Faq));
    EXPECT_EQ(agent->FaqVersion, "v0");
}

TEST_F(AgentCacheTest, PerOperatorFilesOfTwoOperatorsStayApartAndIdsCannotLeaveTheFolder) {
    agent->PersonFaqMsg = ListWith<PersonFAQ>("a", "");
    ASSERT_TRUE(agent->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::PersonFaq));
    agent->LoginOperator->id = "../../13";
    agent->PersonFaqMsg = ListWith<PersonFAQ>("b", "");
    ASSERT_TRUE(agent->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::PersonFaq));
    EXPECT_TRUE(std::filesystem::exists(CacheFile("12-8001PersonFAQ.cache")));
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(programDir / "Cache")) files += e.is_regular_file();
    EXPECT_EQ(files, 2u);
    EXPECT_FALSE(std::filesystem::exists(programDir.parent_path() / "13-8001PersonFAQ.cache"));
}

TEST_F(AgentCacheTest, IdsThatOnceSharedAFileStayApartAndOnlyTheOwnerReadsThem) {
    // Before, both pairs met in one name: "a/b" and "a_b", and "x-y" + "z" against "x" + "y-z".
    const struct {
        const char* company;
        const char* op;
    } pairs[][2] = {{{"a/b", "12"}, {"a_b", "12"}}, {{"8001", "x-y"}, {"y-8001", "x"}}};
    for (const auto& pair : pairs) {
        std::error_code ec;
        std::filesystem::remove_all(programDir / "Cache", ec);
        for (const auto& ids : pair) {
            agent->CompanyID = ids.company;
            agent->LoginOperator->id = ids.op;
            agent->PersonFaqMsg = ListWith<PersonFAQ>(std::string(ids.company) + ids.op, "");
            ASSERT_TRUE(agent->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::PersonFaq));
        }
        size_t files = 0;
        for (auto& e : std::filesystem::directory_iterator(programDir / "Cache")) {
            files += e.is_regular_file();
            EXPECT_EQ(std::filesystem::status(e.path()).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << e.path();
        }
        EXPECT_EQ(files, 2u) << pair[0].company << " / " << pair[1].company;
        // Each reads back its own list.
        agent->CompanyID = pair[0].company;
        agent->LoginOperator->id = pair[0].op;
        ASSERT_TRUE(agent->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::PersonFaq));
        EXPECT_EQ(agent->PersonFaqVersion, std::string(pair[0].company) + pair[0].op);
    }
}

TEST_F(AgentCacheTest, SavingWithoutAListRemovesTheStaleFile) {
    agent->CannedUrlMsg = ListWith<CannedUrl>("1", "");
    ASSERT_TRUE(agent->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::CannedUrl));
    agent->CannedUrlMsg.reset();
    EXPECT_TRUE(agent->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::CannedUrl));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("8001cannedUrl.cache")));
    EXPECT_TRUE(
        agent->Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind::BureauFaq));  // no list of its own to save
}

// An operator list whose document is made only once the gate opens: it holds a background
// write of the list under way.
class GatedOperatorList : public OperatorInfoMsg {
public:
    GatedOperatorList() : m_gate(m_open.get_future().share()) {}
    std::string GetXmlText() const override {
        started = true;
        m_gate.wait();
        return OperatorInfoMsg::GetXmlText();
    }
    void Open() {
        m_opened = true;
        m_open.set_value();
    }
    bool opened() const { return m_opened; }
    mutable std::atomic<bool> started{false};

private:
    std::promise<void> m_open;
    std::shared_future<void> m_gate;
    std::atomic<bool> m_opened{false};
};

// Occupies every worker of the background pool (four) until Release; Drained() once all four
// are taken by the markers of Drain, that is once every task queued before them has ended.
class BackgroundPoolHold {
public:
    static constexpr int kWorkers = 4;
    BackgroundPoolHold() : m_gate(m_open.get_future().share()) {
        for (int i = 0; i < kWorkers; ++i) dispatch_async_background(Waiter(m_held), "test hold");
    }
    bool AllHeld() const { return m_held == kWorkers; }
    void Release() { m_open.set_value(); }
    // The markers share their count with the hold, so a marker still leaving its loop after the
    // test saw them all never reads a hold that has gone.
    void Drain() {
        for (int i = 0; i < kWorkers; ++i)
            dispatch_async_background(
                [markers = m_markers] {
                    ++*markers;
                    while (*markers < kWorkers) std::this_thread::yield();
                },
                "test drain");
    }
    bool Drained() const { return *m_markers == kWorkers; }

private:
    Task Waiter(std::atomic<int>& count) {
        return [&count, gate = m_gate] {
            ++count;
            gate.wait();
        };
    }
    std::promise<void> m_open;
    std::shared_future<void> m_gate;
    std::atomic<int> m_held{0};
    std::shared_ptr<std::atomic<int>> m_markers = std::make_shared<std::atomic<int>>(0);
};

// The agent's teardown waits for its background write under way: the file is whole once the
// agent has gone.
TEST_F(AgentCacheTest, TeardownWaitsForTheBackgroundWriteUnderWay) {
    auto list = std::make_shared<GatedOperatorList>();
    list->Restore("<content><msg tp='" + std::to_string(list->GetTp()) +
                  "' tm='5' ver='v3'><opList><op oid='12' ona='Alice'/></opList></msg></content>");
    agent->OperatorListMsg = list;
    agent->SaveOperatorListCacheInBackground();
    ASSERT_TRUE(loop.RunUntil([&] { return list->started.load(); }, std::chrono::seconds(10)));
    std::atomic<bool> tearingDown{false};
    std::thread opener([&] {
        while (!tearingDown) std::this_thread::yield();
        list->Open();
    });
    tearingDown = true;
    g_BusinessAgent = nullptr;
    agent.reset();
    const std::string written = ReadText(CacheFile("8001OperatorList.cache"));
    opener.join();
    EXPECT_NE(written.find("Alice"), std::string::npos) << "the teardown returned before its write ended";
}

// A new list's save asked for while the last one is still being written returns at once (the
// interface thread asks), and the file ends with the newer list.
TEST_F(AgentCacheTest, ASaveAskedForDuringAWriteDoesNotWaitForIt) {
    auto held = std::make_shared<GatedOperatorList>();
    held->Restore("<content><msg tp='" + std::to_string(held->GetTp()) +
                  "' tm='5' ver='v3'><opList><op oid='12' ona='Alice'/></opList></msg></content>");
    agent->OperatorListMsg = held;
    agent->SaveOperatorListCacheInBackground();
    ASSERT_TRUE(loop.RunUntil([&] { return held->started.load(); }, std::chrono::seconds(10)));
    // The held write opens once the second request has returned, or after ten seconds.
    std::promise<void> asked;
    std::thread opener([&, done = asked.get_future()] {
        done.wait_for(std::chrono::seconds(10));
        held->Open();
    });
    agent->OperatorListMsg = ListWith<OperatorInfoMsg>("v4", "<opList><op oid='13' ona='Bob'/></opList>");
    agent->SaveOperatorListCacheInBackground();
    const bool openedBefore = held->opened();
    asked.set_value();
    opener.join();
    EXPECT_FALSE(openedBefore) << "the second request waited for the write under way";
    const std::string file = CacheFile("8001OperatorList.cache");
    EXPECT_TRUE(loop.RunUntil([&] { return ReadText(file).find("Bob") != std::string::npos; },
                              std::chrono::seconds(10)));
    loop.RunUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(ReadText(file).find("Alice"), std::string::npos) << "the older list was written last";
}

// A background write still queued when the agent goes never runs.
TEST_F(AgentCacheTest, AWriteQueuedWhenTheAgentGoesNeverRuns) {
    BackgroundPoolHold hold;
    ASSERT_TRUE(loop.RunUntil([&] { return hold.AllHeld(); }, std::chrono::seconds(10)));
    agent->OperatorListMsg = ListWith<OperatorInfoMsg>("v3", "<opList><op oid='12' ona='Alice'/></opList>");
    agent->SaveOperatorListCacheInBackground();
    g_BusinessAgent = nullptr;
    agent.reset();
    hold.Release();
    hold.Drain();
    ASSERT_TRUE(loop.RunUntil([&] { return hold.Drained(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("8001OperatorList.cache")));
}

}  // namespace
}  // namespace agenttest
