#pragma once
// The contact-record commands: business subjects (337, company set type 1 and group set type 2),
// card categories (338), chat records (335, actions 5 and 6) and SMS records (3002). The
// records are answered "1" when they name their chat or SMS and "0" otherwise; the form of each
// filing goes to the service log, so a demo run shows what was filed.

#include <string>

#include "CommandTable.h"

namespace testservice {

class CrmCommands {
public:
    static void Register(CommandTable& table);
    // The documents the subject and category commands answer with.
    static std::string CompanySubjects();
    static std::string GroupSubjects();
    static std::string CardCategories();
};

}  // namespace testservice
