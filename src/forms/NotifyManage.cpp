#include "forms/NotifyManage.h"

#include "ui/NotBuilt.h"

namespace {

NotifyManage::Recorder& TheRecorder() {
    static NotifyManage::Recorder recorder;
    return recorder;
}

void Record(const std::string& kind, int scene, const std::vector<std::string>& fields) {
    if (TheRecorder()) TheRecorder()(kind, scene, fields);
}

const char* Flag(bool on) {
    return on ? "1" : "0";
}

}  // namespace

void NotifyManage::SetRecorderForTest(Recorder recorder) {
    TheRecorder() = std::move(recorder);
}

NotifyManage* NotifyManage::GetInstance() {
    static NotifyManage instance;
    return &instance;
}

void NotifyManage::CloseAllBubbles() {
    VOSTREL_NOT_BUILT("NotifyManage::CloseAllBubbles");
}

void NotifyManage::Notify(const NotifySysParameter& p) {
    Record("sys", p.NType, {p.Text1, p.Text2, std::to_string(p.ID)});
    VOSTREL_NOT_BUILT("NotifyManage::Notify");
}

void NotifyManage::Notify(const NotifyWorkSheetParameter& p) {
    Record("worksheet", p.Scene, {p.Woid, p.Text, Flag(p.OverTime)});
    VOSTREL_NOT_BUILT("NotifyManage::Notify(work sheet)");
}

void NotifyManage::Notify(const NotifyOutCallTaskParameter& p) {
    Record("outcall", p.Scene, {p.NoticeId, p.Text});
    VOSTREL_NOT_BUILT("NotifyManage::Notify(out-call task)");
}

void NotifyManage::Notify(const NotifyWorkBenchParameter& p) {
    Record("workbench", p.Scene,
           {p.Text, p.NotifyId, p.AccepterId, Flag(p.CallBackRemind), Flag(p.UniqueKey)});
    VOSTREL_NOT_BUILT("NotifyManage::Notify(workbench)");
}

void NotifyManage::Notify(const NotifyQualityInspectionParameter& p) {
    Record("quality", p.Scene, {p.Text, p.NotifyId, p.AccepterId, p.UniqueId, p.PrplType, p.CheckId});
    VOSTREL_NOT_BUILT("NotifyManage::Notify(quality inspection)");
}
