#pragma once
// The business-subject manager's commands: the subject upload (411) replaces the company set or
// one group's directories in the company's stored sets, which the subject list (337) then
// answers; workbook requests (3027) for subjects (Excel types "2" company, "4" group) export the
// stored set as a real workbook published under /media/export/, and take imports as files.
// A subject text longer than kMaxSubjectText characters is refused with -2, as the service
// refuses overlong texts.

#include <string>

#include "CommandTable.h"

namespace testservice {

class World;

class SubjectManagerCommands {
public:
    static constexpr int kMaxSubjectText = 100;

    // Registered after CrmCommands and UploadCommands: it takes over 337, 411 and 3027.
    static void Register(CommandTable& table);
    // The stored documents (the built-in sets until an upload changes them).
    static std::string CompanyDocument(World& world);
    static std::string GroupDocument(World& world);
    // Tests and demo worlds: the sets the service holds (an empty text keeps the built-in one).
    static void SetDocuments(World& world, const std::string& company, const std::string& groups);
};

}  // namespace testservice
