#pragma once
// Download of the icons of the company's custom operator statuses (task 1002). The task works
// on copies of the agent's records; the window that receives its notice copies the local paths
// back with ApplyResultsTo on the user-interface thread.

#include <string>
#include <vector>

#include "runtime/PayloadRecords.h"
#include "session/DownloadFileBase.h"

namespace Quillmead::Vostrel {

class DownloadStatusIco : public DownloadFileBase {
public:
    explicit DownloadStatusIco(StatusInfoList list);

    // The copies, with the local icon paths filled by the download.
    const std::vector<StatusInfo>& GetItems() const { return items; }
    // Writes the local icon path of each copy into the record with the same icon id, status
    // code and address. User-interface thread.
    void ApplyResultsTo(const StatusInfoList& records) const;

    // Program folder + "ico/" + iconId + "_" + statusCode + "." + (iconType or "png"), with only
    // safe characters kept.
    static std::string IconPath(const StatusInfo& info);

protected:
    bool DoTask() override;

private:
    std::vector<StatusInfo> items;
};

}  // namespace Quillmead::Vostrel
