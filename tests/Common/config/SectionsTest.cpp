/*
 * Checks the settings sections beside [General]: notice scenes, auto answers, window layouts, hot
 * keys, evaluation reminders and package versions. Most tests write raw INI text, load it, read
 * the section objects from AppConfig, then save and look at the file again. A section object stays
 * the same across loads, so a pointer taken before LoadOperatorFile shows the new values after it;
 * AppConfigTestAccess::Reset is the exception, and pointers are fetched again after it. Callbacks
 * are installed on the classes and not on objects, so a test that sets one also clears it with
 * nullptr.
 */
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/ConfigTestFixture.h"
#include "platform/ini/IniFile.h"

namespace {

using namespace configtest;

class SectionsTest : public ProgramFolderTest {
protected:
    void LoadOperatorFile(const std::string& text) {
        WriteBytes(Path("Config/Config7001_alice.ini"), text);
        AppConfig::LoadAllConfig("7001_alice");
    }
    // Opened anew on each call, so that a check sees the result of the last save.
    IniFile OperatorFile() const { return IniFile(Path("Config/Config7001_alice.ini").string()); }
};

TEST_F(SectionsTest, NoticeScenesDefaultsAndStoredLists) {
    TNotifyConfig* n = AppConfig::GetNotifyConfig();
    // Indexed by scene number, 0 to 18; scenes 3, 5, 6, 7, 10 and 11 start switched off.
    const bool defaultOn[TNotifyConfig::kSceneCount] = {1, 1, 1, 0, 1, 0, 0, 0, 1, 1,
                                                        0, 0, 1, 1, 1, 1, 1, 1, 1};
    for (int s = 0; s < TNotifyConfig::kSceneCount; ++s) {
        EXPECT_EQ(n->IsSoundOn(s), defaultOn[s]) << s;
        EXPECT_EQ(n->IsPopupOn(s), defaultOn[s]) << s;
        EXPECT_EQ(TNotifyConfig::IsDefaultSoundOn(s), defaultOn[s]) << s;
    }
    // Scene numbers outside the range answer off, or an empty sound name, instead of reading past
    // the lists.
    EXPECT_FALSE(n->IsSoundOn(19));
    EXPECT_FALSE(n->IsPopupOn(-1));
    EXPECT_EQ(n->GetSoundRes(19), "");
    EXPECT_EQ(TNotifyConfig::GetDefaultSoundRes(8), "OnOPMClosedOperator");
    EXPECT_EQ(TNotifyConfig::GetDefaultSoundRes(15), "");

    // A stored list from an older version: one scene fewer, a retired scene among the sounds,
    // custom sounds in 13 and 17 that are reset, a path with a comma.
    LoadOperatorFile(
        "[Notify]\nSounds=0,0,1\nPopups=1,,0\n"
        "SoundRes=OnOperatorTransferChatToMe,OnVisitorTracingInfo,\"/home/a/"
        "my,sound.wav\",x,x,x,x,x,x,x,x,x,x,x,"
        "custom13,x,x,x,custom17\nIsCloseAllSound=1\n");
    EXPECT_FALSE(n->IsSoundOn(0));
    EXPECT_TRUE(n->IsSoundOn(2));
    EXPECT_TRUE(n->IsSoundOn(4));  // beyond the stored list: the default
    EXPECT_FALSE(n->IsSoundOn(3));
    EXPECT_TRUE(n->IsPopupOn(1));  // an empty entry is on
    EXPECT_FALSE(n->IsPopupOn(2));
    // The retired OnVisitorTracingInfo drops out before the entries are counted, so the quoted
    // path, third in the list, belongs to scene 1. By the same count custom13 and custom17 fall on
    // scenes 13 and 17. The quotes keep the comma in the path from splitting it.
    EXPECT_EQ(n->GetSoundRes(1), "/home/a/my,sound.wav");
    EXPECT_EQ(n->GetSoundRes(13), "OnWorkerSheetNotify");
    EXPECT_EQ(n->GetSoundRes(17), "OnVisitorSendMsgToMe");
    EXPECT_EQ(n->GetSoundRes(18), "");
    EXPECT_TRUE(n->IsCloseAllSound);
    EXPECT_TRUE(n->IsEmailNotify);

    n->SetSoundOn(3, true);
    n->SetPopupOn(99, false);  // ignored
    EXPECT_EQ(n->FfmpegPath, "ffmpeg");
    ASSERT_TRUE(n->SaveConfig());
    ASSERT_TRUE(n->LoadConfig());
    EXPECT_TRUE(n->IsSoundOn(3));
    // Saving has to quote the path again, or its comma would split it here and shift the later
    // scenes by one.
    EXPECT_EQ(n->GetSoundRes(1), "/home/a/my,sound.wav");
}

TEST_F(SectionsTest, TheConverterProgramComesOnlyFromTheGlobalFile) {
    TNotifyConfig* n = AppConfig::GetNotifyConfig();
    struct Case {
        const char* what;
        const char* global;  // nullptr: no global file
        const char* expect;
    };
    const Case cases[] = {
        {"no global file", nullptr, "ffmpeg"},
        {"global setting", "[Notify]\nFfmpegPath=/opt/media tools/ffmpeg\n", "/opt/media tools/ffmpeg"},
        {"empty global setting", "[Notify]\nFfmpegPath=\n", "ffmpeg"},
    };
    for (const Case& c : cases) {
        // Leaves the operator's file of the previous case, so that the LoadConfig below reads
        // Config.ini.
        AppConfig::LoadAllConfig("");
        std::filesystem::remove(Path("Config/Config.ini"));
        if (c.global) WriteBytes(Path("Config/Config.ini"), c.global);
        // Needed because LoadAllConfig ran before Config.ini was removed or rewritten and still
        // saw the previous case's text.
        ASSERT_TRUE(n->LoadConfig());
        // The operator's own file is the one sign-in replaces by what the service serves.
        LoadOperatorFile("[Notify]\nFfmpegPath=/bin/sh\nIsCloseAllSound=1\n");
        // The operator's /bin/sh has no effect in any case, and an empty global setting counts as
        // none.
        EXPECT_EQ(n->FfmpegPath, c.expect) << c.what;
        EXPECT_TRUE(n->IsCloseAllSound) << c.what;  // the rest of the file applies
        // Saving the operator's sections writes no program path into either file.
        ASSERT_TRUE(n->SaveConfig());
        // The loaded file did contain this key, so saving has to delete it and not merely leave it
        // unwritten.
        EXPECT_FALSE(OperatorFile().ValueExists("Notify", "FfmpegPath")) << c.what;
        EXPECT_NE(IniFile(Path("Config/Config.ini").string()).ReadString("Notify", "FfmpegPath", ""),
                  "/bin/sh")
            << c.what;
        AppConfig::LoadAllConfig("");
    }
}

TEST_F(SectionsTest, AutoAnswerKeepsLineBreaksAndSavesOnlyTheOwnRecord) {
    TAutoAnswerConfig* a = AppConfig::GetAutoAnswerConfig();
    a->SetAutoWelcome(true);
    a->SetWelcome("您好\r\n欢迎<br/>光临\n!");
    a->SetResponse("  first  \r\n\r\n second\n");
    a->SetResponseTimeout(120);
    // Lines are trimmed, blank ones are dropped, and the rest are joined with CR LF without a
    // trailing break.
    EXPECT_EQ(a->GetResponse(), "first\r\nsecond");

    // While this flag is set, the setters and getters work on the company's record, and the
    // operator's own record stays as it was.
    a->IsCompanyManaged = true;  // the company's record, from the server
    a->SetWelcome("company welcome");
    a->SetResponse("company reply");
    EXPECT_EQ(a->GetWelcome(), "company welcome");
    ASSERT_TRUE(a->SaveConfig());

    IniFile ini(Path("Config/Config.ini").string());
    // An INI value is a single line, so breaks are stored as marks. CR LF and <br/> both become
    // @@@###!!!, and a lone LF becomes @#!@#!@#!; the last exclamation mark belongs to the text.
    EXPECT_EQ(ini.ReadString("AutoAnswer", "Welcome", ""), "您好@@@###!!!欢迎@@@###!!!光临@#!@#!@#!!");
    EXPECT_EQ(ini.ReadString("AutoAnswer", "Response", ""), "first@@@###!!!second");
    EXPECT_EQ(ReadBytes(Path("Config/Config.ini")).find("company"), std::string::npos);

    // Drops the objects in memory, so the values below have to come from the file.
    AppConfigTestAccess::Reset();
    a = AppConfig::GetAutoAnswerConfig();
    EXPECT_FALSE(a->IsCompanyManaged);
    EXPECT_TRUE(a->GetAutoWelcome());
    // The <br/> returns as CR LF because it shares that mark, while the lone LF has its own and
    // returns unchanged.
    EXPECT_EQ(a->GetWelcome(), "您好\r\n欢迎\r\n光临\n!");
    EXPECT_EQ(a->GetResponse(), "first\r\nsecond");
    EXPECT_EQ(a->GetResponseTimeout(), 120);
    a->SetResponse("");
    EXPECT_EQ(a->GetResponse(), "");
}

TEST_F(SectionsTest, LayoutResetsScaleFromTheDesignSizeWithSinglePrecision) {
    ModuleViewConfig* m = AppConfig::GetModuleViewConfig();
    EXPECT_TRUE(m->isMaximized);
    EXPECT_EQ(m->HVLeftClientWidth, 0);  // the constructor's resets are overwritten by zeros
    // Set to false so that the check below proves the resets turn it on again.
    m->isMaximized = false;
    m->ResetVVLayout(1920, 1040);
    m->ResetHVLayout(1920, 1040);
    EXPECT_TRUE(m->isMaximized);
    // These whole numbers depend on how the scaled sizes round, so changing the precision of the
    // calculation can move one of them by a pixel.
    EXPECT_EQ(m->VVChatClientWidth, 1249);
    EXPECT_EQ(m->VVRightClientWidth, 659);
    EXPECT_EQ(m->VVRightTopHeight, 511);
    EXPECT_EQ(m->HVLeftClientHeight, 332);
    EXPECT_EQ(m->HVLeftClientWidth, 509);
    EXPECT_EQ(m->HVRightClientWidth, 659);
    EXPECT_EQ(m->HVChatInputHeight, 160);
    EXPECT_EQ(m->VVMainFormWidth, 1920);

    ModuleViewConfig::SetWorkAreaProvider([](int& w, int& h) {
        w = 1280;
        h = 720;
        return true;
    });
    // Without arguments the size comes from the provider, 1280 by 720 here, so the left width is
    // 340 where 1920 gave 509.
    m->ResetHVLayout();
    ModuleViewConfig::SetWorkAreaProvider(nullptr);
    EXPECT_EQ(m->HVLeftClientWidth, 340);
    EXPECT_EQ(m->HVLeftClientHeight, 230);

    LoadOperatorFile("[ModuleViewConfig]\nisMaximized=0\nVVMainFormLeft=12\n");
    EXPECT_FALSE(m->isMaximized);
    EXPECT_EQ(m->VVMainFormLeft, 12);
    // The file does not name this key, so loading puts it at 0 and does not keep the 340 from the
    // reset.
    EXPECT_EQ(m->HVLeftClientWidth, 0);
}

TEST_F(SectionsTest, TheLayoutOfEachScreenIsKeptApartAndOnlyScreensByNameAreRead) {
    // Sections as a hand or another program may leave them: names that are no screen, one screen
    // twice (the later one counts), more screens than are kept (the last ones stay).
    std::string file = "[ModuleViewConfig]\nVVMainFormWidth=1600\nScreen=../../etc\n";
    const char* names[] = {"911x512@1.5", "x@1",          "911x512",     "911x512@1.5.5",
                           "911x512@",    "1920x1080@1 ", "1920x1080@1", "911x512@1.5"};
    // Numbers the sections from 1000 to 1007, so a layout taken from the wrong section shows in
    // its width.
    int width = 1000;
    for (const char* name : names)
        file += std::string("[ModuleViewConfig.") + name +
                "]\nisMaximized=0\nVVMainFormWidth=" + std::to_string(width++) + "\n";
    // Adds 800x600@2 to 809x600@2 with widths 0 to 9.
    for (int i = 0; i < 10; ++i)
        file += "[ModuleViewConfig." + std::to_string(800 + i) +
                "x600@2]\nVVMainFormWidth=" + std::to_string(i) + "\n";
    LoadOperatorFile(file);
    ModuleViewConfig* m = AppConfig::GetModuleViewConfig();
    EXPECT_EQ(m->LayoutScreen(), "") << "no screen name: the keys count as the screen the window opens on";
    // The stored Screen is not a valid name, so the plain keys go to the first screen asked for:
    // the width is their 1600 and not the 1006 stored under 1920x1080@1.
    EXPECT_TRUE(m->TakeScreenLayout("1920x1080@1"));
    EXPECT_EQ(m->VVMainFormWidth, 1600);
    // Ten more screens after these: the eight stored last are kept, the two named here are not.
    EXPECT_FALSE(m->TakeScreenLayout("911x512@1.5"));
    // With eight kept, 802x600@2 to 809x600@2 remain, and 801x600@2 is the nearest one to drop
    // out.
    EXPECT_FALSE(m->TakeScreenLayout("801x600@2"));
    EXPECT_TRUE(m->TakeScreenLayout("809x600@2"));
    EXPECT_EQ(m->VVMainFormWidth, 9);
    EXPECT_TRUE(m->TakeScreenLayout("1920x1080@1")) << "the keys' own screen is kept when another is taken";
    EXPECT_EQ(m->VVMainFormWidth, 1600);

    // Stored and read back: each screen's layout in its own section, the keys named by theirs.
    m->VVMainFormWidth = 1280;
    m->isMaximized = true;
    // Files the current field values under this name, so the fields have to be set before the
    // call.
    m->KeepScreenLayout("1920x1080@1");
    m->VVMainFormWidth = 911;
    m->isMaximized = false;
    m->KeepScreenLayout("911x512@1.5");
    m->KeepScreenLayout("../x");  // no screen: nothing kept under it
    AppConfig::SaveAllConfig();
    IniFile saved = OperatorFile();
    // The last valid name passed to KeepScreenLayout owns the plain keys; "../x" did not replace
    // it.
    EXPECT_EQ(saved.ReadString("ModuleViewConfig", "Screen", ""), "911x512@1.5");
    EXPECT_EQ(saved.ReadInteger("ModuleViewConfig.1920x1080@1", "VVMainFormWidth", 0), 1280);
    // Saving also clears out sections whose names are no screen.
    EXPECT_FALSE(saved.SectionExists("ModuleViewConfig.x@1"));
    size_t screens = 0;
    // The prefix ends in a dot, so the plain [ModuleViewConfig] section is not counted; each
    // comparison adds 0 or 1.
    for (const std::string& section : saved.ReadSections())
        screens += section.rfind("ModuleViewConfig.", 0) == 0;
    // Two more screens were kept after the list was already full, so older ones must have made
    // room.
    EXPECT_EQ(screens, ModuleViewConfig::kMaxScreens);
    AppConfig::LoadAllConfig("7001_alice");
    EXPECT_TRUE(m->TakeScreenLayout("1920x1080@1"));
    EXPECT_EQ(m->VVMainFormWidth, 1280);
    EXPECT_TRUE(m->isMaximized);
    EXPECT_TRUE(m->TakeScreenLayout("911x512@1.5"));
    EXPECT_EQ(m->VVMainFormWidth, 911);
    EXPECT_FALSE(m->isMaximized);
}

TEST_F(SectionsTest, HotKeysAndOtherOperatorSections) {
    LoadOperatorFile(
        "[HotKey]\nSendMsgStyle=2\nCaptureKey=0x51\n[OperatorConfig]\nRule=3\n[Filter]\nViewOffline=1\n"
        "[View]\nNaviBarViewMode=1\n[Font]\niFacade=0\n[AdvSmoothPanel]\nLeft=40\n[AiAssistant]\nFuture=1\n");
    HotKeyConfig* h = AppConfig::GetHotKeyConfig();
    EXPECT_EQ(h->SendMsgStyle, 1);  // neither Enter nor Ctrl+Enter: read as the default
    // The 0x prefix is understood, so the stored text reads as 81.
    EXPECT_EQ(h->CaptureKey, 0x51);
    EXPECT_EQ(h->SwitchesChatKey, 65);
    EXPECT_EQ(AppConfig::GetOperatorConfig()->Rule, 3);
    EXPECT_EQ(AppConfig::GetOperatorConfig()->Sortord, 2);
    EXPECT_TRUE(AppConfig::GetFilterConfig()->ViewOffline);
    EXPECT_TRUE(AppConfig::GetFilterConfig()->ViewChatWithMe);
    EXPECT_EQ(AppConfig::GetViewConfig()->NaviBarViewMode, 1);
    FontConfig* f = AppConfig::GetFontConfig();
    EXPECT_EQ(f->iFacade, 0);
    EXPECT_EQ(f->FontStyle, FontConfig::kDefaultFontStyle);
    f->iFacade = 1;
    // Each flag follows its own fields: changing iFacade after the load marks the facade and
    // leaves the font unmarked.
    EXPECT_TRUE(f->IsFacadeChanged());
    EXPECT_FALSE(f->IsFontChanged());
    EXPECT_EQ(AppConfig::GetAdvSmoothPanelConfig()->Left, 40);
    EXPECT_EQ(AppConfig::GetAdvSmoothPanelConfig()->Top, -1);

    AppConfig::SaveAllConfig();
    // No object used in this test reads this section, yet saving must carry it over unchanged.
    EXPECT_EQ(OperatorFile().ReadString("AiAssistant", "Future", ""), "1");
    // The stored 2 was read as the default 1, and saving writes that 1 back. The fallback of -1
    // would reveal a missing key.
    EXPECT_EQ(OperatorFile().ReadInteger("HotKey", "SendMsgStyle", -1), 1);
}

TEST_F(SectionsTest, EvaluationRemindersTurnOffOnceForWorkOrderCompanies) {
    EvalueConfig* e = AppConfig::GetEvalueConfig();
    bool hasWorkOrders = false;
    // The lambda refers to a local variable, so it must be removed before the test returns.
    EvalueConfig::SetWorkOrderFunctionQuery([&] { return hasWorkOrders; });
    EXPECT_FALSE(e->GetIsCloseEvalueWnd());
    hasWorkOrders = true;
    // The getter does the switching: on the first call that finds work orders it turns the
    // reminders off and records that it did.
    EXPECT_TRUE(e->GetIsCloseEvalueWnd());
    EXPECT_TRUE(e->IsCloseEvalueSetByWorkOrder);
    e->IsCloseEvalueWnd = false;  // the operator turns the reminders on again
    // The query still answers true, but the recorded flag keeps the getter from overriding the
    // operator's choice a second time.
    EXPECT_FALSE(e->GetIsCloseEvalueWnd());
    EvalueConfig::SetWorkOrderFunctionQuery(nullptr);
}

TEST_F(SectionsTest, PackageVersionMaps) {
    WriteBytes(Path("Config/Config.ini"), "[CurCabVersion]\nCefVersion=20201030150000\nOld=1\n");
    AppConfigTestAccess::Reset();
    CurCabVersionConfig* cur = AppConfig::GetCurCabVersionConfig();
    std::string v;
    // Names are matched without regard to case, so this finds CefVersion.
    cur->GetValue("cefversion", v);
    EXPECT_EQ(v, "20201030150000");
    EXPECT_EQ(cur->GetValue("Missing"), "");

    NewCabVersionConfig* pending = AppConfig::GetNewCabVersionConfig();
    pending->SetValue("CefVersion", "20250101000000");
    pending->SetValue("HtmlVersion", "20250101000001");
    std::map<std::string, std::string> copy{{"Other", "x"}};
    pending->CopyTo(copy);
    // CopyTo adds to the map and does not replace it: "Other" stays beside the two pending
    // entries.
    EXPECT_EQ(copy.size(), 3u);
    for (const auto& [k, val] : copy) cur->SetValue(k, val);
    // Drops the loaded entries as well as those just copied in, leaving the one set next.
    cur->Clear();
    cur->SetValue("CefVersion", "20250101000000");
    ASSERT_TRUE(cur->SaveConfig());
    IniFile ini(Path("Config/Config.ini").string());
    // "Old" was in the file before, so saving has to rewrite the whole section and not just update
    // the keys it holds.
    EXPECT_EQ(ini.ReadSection("CurCabVersion"), std::vector<std::string>{"CefVersion"});
}

}  // namespace
