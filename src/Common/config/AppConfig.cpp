#include "Common/config/AppConfig.h"

#include <filesystem>

#include "Common/FileUtil.h"
#include "Common/config/FileSecretStore.h"
#include "runtime/Loger.h"

// The tests drop them (tests/Common/config/AppConfigTestAccess.h).
namespace AppConfigState {

std::mutex g_storeLock;
std::shared_ptr<ISecretStore> g_store;

std::mutex g_instanceLock;
AppConfig* g_instance = nullptr;

}  // namespace AppConfigState

using namespace AppConfigState;

AppConfig::AppConfig()
    : m_general(std::make_unique<GeneralConfig>()),
      m_evalue(std::make_unique<EvalueConfig>()),
      m_hotKey(std::make_unique<HotKeyConfig>()),
      m_view(std::make_unique<ViewConfig>()),
      m_filter(std::make_unique<FilterConfig>()),
      m_font(std::make_unique<FontConfig>()),
      m_notify(std::make_unique<TNotifyConfig>()),
      m_autoAnswer(std::make_unique<TAutoAnswerConfig>()),
      m_moduleView(std::make_unique<ModuleViewConfig>()),
      m_operator(std::make_unique<TOperatorConfig>()),
      m_advSmoothPanel(std::make_unique<TAdvSmoothPanelConfig>()),
      m_aiAssistant(std::make_unique<AiAssistantConfig>()),
      m_server(std::make_unique<ServerConfig>()),
      m_proxy(std::make_unique<ProxyConfig>()),
      m_login(std::make_unique<LoginConfig>()),
      m_function(std::make_unique<FunctionConfig>()),
      m_curCab(std::make_unique<CurCabVersionConfig>()),
      m_newCab(std::make_unique<NewCabVersionConfig>()) {
    for (TBaseConfig* s : AllSections()) s->LoadConfig();
}

// The instance is built, files read and secrets fetched, without any lock held: loading takes
// the file lock (so taking it under the instance lock would order the two locks against
// LoadAllConfig), and the secret store may run a nested event loop that comes back here. Two
// threads that meet the first use both build one; the first published wins.
AppConfig& AppConfig::GetInstance() {
    {
        std::lock_guard<std::mutex> g(g_instanceLock);
        if (g_instance) return *g_instance;
    }
    std::unique_ptr<AppConfig> built(new AppConfig());
    std::lock_guard<std::mutex> g(g_instanceLock);
    if (!g_instance) g_instance = built.release();  // lives as long as the process
    return *g_instance;
}

// [General] and [HotKey] are among them: each operator keeps their own (Config.ini holds only the
// pre-login values).
std::vector<TBaseConfig*> AppConfig::PerOperatorSections() const {
    return {m_evalue.get(),     m_general.get(),  m_hotKey.get(),         m_view.get(),
            m_filter.get(),     m_font.get(),     m_notify.get(),         m_autoAnswer.get(),
            m_moduleView.get(), m_operator.get(), m_advSmoothPanel.get(), m_aiAssistant.get()};
}

std::vector<TBaseConfig*> AppConfig::AllSections() const {
    std::vector<TBaseConfig*> all = PerOperatorSections();
    for (TBaseConfig* s : std::initializer_list<TBaseConfig*>{
             m_server.get(), m_proxy.get(), m_login.get(), m_function.get(), m_curCab.get(), m_newCab.get()})
        all.push_back(s);
    return all;
}

GeneralConfig* AppConfig::GetGeneralConfig() {
    return GetInstance().m_general.get();
}
EvalueConfig* AppConfig::GetEvalueConfig() {
    return GetInstance().m_evalue.get();
}
ServerConfig* AppConfig::GetServerConfig() {
    return GetInstance().m_server.get();
}
ProxyConfig* AppConfig::GetProxyConfig() {
    return GetInstance().m_proxy.get();
}
HotKeyConfig* AppConfig::GetHotKeyConfig() {
    return GetInstance().m_hotKey.get();
}
TNotifyConfig* AppConfig::GetNotifyConfig() {
    return GetInstance().m_notify.get();
}
FontConfig* AppConfig::GetFontConfig() {
    return GetInstance().m_font.get();
}
FilterConfig* AppConfig::GetFilterConfig() {
    return GetInstance().m_filter.get();
}
ModuleViewConfig* AppConfig::GetModuleViewConfig() {
    return GetInstance().m_moduleView.get();
}
TAutoAnswerConfig* AppConfig::GetAutoAnswerConfig() {
    return GetInstance().m_autoAnswer.get();
}
TAdvSmoothPanelConfig* AppConfig::GetAdvSmoothPanelConfig() {
    return GetInstance().m_advSmoothPanel.get();
}
ViewConfig* AppConfig::GetViewConfig() {
    return GetInstance().m_view.get();
}
LoginConfig* AppConfig::GetLoginConfig() {
    return GetInstance().m_login.get();
}
FunctionConfig* AppConfig::GetFunctionConfig() {
    return GetInstance().m_function.get();
}
CurCabVersionConfig* AppConfig::GetCurCabVersionConfig() {
    return GetInstance().m_curCab.get();
}
NewCabVersionConfig* AppConfig::GetNewCabVersionConfig() {
    return GetInstance().m_newCab.get();
}
TOperatorConfig* AppConfig::GetOperatorConfig() {
    return GetInstance().m_operator.get();
}
AiAssistantConfig* AppConfig::GetAiAssistantConfig() {
    return GetInstance().m_aiAssistant.get();
}

namespace {
// "%" and "_" of a part as "%25" and "%5F": the "_" between the parts is then the only one.
std::string EscapeSuffixPart(const std::string& part) {
    std::string out;
    out.reserve(part.size());
    for (char c : part) {
        if (c == '%')
            out += "%25";
        else if (c == '_')
            out += "%5F";
        else
            out += c;
    }
    return out;
}
}  // namespace

std::string AppConfig::MakeAccountSuffix(const std::string& company, const std::string& account) {
    return EscapeSuffixPart(company) + "_" + EscapeSuffixPart(account);
}

std::string AppConfig::OpenAccountSuffix(const std::string& company, const std::string& account) {
    const std::string suffix = MakeAccountSuffix(company, account);
    const std::string oldSuffix = company + "_" + account;
    if (oldSuffix == suffix || !TBaseConfig::IsSafeFileSuffix(suffix) ||
        !TBaseConfig::IsSafeFileSuffix(oldSuffix))
        return suffix;
    LoginConfig* login = GetLoginConfig();
    std::lock_guard<std::recursive_mutex> g(TBaseConfig::FileLock());
    const std::string file = TBaseConfig::MakeConfigFileName(suffix);
    const std::string oldFile = TBaseConfig::MakeConfigFileName(oldSuffix);
    if (FileUtil::FileExists(file) || !FileUtil::FileExists(oldFile)) return suffix;
    // The older name is shared by every pair that joins to the same text: the file moves only
    // when no other remembered account had it.
    for (const LoginConfig::Corp& corp : login->Corps) {
        for (const auto& other : corp.accounts) {
            if ((corp.id != company || other.first != account) && corp.id + "_" + other.first == oldSuffix) {
                LOG_WARN(VPOS, "abnormal return: Config" + oldSuffix + ".ini may belong to " + corp.id + "/" +
                                   other.first + "; the account starts with its own file");
                return suffix;
            }
        }
    }
    std::error_code ec;
    std::filesystem::rename(oldFile, file, ec);
    if (ec)
        LOG_WARN(VPOS, "abnormal return: cannot move Config" + oldSuffix + ".ini: " + ec.message());
    else
        LOG_INFO(VPOS, "Config" + oldSuffix + ".ini moved to Config" + suffix + ".ini");
    return suffix;
}

bool AppConfig::LoadAllConfig(const std::string& accountSuffix) {
    if (!TBaseConfig::IsSafeFileSuffix(accountSuffix)) {
        LOG_WARN(VPOS, "abnormal return: settings file suffix refused: " + accountSuffix);
        return false;
    }
    AppConfig& self = GetInstance();  // before the file lock: the instance is never built under it
    std::lock_guard<std::recursive_mutex> g(TBaseConfig::FileLock());
    bool ok = true;
    for (TBaseConfig* s : self.PerOperatorSections())
        if (s->GetFileSuffix() != accountSuffix) ok = s->SetFileSuffix(accountSuffix) && ok;
    return ok;
}

void AppConfig::SaveAllConfig() {
    AppConfig& self = GetInstance();
    // [Function] holds switches that are not the operator's settings; it is left out, as the
    // options dialog and the close paths expect.
    std::vector<TBaseConfig*> sections = self.AllSections();
    std::erase(sections, self.m_function.get());
    TBaseConfig::SaveSections(sections);
}

void AppConfig::ReloadAllConfig() {
    for (TBaseConfig* s : GetInstance().AllSections()) s->LoadConfig();
}

void AppConfig::SetSecretStore(std::shared_ptr<ISecretStore> store) {
    {
        std::lock_guard<std::mutex> g(g_storeLock);
        g_store = std::move(store);
    }
    bool built;
    {
        std::lock_guard<std::mutex> g(g_instanceLock);
        built = g_instance != nullptr;
    }
    if (built) {
        GetProxyConfig()->LoadConfig();
        GetLoginConfig()->LoadConfig();
    }
}

std::shared_ptr<ISecretStore> AppConfig::GetSecretStore() {
    std::lock_guard<std::mutex> g(g_storeLock);
    if (!g_store) g_store = FileSecretStore::CreateDefault();
    return g_store;
}
