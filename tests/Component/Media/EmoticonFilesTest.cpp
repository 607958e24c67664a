// Emoticon definitions from the service name files and addresses: what they may make the client
// write under face/, and from where.

#include "Common/StringUtil.h"
#include "Component/Media/EmoticonFiles.h"
#include "Component/Media/FaceList.h"
#include "Component/Media/RichFace.h"
#include "LogCapture.h"
#include "MediaWorld.h"

namespace Quillmead::Vostrel {
namespace {

using namespace mediatest;

// Neither text starts with a known picture signature. The tests publish them under picture names
// as well, so a check of the name alone would let them through.
const std::string kPage = "<html><script>alert(1)</script></html>";
const std::string kScript = "#!/bin/sh\nrm -rf ~\n";

// Every file under the program folder, relative to it.
std::vector<std::string> FilesUnder(const fs::path& dir) {
    // The iterator is used in its throwing form, so a missing folder fails the test instead of
    // passing as an empty list.
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), dir).generic_string());
    // Directory iteration has no defined order. Sorting lets the tests compare the result with a
    // literal list, which must itself be in byte order: "face/.emoticon-folders" comes first
    // because '.' sorts before letters.
    std::sort(files.begin(), files.end());
    return files;
}

// Adds a second address for the same server to the media fixture. Whatever is published is
// reachable under both host names, so a file that stays away was refused by the client and not
// missing on the server.
class EmoticonFiles : public MediaWorld {
protected:
    // The same stand-in under another host name: none of the service's servers.
    std::string Foreign() const { return "http://localhost:" + std::to_string(service.Port()); }
    // Both names reach one server, so only the Host header tells which address the client used.
    // Each comparison yields a bool that adds 0 or 1.
    size_t ForeignRequests() const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests())
            n += StringUtil::StartsWith(r.Header("Host"), "localhost");
        return n;
    }
    // Waits for the definitions to be read, joins the loader threads and then runs what they
    // queued on the loop. Checks that something was not written mean nothing before that. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void WaitLoaded(TRichFace& face) {
        ASSERT_TRUE(loop.RunUntil([] { return TRichFace::EmotionLoaded(); }, 10s));
        face.JoinLoaders(true);
        loop.ProcessPending();
    }
};

// Covers the three checks separately: the file name, the first bytes of the content and the
// address. The tests below show them working together in the loaders.
TEST_F(EmoticonFiles, PictureNamesContentsAndSources) {
    struct Name {
        const char* name;
        bool picture;
    };
    // The last extension decides, in any letter case: "a.png.sh" is a script and "a.GIF" a
    // picture. A trailing slash, or an extension on the folder alone, does not count.
    const Name names[] = {
        {"a.png", true},  {"a.GIF", true},   {"a.jpg", true},      {"a.Jpeg", true},    {"a.bmp", true},
        {"a.webp", true}, {"a.html", false}, {"a.sh", false},      {"a.png.sh", false}, {"a.svg", false},
        {"a", false},     {"a.png/", false}, {"dir.png/a", false},
    };
    for (const Name& n : names) EXPECT_EQ(IsEmoticonPictureName(n.name), n.picture) << n.name;

    // These 14 bytes fill a BMP file header, so the four bytes appended in the table land where
    // the size of the next header is read. That size is what separates a bitmap from text that
    // happens to begin with "BM".
    const std::string bmp = "BM" + std::string(12, '\0');
    struct Content {
        const char* what;
        std::string head;
        bool picture;
    };
    // Literals with embedded zero bytes are given an explicit length, because the plain
    // constructor stops at the first zero. The icon entry would otherwise be an empty string and
    // repeat the last case.
    const Content contents[] = {
        {"png", PictureBytes("png"), true},
        {"gif", PictureBytes("gif"), true},
        {"jpeg", PictureBytes("jpg"), true},
        {"bmp", PictureBytes("bmp"), true},
        {"webp", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + std::string(20, '\0'), true},
        {"bmp, version 5 header", bmp + std::string("\x7C\0\0\0", 4) + std::string(20, '\0'), true},
        {"a text beginning with BM", "BM<html><script>alert(1)</script>", false},
        {"bmp with an unknown header size", bmp + std::string("\x29\0\0\0", 4) + std::string(20, '\0'),
         false},
        {"tiff", std::string("II*\0", 4) + std::string(20, '\1'), false},
        {"icon", std::string("\0\0\1\0\1\0", 6) + std::string(20, '\1'), false},
        {"page", kPage, false},
        {"script", kScript, false},
        {"a gif's first bytes only", "GIF89a", false},
        {"nothing", "", false},
    };
    for (const Content& c : contents) EXPECT_EQ(IsEmoticonPictureContent(c.head), c.picture) << c.what;

    const std::string base = service.BaseUrl();
    const std::string port = std::to_string(service.Port());
    struct Source {
        std::string url;
        bool service;
    };
    // Scheme, host and port all have to match, with the scheme's letter case ignored. In the entry
    // with "@", the service's address is merely user information and the real host is localhost,
    // so comparing the beginning of the text would accept it wrongly.
    const Source sources[] = {
        {base + "/chatClient/emotion/a.png", true},
        {"HTTP://127.0.0.1:" + port + "/x", true},
        {"https://fast.example/x.png", true},  // the files' own server
        {Foreign() + "/media/a.png", false},
        {base + "@localhost:" + port + "/media/a.png", false},
        {"http://127.0.0.1:1/a.png", false},
        {"ftp://127.0.0.1:" + port + "/a.png", false},
        {"file:///etc/passwd", false},
        {"//127.0.0.1:" + port + "/a.png", false},
        {"", false},
    };
    // The second argument names one more accepted server, which is why the fast.example address
    // passes although it differs from the service's own.
    for (const Source& s : sources)
        EXPECT_EQ(IsEmoticonSource(s.url, "https://fast.example"), s.service) << s.url;
}

// A custom-emoticon file that names pages, scripts, a way out of the folder and other hosts:
// only the pictures of the service's servers land under face/, and nothing is asked of others.
TEST_F(EmoticonFiles, CustomEmoticonsWriteOnlyPicturesOfTheService) {
    LogCapture log;
    const std::string foreign = Foreign();
    Publish("/media/g/good.png", PictureBytes("png"));
    Publish("/media/g/page.gif", kPage);  // a picture's name over a page
    Publish("/media/g/run.gif", kScript);
    Publish("/media/g/x.gif", PictureBytes("gif"));
    Publish("/media/far.gif", PictureBytes("gif"));
    // Face 1 is the one acceptable entry. Faces 2 and 3 have a bad format, 4 and 5 name pictures
    // whose content is none, 6 has an id that climbs out, and 7 and 8 lead to another host, the
    // last one behind an "@".
    const std::string xml = R"XML(<?xml version="1.0" encoding="utf-8"?>
<root>
  <emotiontype name="define">
    <group id="g1" name="one" folder="media/g/">
      <face id="1" name="good" title="Good" fmt="png" pic="good.png"/>
      <face id="2" name="page" title="Page" fmt="html" pic="good.png"/>
      <face id="3" name="shell" title="Shell" fmt="sh" pic="run.gif"/>
      <face id="4" name="lying" title="Lying" fmt="gif" pic="page.gif"/>
      <face id="5" name="script" title="Script" fmt="gif" pic="run.gif"/>
      <face id="../../../6" name="up" title="Up" fmt="gif" pic="x.gif"/>
      <face id="7" name="far" title="Far" fmt="gif" pic="FOREIGN/media/far.gif"/>
      <face id="8" name="hidden host" title="Hidden" fmt="gif" pic="SERVICE@localhost:PORT/media/far.gif"/>
    </group>
  </emotiontype>
</root>)XML";
    // The port is known only at run time, so the raw text carries placeholders. Face 8 ends up as
    // the service's address followed by "@localhost:" and the port.
    std::string text = StringUtil::ReplaceAll(xml, "FOREIGN", foreign);
    text = StringUtil::ReplaceAll(text, "SERVICE", service.BaseUrl());
    text = StringUtil::ReplaceAll(text, "PORT", std::to_string(service.Port()));
    Publish("/media/emotion_define.xml", text);

    TRichFace face(false, Dir(), service.BaseUrl());
    // A definition from another host is not even fetched.
    face.LoadEmotion(foreign + "/media/emotion_define.xml");
    WaitLoaded(face);
    EXPECT_FALSE(fs::exists(face.CustomEmotionFile()));
    EXPECT_TRUE(log.Has("emoticon file refused, the address is none of the service's: " + foreign));

    face.LoadEmotion(service.BaseUrl() + "/media/emotion_define.xml");
    WaitLoaded(face);
    ASSERT_TRUE(face.Emotion());
    const auto group = face.Emotion()->GetEmotionType("define")->GetThemeFace("g1");
    ASSERT_TRUE(group);
    // One of the eight faces is left. The refused ones are dropped from the group, not listed
    // without a picture.
    ASSERT_EQ(group->Items.size(), 1u);
    // The file name comes from the id and the format, "1" and "png", and not from "good.png" on
    // the server. The folder "g" is the last part of the group's "media/g/".
    EXPECT_EQ(group->Items[0]->LocalPath, Dir() + "face/define/8001/g/1.png");
    // The list is compared whole, so a refused page, a leftover partial file or a picture in an
    // unexpected folder fails here too.
    EXPECT_EQ(FilesUnder(programDir),
              (std::vector<std::string>{"face/.emoticon-folders", "face/define/8001/g/1.png",
                                        "face/emotion_define.xml"}));
    EXPECT_EQ(ForeignRequests(), 0u);
    // A page under a picture's name can be recognised only after it was fetched, so this refusal
    // speaks of the content. The next one is made from the address before any request.
    EXPECT_TRUE(log.Has("emoticon file refused, the content is no picture: " + service.BaseUrl() +
                        "/media/g/page.gif"));
    EXPECT_TRUE(log.Has("emoticon file refused, the address is none of the service's: " + foreign +
                        "/media/far.gif"));
    EXPECT_TRUE(log.Has("an emoticon whose id and format make no plain picture file name is skipped: 2"));
    EXPECT_TRUE(log.Has("an emoticon whose id and format make no plain picture file name is skipped: 3"));
}

// The emoticon sets likewise: a set whose server folder points at another host, picture names of
// pages and scripts, a name that climbs out of the folder.
TEST_F(EmoticonFiles, EmoticonSetsWriteOnlyPicturesOfTheService) {
    LogCapture log;
    const std::string port = std::to_string(service.Port());
    // This is the own set's file for "en", the language handed to the loader below. The climbing
    // name in face 3 is reduced to its last part, so up.png is published in the ordinary picture
    // folder.
    Publish("/chatClient/emotion/emotion_2019_2.xml", R"XML(<?xml version="1.0" encoding="utf-8"?>
<faces>
  <face name="1" title="[ok]"><normal>ok.gif</normal></face>
  <face name="2" title="[page]"><normal>page.html</normal></face>
  <face name="3" title="[up]"><normal>../../../up.png</normal></face>
</faces>)XML");
    // The qq folder is joined to the server address as text. Beginning with "@localhost:", it
    // turns the service's address into user information and makes localhost the host.
    Publish("/chatClient/emotion/emotion_other.xml",
            "<sets version=\"3\">"
            "<set name=\"wechat\" folder=\"/chatClient/emotion/wechat/\">"
            "<e name=\"w1.png\" flag=\"/a\" flag1=\"\" title=\"\"/>"
            "<e name=\"run.sh\" flag=\"/b\" flag1=\"\" title=\"\"/>"
            "<e name=\"fake.png\" flag=\"/c\" flag1=\"\" title=\"\"/></set>"
            "<set name=\"qq\" folder=\"@localhost:" +
                port +
                "/chatClient/emotion/qq/\">"
                "<e name=\"q1.png\" flag=\"/q\" flag1=\"\" title=\"\"/></set>"
                "</sets>");
    Publish("/chatClient/emotion/images2019/ok.gif", PictureBytes("gif"));
    // The PNG twin of ok.gif is fetched along with it, so both appear in the list of files at the
    // end.
    Publish("/chatClient/emotion/images2019/ok.png", PictureBytes("png"));
    Publish("/chatClient/emotion/images2019/page.html", kPage);
    Publish("/chatClient/emotion/images2019/up.png", PictureBytes("png"));
    Publish("/chatClient/emotion/wechat/w1.png", PictureBytes("png"));
    Publish("/chatClient/emotion/wechat/run.sh", kScript);
    Publish("/chatClient/emotion/wechat/fake.png", kPage);
    Publish("/chatClient/emotion/qq/q1.png", PictureBytes("png"));

    TFaceList list;
    list.ProgramDir = Dir();
    list.ServerUrl = service.BaseUrl();
    {
        // The loader starts on construction and fills the list from its own thread. The block ends
        // its life before the list is examined.
        TFaceLoadThread loader(list, "en");
        while (!loader.Finished()) std::this_thread::sleep_for(5ms);
    }
    const auto sets = list.Sets();
    ASSERT_EQ(sets.size(), 3u);
    ASSERT_EQ(sets[0]->Items.size(), 2u);  // the page is no emoticon
    EXPECT_TRUE(sets[0]->Items[0].HasImage);
    EXPECT_EQ(sets[0]->Items[1].LocalPath, Dir() + "face/Vostrel/up.png");
    ASSERT_EQ(sets[1]->Items.size(), 2u);  // the script is no emoticon
    EXPECT_TRUE(sets[1]->Items[0].HasImage);
    // Unlike the script, whose name already rules it out, this face stays in the set with its code
    // and merely has no picture.
    EXPECT_FALSE(sets[1]->Items[1].HasImage);  // a page under a picture's name is not kept
    ASSERT_EQ(sets[2]->Items.size(), 1u);
    EXPECT_FALSE(sets[2]->Items[0].HasImage);  // from another host: not fetched

    // There is no face/qq folder and no fake.png: a refused download leaves neither a file nor an
    // empty place for one in this list.
    EXPECT_EQ(
        FilesUnder(programDir),
        (std::vector<std::string>{"face/.emoticon-folders", "face/Vostrel/ok.gif", "face/Vostrel/ok.png",
                                  "face/Vostrel/up.png", "face/emotion_2019_2.xml", "face/emotion_other.xml",
                                  "face/wechat/w1.png"}));
    EXPECT_EQ(ForeignRequests(), 0u);
    // Names with a wrong extension are dropped while the definition is read, so the server is
    // never asked for them although it would answer.
    EXPECT_EQ(RequestsTo("/chatClient/emotion/images2019/page.html"), 0u);
    EXPECT_EQ(RequestsTo("/chatClient/emotion/wechat/run.sh"), 0u);
    EXPECT_TRUE(
        log.Has("the content is no picture: " + service.BaseUrl() + "/chatClient/emotion/wechat/fake.png"));
    EXPECT_TRUE(log.Has("the address is none of the service's: " + service.BaseUrl() + "@localhost:" + port));
}

}  // namespace
}  // namespace Quillmead::Vostrel
