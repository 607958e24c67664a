#pragma once
// What the emoticons of one kind may cost on disk, and the one way their pictures get there. A
// served definition names what it wants, and a hostile one could name any number of faces of any
// size in as many groups, and the next one as many again. So each kind has limits: the size of
// its definition file, how many groups (sets) a file may have and how many faces a group, the
// bytes of one picture and of all its pictures together. What lies beyond is left out, not
// fetched, with one Warn line for the group.
//
// Across sign-ins the emoticon folders hold only what the definitions in use took: each folder a
// loader puts pictures in is listed in face/.emoticon-folders (the program's own list, never
// served) before the first picture arrives, and the sweep removes from the listed folders every
// file no loader took this time, then the folders it left empty. The program's own folders under
// face/ (the operators' pictures, the welcome text's pictures) are never emoticon folders.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace Quillmead::Net {
class CancelToken;
}

namespace Quillmead::Vostrel {

struct EmoticonLimits {
    uint64_t definitionBytes = 0;
    size_t groups = 0;
    size_t facesPerGroup = 0;
    uint64_t faceBytes = 0;
    uint64_t totalBytes = 0;
    // How the log lines name a group: "the emoticon set wechat ... a set may have ... all sets".
    const char* groupTitle = "emoticon set";
    const char* group = "set";
};

class EmoticonBudget {
public:
    // What one group left out, said in one line at its end.
    struct Cut {
        size_t beyondCount = 0;   // faces after the first facesPerGroup
        size_t tooLarge = 0;      // pictures over faceBytes
        size_t beyondBudget = 0;  // faces once the pictures of all groups took totalBytes
        size_t read = 0;          // face elements read, kept or not
    };
    enum class Take {
        Kept,        // the file is in place and counted
        LeftOut,     // for its size or the budget; nothing of it stays
        NotFetched,  // the download failed otherwise; there is no file
    };

    // programDir with its trailing "/"; the picture downloads come from serverUrl's servers only.
    EmoticonBudget(const EmoticonLimits& limits, std::string programDir, std::string serverUrl,
                   std::shared_ptr<Net::CancelToken> cancel);

    const EmoticonLimits& Limits() const { return m_limits; }
    bool Stopped() const;

    // The definition file exists and is within its bound; one over it is removed with a Warn line.
    bool DefinitionReadable(const std::string& path, const char* category) const;

    // The next group of the file may be read; false (and counted) once `groups` were.
    bool NextGroup();
    // One Warn line for the groups left out, if there were any.
    void SayGroupsLeftOut(const char* category) const;
    // The group's next face may be read (each counts, kept or not: a file of broken entries
    // gives a bounded number of lines); false (and counted) once facesPerGroup were.
    bool NextFace(Cut& cut) const;
    // One Warn line for what the group left out, if anything.
    void Say(const Cut& cut, const char* category, const std::string& name, size_t kept) const;

    // One picture file in place within the bounds: a local one over faceBytes goes, a missing one
    // is fetched from the address within what the budget has left. The file's folder must be an
    // emoticon folder (IsEmoticonFolder); it is listed before anything is written to it.
    Take TakeFile(const std::string& path, const std::string& address, const char* category, Cut& cut);
    // A further file of a kept face (the copy under the corrected extension): counted and kept.
    void TakeCopy(const std::string& path);

    // The files kept, as lexically normal paths.
    const std::set<std::string>& Taken() const { return m_taken; }
    uint64_t Bytes() const { return m_bytes; }

private:
    bool ListFolder(const std::string& folder, const char* category);

    EmoticonLimits m_limits;
    std::string m_programDir;
    std::string m_serverUrl;
    std::shared_ptr<Net::CancelToken> m_cancel;
    size_t m_groupsRead = 0;
    size_t m_groupsLeftOut = 0;
    uint64_t m_bytes = 0;
    std::set<std::string> m_taken;
    std::set<std::string> m_listed;  // the folders this budget listed
};

// The folder (with or without its trailing "/") lies inside programDir's face/, is not face/
// itself, and is none of the program's own folders there.
bool IsEmoticonFolder(const std::string& programDir, const std::string& folder);

// Removes from the listed emoticon folders (and the folders of `taken`) each file that is not in
// `taken`, then each of those folders that is left empty and its empty parents below face/, and
// keeps the list to the folders that remain. `stopped` is asked between files. One Info line
// when something went.
void SweepEmoticonFolders(const std::string& programDir, const std::set<std::string>& taken,
                          const std::function<bool()>& stopped);

}  // namespace Quillmead::Vostrel
