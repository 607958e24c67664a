#pragma once
// The company's common links and common files.
//   407  the edited links as "msgContent" (URL-encoded once more inside the form): answered 1
//        when they read as XML, 0 otherwise.
//   3068 a file added to the common files after its upload to the file server: it joins the
//        company's list (needs fileUrl) and every session of the company gets the new list (847).
//   346  the list the operator keeps after a delete, as "msgContent" (URL-encoded the same way;
//        empty once the last file went):
//        it becomes the company's list, sent to every session as 847; answered 1, or 0 when it
//        is missing. A text that is not a list of fuf elements (a bare id) is acknowledged and
//        changes nothing.
//   3048 with page key 1016: the materials page (pages/canned/materials.html).
// The test sets the list first with SetCommonFiles; a new world starts with none.

#include <string>
#include <vector>

#include "CommandTable.h"

namespace testservice {

class World;

struct CommonFile {
    std::string fid, fna, fileUrl, thumbUrl;
    long long fsz = 0;
    int fileType = 4, width = 0, height = 0, mediaTime = 0;
};

class LinkFileCommands {
public:
    static void Register(CommandTable& table);

    static void SetCommonFiles(const World& world, std::vector<CommonFile> files);
    static std::vector<CommonFile> CommonFiles(const World& world);
    // The list as message 847.
    static std::string FileListMsg(const std::vector<CommonFile>& files);
};

}  // namespace testservice
