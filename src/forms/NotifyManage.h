#pragma once
// The notice bubbles and sounds of the service's scenes (system notices, work orders, out-call
// tasks, the workbench, quality inspection). Not built yet: each operation logs once and does
// nothing.

#include <functional>
#include <string>
#include <vector>

// A system notice: the scene number (7 is "OnVisitorWaitForChatting"), a title or id, the text
// shown, and an id.
struct NotifySysParameter {
    int NType = 0;
    std::string Text1;
    std::string Text2;
    int ID = 0;
};

struct NotifyWorkSheetParameter {
    int Scene = 13;
    std::string Oid;
    std::string Woid;
    std::string Text;
    bool OverTime = false;
};

struct NotifyOutCallTaskParameter {
    int Scene = 18;
    std::string NoticeId;
    std::string AccepterId;
    std::string Text;
    int Type = 0;
};

struct NotifyWorkBenchParameter {
    int Scene = 15;
    std::string Text;
    std::string NotifyId;
    std::string AccepterId;
    bool CallBackRemind = false;
    bool UniqueKey = false;  // the manager gives the notice a generated key of its own
};

struct NotifyQualityInspectionParameter {
    int Scene = 16;
    std::string Text;
    std::string NotifyId;
    std::string AccepterId;
    std::string UniqueId;
    std::string PrplType;
    std::string CheckId;
};

class NotifyManage {
public:
    static NotifyManage* GetInstance();

    void CloseAllBubbles();
    void Notify(const NotifySysParameter& parameter);
    void Notify(const NotifyWorkSheetParameter& parameter);
    void Notify(const NotifyOutCallTaskParameter& parameter);
    void Notify(const NotifyWorkBenchParameter& parameter);
    void Notify(const NotifyQualityInspectionParameter& parameter);

    // Tests: sees every notice handed over, by kind ("sys", "worksheet", "outcall", "workbench",
    // "quality") with its scene and texts in order (flags as "1"/"0").
    using Recorder =
        std::function<void(const std::string& kind, int scene, const std::vector<std::string>& fields)>;
    static void SetRecorderForTest(Recorder recorder);

private:
    NotifyManage() = default;
};
