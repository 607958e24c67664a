#pragma once
// The company's custom emoticons: types of groups of pictures read from face/emotion_define.xml,
// whose pictures are fetched into folders per company under face/. Names and folders from the
// file become paths only as plain components, so everything stays under face/; only pictures from
// the service's servers are written (EmoticonFiles.h), within the bounds of kLimits
// (EmoticonBudget.h).
//
// A collection is filled by its loader alone and handed to the user-interface thread only when
// complete; from then on only that thread reads it (and removes deleted items).

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Component/Media/EmoticonBudget.h"

namespace Quillmead::Net {
class CancelToken;
}
namespace Quillmead::Xml {
class XmlNode;
}

namespace Quillmead::Vostrel {

class TThemeFace {
public:
    class TThemeFaceItem {
    public:
        std::string Id;
        std::string Name;
        std::string Title;  // the picker's tip
        std::string Fmt;    // the picture's extension, with or without its "."
        std::string Pic;    // a full address (containing "http") or a name under the group's folder
        std::string LocalPath;
        std::string Url;  // ends in "?t=" and a tick count
        std::string LocalImgTag;
        std::string UrlImgTag;
    };

    std::string Id;  // "id", or the group's index when empty
    int Index = 0;   // position among the type's children, from 0
    std::string Name;
    std::string Folder;       // the server path of the pictures
    std::string LocalFolder;  // ends in "/"
    std::vector<std::shared_ptr<TThemeFaceItem>> Items;
};

class TEmotionType {
public:
    std::string Name;  // "define" when the file leaves it empty
    std::vector<std::shared_ptr<TThemeFace>> ThemeFaces;

    // The first group whose id equals the text exactly.
    std::shared_ptr<TThemeFace> GetThemeFace(const std::string& id) const;
};

struct KDefinedFaceGroupInfo {
    std::string Id;
    int Index = 0;
    std::string Name;
};

class TEmotion {
public:
    // What a served file may cost: a definition of at most 2 MiB, 32 groups of 300 faces, 1 MiB a
    // picture and 32 MiB of pictures for all groups together (uploads of a company's operators:
    // some dozens of pictures of some KB to a few hundred KB each).
    static constexpr EmoticonLimits kLimits{
        2 * 1024 * 1024, 32, 300, 1024 * 1024, 32 * 1024 * 1024, "custom emoticon group", "group"};

    std::string Timestamp;
    std::vector<std::shared_ptr<TEmotionType>> Types;

    // Where the files live and come from; company: the company's login id.
    std::string ProgramDir;
    std::string ServerUrl;
    std::string Company;
    std::shared_ptr<Net::CancelToken> Cancel;

    // Reads the file into the collection (nothing when it does not exist) within kLimits. False
    // when it cannot be read as XML.
    bool LoadEmotionFaceFormFile(const std::string& path);
    // The picture files the load took.
    std::set<std::string> TakenFiles() const;
    std::shared_ptr<TEmotionType> GetEmotionType(const std::string& name) const;

    // The local folder of a group (see the format's rules), or "" when it would leave face/.
    std::string LocalFolderFor(const std::string& typeName, const std::string& folder) const;
    // The picture's file name from Id and Fmt, reduced to a plain name ("" when none is left).
    static std::string PictureFileName(const std::string& id, const std::string& fmt);

private:
    EmoticonBudget& Budget();
    // One <emotiontype> with its groups; false when the load is cancelled.
    bool ReadEmotionType(const Xml::XmlNode& typeNode, std::vector<std::string>& v);
    // One face of a group, fetched when missing; nullptr when it is skipped.
    std::shared_ptr<TThemeFace::TThemeFaceItem> ReadEmotionFace(const Xml::XmlNode& face,
                                                                const TThemeFace& group,
                                                                std::vector<std::string>& v,
                                                                EmoticonBudget::Cut& cut);

    std::unique_ptr<EmoticonBudget> m_budget;
};

}  // namespace Quillmead::Vostrel
