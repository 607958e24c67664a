#pragma once
// The process-wide settings: one object per section, each bound to its INI file.
//
// Global sections live in Config/Config.ini: [Server], [Proxy], [Login], [Function],
// [CurCabVersion], [NewCabVersion]. The twelve per-operator sections ([Evalue], [General],
// [HotKey], [View], [Filter], [Font], [Notify], [AutoAnswer], [ModuleViewConfig],
// [OperatorConfig], [AdvSmoothPanel], [AiAssistant]) read Config/Config.ini before login and
// Config/Config<company>_<account>.ini (see MakeAccountSuffix) after LoadAllConfig switched them.
//
// Secrets among the settings go to the secret store set with SetSecretStore (the keyring in the
// program); without one, an encrypted file only the user can read.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Common/config/AiAssistantConfig.h"
#include "Common/config/CurCabVersionConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/FilterConfig.h"
#include "Common/config/FontConfig.h"
#include "Common/config/FunctionConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/HotKeyConfig.h"
#include "Common/config/LoginConfig.h"
#include "Common/config/ModuleViewConfig.h"
#include "Common/config/NewCabVersionConfig.h"
#include "Common/config/ProxyConfig.h"
#include "Common/config/SecretStore.h"
#include "Common/config/ServerConfig.h"
#include "Common/config/TAdvSmoothPanelConfig.h"
#include "Common/config/TAutoAnswerConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Common/config/TOperatorConfig.h"
#include "Common/config/ViewConfig.h"

class AppConfig {
public:
    // Lets callers write AppConfig::LoginConfig::ReadCurNewStatus.
    using LoginConfig = ::LoginConfig;

    // Built on first use, every section loaded from the global file.
    static AppConfig& GetInstance();

    // Never null.
    static GeneralConfig* GetGeneralConfig();
    static EvalueConfig* GetEvalueConfig();
    static ServerConfig* GetServerConfig();
    static ProxyConfig* GetProxyConfig();
    static HotKeyConfig* GetHotKeyConfig();
    static TNotifyConfig* GetNotifyConfig();
    static FontConfig* GetFontConfig();
    static FilterConfig* GetFilterConfig();
    static ModuleViewConfig* GetModuleViewConfig();
    static TAutoAnswerConfig* GetAutoAnswerConfig();
    static TAdvSmoothPanelConfig* GetAdvSmoothPanelConfig();
    static ViewConfig* GetViewConfig();
    static LoginConfig* GetLoginConfig();
    static FunctionConfig* GetFunctionConfig();
    static CurCabVersionConfig* GetCurCabVersionConfig();
    static NewCabVersionConfig* GetNewCabVersionConfig();
    static TOperatorConfig* GetOperatorConfig();
    static AiAssistantConfig* GetAiAssistantConfig();

    // company + "_" + account, each part's "%" and "_" written "%25" and "%5F": the suffix of an
    // operator's own file, one for each pair (a pair without them keeps its older name).
    static std::string MakeAccountSuffix(const std::string& company, const std::string& account);
    // MakeAccountSuffix, after the file an older version named company + "_" + account moved to
    // it, when there is no file under the new name and no other remembered account had that
    // name.
    static std::string OpenAccountSuffix(const std::string& company, const std::string& account);
    // Switches the per-operator sections to Config/Config<suffix>.ini: each section whose suffix
    // differs is saved to its old file, takes the new suffix and reloads (a missing file reads as
    // defaults). A suffix that would leave the Config folder is refused (false, nothing changes).
    static bool LoadAllConfig(const std::string& accountSuffix);
    // Saves every section but [Function].
    static void SaveAllConfig();
    // Reloads every section from its current file (after the files changed on disk).
    static void ReloadAllConfig();

    // The store for secrets; the sections holding one ([Proxy], [Login]) reload from it.
    static void SetSecretStore(std::shared_ptr<ISecretStore> store);
    // The store set, else (built on first use) the encrypted file of FileSecretStore.
    static std::shared_ptr<ISecretStore> GetSecretStore();

private:
    friend struct AppConfigTestAccess;
    AppConfig();
    std::vector<TBaseConfig*> PerOperatorSections() const;
    std::vector<TBaseConfig*> AllSections() const;

    std::unique_ptr<GeneralConfig> m_general;
    std::unique_ptr<EvalueConfig> m_evalue;
    std::unique_ptr<HotKeyConfig> m_hotKey;
    std::unique_ptr<ViewConfig> m_view;
    std::unique_ptr<FilterConfig> m_filter;
    std::unique_ptr<FontConfig> m_font;
    std::unique_ptr<TNotifyConfig> m_notify;
    std::unique_ptr<TAutoAnswerConfig> m_autoAnswer;
    std::unique_ptr<ModuleViewConfig> m_moduleView;
    std::unique_ptr<TOperatorConfig> m_operator;
    std::unique_ptr<TAdvSmoothPanelConfig> m_advSmoothPanel;
    std::unique_ptr<AiAssistantConfig> m_aiAssistant;
    std::unique_ptr<ServerConfig> m_server;
    std::unique_ptr<ProxyConfig> m_proxy;
    std::unique_ptr<LoginConfig> m_login;
    std::unique_ptr<FunctionConfig> m_function;
    std::unique_ptr<CurCabVersionConfig> m_curCab;
    std::unique_ptr<NewCabVersionConfig> m_newCab;
};
