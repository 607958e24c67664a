#include "forms/UpdateChecks.h"

#include <QDir>
#include <boost/regex.hpp>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "forms/UnitUpdateForm.h"
#include "platform/ini/IniFile.h"
#include "platform/instance/InstanceLocks.h"
#include "runtime/Loger.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

namespace {

std::string CheckText(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText("CAutoUpdate", key, def);
}

// Decoded Base64 that is a text: valid GBK (the old encoder's code page) without control
// characters other than line breaks and tabs.
bool DecodeOldWelcome(const std::string& value, std::string& text) {
    std::string bytes;
    if (value.size() < 4 || !Base64Decode(value, bytes) || bytes.empty()) return false;
    std::string utf8;
    if (!GbkToUtf8(bytes, utf8)) return false;
    for (unsigned char c : utf8)
        if (c < 0x20 && c != '\r' && c != '\n' && c != '\t') return false;
    text = utf8;
    return true;
}

constexpr const char* kMigrationSection = "Migration";
constexpr const char* kMigrationKey = "AutoAnswerText";

}  // namespace

bool CanStartUpdateCheck() {
    if (TFolderInstanceLock::OtherHolders().empty() || !IsInstanceListening("update")) return true;
    if (!SendInstanceRequest("updatequestion", "raise").empty()) return true;
    SendInstanceRequest("update", "raise");
    return false;
}

bool CheckAndRunUpdate(bool otherInstance, const std::string& firstArgument) {
    TUpdateForm form(firstArgument);
    TInstanceChannel channel;
    auto raise = [&form](const std::string&) {
        form.showNormal();
        form.raise();
        form.activateWindow();
        return std::string("ok");
    };
    if (form.IsStartAfterUpdate()) {
        DoSepcialWork();
        channel.Listen("update", raise);
        form.exec();
        return form.IsQuitAfterClose();
    }
    int kind = 0;
    if (!form.CheckNewVersion(kind)) return false;
    if (IsInstanceListening("update")) {
        ShowCustomMessageBox(
            CheckText(10001, "检查到有一个Vostrel在线实时沟通平台正在升级中或待升级, 请稍后..."),
            CheckText(10000, "Vostrel在线通知"), BoxKind::Notice);
        return true;
    }
    if (otherInstance) {
        TInstanceChannel question;
        question.Listen("updatequestion", [](const std::string&) { return std::string("ok"); });
        const std::string text =
            kind == 1
                ? CheckText(10002,
                            "发现最新的Vostrel在线版本, 检测到Vostrel在线正在使用, "
                            "您必须退出Vostrel在线后才能升级。")
                : CheckText(
                      10003,
                      "即将回退到上一版本, 检测到Vostrel在线正在使用, 您必须退出Vostrel在线后才能升级。");
        if (ShowCustomMessageBox(text, CheckText(10004, "Vostrel在线升级"), BoxKind::ExitQuestion) != 1)
            return true;
        TerminateOtherInstances();
    }
    channel.Listen("update", raise);
    form.exec();
    return !form.IsQuitAfterClose();
}

std::string ConvertAutoAnswerText(const std::string& text) {
    static const boost::regex crlf("\r\n");
    static const boost::regex br("<br/>");
    static const boost::regex lf("\n");
    std::string out = boost::regex_replace(text, crlf, "@@@###!!!", boost::regex_constants::format_literal);
    out = boost::regex_replace(out, br, "@@@###!!!", boost::regex_constants::format_literal);
    return boost::regex_replace(out, lf, "@#!@#!@#!", boost::regex_constants::format_literal);
}

void DoSepcialWork() {
    const QString dir = QString::fromStdString(FileUtil::ProgramPath("Config"));
    for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name)) {
        if (!name.endsWith(QLatin1String(".ini"))) continue;  // the extension exactly as written
        const bool global = name == QLatin1String("Config.ini");
        if (global) AppConfig::LoadAllConfig("test");
        try {
            IniFile ini(QDir(dir).filePath(name).toStdString());
            // Texts are converted once: a later update start leaves them as they are.
            if (!ini.ReadBool(kMigrationSection, kMigrationKey, false)) {
                const std::string welcome = ini.ReadString("AutoAnswer", "Welcome", "");
                if (!welcome.empty()) {
                    std::string decoded;
                    const bool old = DecodeOldWelcome(welcome, decoded) && decoded != welcome;
                    ini.WriteString("AutoAnswer", "Welcome", ConvertAutoAnswerText(old ? decoded : welcome));
                    const std::string response = ini.ReadString("AutoAnswer", "Response", "");
                    if (!response.empty())
                        ini.WriteString("AutoAnswer", "Response", ConvertAutoAnswerText(response));
                    if (ini.ReadInteger("General", "WriteLowest", 1) < 1)
                        VostrelBuilder::GetInstance().GetLoger().SetLevel(1);
                }
                ini.WriteBool(kMigrationSection, kMigrationKey, true);
            }
            // The installed packages' versions, also for a file without a welcome text.
            if (global && !ini.SectionExists("CurCabVersion")) {
                for (const char* key :
                     {"CefVersion", "CleanUpToolVersion", "DllVersion", "HarrowickToolVersion", "HtmlVersion",
                      "PepperFlashVersion", "VclStyleVersion"})
                    ini.WriteString("CurCabVersion", key, "20201030150000");
                ini.WriteString("CurCabVersion", "FaceVersion", "20201103150000");
                ini.WriteString("CurCabVersion", "LanguageVersion", "20201104150000");
            }
            ini.UpdateFile();
        } catch (const std::exception& e) {
            LOG_ERROR("DoSepcialWork", e.what());
        }
        if (global) AppConfig::LoadAllConfig("");
    }
    const std::string test = FileUtil::ProgramPath("Config/Configtest.ini");
    if (FileUtil::FileExists(test) && !QFile::remove(QString::fromStdString(test)))
        LOG_ERROR("DoSepcialWork", "Delete Configtest.ini failed");
}

}  // namespace Quillmead::Vostrel
