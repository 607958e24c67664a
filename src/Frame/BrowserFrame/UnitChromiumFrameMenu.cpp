// The page host's context menu, downloads and file dialogs.

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineDownloadRequest>
#include <map>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/ClipboardUtil.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

// The folder of the last save, and the file dialogs unless set; the tests set them
// (tests/Frame/BrowserFrame/ChromiumFrameTestAccess.h).
namespace ChromiumFrameState {

// Builds the page's context menu, runs its commands, and takes downloads and the page's file
// requests through one dialog function. Menu items carry copies of what was under the pointer, so
// a command works after the request is gone. A download is answered by the save branch of
// Chromium1FileDialog, which turns accepted types into filter entries, shows the dialog and
// completes the chosen name from the chosen entry. The last save folder and the replaceable dialog
// are function statics, so all page hosts share them.
QString& LastSaveFolderRef() {
    static QString folder;
    return folder;
}

TChromiumFrame::FileDialogRunner& DialogRunner() {
    static TChromiumFrame::FileDialogRunner runner;
    return runner;
}

}  // namespace ChromiumFrameState

namespace {

using ChromiumFrameState::DialogRunner;
using ChromiumFrameState::LastSaveFolderRef;

QString MenuText(const char* section, int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, def));
}

// Fills the "%s" of a language text one after the other.
QString FillS(QString format, const QStringList& values) {
    // Each value takes the first "%s" still left: "图片文件(%s)|%s" with "*.gif,*.png" and
    // "*.gif;*.png" becomes "图片文件(*.gif,*.png)|*.gif;*.png". Values beyond the last "%s" are
    // dropped.
    for (const QString& v : values) {
        const int at = format.indexOf(QLatin1String("%s"));
        if (at < 0) break;
        format.replace(at, 2, v);
    }
    return format;
}

// The page hands out its action objects whether or not this menu shows them, so a non-null action
// proves nothing; being in the menu does.
QAction* FindAction(QMenu* menu, QAction* action) {
    return action && menu->actions().contains(action) ? action : nullptr;
}

}  // namespace

// ---- context menu ---------------------------------------------------------------------------

void TChromiumFrame::Chromium1BeforeContextMenu(QMenu* menu, QWebEngineContextMenuRequest* request) {
    if (!menu || !m_page) return;
    if (!keepForwardItem) menu->removeAction(m_page->action(QWebEnginePage::Forward));
    if (!keepBackItem) menu->removeAction(m_page->action(QWebEnginePage::Back));
    QList<QAction*> actions = menu->actions();
    // Taking out Forward and Back can leave their separator at the top of the menu.
    if (!actions.isEmpty() && actions.first()->isSeparator()) menu->removeAction(actions.first());

    // Everything needed from the request is copied here, since an item may be clicked when the
    // request no longer exists. Without a request there is no picture, no address and no
    // selection.
    const bool picture = request && request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage;
    const QString mediaUrl = request ? request->mediaUrl().toString() : QString();
    const QString selected = request ? request->selectedText() : QString();
    const bool usePictureCache = AppConfig::GetGeneralConfig()->UsePictureCache;

    // New items are gathered first and inserted at the end, so the FindAction tests below see only
    // the engine's own items.
    std::vector<QAction*> ours;
    auto add = [&](int command, const QString& text) {
        // The menu owns the action and deletes it with itself; the connection also ends if the
        // frame goes first.
        auto* action = new QAction(text, menu);
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command, mediaUrl, picture] {
            Chromium1ContextMenuCommand(command, mediaUrl, picture);
        });
        ours.push_back(action);
        return action;
    };
    if (!FindAction(menu, m_page->action(QWebEnginePage::Copy))) {
        if (picture && usePictureCache) {
            QAction* copy = add(kCommandCopy, MenuText("TChromiumFrame", 10016, "复制"));
            auto has = GetPageHostServices().HasPicture;
            // A "data:" address holds the picture itself and can be copied at once. Any other
            // picture must already be in the cache, so the item is greyed when it is not or when
            // no service can tell.
            if (!mediaUrl.startsWith(QLatin1String("data:")) && (!has || !has(mediaUrl.toStdString())))
                copy->setEnabled(false);
        } else if (!selected.isEmpty()) {
            add(kCommandCopy, MenuText("TChromiumFrame", 10016, "复制"));
        }
    }
    if (picture && pictureDownload) {
        add(kCommandDownload, MenuText("TOperatorChatFrame", 10044, "下载"));
    } else if (hasContextDownloadUrl) {
        add(kCommandDownload, MenuText("TOperatorChatFrame", 10044, "下载"));
        // The page's address serves one menu only. The flag is dropped but contextDownloadUrl
        // stays, because the command reads it after the click.
        hasContextDownloadUrl = false;
    }
    // Refresh only fills a gap: it needs the engine's view-source item and is left out when the
    // engine offers its own reload.
    if (FindAction(menu, m_page->action(QWebEnginePage::ViewSource)) &&
        !FindAction(menu, m_page->action(QWebEnginePage::Reload)) && showRefreshItem)
        add(kCommandRefresh, MenuText("TChromiumFrame", 10001, "刷新"));
    auto devTools = GetPageHostServices().IsDevToolsCompany;
    if (AppConfig::GetGeneralConfig()->IsUseChromeDevTool || (devTools && devTools()))
        add(kCommandInspect, MenuText("TChromiumFrame", 10000, "审查元素"));

    // Ours go just before the engine's last item (normally the view-source item).
    actions = menu->actions();
    // A null position makes insertAction append, which serves an empty menu. As all items go
    // before the same one, they keep the order in which they were added: copy, download, refresh,
    // inspect.
    QAction* before = actions.isEmpty() ? nullptr : actions.last();
    for (QAction* action : ours) menu->insertAction(before, action);
}

void TChromiumFrame::Chromium1ContextMenuCommand(int command, const QString& mediaUrl, bool isPicture) {
    // The host's handler comes first and gets only the command id; by returning true it replaces
    // the whole step below.
    if (OnContextMenuCommand && OnContextMenuCommand(command)) return;
    switch (command) {
        case kCommandRefresh:
            if (!m_page) return;
            // A plain reload repeats what the page shows now. When reloadUrl differs from the
            // recorded address, LoadUrl is used so that the loading rules apply to it.
            if (reloadUrl != pageUrl)
                LoadUrl(reloadUrl);
            else
                m_page->triggerAction(QWebEnginePage::Reload);
            return;
        case kCommandDownload: {
            // The operator's web browser fetches it as an attachment; only web addresses go there.
            const QString source = mediaUrl.trimmed().isEmpty() ? contextDownloadUrl : mediaUrl;
            // A blank media address counts as none, which is how an item added for the page's own
            // address reaches contextDownloadUrl. An empty result opens nothing.
            const std::string url = MakeAttachmentDownloadUrl(source.trimmed().toStdString());
            if (!url.empty()) OpenPageAddressOnDesktop(QString::fromStdString(url));
            return;
        }
        case kCommandCopy:
            if (isPicture) {
                if (mediaUrl.isEmpty()) return;
                // A picture that can be copied from the address alone needs no cached file, so
                // this comes before the lookup of a local path.
                if (CopyBase64ImageToClipboard(mediaUrl)) return;
                auto local = GetPageHostServices().GetPictureLocalPath;
                const std::string path = local ? local(mediaUrl.toStdString()) : std::string();
                if (!path.empty()) CopyFileToClipboard(QString::fromStdString(path));
            } else if (m_page) {
                m_page->triggerAction(QWebEnginePage::Copy);
            }
            return;
        case kCommandInspect:
            ChromeWindowFrame1->TimerShowDevTools.start();
            return;
        default:
            return;
    }
}

// ---- downloads ------------------------------------------------------------------------------

void TChromiumFrame::TChromiumFrame1Chromium1BeforeDownload(QWebEngineDownloadRequest* download) {
    // Qt reports downloads on the profile, which several pages can share, so requests of other
    // pages must be passed over.
    if (!download || download->page() != m_page) return;
    // Folder and name can be set only before a download is accepted.
    if (download->state() != QWebEngineDownloadRequest::DownloadRequested) return;
    const QString folder = download->downloadDirectory().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                               : download->downloadDirectory();
    const QString name = download->suggestedFileName();
    // Mode 3 is the save dialog. The folder given here counts only until a first save has been
    // made, since the last save folder wins. With no accepted types there are no entries, so the
    // chosen name is not extended.
    const QStringList chosen = Chromium1FileDialog(3, QString(), QDir(folder).filePath(name), {});
    if (chosen.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo target(chosen.first());
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    download->accept();
}

// ---- file dialogs ---------------------------------------------------------------------------

QString TChromiumFrame::LastSaveFolder() {
    return LastSaveFolderRef();
}

// A set extension replaces the page's name altogether and serves one save, even one the operator
// then cancels.
QString TChromiumFrame::TakeSuggestedSaveName(const QString& defaultPath) {
    QString name = defaultPath;
    if (!saveFileExtension.isEmpty()) {
        QString ext = saveFileExtension;
        // Both "xlsx" and ".xlsx" end as ".xlsx".
        if (!ext.startsWith(QLatin1Char('.'))) ext.prepend(QLatin1Char('.'));
        name = QStringLiteral("file") + QDateTime::currentDateTime().toString("yyyy_MM_dd_hh_mm_ss") + ext;
    }
    saveFileExtension.clear();
    // Only the name is wanted, as the caller picks the folder: "a/b/report.csv" gives
    // "report.csv".
    return QFileInfo(name).fileName();
}

// An empty list stands for a cancelled dialog, a missing file and an unknown mode alike.
QStringList TChromiumFrame::Chromium1FileDialog(int mode, const QString& title, const QString& defaultPath,
                                                const QStringList& accepted) {
    QStringList entries;
    TranslateJSFilterToLocalFilter(accepted, entries);
    QStringList qtFilters;
    // Both lists keep the same order, so one index serves the dialog's filters and the entries
    // AppendFilterExtension reads.
    for (const QString& e : entries) qtFilters << ToQtFileFilter(e);
    auto run = [&](bool save, bool multiple, const QString& caption, const QString& folder,
                   const QString& name, int* index) -> QStringList {
        if (DialogRunner().run)
            return DialogRunner().run(save, multiple, caption, folder, name, entries, index);
        QFileDialog dialog(save ? static_cast<QWidget*>(this) : window(), caption, folder);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Opening one file uses AnyFile as well, which lets a typed name through that does not
        // exist; the existence test after the dialog catches it.
        dialog.setFileMode(save       ? QFileDialog::AnyFile
                           : multiple ? QFileDialog::ExistingFiles
                                      : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!qtFilters.isEmpty()) dialog.setNameFilters(qtFilters);
        if (!name.isEmpty()) dialog.selectFile(name);
        if (dialog.exec() != QDialog::Accepted) return {};
        // The second filter is at 1 and gives 2. A filter that is not found gives -1 + 1 = 0,
        // which AppendFilterExtension takes as no choice.
        if (index) *index = qtFilters.indexOf(dialog.selectedNameFilter()) + 1;
        return dialog.selectedFiles();
    };
    // Only the low byte chooses the dialog: 0 opens one file, 1 several, 3 saves. 0x101 therefore
    // works as 1.
    const int low = mode & 0xFF;
    if (low == 0 || low == 1) {
        const QString caption = title.isEmpty() ? MenuText("TChromiumFrame", 10014, "打开") : title;
        const QStringList files =
            run(false, low == 1, caption, DialogFolderOr(defaultPath), QString(), nullptr);
        // One missing file rejects the whole choice, including the files that exist.
        for (const QString& file : files) {
            if (!QFileInfo::exists(file)) {
                const std::string text =
                    StringUtil::ReplaceAll(AppLanguage::GetInstance()->GetText("TChromiumFrame", 10013,
                                                                               "文件(%s)不存在, 请重新选择."),
                                           "%s", file.toStdString());
                ShowCustomMessageBox(text,
                                     AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"),
                                     BoxKind::Notice);
                return {};
            }
        }
        return files;
    }
    if (low == 3) {
        const QString caption = title.isEmpty() ? MenuText("TChromiumFrame", 10015, "另存为") : title;
        const QString name = TakeSuggestedSaveName(defaultPath);
        // The last save folder wins over the page's. Before any save, "report.csv" has the path
        // "." and starts in DialogStartFolder.
        QString folder = LastSaveFolderRef();
        // A suggested name alone (no folder of its own) starts where the other dialogs do.
        if (folder.isEmpty())
            folder = QFileInfo(defaultPath).path() == QLatin1String(".")
                         ? DialogStartFolder()
                         : DialogFolderOr(QFileInfo(defaultPath).absolutePath());
        int index = 0;
        const QStringList files = run(true, false, caption, folder, name, &index);
        if (files.isEmpty()) return {};
        // Stored only after a real choice, so a cancelled dialog leaves the old folder in place.
        LastSaveFolderRef() = QFileInfo(files.first()).absolutePath();
        return {AppendFilterExtension(files.first(), entries, index)};
    }
    return {};
}

namespace {

// Files each accepted type under its group (excel, picture, audio/video, archive) by the
// first rule that matches; a type no rule knows goes to `others` as a pattern.
void FileAcceptedTypes(const QStringList& accepted, std::map<std::string, std::string> (&groups)[4],
                       QStringList& others) {
    // A type matches a rule when it contains any of the needles. The key names the type within its
    // group, and the group sizes tested later count these keys.
    struct Rule {
        std::vector<const char*> needles;
        int group;  // 0 excel, 1 picture, 2 audio/video, 3 archive
        const char* key;
        const char* pattern;
    };
    // The order matters because needles are found anywhere in the text: ".xlsx" also contains
    // ".xls", so the xlsx rule must come first or such a type would be filed as xls.
    static const Rule rules[] = {
        {{"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", ".xlsx"}, 0, "xlsx", "*.xlsx"},
        {{"application/vnd.ms-excel", ".xls"}, 0, "xls", "*.xls"},
        {{"image/gif", ".gif"}, 1, "gif", "*.gif"},
        {{"image/jpeg", ".jpeg"}, 1, "jpeg", "*.jpeg"},
        {{"image/jpg", ".jpg"}, 1, "jpg", "*.jpg"},
        {{"image/png", ".png"}, 1, "png", "*.png"},
        {{"image/bmp", ".bmp"}, 1, "bmp", "*.bmp"},
        {{"image/*"}, 1, "image/*", "image/*"},
        {{"audio/mpeg", ".mp3"}, 2, "mp3", "*.mp3"},
        {{"audio/mp4", "video/mp4", ".mp4"}, 2, "mp4", "*.mp4"},
        {{".zip"}, 3, "zip", "*.zip"},
        {{".rar"}, 3, "rar", "*.rar"},
        {{".tgz"}, 3, "tgz", "*.tgz"},
    };
    for (const QString& raw : accepted) {
        const QString entry = raw.trimmed().toLower();
        const std::string e = entry.toStdString();
        bool filed = false;
        for (const Rule& rule : rules) {
            for (const char* needle : rule.needles) {
                if (e.find(needle) != std::string::npos) {
                    // Types that mean the same share a key: "image/png" and ".png" leave one
                    // entry, not two.
                    groups[rule.group][rule.key] = rule.pattern;
                    filed = true;
                    break;
                }
            }
            if (filed) break;
        }
        // ".csv" becomes "*.csv".
        if (!filed) others << QStringLiteral("*") + entry;
    }
}

}  // namespace

// Appends to the entries and never clears them. With the default texts, ".xls", ".png" and ".csv"
// add the xls entry, "图片文件(*.png)|*.png", "其它类型|*.csv" and the all-files entry.
void TranslateJSFilterToLocalFilter(const QStringList& accepted, QStringList& entries) {
    std::map<std::string, std::string> groups[4];
    QStringList others;
    FileAcceptedTypes(accepted, groups, others);
    const qsizetype before = entries.size();
    auto text = [](int key, const char* def) { return MenuText("TChromiumFrame", key, def); };
    // Patterns come in the map's key order, not the page's: ".jpg" before ".gif" still gives
    // "*.gif,*.jpg".
    auto patterns = [](const std::map<std::string, std::string>& g, const char* sep) {
        QStringList list;
        for (const auto& [key, pattern] : g) list << QString::fromStdString(pattern);
        return list.join(QLatin1String(sep));
    };
    // The rules put only xls and xlsx in this group, so a size of 2 means both.
    if (groups[0].size() == 2)
        entries << text(10002, "Microsoft Excel 文件|*.xls;*.xlsx");
    else if (groups[0].count("xls"))
        entries << text(10003, "Microsoft Excel 97/2000/XP/2003文件(*.xls)|*.xls");
    else if (groups[0].count("xlsx"))
        entries << text(10004, "Microsoft Excel 2007/2010文件(*.xlsx)|*.xlsx");
    // The wildcard covers the single picture types, so the fixed list replaces them even when the
    // page named some as well.
    if (groups[1].count("image/*"))
        entries << text(10005, "图片文件(*.jpeg,*.jpg,*.bmp,*.png,*.gif)|*.jpeg;*.jpg;*.bmp;*.png;*.gif");
    else if (!groups[1].empty())
        entries << FillS(text(10006, "图片文件(%s)|%s"),
                         {patterns(groups[1], ","), patterns(groups[1], ";")});
    if (groups[2].size() == 2)
        entries << text(10007, "音频文件、视频文件(*.mp3,*.mp4)|*.mp3;*.mp4");
    else if (groups[2].count("mp3"))
        entries << text(10008, "音频文件(*.mp3)|*.mp3");
    else if (groups[2].count("mp4"))
        entries << text(10009, "视频文件(*.mp4)|*.mp4");
    if (!groups[3].empty())
        entries << text(10017, "压缩文件") + "(" + patterns(groups[3], ",") + ")|" + patterns(groups[3], ";");
    const QString other = others.join(QLatin1Char(';'));
    if (!other.isEmpty()) {
        // Compared with the size at entry, so entries the caller already had do not turn a custom
        // type into an "other" one.
        const bool first = entries.size() == before;
        entries << FillS(first ? text(10010, "自定义类型|%s") : text(10011, "其它类型|%s"), {other});
    }
    // Must stay last, because AppendFilterExtension adds nothing for the last entry. With no
    // accepted types it is left out too, and the dialog shows no filter.
    if (entries.size() > before) entries << text(10012, "所有文件(*.*)|*.*");
}

// "音频文件(*.mp3)|*.mp3" becomes "音频文件(*.mp3) (*.mp3)"; an entry without a bar is returned unchanged.
QString ToQtFileFilter(const QString& entry) {
    const int bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0) return entry;
    QString patterns = entry.mid(bar + 1);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return entry.left(bar) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

// With "压缩文件(*.rar,*.zip)|*.rar;*.zip" as entry 1 of 2, "out" becomes "out.rar" and "out.ZIP"
// stays, as case is ignored.
QString AppendFilterExtension(const QString& name, const QStringList& entries, int filterIndex) {
    // This test also keeps the access below in range, down to an empty list.
    if (filterIndex < 1 || filterIndex >= entries.size()) return name;
    const QString entry = entries[filterIndex - 1];
    const int open = entry.indexOf(QLatin1Char('('));
    const int close = entry.indexOf(QLatin1String(")|"));
    // The patterns are read from the description's parentheses, not from behind the bar, so
    // "自定义类型|*.csv" leaves the name alone.
    if (open < 0 || close <= open) return name;
    QStringList patterns;
    for (QString p : entry.mid(open + 1, close - open - 1)
                         .split(QRegularExpression(QStringLiteral("[, ]")), Qt::SkipEmptyParts))
        patterns << p.trimmed();
    if (patterns.isEmpty()) return name;
    const QString suffix = QFileInfo(name).suffix();
    // Only the part after the last dot counts: "report.v2" has the suffix "v2", matches no archive
    // pattern and becomes "report.v2.rar".
    const QString own = suffix.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + suffix;
    for (const QString& p : patterns)
        if (p.compare(own, Qt::CaseInsensitive) == 0) return name;
    QString first = patterns.first();
    if (first.startsWith(QLatin1Char('*'))) first.remove(0, 1);
    return name + first;
}

}  // namespace Quillmead::Vostrel
