#pragma once
// Download of the icons of the server-defined navigation buttons (task 1004), on the task's
// own copy of the button records.

#include "session/DownloadFileBase.h"
#include "session/DynamicButton.h"

namespace Quillmead::Vostrel {

class DownloadNavigationIco : public DownloadFileBase {
public:
    explicit DownloadNavigationIco(DynamicButtonList buttons);

    const DynamicButtonList& GetButtons() const { return buttons; }
    // Program folder + "ico/Navigation".
    static std::string Folder();

protected:
    bool DoTask() override;

private:
    DynamicButtonList buttons;
};

}  // namespace Quillmead::Vostrel
