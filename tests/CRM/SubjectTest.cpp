// The business-subject document: reading the company, group and older item forms, writing them
// back in the service's form, and the cache files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "CRM/ContactDetail.h"
#include "CRM/Subject.h"
#include "Common/FileUtil.h"
#include "TempDir.h"

namespace Quillmead::Vostrel {
namespace {

// Wraps one msg element into a whole document. The closing tag added here matches the content
// element that kHeader opens.
std::string Doc(const std::string& msg) {
    return std::string(Subject::kHeader) + msg + "</content>";
}

TEST(SubjectTest, CompanyAnswerDropsRepeatsAndWritesBackInTheServicesForm) {
    Subject s;
    // Subject 2 is a repeat because its text, once trimmed, equals that of subject 1 in the same
    // directory; the first one stays. The directory named by a blank has no subjects and goes,
    // while the nameless one with a subject stays.
    s.Restore(
        Doc("<msg tp='836' tm='0' type='1'><dir na='A'><subject id='1' oid='9'>x</subject>"
            "<subject id='2' oid='9'> x </subject></dir>"
            "<dir na=' '></dir><dir na=''><subject id='3' oid=''>y</subject></dir></msg>"));
    EXPECT_EQ(s.type, 1);
    ASSERT_EQ(s.companyDirs.size(), 1u);
    // The outer entry is a nameless root; the directories of the answer hang below it.
    const auto& root = *s.companyDirs[0];
    EXPECT_EQ(root.name, "");
    ASSERT_EQ(root.dirs.size(), 2u);  // the empty nameless directory is dropped
    EXPECT_EQ(root.dirs[0]->name, "A");
    ASSERT_EQ(root.dirs[0]->subjects.size(), 1u);
    EXPECT_EQ(root.dirs[0]->subjects[0]->id, "1");
    EXPECT_EQ(root.dirs[1]->name, "");
    // The nameless directory gets no dir element when written: its subject stands directly in msg.
    // Attributes the input lacked, such as ft, are written empty.
    EXPECT_EQ(s.GetXmlText(),
              std::string(Subject::kHeader) +
                  "<msg tp='836' tm='0' type='1'><dir na='A' ><subject id='1' ft='' oid='9' >x"
                  "</subject></dir><subject id='3' ft='' oid='' >y</subject></msg></content>");
    EXPECT_FALSE(s.IsEmpty());
}

TEST(SubjectTest, TextsAndIdsWithMarkupCharactersSurviveARoundTrip) {
    Subject s;
    s.type = 1;
    s.companyDirs.push_back(std::make_unique<Subject::SubjectDirItem>());
    auto dir = std::make_unique<Subject::SubjectDirItem>();
    dir->name = "d<>&'\"";
    auto item = std::make_unique<Subject::SubjectItem>();
    item->id = "i'd\"<";
    item->oid = "o&";
    item->name = "a<b>&c'\"d\r\n\r\ne\n";
    dir->subjects.push_back(std::move(item));
    s.companyDirs[0]->dirs.push_back(std::move(dir));

    Subject back;
    back.Restore(s.GetXmlText());
    ASSERT_EQ(back.companyDirs.size(), 1u);
    ASSERT_EQ(back.companyDirs[0]->dirs.size(), 1u);
    const auto& d = *back.companyDirs[0]->dirs[0];
    EXPECT_EQ(d.name, "d<>&'\"");
    ASSERT_EQ(d.subjects.size(), 1u);
    EXPECT_EQ(d.subjects[0]->id, "i'd\"<");
    EXPECT_EQ(d.subjects[0]->oid, "o&");
    // A run of line breaks is written as one CR LF, which the XML reading gives back as one line
    // feed; trailing ones are dropped.
    EXPECT_EQ(d.subjects[0]->name, "a<b>&c'\"d\ne");
    // In element text only the angle brackets and the ampersand are escaped; quotes stay as they
    // are.
    EXPECT_NE(s.GetXmlText().find(">a&lt;b&gt;&amp;c'\"d\r\ne</subject>"), std::string::npos);
}

TEST(SubjectTest, GroupAnswersKeepOnlyCompleteSkills) {
    Subject s;
    // The second skill has no skillType and is dropped. The third has no subjects but all its
    // attributes, so it stays and becomes groups[1].
    s.Restore(
        Doc("<msg tp='836' tm='5' type='2' skillconty='1'>"
            "<skill id='1' name='G1' skillType='abc'><dir na='D'><subject id='7'>s</subject></dir></skill>"
            "<skill id='2' name='G2'><subject id='8'>t</subject></skill>"
            "<skill id='3' name='G3' skillType='2'></skill></msg>"));
    EXPECT_EQ(s.type, 2);
    ASSERT_EQ(s.groups.size(), 2u);
    // A skillType that is not a number is read as 0, and the group is then looked up under 0.
    EXPECT_EQ(s.groups[0]->skillType, 0);
    EXPECT_EQ(s.groups[1]->skillId, "3");
    // An empty id asks about the groups together: false here, as G1 has a subject. With an id,
    // both id and type must match, so "1" with type 5 counts as empty although G1 has a subject
    // under type 0.
    EXPECT_FALSE(s.IsGroupEmpty("", 0));
    EXPECT_FALSE(s.IsGroupEmpty("1", 0));
    EXPECT_TRUE(s.IsGroupEmpty("3", 2));
    EXPECT_TRUE(s.IsGroupEmpty("1", 5));
    EXPECT_EQ(s.FindGroup("", 0), nullptr);
    EXPECT_EQ(s.GetGroupDocument("9", 0), "");
    EXPECT_NE(s.GetGroupDocument("1", 0).find("type='2' skillId='1'><skill id='1' name='G1' skillType='0' >"),
              std::string::npos);

    Subject back;
    // For the document an empty id means all groups, whereas FindGroup returns null for it.
    back.Restore(s.GetGroupDocument("", 0));
    ASSERT_EQ(back.groups.size(), 2u);
    EXPECT_EQ(back.groups[0]->dirs[0]->dirs[0]->subjects[0]->name, "s");

    Subject none;
    // The skill has all its attributes and, like G3 above, no subjects. What differs is
    // skillconty, 2 instead of 1, and with it no group is read.
    none.Restore(
        Doc("<msg tp='836' tm='0' type='2' skillconty='2'><skill id='1' name='G' skillType='1'/></msg>"));
    EXPECT_TRUE(none.groups.empty());
}

TEST(SubjectTest, TheOlderItemFormIsOneDirectoryOfSubjects) {
    Subject s;
    // Without a type attribute the children of msg are taken as subjects whatever their element
    // name. Their texts are trimmed and put into one directory with a fixed name.
    s.Restore(Doc("<msg tp='836' tm='0'><item> one </item><other>two</other></msg>"));
    ASSERT_EQ(s.companyDirs.size(), 1u);
    ASSERT_EQ(s.companyDirs[0]->dirs.size(), 1u);
    const auto& dir = *s.companyDirs[0]->dirs[0];
    EXPECT_EQ(dir.name, "业务主题");
    ASSERT_EQ(dir.subjects.size(), 2u);
    EXPECT_EQ(dir.subjects[0]->name, "one");
    EXPECT_EQ(dir.subjects[1]->name, "two");
}

TEST(SubjectTest, AnExportOfControlCharactersIsReadableAndReadsBackToTheTexts) {
    const auto dir = MakeTempDir("vostrel_subject_");
    Subject s;
    s.type = 1;
    auto root = std::make_unique<Subject::SubjectDirItem>();
    auto folder = std::make_unique<Subject::SubjectDirItem>();
    folder->name = "tab\there\nline\x0B";
    // XML 1.0 cannot hold most control characters, nor U+FFFE and U+FFFF, so the export has to
    // drop them. Only the character itself goes: after the escape character the text "[0mesc"
    // stays. The split literal keeps the hex escape from taking in the c of "char".
    const char* const names[] = {"v\vtab", "\x1B[0mesc\a",
                                 "non\xEF\xBF\xBE\xEF\xBF\xBF"
                                 "char",
                                 "two\r\nlines"};
    int id = 0;
    for (const char* name : names) {
        auto item = std::make_unique<Subject::SubjectItem>();
        item->id = std::to_string(++id);
        item->name = name;
        folder->subjects.push_back(std::move(item));
    }
    root->dirs.push_back(std::move(folder));
    s.companyDirs.push_back(std::move(root));
    const std::string path = (dir / "export.xml").string();
    ASSERT_TRUE(s.SaveXmlToFile(path, "", 0));
    // An outside parser judges the file, because reading it back with the same class would not
    // show that other programs accept it. The test needs xmllint on the path.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
    std::string text;
    ASSERT_TRUE(FileUtil::ReadFile(path, text));
    // An XML reader turns a bare CR LF into one line feed, so the CR is written as a character
    // reference. GetXmlText does not do this and loses it on reading.
    EXPECT_NE(text.find("two&#13;\nlines"), std::string::npos);  // CR LF kept

    Subject back;
    ASSERT_TRUE(back.LoadXmlFromFile(path));
    ASSERT_EQ(back.companyDirs.size(), 1u);
    ASSERT_EQ(back.companyDirs[0]->dirs.size(), 1u);
    const auto& read = *back.companyDirs[0]->dirs[0];
    // A tab or a line feed standing plainly in an attribute would be read back as a space; both
    // survive here, and only the \x0B is gone.
    EXPECT_EQ(read.name, "tab\there\nline");
    std::vector<std::string> got;
    for (const auto& item : read.subjects) got.push_back(item->name);
    EXPECT_EQ(got, (std::vector<std::string>{"vtab", "[0mesc", "nonchar", "two\r\nlines"}));
}

TEST(SubjectTest, SavedFilesLoadIntoAFreshSetAndBrokenFilesLoadNothing) {
    const auto dir = MakeTempDir("vostrel_subject_");
    Subject s;
    s.Restore(Doc("<msg tp='836' tm='0' type='1'><dir na='A'><subject id='1'>x&amp;y</subject></dir></msg>"));
    const std::string path = (dir / "saved.xml").string();
    ASSERT_TRUE(s.SaveXmlToFile(path, "", 0));
    // The saved file must not be readable by the user's group.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::group_read,
              std::filesystem::perms::none);

    Subject fresh;
    ASSERT_TRUE(fresh.LoadXmlFromFile(path));
    ASSERT_EQ(fresh.companyDirs.size(), 1u);
    EXPECT_EQ(fresh.companyDirs[0]->dirs[0]->subjects[0]->name, "x&y");

    const std::string text = Doc("<msg tp='836' tm='0' type='1'><dir na='A'><subject id='1'>x</subject>");
    // The last 10 characters are exactly the closing content tag. As dir and msg are left open
    // too, the file breaks off in the middle; the next one is well-formed but has no msg.
    std::ofstream(dir / "cut.xml") << text.substr(0, text.size() - 10);
    std::ofstream(dir / "empty.xml") << "<content></content>";
    for (const char* name : {"cut.xml", "empty.xml", "missing.xml"}) {
        Subject broken;
        EXPECT_FALSE(broken.LoadXmlFromFile((dir / name).string())) << name;
        EXPECT_TRUE(broken.IsEmpty());
    }

    Subject groups;
    groups.Restore(
        Doc("<msg tp='836' tm='0' type='2' skillconty='1'><skill id='1' name='G' skillType='1'>"
            "<subject>old</subject></skill></msg>"));
    // The file's directories go into the group with the given id and type. There is no group "2",
    // so the first call fails; the second replaces the subject "old" with directory A.
    EXPECT_FALSE(groups.GroupLoadXmlFromFile(path, "2", 1));
    ASSERT_TRUE(groups.GroupLoadXmlFromFile(path, "1", 1));
    EXPECT_EQ(groups.groups[0]->dirs[0]->dirs[0]->name, "A");
    std::filesystem::remove_all(dir);
}

TEST(SubjectTest, CacheNamesCannotLeaveTheCacheFolder) {
    FileUtil::SetProgramDirOverride("/tmp/vostrel-prog");
    EXPECT_EQ(Subject::CachePath("8001", "1"), "/tmp/vostrel-prog/Cache/8001subject.xml");
    EXPECT_EQ(Subject::CachePath("8001", "2"), "/tmp/vostrel-prog/Cache/8001GroupSubject.xml");
    const std::string evil = Subject::CachePath("../../etc/x", "1");
    ASSERT_EQ(evil.rfind("/tmp/vostrel-prog/Cache/", 0), 0u) << evil;
    // Behind the folder no further slash may follow, so the result is one file name directly in
    // Cache, however many path parts the id contains.
    EXPECT_EQ(evil.find('/', std::string("/tmp/vostrel-prog/Cache/").size()), std::string::npos) << evil;
    FileUtil::SetProgramDirOverride("");
}

TEST(SubjectTest, ADefaultContactRecordHasTheServicesDefaults) {
    ContactDetail d;
    EXPECT_EQ(d.vid, "-1");
    EXPECT_EQ(d.cid, "-1");
    EXPECT_EQ(d.flag, "1");
    // Both times default to the text for 0 ms; going through the conversion keeps the test free of
    // a fixed date text.
    EXPECT_EQ(d.ctm, UnixMsToDateTime(0));
    EXPECT_EQ(d.mtm, UnixMsToDateTime(0));
    EXPECT_TRUE(d.na.empty());
}

}  // namespace
}  // namespace Quillmead::Vostrel
