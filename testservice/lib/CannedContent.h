#pragma once
// A world's canned content: company, personal and group canned replies, canned links, common
// files and materials. Only a world whose data names them has any; the lists reach a client as the
// service's list files (358), and links and common files with the messages of a new session.

#include <json/json.h>

#include <optional>
#include <string>
#include <vector>

#include "MsgElement.h"

namespace testservice {

struct CommonFile;

struct CannedReply {
    std::string title;
    std::string text;
};

struct CannedReplyDir {
    std::string name;
    std::vector<CannedReply> replies;
};

struct CannedGroupReplies {
    std::string groupId;
    std::string groupName;
    std::vector<CannedReplyDir> dirs;
};

struct CannedLink {
    std::string name;
    std::string url;
};

struct CannedLinkDir {
    std::string name;
    std::vector<CannedLink> links;
};

// Favourites are links too, kept per operator: these are what an operator has before an upload.
using FavouriteDir = CannedLinkDir;

// A file under the data folder's "files", offered under its name.
struct CannedCommonFile {
    std::string path;
    std::string name;
};

// A material: its kind (1 news, 2 picture, 3 voice, 4 video, 5 mini program), a picture and an
// address, both under the data folder's "files" unless they are web addresses.
struct CannedMaterial {
    std::string name;
    int kind = 2;
    std::string title;
    std::string text;
    std::string picture;
    std::string url;
};

struct CannedMaterialDir {
    std::string name;
    std::vector<CannedMaterial> materials;
};

struct CannedContent {
    std::vector<CannedReplyDir> company;
    std::vector<CannedReplyDir> personal;
    std::vector<CannedGroupReplies> groups;
    std::vector<CannedLinkDir> links;
    std::vector<CannedCommonFile> files;
    std::vector<CannedMaterialDir> materials;
    std::vector<FavouriteDir> favourites;

    bool Empty() const;
    // Reads the "canned" object of a world's data; a missing one is empty.
    static bool Parse(const Json::Value& value, CannedContent& out, std::string& error);
    // The list file of a kind (0 company replies, 1 personal, 3 materials, 4 group replies) and
    // its version; nothing when the world has no such list.
    std::optional<std::string> ListFile(int kind, const std::string& operatorId, const std::string& baseUrl,
                                        std::string& version) const;
    // The favourites' list XML (the items of message 834).
    std::string FavouritesXml() const;
    // The links (827) a new session starts with.
    std::vector<MsgElement> StartMessages(const std::string& baseUrl) const;
    // The common files, as the files list keeps them.
    std::vector<CommonFile> CommonFileList(const std::string& baseUrl, const std::string& dataDir) const;
};

}  // namespace testservice
