/*
 * Checks a picture store that keeps its entries in FileList.ini, and the conversion between
 * picture keys in text and server img markup. Each store test builds a TPictureManage over a
 * folder below the test's own directory. What should last is checked by building a second store on
 * the same folder, which reads the index again. Tests of odd index contents write the file by hand
 * first, because the constructor is what reads it. The last test also publishes a picture on the
 * test service and runs the event loop until the fetched picture is added.
 */
#include "Common/StringUtil.h"
#include "Component/Media/PictureManage.h"
#include "MediaWorld.h"
#include "platform/ini/IniFile.h"

namespace Quillmead::Vostrel {
namespace {

using namespace mediatest;

class PictureStore : public MediaWorld {
protected:
    // Ends without a slash, so the tests put in the "/" themselves before a file name.
    std::string Folder() const { return Dir() + "face/AutoResponse"; }
    // The bytes are those of a PNG whatever extension the name has, so "two.jpeg" holds PNG data
    // as well.
    std::string Source(const std::string& name) {
        const std::string path = Dir() + "pics/" + name;
        WriteText(path, PictureBytes("png"));
        return path;
    }
};

TEST_F(PictureStore, KeysAndTheIndexFile) {
    EXPECT_TRUE(TPictureManage::IsPictureKey("20240303140509_1"));
    EXPECT_TRUE(TPictureManage::IsPictureKey("20240303140509_999"));
    // Each entry breaks the form of 14 digits, an underscore and one to three digits: four digits
    // at the end, 13 at the start, none at the end, or path parts. Keys become file names, so path
    // parts must not pass.
    for (const char* bad : {"20240303140509_1000", "2024030314050_1", "20240303140509_", "../x_1",
                            "20240303140509_1/../..", ""})
        EXPECT_FALSE(TPictureManage::IsPictureKey(bad)) << bad;

    {
        // This scope destroys the first store before the reread below, so the second one has to
        // get its entries from the folder.
        TPictureManage store(Folder());
        EXPECT_TRUE(fs::is_directory(Folder()));
        EXPECT_EQ(store.Pictures().Count(), 0);
        EXPECT_FALSE(fs::exists(store.IndexFile()));  // nothing written before the first picture
        // Addresses with commas and quotes survive the index.
        store.AddPicture(Source("a.png"), "http://fs/f?fid=1,2&fna=a.png", "");
        // With a thumbnail address the markup's src shows the thumbnail; with an empty one, as for
        // the first picture, src falls back to the picture's own address.
        store.AddPicture(Source("b.png"), "http://fs/f?fid=3", "http://fs/f?fid=thumb_3");
        ASSERT_EQ(store.Pictures().Count(), 2);
        const PictureItem* a = store.Pictures().GetItem(0);
        const PictureItem* b = store.Pictures().GetItem(1);
        // The local file is named after the key, so two pictures sharing a key would share one
        // file.
        EXPECT_NE(a->pictureKey, b->pictureKey);
        EXPECT_EQ(a->localPath, Folder() + "/" + a->pictureKey + ".png");
        EXPECT_TRUE(fs::exists(a->localPath));
        // Ampersands are escaped inside the attributes while the comma stays as it is. The key
        // travels at the end of data-src, after "fidex=", which is where the conversion back to
        // keys finds it.
        EXPECT_EQ(a->serverHtml,
                  "<img border='0' src='http://fs/f?fid=1,2&amp;fna=a.png' "
                  "data-src='http://fs/f?fid=1,2&amp;fna=a.png&amp;fidex=" +
                      a->pictureKey + "'/>");
        // "<img border='0' " is 16 characters long, so a match at 16 is the src attribute itself
        // and not the tail of data-src.
        EXPECT_EQ(b->serverHtml.find("src='http://fs/f?fid=thumb_3'"), 16u);
    }
    TPictureManage reread(Folder());
    ASSERT_EQ(reread.Pictures().Count(), 2);
    EXPECT_EQ(reread.Pictures().GetItem(0)->pictureUrl, "http://fs/f?fid=1,2&fna=a.png");
    EXPECT_EQ(reread.Pictures().GetItem(1)->thumbnailUrl, "");  // kept in memory only
}

TEST_F(PictureStore, OlderIndexFormAndBrokenEntries) {
    fs::create_directories(Folder());
    // The older form packs an entry into one value parted by commas, the fifth part being the
    // server markup. File.1 has too few parts and gives an empty entry, so File.2 is still found
    // at index 2.
    WriteText(Folder() + "/FileList.ini",
              "[File]\nFileCount=3\nFile.0=20240101000000_5,/p/5.png,http://u,<l>,<s>\nFile.1=broken\n"
              "File.2=20240101000000_7,/p/7.png,http://v,<l>,<s7>\n");
    TPictureManage store(Folder());
    ASSERT_EQ(store.Pictures().Count(), 3);
    EXPECT_EQ(store.Pictures().GetItem(0)->serverHtml, "<s>");
    EXPECT_EQ(store.Pictures().GetItem(1)->pictureKey, "");  // keeps its index
    EXPECT_EQ(store.ReplacePictureKeys("a 20240101000000_7 b 20240101000000_7", false, false),
              "a <s7> b <s7>");
    // With both flags set this key gives no text, and the spaces on either side of it both remain.
    EXPECT_EQ(store.ReplacePictureKeys("a 20240101000000_7 b", true, true), "a  b");
    EXPECT_EQ(store.ReplacePictureKeys("no keys", false, false), "no keys");
}

TEST_F(PictureStore, BrokenCountReadsOnlyTheEntriesThere) {
    fs::create_directories(Folder());
    // The count of a broken index: entries past the last one there are not read (nor kept).
    WriteText(Folder() + "/FileList.ini",
              "[File]\nFileCount=2147483647\nFile.0=broken\nfile.2.key=20240101000000_7\n"
              "File.03.Key=20240101000000_8\nFile.x=1\n");
    TPictureManage store(Folder());
    // The highest usable index is 2, which makes three entries. "file.2.key" counts despite its
    // lower case, while "File.03.Key" with its leading zero and "File.x" do not; had 03 counted,
    // there would be four.
    ASSERT_EQ(store.Pictures().Count(), 3);
    EXPECT_EQ(store.Pictures().GetItem(1)->pictureKey, "");
    EXPECT_EQ(store.Pictures().GetItem(2)->pictureKey, "20240101000000_7");

    // An entry's index far past the entries there reads no more entries than the file has keys.
    WriteText(
        Folder() + "/FileList.ini",
        "[File]\nFileCount=310200001\nFile.0.Key=20240101000000_5\nFile.20120140.Key=20240101000000_6\n");
    TPictureManage far(Folder());
    // The file has three keys, FileCount among them, so three entries are read: index 0 is filled,
    // 1 and 2 are empty, and index 20120140 is never reached.
    ASSERT_EQ(far.Pictures().Count(), 3);
    EXPECT_EQ(far.Pictures().GetItem(0)->pictureKey, "20240101000000_5");
    EXPECT_EQ(far.Pictures().GetItem(2)->pictureKey, "");
}

TEST_F(PictureStore, ServerMarkupBecomesKeys) {
    TPictureManage store(Folder());
    // Unlike AddPicture, this call takes the key from the caller, so the tags below can name it.
    store.AddFileToFileList("20240101000000_1", Source("one.png"), "", "http://fs/f?fid=1&fna=one.png");
    store.AddFileToFileList("20240101000000_2", Source("two.jpeg"), "", "http://fs/f?fid=2&fna=two.jpeg");
    // The address has fid=1 for both pictures, so a tag for the second one can be matched by its
    // fidex key but not by its address.
    const auto tag = [](const std::string& key, const std::string& fna) {
        return "<img border='0' src='http://fs/f?fid=1&fna=" + fna +
               "' data-src='http://fs/f?fid=1&fna=" + fna + "&fidex=" + key + "'/>";
    };
    // Text without a tag comes back untouched, CR LF included; in the next check, where tags are
    // converted, the CR LF comes out as a single LF.
    EXPECT_EQ(store.ConvertServerPicToKey("plain\r\ntext"), "plain\r\ntext");
    EXPECT_EQ(store.ConvertServerPicToKey("Hi " + tag("20240101000000_1", "one.png") + "\r\nand " +
                                          tag("20240101000000_2", "two.jpeg")),
              "Hi 20240101000000_1\nand 20240101000000_2");
    EXPECT_EQ(store.Pictures().Count(), 2);  // both held: nothing fetched, nothing added

    // Seven tags: all of them are converted.
    std::string seven;
    for (int i = 0; i < 7; ++i) seven += tag("20240101000000_1", "one.png") + " ";
    EXPECT_EQ(StringUtil::ReplaceAll(store.ConvertServerPicToKey(seven), "20240101000000_1", "K"),
              "K K K K K K K ");

    // A tag without "&fidex=" before one with it stays as it is, to its last character.
    const std::string lead = "<img src='http://x/a.png'/>x";
    EXPECT_EQ(store.ConvertServerPicToKey(lead + tag("20240101000000_1", "one.png") + "!"),
              lead + "20240101000000_1!");
    // A key that is no key is never a file name: the tag stays.
    const std::string evil = tag("../../../etc/x", "one.png");
    EXPECT_EQ(store.ConvertServerPicToKey(evil), evil);
    // Markup we wrote ourselves (with "&amp;") is read too.
    EXPECT_EQ(store.ConvertServerPicToKey(store.Pictures().GetItem(0)->serverHtml), "20240101000000_1");
}

TEST_F(PictureStore, MissingPictureIsFetchedAndAddedWhenComplete) {
    Publish("/media/f", PictureBytes("png"));
    TPictureManage store(Folder());
    const std::string url = service.BaseUrl() + "/media/f?fid=9&fna=nine.png";
    const std::string markup =
        "<img border='0' src='" + url + "' data-src='" + url + "&fidex=20240101000000_9'/>";
    // The key is returned without waiting for the picture. The entry appears later, while the loop
    // runs, so the count has to be waited for before the item is read.
    EXPECT_EQ(store.ConvertServerPicToKey(markup), "20240101000000_9");
    ASSERT_TRUE(loop.RunUntil([&] { return store.Pictures().Count() == 1; }, 10s));
    const PictureItem* item = store.Pictures().GetItem(0);
    EXPECT_EQ(item->pictureKey, "20240101000000_9");
    EXPECT_EQ(item->localPath, Folder() + "/20240101000000_9.png");
    EXPECT_EQ(item->pictureUrl, url);
    EXPECT_TRUE(fs::exists(item->localPath));
    // A fresh store shows that the fetched picture was written to the index too, and not just
    // added in memory.
    TPictureManage reread(Folder());
    EXPECT_EQ(reread.Pictures().Count(), 1);
}

}  // namespace
}  // namespace Quillmead::Vostrel
