/*
 * Runs the emoticon set loader against a local test service and checks the resulting sets, the
 * files under face/, the requests made and the log. A loader thread fetches the definition files
 * that are missing locally, reads them into the list, and fetches the pictures they name; the
 * tests wait for it to finish before they look at the list. The first fixture covers ordinary and
 * broken definitions, lookup by channel and stopping during a download. The second covers size
 * limits and the removal of files that no definition names any more.
 */
#include "Component/Media/FaceList.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/RichFace.h"
#include "EmoticonSets.h"
#include "HeldAnswer.h"
#include "LogCapture.h"
#include "MediaWorld.h"

namespace Quillmead::Vostrel {
namespace {

using namespace mediatest;

// Six faces, of which three are usable. The second has no name, the one named "3" no title, and
// ".." leaves no file name. Where a face has two normal elements the last one counts, so face 2
// becomes second.png.
const char* kOwnSet = R"XML(<?xml version="1.0" encoding="utf-8"?>
<faces>
  <face name="1" title="[smile]"><normal>smile.gif</normal><small>ignored.gif</small></face>
  <face title="[noname]"><normal>noname.gif</normal></face>
  <face name="2" title="[two]"><normal>first.png</normal><normal>second.png</normal></face>
  <face name="3"><normal>untitled.png</normal></face>
  <face name="4" title="[up]"><normal>../../up.png</normal></face>
  <face name="5" title="[none]"><normal>..</normal></face>
</faces>)XML";

// An empty flag1 is accepted but a missing one is not, so the wechat set keeps w1.png and
// empty.png and loses w2.png. The set whose name climbs out of the folder is skipped whole, while
// the qq set after it is still read.
const char* kChannelSets = R"XML(<?xml version="1.0" encoding="utf-8"?>
<sets version="7">
  <set name="wechat" folder="/chatClient/emotion/wechat/">
    <e name="w1.png" flag="/::)" flag1="[Smile]" title="smile"/>
    <e name="w2.png" flag="/::(" title="no alternative"/>
    <e name="empty.png" flag="/::|" flag1="" title="empty"/>
  </set>
  <set name="../../escape" folder="/x/"><e name="a.png" flag="a" flag1="" title=""/></set>
  <set name="qq" folder="/chatClient/emotion/qq/"><e name="q1.png" flag="/q" flag1="" title="q"/></set>
</sets>)XML";

class FaceListTest : public MediaWorld {
protected:
    // Publishes what a working service would have. Pictures named in the definitions but left out
    // here, such as first.png, would answer with a 404 if they were asked for.
    void SetUp() override {
        MediaWorld::SetUp();
        Publish("/chatClient/emotion/emotion_2019_2.xml", kOwnSet);
        Publish("/chatClient/emotion/emotion_other.xml", kChannelSets);
        for (const char* name : {"smile.gif", "second.png", "up.png"})
            Publish(std::string("/chatClient/emotion/images2019/") + name,
                    PictureBytes(std::string(name).find(".gif") != std::string::npos ? "gif" : "png"));
        // The PNG twin of smile.gif: the program draws this one, while the image tags keep naming
        // the GIF.
        Publish("/chatClient/emotion/images2019/smile.png", PictureBytes("png"));
        Publish("/chatClient/emotion/wechat/w1.png", PictureBytes("png"));
        // A JPEG picture under a ".png" name gets its extension corrected.
        Publish("/chatClient/emotion/qq/q1.png", PictureBytes("jpg"));
        // An answer that succeeds with an empty body, which is a different case from a file the
        // server does not have.
        Publish("/chatClient/emotion/wechat/empty.png", "");
    }
    // Fills the caller's list and returns the same object. The list must outlive the loader, which
    // holds here because the loader is destroyed on return.
    TFaceList& Load(TFaceList& list) {
        list.ProgramDir = Dir();
        list.ServerUrl = service.BaseUrl();
        TFaceLoadThread loader(list, "en");
        while (!loader.Finished()) std::this_thread::sleep_for(5ms);
        return list;
    }
};

// Follows one complete load from the definitions to the stored pictures, then loads again over the
// same folder to show that the local files are used.
TEST_F(FaceListTest, LoaderFetchesMissingFilesAndReadsBothFormats) {
    LogCapture log;
    TFaceList list;
    Load(list);
    const auto sets = list.Sets();
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0]->Name, "vostrel");
    EXPECT_EQ(sets[1]->Name, "wechat");
    EXPECT_EQ(sets[2]->Name, "qq");

    const TFace& own = *sets[0];
    ASSERT_EQ(own.Items.size(), 3u);  // no name, no title and no usable file name are skipped
    const std::string ownDir = Dir() + "face/Vostrel/";
    EXPECT_EQ(own.Items[0].Code, "[smile]");
    EXPECT_EQ(own.Items[0].LocalPath, ownDir + "smile.gif");
    EXPECT_EQ(own.Items[0].Url, service.BaseUrl() + "/chatClient/emotion/images2019/smile.gif");
    EXPECT_EQ(own.Items[0].ImagePath, ownDir + "smile.png");  // the twin is drawn, the tags name the GIF
    // Tags of the own set carry a fixed size of 48 by 48. Those of the channel sets, checked
    // further down, carry none.
    EXPECT_EQ(own.Items[0].UrlImgTag,
              "<img border='0' width='48' height='48' src='" + own.Items[0].Url + "'/>");
    EXPECT_EQ(own.Items[0].LocalImgTag,
              "<img border='0' width='48' height='48' src='" + ownDir +
                  "smile.gif' onload='window.scrollTo(0,document.body.scrollHeight);'/>");
    EXPECT_EQ(own.Items[1].LocalPath, ownDir + "second.png");
    EXPECT_EQ(own.Items[2].LocalPath, ownDir + "up.png");  // "../../up.png" stays inside the folder
    EXPECT_FALSE(fs::exists(programDir.parent_path() / "up.png"));
    EXPECT_TRUE(own.Items[2].HasImage);

    const TFace& wechat = *sets[1];
    EXPECT_EQ(wechat.ServerFolder, "/chatClient/emotion/wechat/");
    ASSERT_EQ(wechat.Items.size(), 2u);  // the element without "flag1" is skipped alone
    EXPECT_EQ(wechat.Items[0].Url, service.BaseUrl() + "/chatClient/emotion/wechat/w1.png");
    EXPECT_EQ(wechat.Items[0].AltCode, "[Smile]");
    EXPECT_EQ(wechat.Items[0].Tip, "smile");
    EXPECT_EQ(wechat.Items[0].UrlImgTag, "<img border='0' src='" + wechat.Items[0].Url + "'/>");
    EXPECT_TRUE(wechat.Items[0].HasImage);
    EXPECT_FALSE(wechat.Items[1].HasImage);  // zero bytes: kept, without a picture
    EXPECT_TRUE(log.Has("The size of file (" + Dir() + "face/wechat/empty.png) is 0"));
    EXPECT_EQ(sets[2]->Items[0].LocalPath, Dir() + "face/qq/q1.jpg");
    EXPECT_FALSE(fs::exists(programDir / "escape"));
    EXPECT_FALSE(fs::exists(programDir.parent_path() / "escape"));

    // The version is read from the local copy of the channel sets file, where it stands as the
    // attribute of the root element.
    EXPECT_EQ(GetEmotionOtherFileVersion(Dir()), "7");

    // A second start reads the local files and fetches nothing that is there.
    const size_t before = service.RequestCount();
    TFaceList again;
    Load(again);
    EXPECT_EQ(again.Sets().size(), 3u);
    EXPECT_EQ(RequestsTo("/chatClient/emotion/emotion_other.xml"), 1u);
    EXPECT_EQ(RequestsTo("/chatClient/emotion/images2019/smile.gif"), 1u);
    // Only the picture the server does not have (a 404) is asked for again.
    EXPECT_LE(service.RequestCount() - before, 3u);
}

// Several channel names share a set: "weCom" uses wechat, while "web" and the empty name use the
// program's own. Letter case matters, since "WECHAT_OTHER" gives the own set and "wechat_other"
// none. A null set in the table stands for a lookup that must find nothing.
TEST_F(FaceListTest, SetLookupByChannel) {
    TFaceList list;
    Load(list);
    struct Case {
        const char* name;
        const char* set;
    } cases[] = {
        {"weCom", "wechat"},         {"wechat", "wechat"},   {"qq", "qq"},
        {"web", "vostrel"},          {"", "vostrel"},        {"bcpchat", "vostrel"},
        {"WECHAT_OTHER", "vostrel"}, {"vostrel", "vostrel"}, {"line", nullptr},
        {"wechat_other", nullptr},
    };
    for (const auto& c : cases) {
        const TFacePtr set = list.GetFace(c.name);
        if (!c.set)
            EXPECT_FALSE(set) << c.name;
        else
            EXPECT_TRUE(set && set->Name == c.set) << c.name;
    }
}

TEST_F(FaceListTest, BrokenOrMissingFilesGiveNoSets) {
    LogCapture log;
    // The file is already there, so the loader reads this truncated text and does not replace it
    // with the good one that SetUp published. Otherwise the own set would appear in the list.
    WriteText(Dir() + "face/emotion_2019_2.xml", "<faces><face name='1' title='x'>");
    // Takes the second definition file off the server, so that one load meets both failures: a
    // file that cannot be parsed and one that cannot be fetched.
    service.GetWorld().Published().Remove("/chatClient/emotion/emotion_other.xml");
    TFaceList list;
    Load(list);
    EXPECT_TRUE(list.Sets().empty());
    EXPECT_TRUE(log.Has("the emoticon file cannot be read"));
    EXPECT_FALSE(fs::exists(Dir() + "face/emotion_other.xml"));  // a failed download leaves nothing
    EXPECT_EQ(GetEmotionOtherFileVersion(Dir()), "");
}

TEST_F(FaceListTest, StopEndsARunningDownloadAtOnce) {
    // Holds the first answer back for 60 seconds, far longer than the test should take, so the
    // loader is certain to be inside the download when it is stopped.
    service.AddFault(testservice::FaultRule::Path("/chatClient/emotion/emotion_2019_2.xml",
                                                  testservice::FaultKind::DelayOnly, 1)
                         .WithDelay(60000));
    TFaceList list;
    list.ProgramDir = Dir();
    list.ServerUrl = service.BaseUrl();
    // Held by pointer so that the test chooses the moment of destruction. The destructor has to
    // break off the transfer and end the thread; if it waited for the answer, the reset below
    // would block.
    auto loader = std::make_unique<TFaceLoadThread>(list, "en");
    // Without this wait the loader might be destroyed before it had sent anything, and the test
    // would pass without a running download.
    ASSERT_TRUE(heldanswer::WaitArrived(service)) << "the download is under way";
    loader.reset();
    EXPECT_EQ(RequestsTo("/chatClient/emotion/emotion_2019_2.xml"), 0u)
        << "the stop ended the download before its answer";
    EXPECT_TRUE(list.Sets().empty());
}

// A hostile service's sets cost a bounded share of disk: at most 300 faces a set, 512 KiB a
// picture and 24 MiB for all pictures, what lies beyond left out with one line for the set, and
// an oversized picture an earlier run left is removed. A definition file of more than 1 MiB is
// not kept at all.
class HostileFaceSets : public mediatest::MediaWorld {
protected:
    // Empties the server first, so that no picture or definition of an earlier case can be served
    // in the next one, and then loads as the program does.
    void LoadFrom(const testservice::HostileEmoticons& hostile, TFaceList& list) {
        service.GetWorld().Published().Clear();
        testservice::EmoticonSets::PublishHostile(hostile, service.GetWorld().Published());
        list.ProgramDir = Dir();
        list.ServerUrl = service.BaseUrl();
        TFaceLoadThread loader(list, "en");
        while (!loader.Finished()) std::this_thread::sleep_for(5ms);
    }
    // Uses the forms that report errors through a code instead of throwing, so a folder that was
    // never created counts as 0 bytes.
    uint64_t BytesUnder(const fs::path& folder) const {
        uint64_t total = 0;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) total += it->file_size(ec);
        return total;
    }
    // Counts matching lines because the tests demand exactly one. A mere check for presence would
    // also accept one line for every face left out.
    size_t Lines(const LogCapture& log, const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : log.Lines()) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(HostileFaceSets, ASetIsCutToItsBoundsWithOneLine) {
    constexpr uint64_t kMiB = 1024 * 1024;
    // With listed at 0 the definition names as many faces as there are pictures. In the second
    // case it names 2000, and 2000 less the 300 allowed gives the 1700 in the message. In the
    // third, 49 pictures of 500 KiB take 24500 KiB of the 24576 KiB budget and a fiftieth would
    // need 25000, so 51 of the 100 are left out.
    struct Case {
        const char* what;
        int faces;
        uint64_t bytes;
        int listed;
        size_t kept;
        const char* said;
    } cases[] = {
        {"a hundred faces of 10 MB", 100, 10 * kMiB, 0, 0,
         "0 beyond the 300 a set may have, 100 with a picture over"},
        {"more faces than a set has", 320, 1024, 2000, 300, "1700 beyond the 300 a set may have, 0 with"},
        {"faces that fill the budget", 100, 500 * 1024, 0, 49, "51 beyond the 24 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // The cases share one program folder. Pictures left by the previous case would count
        // towards the bytes measured here and spare the loader its downloads.
        fs::remove_all(programDir / "face", ec);
        // An earlier run's picture over the bound goes.
        WriteText(Dir() + "face/wechat/f0.png", PictureBytes("png") + std::string(2 * kMiB, 'x'));
        LogCapture log;
        testservice::HostileEmoticons hostile;
        hostile.faces = c.faces;
        hostile.bytes = c.bytes;
        hostile.listed = c.listed;
        TFaceList list;
        LoadFrom(hostile, list);
        const TFacePtr set = list.GetFace("wechat");
        ASSERT_TRUE(set);
        EXPECT_EQ(set->Items.size(), c.kept);
        // This allows the 24 MiB for pictures plus 2 MiB for whatever else lies under face/, such
        // as the definition file and the list of folders.
        EXPECT_LE(BytesUnder(programDir / "face"), 26 * kMiB);
        EXPECT_LE(GetFileByteSize(Dir() + "face/wechat/f0.png"),
                  static_cast<int64_t>(TFaceList::kMaxFaceBytes));
        EXPECT_EQ(Lines(log, "the emoticon set wechat was cut to " + std::to_string(c.kept) + " faces"), 1u);
        EXPECT_EQ(Lines(log, c.said), 1u);
        for (const auto& entry : fs::directory_iterator(programDir / "face" / "wechat", ec))
            EXPECT_EQ(entry.path().extension(), ".png") << "nothing half-fetched stays: " << entry.path();
    }
}

TEST_F(HostileFaceSets, ADefinitionFileOverItsBoundIsNotKept) {
    LogCapture log;
    testservice::HostileEmoticons hostile;
    hostile.faces = 1;
    hostile.bytes = 1024;
    // Even at five bytes an entry, 218000 entries come to 1090000 bytes, which is more than the
    // 1048576 that are allowed.
    hostile.listed = 218000;  // some megabytes of definitions
    TFaceList list;
    LoadFrom(hostile, list);
    EXPECT_FALSE(list.GetFace("wechat"));
    EXPECT_FALSE(fs::exists(Dir() + "face/emotion_other.xml"));
    // The one picture is published and small enough, so the missing request shows that the refused
    // definition was not used at all.
    EXPECT_EQ(RequestsTo("/chatClient/emotion/wechat/f0.png"), 0u);

    // One left by an earlier run is not read, and goes.
    WriteText(Dir() + "face/emotion_other.xml",
              "<sets>" + std::string(TFaceList::kMaxDefinitionBytes, ' ') +
                  "<set name='wechat' folder='/chatClient/emotion/wechat/'/></sets>");
    // Reads the file directly, without a loader or a server address. This shows that reading
    // applies the limit itself and does not rely on the check made during the download.
    TFaceList again;
    again.ProgramDir = Dir();
    again.LoadFaceFromFile(Dir() + "face/emotion_other.xml");
    EXPECT_FALSE(again.GetFace("wechat"));
    EXPECT_FALSE(fs::exists(Dir() + "face/emotion_other.xml"));
    EXPECT_TRUE(log.Has("is not read, it has"));
}

// The emoticon folders keep what the definitions in use took: once the loaders of the service
// have read, a listed folder loses the files no definition names, and goes when that empties it.
// The program's own folders under face/ are never emoticon folders: a set named as one is
// skipped, and nothing in them goes, nor anything outside face/ that the list might name.
TEST_F(HostileFaceSets, TheSweepKeepsWhatTheDefinitionsNameAndNeverTheProgramsOwnFolders) {
    LogCapture log;
    // One set is named as the folder is spelled and one in lower case for AutoResponse, so the
    // comparison must ignore letter case. Both name a valid picture, which leaves the name as the
    // sole reason to skip them.
    Publish("/chatClient/emotion/emotion_other.xml", R"XML(<sets version="1">
  <set name="wechat" folder="/chatClient/emotion/wechat/"><e name="w1.png" flag="/w" flag1="" title=""/></set>
  <set name="HeadShot" folder="/chatClient/emotion/wechat/"><e name="w1.png" flag="/h" flag1="" title=""/></set>
  <set name="autoresponse" folder="/chatClient/emotion/wechat/"><e name="w1.png" flag="/a" flag1="" title=""/></set>
</sets>)XML");
    Publish("/chatClient/emotion/wechat/w1.png", PictureBytes("png"));
    // The test does not choose a language, so the own set is published under all four file names.
    // Its root element holds no faces, yet the set still appears in the list, only empty.
    for (const char* name :
         {"emotion_2019.xml", "emotion_2019_0.xml", "emotion_2019_1.xml", "emotion_2019_2.xml"})
        Publish(std::string("/chatClient/emotion/") + name, "<root></root>");
    // The first two files lie in the program's own folders. The third is where "../escape/" leads
    // when it is taken from face/, so a sweep that followed the entry would delete it.
    const std::vector<std::string> stay = {"face/HeadShot/HeadShotNormalDefault.png",
                                           "face/AutoResponse/1.png", "escape/keep.png"};
    // These cover a folder no set uses, an unnamed file and a leftover check file in a folder
    // still in use, and a custom emoticon group that is gone from the definitions.
    const std::vector<std::string> go = {"face/old/stale.png", "face/wechat/stale.png",
                                         "face/wechat/w1.png.check", "face/define/8001/g0/gone.gif"};
    for (const std::string& file : stay) WriteText(Dir() + file, "kept");
    for (const std::string& file : go) WriteText(Dir() + file, PictureBytes("png"));
    // The list is read back from disk and may hold anything, so it names the program's own
    // folders, a path that climbs out and an absolute path besides the three true emoticon
    // folders.
    WriteText(Dir() + "face/.emoticon-folders",
              "old/\nwechat/\ndefine/8001/g0/\nHeadShot/\nAutoResponse\n../escape/\n/etc/\n");
    // Defines the custom type without a single group, so nothing claims define/8001/g0 any longer.
    WriteText(Dir() + "face/emotion_define.xml", "<root><emotiontype name='define'/></root>");

    auto face = std::make_unique<TRichFace>(true, Dir(), service.BaseUrl());
    // The sweep may run only after both the sets and the custom definitions have been read, since
    // before that it could not tell which files are in use. Joining the loaders then makes sure
    // that it is over before the folder is checked.
    ASSERT_TRUE(loop.RunUntil([&] { return face->SetsLoaded() && TRichFace::EmotionLoaded(); }, 10s));
    face->JoinLoaders(true);
    std::vector<std::string> names;
    for (const TFacePtr& set : face->FaceList.Sets()) names.push_back(set->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"vostrel", "wechat"}));
    EXPECT_EQ(log.Count("Error", "TFaceList::LoadFaceFromFile",
                        "a set named as one of the program's own folders is skipped"),
              2);
    for (const std::string& file : stay) EXPECT_EQ(ReadText(Dir() + file), "kept") << file;
    for (const std::string& file : go) EXPECT_FALSE(fs::exists(Dir() + file)) << file;
    EXPECT_TRUE(fs::exists(Dir() + "face/wechat/w1.png"));
    EXPECT_TRUE(fs::exists(Dir() + "face/emotion_define.xml")) << "the definitions are no emoticon folder's";
    EXPECT_FALSE(fs::exists(Dir() + "face/old")) << "an emptied folder goes";
    EXPECT_FALSE(fs::exists(Dir() + "face/define")) << "and its empty parents";
    // The list is written anew with just the folder still in use. The entries that were refused
    // are dropped from it as well, so they do not come up again at the next start.
    EXPECT_EQ(ReadText(Dir() + "face/.emoticon-folders"), "wechat/\n");
    face.reset();
}

// Simplified and traditional Chinese and English have files of their own, and the other languages
// tried here share the one without a number. This is why the fixtures that load with "en" publish
// emotion_2019_2.xml.
TEST(FaceListNames, OwnSetFileByLanguage) {
    EXPECT_EQ(TFaceList::OwnSetFileName("zh"), "emotion_2019_0.xml");
    EXPECT_EQ(TFaceList::OwnSetFileName("zh_TW"), "emotion_2019_1.xml");
    EXPECT_EQ(TFaceList::OwnSetFileName("en"), "emotion_2019_2.xml");
    EXPECT_EQ(TFaceList::OwnSetFileName("ja"), "emotion_2019.xml");
    EXPECT_EQ(TFaceList::OwnSetFileName("ko"), "emotion_2019.xml");
}

}  // namespace
}  // namespace Quillmead::Vostrel
