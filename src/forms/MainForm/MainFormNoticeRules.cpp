#include "forms/MainForm/MainFormNoticeRules.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>
#include <array>

#include "Common/language/AppLanguage.h"

namespace Quillmead::Vostrel {

bool IsPlainLoginName(const std::string& id) {
    if (id.empty() || id.front() == '-' || id.find("..") != std::string::npos) return false;
    for (unsigned char c : id)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

namespace {

bool IsNameChar(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'.' || c == u'-';
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Bytes a query value may hold as written: unreserved ones and the delimiters that cannot start
// another parameter or the fragment.
bool KeepsAsWritten(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArrayView("-._~!$'()*+,:@/?=").contains(c);
}

QString EncodeValue(const QString& value) {
    const QByteArray in = value.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '%' && i + 2 < in.size() && IsHex(in[i + 1]) && IsHex(in[i + 2])) {
            out += in.mid(i, 3);
            i += 2;
        } else if (KeepsAsWritten(c)) {
            out += c;
        } else {
            out += '%';
            out += QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
        }
    }
    return QString::fromLatin1(out);
}

}  // namespace

QString PageParameterSuffix(const QString& params) {
    QString suffix;
    for (const QString& item : params.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq <= 0) continue;
        const QString name = item.left(eq);
        bool plain = true;
        for (QChar c : name) plain = plain && IsNameChar(c);
        if (!plain) continue;
        suffix += u'&' + name + u'=' + EncodeValue(item.mid(eq + 1));
    }
    return suffix;
}

bool IsExecutableAttachment(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable()) return true;
    if (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser))
        return true;

    static const QStringList kSuffixes = {
        "desktop", "appimage", "sh",  "bash", "zsh",     "csh",        "ksh",  "fish", "run", "bin",
        "py",      "pyw",      "pl",  "rb",   "php",     "jar",        "jnlp", "exe",  "msi", "bat",
        "cmd",     "com",      "scr", "vbs",  "vbe",     "js",         "jse",  "wsf",  "ps1", "lnk",
        "reg",     "deb",      "rpm", "snap", "flatpak", "flatpakref", "apk",  "pif",  "cpl", "hta"};
    if (kSuffixes.contains(info.suffix().toLower())) return true;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    const QByteArray head = file.read(4);
    if (head.startsWith("\x7f"
                        "ELF") ||
        head.startsWith("#!") || head.startsWith("MZ"))
        return true;

    static const std::array kTypes = {"application/x-executable",
                                      "application/x-sharedlib",
                                      "application/x-pie-executable",
                                      "application/x-elf",
                                      "application/x-shellscript",
                                      "application/x-desktop",
                                      "application/x-appimage",
                                      "application/vnd.appimage",
                                      "application/x-iso9660-appimage",
                                      "application/x-ms-dos-executable",
                                      "application/x-msdownload",
                                      "application/x-msi",
                                      "application/x-ms-shortcut",
                                      "application/x-perl",
                                      "text/x-python",
                                      "text/x-python3",
                                      "application/x-ruby",
                                      "application/java-archive",
                                      "application/x-java-jnlp-file",
                                      "application/vnd.debian.binary-package",
                                      "application/x-rpm",
                                      "application/vnd.flatpak",
                                      "application/vnd.flatpak.ref",
                                      "application/x-executable-script"};
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
    for (const char* type : kTypes)
        if (mime.inherits(QString::fromLatin1(type))) return true;
    return false;
}

bool IsSafeChannelIconPart(const std::string& part) {
    if (part.empty() || part.find("..") != std::string::npos) return false;
    for (unsigned char c : part)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

ExcelResultNotice ExcelResultNoticeFor(int listKind, bool exported, bool success) {
    ExcelResultNotice n;
    if (exported && success) {
        n.openAddress = true;
        return n;
    }
    const bool faq = listKind == 0 || listKind == 1 || listKind == 2;
    n.caption = faq && !exported ? "Vostrel" : "Vostrel通知";
    struct Row {
        int importOk;
        const char* importOkText;
        int importFailed;
        const char* importFailedText;
        int exportFailed;
        const char* exportFailedText;
    };
    static const Row kRows[] = {
        {10073, "常用语(Excel)导入成功!", 0, "", 10078, "常用语(Excel)导出失败!"},
        {10178, "组内常用语(Excel)导入成功!", 0, "", 10179, "组内常用语(Excel)导出失败!"},
        {10075, "个人常用语(Excel)导入成功!", 0, "", 10079, "个人常用语(Excel)导出失败!"},
        {10077, "主题(Excel)导入成功!", 10076, "主题(Excel)导入失败!", 10080, "主题(Excel)导出失败!"},
    };
    const Row& row = kRows[faq ? listKind : 3];
    if (exported) {
        n.textKey = row.exportFailed;
        n.text = row.exportFailedText;
    } else if (success) {
        n.textKey = row.importOk;
        n.text = row.importOkText;
    } else {
        n.textKey = row.importFailed;
        n.text = row.importFailedText;
    }
    return n;
}

bool StatusSwitchState::Apply(const std::string& channel, const std::string& result) {
    if (channel == "onlineChat") {
        if (result != "0")
            caption = QString::fromStdString(
                AppLanguage::GetInstance()->GetText("TMainForm", 10189, "在线对话状态切换失败，请重试"));
        onlineOk = result == "0";
    } else if (channel == "callCenter") {
        if (result != "0")
            caption = QString::fromStdString(
                AppLanguage::GetInstance()->GetText("TMainForm", 10190, "呼叫中心状态切换失败，请重试"));
        callOk = result == "0";
    }
    if (!onlineOk && !callOk)
        caption = QString::fromStdString(AppLanguage::GetInstance()->GetText(
            "TMainForm", 10191, "呼叫中心与在线对话状态均切换失败，请重试"));
    return !(onlineOk && callOk);
}

QualityInspectionPage QualityInspectionPageFor(const std::string& prplType) {
    if (prplType == "order") return QualityInspectionPage::WorkSheet;
    if (prplType == "chat") return QualityInspectionPage::ChatRecords;
    if (prplType == "leave") return QualityInspectionPage::LeaveWords;
    if (prplType == "call") return QualityInspectionPage::CallRecords;
    return QualityInspectionPage::None;
}

}  // namespace Quillmead::Vostrel
