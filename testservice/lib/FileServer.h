#pragma once
// The file server: uploads (3037) answered with a media receipt, downloads of uploaded files, and
// downloads of the data folder's files.

#include "CommandTable.h"

namespace testservice {

class FileServer {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
