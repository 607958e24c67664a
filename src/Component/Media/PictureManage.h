#pragma once
// The pictures of the operator's automatic welcome text. In the client the text holds a picture
// key ("yyyymmddhhnnss_n") where a picture stands; the store keeps for every key a copy of the
// picture in face/AutoResponse, its file-server address and two pieces of markup, indexed in
// face/AutoResponse/FileList.ini. Entries are only appended, so an entry's index stays its
// identity for the whole run (it is the user value of the picture in a rich edit).
//
// User-interface thread only; a picture the store lacks is fetched in the background and its
// entry added when the download has completed.

#include <memory>
#include <string>
#include <vector>

namespace Quillmead::Component {
class TCRichEdit;
}

namespace Quillmead::Vostrel {

struct PictureItem {
    std::string pictureKey;
    std::string localPath;
    std::string pictureUrl;
    std::string localHtml;
    std::string serverHtml;
    std::string thumbnailUrl;  // in memory only
};

class TPictureList {
public:
    void Add(std::unique_ptr<PictureItem> item);
    int Count() const { return static_cast<int>(m_items.size()); }
    // Null outside 0 .. Count() - 1.
    const PictureItem* GetItem(int index) const;

private:
    std::vector<std::unique_ptr<PictureItem>> m_items;
};

class TPictureManage {
public:
    static TPictureManage* Instance();
    // A store in a folder of its own (tests); the program's is the program folder's
    // face/AutoResponse.
    explicit TPictureManage(std::string folder);

    // The key rule: 14 digits, "_", 1 to 3 digits.
    static bool IsPictureKey(const std::string& key);
    std::string NewPictureKey() const;

    void AddPicture(const std::string& sourceFile, const std::string& url, const std::string& thumbnailUrl);
    void AddFileToFileList(const std::string& key, const std::string& sourceFile,
                           const std::string& thumbnailUrl, const std::string& url);
    void ReadFileList();
    void UpdateFileList();

    // Every key of the store replaced by its entry's service markup (or removed).
    std::string ReplacePictureKeys(const std::string& text, bool display, bool remove) const;
    // The service's picture markup of "&fidex=" pictures replaced by their keys; pictures the
    // store lacks are fetched.
    std::string ConvertServerPicToKey(const std::string& text);

    // Rich-edit side (defined in the window library).
    std::string ConvertPicToMsg(Component::TCRichEdit* edit);
    void ConvertMsgToPic(Component::TCRichEdit* edit, const std::string& text, int maxHeight, int thumbWidth);
    bool InsertPicEx(Component::TCRichEdit* edit, const std::string& path, int maxHeight, int thumbWidth,
                     int index);
    bool InsertLastPic(Component::TCRichEdit* edit, int thumbWidth, int maxHeight);
    bool InsertPic(Component::TCRichEdit* edit, const std::string& path, int index);

    const TPictureList& Pictures() const { return m_Pictures; }
    const std::string& Folder() const { return m_Folder; }
    std::string IndexFile() const { return m_Folder + "/FileList.ini"; }

private:
    bool HasKey(const std::string& key) const;

    std::string m_Folder;
    TPictureList m_Pictures;
};

}  // namespace Quillmead::Vostrel
