/*
 * Checks how emoticon codes in text become picture markup for each channel and back, and how
 * custom emoticons are loaded from an XML file together with their pictures. The code tests fill
 * FaceList by hand and need no loading. The custom tests publish pictures on a test service, call
 * LoadEmotion, and wait for the loaders before they look at the collection. The hooks and the
 * loaded flag are static, shared by all TRichFace objects, so both fixtures clear the hooks when a
 * test ends.
 */
#include <array>

#include "Common/StringUtil.h"
#include "Component/Media/RichFace.h"
#include "HeldAnswer.h"
#include "LogCapture.h"
#include "MediaWorld.h"

namespace Quillmead::Vostrel {
namespace {

using namespace mediatest;

// Each item is given as code, alternative code and address. The tag takes the address unchanged,
// backslashes included, so the change to slashes seen in the conversion tests is the work of the
// code under test.
std::shared_ptr<TFace> Set(const std::string& name, std::vector<std::array<std::string, 3>> items) {
    auto set = std::make_shared<TFace>();
    set->Name = name;
    for (const auto& [code, alt, url] : items) {
        TFace::TFaceItem item;
        item.Code = code;
        item.AltCode = alt;
        item.Url = url;
        item.UrlImgTag = "<img border='0' src='" + url + "'/>";
        set->Items.push_back(item);
    }
    return set;
}

class FaceCodes : public ::testing::Test {
protected:
    void SetUp() override {
        face.FaceList.Append(Set("vostrel", {{"[smile]", "", "u/own.gif"}}));
        // The three faces each set up a case: an alternative code and a backslash in the address,
        // a code that HTML escaping alters, and a code that also occurs inside the markup put in
        // for the others.
        face.FaceList.Append(Set(
            "wechat", {{"/::)", "[Smile]", "u\\w1.png"}, {"a<b", "", "u/w2.png"}, {"src", "", "u/w3.png"}}));
        face.FaceList.Append(Set("wechat_other", {{"[Other]", "", "u/o.png"}}));
        face.FaceList.Append(Set("bcpchat_imlp", {{"[imlp]", "", "u/b.png"}}));
        face.FaceList.Append(Set("qq", {{"/q", "", "u/q.png"}}));
    }
    // A hook left set would stay in force for later tests, since it belongs to the class and not
    // to this object.
    void TearDown() override { TRichFace::SetHooks({}); }
    // The conversion edits its argument in place. Taking the text by value leaves the caller's
    // string intact for the next case.
    std::string Convert(std::string text, const std::string& channel) {
        face.ConvertFaceCodesToImages(text, channel);
        return text;
    }
    TRichFace face{false};
};

TEST_F(FaceCodes, ConversionByChannel) {
    // The text is already escaped HTML, so the code "a<b" has to be found in its escaped form.
    const std::string all = "[smile] /::) [Smile] a&lt;b [Other] [imlp] /q";
    const std::string w1 = "<img border='0' src='u/w1.png'/>";  // backslashes become slashes
    const std::string w2 = "<img border='0' src='u/w2.png'/>";
    const std::string other = "<img border='0' src='u/o.png'/>";
    // The channel name is not simply the set name: weCom uses the "wechat" set alone, wechat adds
    // "wechat_other", and bcpchat uses "vostrel". The qq channel converts nothing although a set
    // of that name exists.
    struct Case {
        const char* channel;
        std::string expected;
    } cases[] = {
        {"web", all},
        {"qq", all},
        {"weCom", "[smile] " + w1 + " " + w1 + " " + w2 + " [Other] [imlp] /q"},
        {"wechat", "[smile] " + w1 + " " + w1 + " " + w2 + " " + other + " [imlp] /q"},
        {"sdkchat", all},  // no sdkchat set: not even wechat_other
        {"bcpchat_imlp", "[smile] /::) [Smile] a&lt;b [Other] <img border='0' src='u/b.png'/> /q"},
        {"bcpchat", "<img border='0' src='u/own.gif'/> /::) [Smile] a&lt;b [Other] [imlp] /q"},
        {"douyin", all},
    };
    for (const auto& c : cases) EXPECT_EQ(Convert(all, c.channel), c.expected) << c.channel;
    // The markup put in is not searched again: "src" inside it stays.
    EXPECT_EQ(Convert("/::) src", "wechat"), w1 + " <img border='0' src='u/w3.png'/>");
    EXPECT_EQ(Convert("", "wechat"), "");
    // When the first hook returns true the text is left unconverted.
    TRichFace::SetHooks({[] { return true; }, nullptr});
    EXPECT_EQ(Convert("/::)", "wechat"), "/::)");
}

TEST_F(FaceCodes, AddressBackToCode) {
    EXPECT_EQ(face.GetFaceCodeByUrl("u\\w1.png", "wechat", "wechat"), "/::)");
    // The same picture gives its alternative code when the last argument is weCom, and its main
    // code for wechat.
    EXPECT_EQ(face.GetFaceCodeByUrl("u\\w1.png", "wechat", "weCom"), "[Smile]");
    EXPECT_EQ(face.GetFaceCodeByUrl("u/o.png", "wechat", "wechat"), "[Other]");  // found in a later set
    // The search is not confined to the named set: this address is in "vostrel", which stands
    // before "qq" in the list.
    EXPECT_EQ(face.GetFaceCodeByUrl("u/own.gif", "qq", "qq"), "[smile]");
    EXPECT_EQ(face.GetFaceCodeByUrl("u/none.png", "wechat", "wechat"), "");
}

// Each group and face sets up one case for the tests below: empty group ids, a full address
// instead of a file name, a blank or absent fmt, an unpublished picture, an id with path parts,
// and a folder that climbs upwards. The ampersand in face 12 is escaped twice, so after XML
// parsing one more unescaping is needed to reach the published name "b&c.png". PIC_HOST is
// replaced once the service address is known.
const char* kDefine = R"XML(<?xml version="1.0" encoding="utf-8"?>
<root>
  <timestamp>1700000000123</timestamp>
  <emotiontype name="">
    <group id="" name="first" folder="media/define/8001/g0/">
      <face id="11" name="a" title="A" fmt=".gif" pic="a.gif"/>
      <face id="12" name="b" title="B" fmt="png" pic="PIC_HOST/media/b&amp;amp;c.png"/>
      <face id="13" name="c" title="C" fmt=" " pic="c.bmp"/>
      <face id="14" name="d" title="D" fmt=" .gif" pic="missing.gif"/>
      <face id="../15" name="e" title="E" fmt="gif" pic="a.gif"/>
      <face id="16" name="f" title="F" pic="a.gif"/>
    </group>
    <group id="g1" name="second" folder="media/custom/abc/">
      <face id="21" name="x" title="X" fmt="gif" pic="x.gif"/>
    </group>
    <group id="" name="third" folder="define/../../../../escape/">
      <face id="31" name="y" title="Y" fmt="gif" pic="PIC_HOST/media/y.gif"/>
    </group>
    <group id="g3" name="empty" folder="x/"/>
  </emotiontype>
  <emotiontype name="other"><group id="1" name="none" folder="media/o/"/></emotiontype>
  <emotiontype name="dropped"/>
</root>)XML";

class CustomEmoticons : public MediaWorld {
protected:
    void SetUp() override {
        // The base goes first, because publishing and the service address rely on the world it
        // sets up.
        MediaWorld::SetUp();
        Publish("/media/define/8001/g0/a.gif", PictureBytes("gif"));
        Publish("/media/b&c.png", PictureBytes("png"));
        Publish("/media/define/8001/g0/c.bmp", PictureBytes("bmp"));
        Publish("/media/custom/abc/x.gif", PictureBytes("gif"));
        Publish("/media/y.gif", PictureBytes("gif"));
        xml = StringUtil::ReplaceAll(kDefine, "PIC_HOST", service.BaseUrl());
        // The second hook receives the timestamp of a loaded file. It captures this fixture, so
        // TearDown must clear it before the fixture is gone.
        TRichFace::SetHooks({nullptr, [this](const std::string& t) { stamps.push_back(t); }});
    }
    void TearDown() override {
        TRichFace::SetHooks({});
        MediaWorld::TearDown();
    }
    // The order matters: the loop runs until the static flag reports the load as ended, then the
    // loader threads are joined, then work they queued for this thread is run. Reading the
    // collection earlier could miss that last step. A failed ASSERT here leaves this helper but
    // not the calling test.
    void WaitLoaded(TRichFace& face) {
        ASSERT_TRUE(loop.RunUntil([] { return TRichFace::EmotionLoaded(); }, 10s));
        face.JoinLoaders(true);
        loop.ProcessPending();
    }
    std::string xml;
    std::vector<std::string> stamps;
};

TEST_F(CustomEmoticons, LocalFileIsReadIntoTypesAndGroups) {
    WriteText(Dir() + "face/emotion_define.xml", xml);
    TRichFace face(false, Dir(), service.BaseUrl());
    std::vector<KDefinedFaceGroupInfo> groups;
    EXPECT_FALSE(face.GetDefinedFaceGroups(groups));  // nothing loaded yet
    face.LoadEmotion(face.CustomEmotionFile());
    WaitLoaded(face);

    const auto emotion = face.Emotion();
    ASSERT_TRUE(emotion);
    EXPECT_EQ(emotion->Timestamp, "1700000000123");
    EXPECT_EQ(stamps, std::vector<std::string>{"1700000000123"});
    ASSERT_TRUE(face.GetDefinedFaceGroups(groups));
    ASSERT_EQ(groups.size(), 3u);  // the group without faces is dropped
    // An empty group id is replaced by the group's position counted from 0. The third group
    // therefore gets "2" and not "1", as "g1" takes a place too.
    EXPECT_EQ(groups[0].Id, "0");
    EXPECT_EQ(groups[1].Id, "g1");
    EXPECT_EQ(groups[2].Id, "2");
    EXPECT_EQ(groups[2].Index, 2);

    // The type with the empty name in the file is found under "define".
    const auto type = emotion->GetEmotionType("define");
    const auto first = type->GetThemeFace("0");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->LocalFolder, Dir() + "face/define/8001/g0/");
    ASSERT_EQ(first->Items.size(), 3u);  // missing picture, bad id and missing fmt are dropped
    EXPECT_EQ(first->Items[0]->LocalPath, Dir() + "face/define/8001/g0/11.gif");
    // rfind with position 0 tests for a prefix; what follows "?t=" is left open.
    EXPECT_EQ(first->Items[0]->Url.rfind(service.BaseUrl() + "/media/define/8001/g0/a.gif?t=", 0), 0u);
    EXPECT_EQ(first->Items[1]->LocalPath, Dir() + "face/define/8001/g0/12.png");
    EXPECT_EQ(first->Items[1]->Url.rfind(service.BaseUrl() + "/media/b&c.png?t=", 0), 0u);
    EXPECT_EQ(first->Items[1]->LocalImgTag, "<img border='0' src='" + first->Items[1]->LocalPath + "'/>");
    // A blank fmt counts as bmp, whereas face 16, which has no fmt attribute at all, is dropped.
    EXPECT_EQ(first->Items[2]->LocalPath, Dir() + "face/define/8001/g0/13.bmp");
    // The folder "media/custom/abc/" is mapped below define/8001, so the local folder differs from
    // the one on the service.
    EXPECT_EQ(type->GetThemeFace("g1")->LocalFolder, Dir() + "face/define/8001/abc/");
    // The ".." parts are left out of the local path, which keeps it below face/define; the next
    // check makes sure that no folder was made beside the program's directory.
    EXPECT_EQ(type->GetThemeFace("2")->LocalFolder, Dir() + "face/define/escape/");
    EXPECT_FALSE(fs::exists(programDir.parent_path() / "escape"));
    ASSERT_TRUE(emotion->GetEmotionType("other"));  // its only group has no faces
    EXPECT_TRUE(emotion->GetEmotionType("other")->ThemeFaces.empty());
    EXPECT_FALSE(emotion->GetEmotionType("dropped"));  // no children at all
}

TEST_F(CustomEmoticons, ReloadReplacesTheCollectionOnlyWhenComplete) {
    LogCapture log;
    Publish("/media/emotion_define.xml", xml);
    TRichFace face(false, Dir(), service.BaseUrl());
    // Loading from a web address also writes the file to the local path, byte for byte, so a later
    // start can read it from there.
    face.LoadEmotion(service.BaseUrl() + "/media/emotion_define.xml");
    WaitLoaded(face);
    const auto loaded = face.Emotion();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Types.size(), 2u);
    EXPECT_EQ(ReadText(face.CustomEmotionFile()), xml);
    auto requests = service.RecordedRequests();
    // The request carries an added "tm" parameter, so the address asked for is not quite the one
    // passed in.
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& r) {
        return r.path == "/media/emotion_define.xml" && r.HasParam("tm");
    }));

    // A file that cannot be fetched keeps the collection and the local file in use.
    face.LoadEmotion(service.BaseUrl() + "/media/gone.xml");
    WaitLoaded(face);
    // This compares the pointers, so the very same collection must still be in use, not an equal
    // one loaded again.
    EXPECT_EQ(face.Emotion(), loaded);
    EXPECT_EQ(ReadText(face.CustomEmotionFile()), xml);
    EXPECT_TRUE(log.Has("下载自定义表情XML文件失败:"));

    // Broken XML: logged, the collection stays.
    WriteText(face.CustomEmotionFile(), "<root><emotiontype name='define'>");
    face.LoadEmotion(face.CustomEmotionFile());
    WaitLoaded(face);
    EXPECT_EQ(face.Emotion(), loaded);
}

TEST_F(CustomEmoticons, StartWithoutAFileGivesAnEmptyCollection) {
    TRichFace face(false, Dir(), service.BaseUrl());
    face.LoadEmotion(face.CustomEmotionFile());
    WaitLoaded(face);
    // A missing local file still ends in a collection, but one without groups, so callers get an
    // object and not null.
    ASSERT_TRUE(face.Emotion());
    std::vector<KDefinedFaceGroupInfo> groups;
    EXPECT_FALSE(face.GetDefinedFaceGroups(groups));
}

TEST_F(CustomEmoticons, ShutdownEndsASlowDownloadAtOnce) {
    service.AddFault(testservice::FaultRule::Path("/media/slow.xml", testservice::FaultKind::DelayOnly, 1)
                         .WithDelay(60000));
    auto face = std::make_unique<TRichFace>(false, Dir(), service.BaseUrl());
    face->LoadEmotion(service.BaseUrl() + "/media/slow.xml");
    // Destroying the face before the request has arrived would prove nothing about a running
    // download, so the test waits for the request first.
    ASSERT_TRUE(heldanswer::WaitArrived(service)) << "the download is under way";
    EXPECT_FALSE(TRichFace::EmotionLoaded());
    face.reset();
    // The loaded flag is set even though the download was cut short; code waiting for it would
    // otherwise never go on.
    EXPECT_TRUE(TRichFace::EmotionLoaded());
    EXPECT_EQ(heldanswer::Answered(service, "/media/slow.xml"), 0u)
        << "the shutdown ended the download before its answer";
}

// The name is the id, a dot and the format, with bmp for an empty or blank format. A format that
// brings its own dot gets no second one, and it is not trimmed: "7" and " .gif" give "7 .gif". A
// slash in either part gives an empty name, while the id ".." becomes the plain file name
// "...bmp".
TEST(CustomEmoticonNames, PictureFileNames) {
    EXPECT_EQ(TEmotion::PictureFileName("7", ".gif"), "7.gif");
    EXPECT_EQ(TEmotion::PictureFileName("7", "gif"), "7.gif");
    EXPECT_EQ(TEmotion::PictureFileName("7", ""), "7.bmp");
    EXPECT_EQ(TEmotion::PictureFileName("7", "  "), "7.bmp");
    EXPECT_EQ(TEmotion::PictureFileName("7", " .gif"), "7 .gif");
    EXPECT_EQ(TEmotion::PictureFileName("a/7", "gif"), "");
    EXPECT_EQ(TEmotion::PictureFileName("..", ""), "...bmp");
    EXPECT_EQ(TEmotion::PictureFileName("7", "/../x"), "");
}

}  // namespace
}  // namespace Quillmead::Vostrel
