#include "forms/NotifyManage.h"

#include "ui/NotBuilt.h"

NotifyManage* NotifyManage::GetInstance() {
    static NotifyManage instance;
    return &instance;
}

void NotifyManage::CloseAllBubbles() {
    VOSTREL_NOT_BUILT("NotifyManage::CloseAllBubbles");
}

void NotifyManage::Notify(const NotifySysParameter&) {
    VOSTREL_NOT_BUILT("NotifyManage::Notify");
}

void NotifyManage::Notify(const NotifyWorkSheetParameter&) {
    VOSTREL_NOT_BUILT("NotifyManage::Notify(work sheet)");
}

void NotifyManage::Notify(const NotifyOutCallTaskParameter&) {
    VOSTREL_NOT_BUILT("NotifyManage::Notify(out-call task)");
}

void NotifyManage::Notify(const NotifyWorkBenchParameter&) {
    VOSTREL_NOT_BUILT("NotifyManage::Notify(workbench)");
}

void NotifyManage::Notify(const NotifyQualityInspectionParameter&) {
    VOSTREL_NOT_BUILT("NotifyManage::Notify(quality inspection)");
}
