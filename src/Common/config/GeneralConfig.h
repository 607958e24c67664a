#pragma once
// [General]: the operator's general settings (the operator's own file after login, the global
// Config.ini before it). Members carry the key names; the comment gives what is special.

#include <algorithm>
#include <cstdint>
#include <string>

#include "Common/config/TBaseConfig.h"

class GeneralConfig : public TBaseConfig {
public:
    GeneralConfig();

    // Request time limits in ms; the login answer's connect time-out sets both (ApplyLoginTimeouts).
    int iHttpMaxReadTime = 20000;
    int iHttpTimerTimeOut = 30000;
    // User-interface language number, set on every read from the current language code
    // ("zh" 0, "zh_TW" 1, "en" 2, "ja" 3, "ko" 4, other 2); not stored.
    int32_t iLanguage = 0;
    int IsRecommend = 1;
    bool IsAutoSearchKnowledge = true;
    bool IsCloseAssistantWithOutConfirm = false;
    bool IsAutoMonitorOtherOp = false;
    int InvisibleFlag = 0;
    int32_t OpShowType = 0;  // operator pane: 0 chat (skill) groups, 1 departments
    bool IsImageCompress = true;
    int MaxSendMsgLength = 1024;
    int OperatorSessionTime = 300;
    std::string InvitedChatHint = "欢迎光临";
    std::string InvitedChatSetting;  // invitation settings text: memory only, never in the file
    bool IsCefSingleProcess = false;
    bool IsUseLocalResource = false;
    bool IsPasswordPrompt = true;
    bool IsContactOpShowMode = true;
    std::string verCodeTime;
    bool IsUseChromeDevTool = false;
    // The company whose browser panes offer the developer tools: its id holds this marker
    // (letter case ignored); empty offers them to no company.
    std::string DevToolsCompanyMarker = "QOVANT";
    bool IsFUMDebugMode = false;
    bool UsePictureCache = true;  // not a file setting
    bool IsUseJspDebugMode = false;
    bool IsJSRefreshCustomerInfo = false;
    std::string ViChatOperationUpOrder;  // side-panel tab captions, comma-separated
    bool IsCopyBrowserImage = true;
    int WaitForCnt = 5;  // waiting visitors listed, 0 = all
    bool IsEixtMinApp = false;
    bool IsDontTip = false;
    int32_t ViewMode = 0;  // 0 left-right, 1 top-bottom
    int TimerSlice = 1;    // visitor-list refresh, seconds
    // The length of TimerSlice's unit and the typing pause before a text correction is asked
    // for; not file settings: a second each unless a demo or a test shortens them.
    int TimerSliceUnitMs = 1000;
    int TextCorrectPauseMs = 1000;
    // How often the chat toolbar's and the chat input's buttons follow the current visitor's
    // state, the pause between a finished screen capture and its picture in the chat input, and
    // the pause between the windows hiding for a capture and the screen's grab; not file
    // settings: half a second, 0.8 s and 0.8 s unless a demo or a test shortens them.
    int ChatButtonsPeriodMs = 500;
    int CaptureInsertPauseMs = 800;
    int CaptureHidePauseMs = 800;
    // The two capture pauses as they are taken, bounded: 10-800 ms and 0-800 ms.
    int CaptureInsertPause() const { return std::clamp(CaptureInsertPauseMs, 10, 800); }
    int CaptureHidePause() const { return std::clamp(CaptureHidePauseMs, 0, 800); }
    // The pause between the AI assistant page's "loaded" and the visitor and state it is told
    // then; half a second, not a file setting.
    int AiPageSettleMs = 500;
    // The pause between a click on a word the text correction marked in the chat input and the
    // card with its suggestion; 0.2 s, not a file setting.
    int CorrectTipDelayMs = 200;
    // How often the emoticon picker's wait window looks whether the emoticons have loaded; 0.1 s,
    // not a file setting.
    int EmotionWaitPollMs = 100;
    // The pause between the evaluation window's subject refresh and its subject tree filled
    // (several refreshes in it fill the tree once); 0.2 s, not a file setting.
    int SubjectFillPauseMs = 200;
    // The time without the operator's input (the desktop's where the X server tells, else the
    // program's own) after which the AI button rests on its first picture until the next input;
    // 30 s, not a file setting.
    int AiButtonIdleRestMs = 30000;
    bool SortAscend = true;
    // Visitor-list columns, "caption=width" lists in the strict comma form. The shown list is
    // stored under "MinFormGridCol" + language code; the available list is the language text
    // String/10000 and is never written.
    std::string MinFormGridCol;
    std::string DefaultGridCol;
    std::string SortGridTitle;  // "SortGridTitle" + language code: sort captions, comma-separated
    bool initMarkStarPrompt = true;
    bool IsAutoStatus = true;
    int AutoStatusTime = 5;  // minutes
    // The length of AutoStatusTime's unit and how often the idle time is checked; a minute and
    // five seconds unless a demo or a test shortens them. Not file settings: no settings file
    // can make the operator go away after milliseconds.
    int AutoStatusUnitMs = 60000;
    int AutoStatusCheckMs = 5000;
    // How long a page host's first load waits once its browser is ready, and what the
    // ring card's slide and fade steps (10 and 100 ms) and the call pane's ring-time tick (a
    // second) are divided by; not file settings: half a second and 1 unless a demo or a test
    // shortens them.
    int FirstPageLoadDelayMs = 500;
    int RingCardTimeDivisor = 1;
    int FAQSearchType = 0;  // E_AUTO_COMPLETE_TYPE: 0 off, 1 tree, 2 input-box list
    int FAQSearchCount = 10;
    std::string ChatAssistantTabOrder;
    bool IsAutoRun = true;
    int iMaxFileNumber = 50;

    // The login answer's connect time-out: the read time becomes it and the timer time it plus
    // 10 s, as the login completion sets them.
    void ApplyLoginTimeouts(int connectTimeout);

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;

private:
    void ReadGridColumns(const IniFile& ini, const std::string& lang);
};
