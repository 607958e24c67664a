#pragma once
// What the notice and page blocks of the main window share: the state behind TMainForm::Notices()
// and the small helpers of their bus handlers. Only UnitMainFormNotices.cpp and
// UnitMainFormWorkPages.cpp include it.

#include <QElapsedTimer>
#include <QPointer>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Common/language/AppLanguage.h"
#include "forms/MainForm/MainFormFloatPanel.h"
#include "forms/MainForm/MainFormNoticeRules.h"
#include "forms/MainForm/MainFormPopupWindows.h"
#include "forms/MainForm/UnitMainForm.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "session/DownloadStatusIco.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::MainFormPopupWindows;
using Quillmead::Vostrel::TFloatButtonPanel;

struct TMainForm::NoticesState {
    MainFormPopupWindows popups;
    TFloatButtonPanel* floatPanel = nullptr;
    // Float-panel pages by button tag, and the float pages by (type, name): the marker that a
    // button list was taken over.
    std::map<int, KDynamicWebPageInfo> floatButtons;
    std::map<std::pair<int, std::string>, KDynamicWebPageInfo> dynamicPages;
    Quillmead::Vostrel::StatusSwitchState statusSwitch;
    bool lcnNotice = true;
    QPointer<TCustomMessageBox> currentBox;
    int innerChatTicks = 1;
    int workBenchTicks = 0;
    int justChanged = -1;  // the entry whose selection this event cycle changed
    QElapsedTimer clock;
    // The status-icon downloads, one at a time in the order queued. A job is held until it is
    // started; from then on only its finished flag is, as the notice's receiver frees the job.
    struct StatusIcoJob {
        std::unique_ptr<Quillmead::Vostrel::DownloadStatusIco> unstarted;
        std::shared_ptr<const std::atomic<bool>> finished;
    };
    std::deque<StatusIcoJob> statusIcoJobs;
};

namespace Quillmead::Vostrel::MainFormNotice {

template <class T>
inline std::shared_ptr<T> NoticePayload(const std::shared_ptr<CData>& data, const char* handler) {
    auto p = std::dynamic_pointer_cast<T>(data);
    if (!p) LOG_ERROR(std::string("TMainForm::") + handler, "  ptr ptrData == NULL");
    return p;
}

inline std::string NoticeText(const char* section, int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(section, key, def);
}

}  // namespace Quillmead::Vostrel::MainFormNotice
