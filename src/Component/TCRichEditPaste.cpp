// The rich edit's paste rules: pictures and copied picture files, HTML fragments with local
// pictures, the choice between picture and text, and plain text within MaxLength.

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <atomic>
#include <set>

#include "Common/StringUtil.h"
#include "Common/TimeUtil.h"
#include "Common/Utf16.h"
#include "Component/GDIPlusManage.h"
#include "Component/RichEditProperties.h"
#include "Component/TCRichEdit.h"
#include "Component/UnitSelectDataForm.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"

namespace Quillmead::Component {

using namespace RichEditProperties;

namespace {

// There are separate counters for bitmaps and copied files, shared by the whole process, so two
// edits pasting within the same second still draw different numbers.
std::atomic<int> g_bitmapNameCounter{0};
std::atomic<int> g_fileNameCounter{0};

// Without a QGuiApplication there is no clipboard to ask for, so the result is null, and callers
// test for that before they read the data.
QClipboard* Clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

// "Vostrel" + local time + a three-digit counter; the counter moves on past names in use.
std::string NextClipboardBase(const std::string& folder, std::atomic<int>& counter, const std::string& ext) {
    // The result has no extension; ext serves just to test whether the finished name is taken, and
    // the caller sees to the ending.
    const std::string stamp = TimeUtil::FormatLocalNow("%Y%m%d%H%M%S");
    for (int tries = 0; tries < 1000; ++tries) {
        // The value before the increment is used, and the remainder keeps it to three digits:
        // counter 7 and counter 1007 both give "007", so a thousand tries cover the range.
        const int n = counter.fetch_add(1) % 1000;
        const std::string base = folder + "/Vostrel" + stamp + StringUtil::Format("%.3d", n);
        if (!QFileInfo::exists(Q(base + ext))) return base;
    }
    return TCRichEdit::FreshFileName(folder, "Vostrel" + stamp, "");
}

// The local files a clipboard carries as a file list, made absolute.
std::set<QString> CarriedFiles(const QMimeData* data) {
    // PastHtmlData uses this set as its list of permitted pictures, so both sides must build the
    // path the same way, with absoluteFilePath, or the lookup misses. Remote addresses are
    // skipped.
    std::set<QString> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) files.insert(QFileInfo(url.toLocalFile()).absoluteFilePath());
    }
    return files;
}

// The text the clipboard carries as text (a file list also reads as text in Qt; it is not one).
bool HasPlainText(const QMimeData* data) {
    return data && (data->hasFormat(QStringLiteral("text/plain")) ||
                    data->hasFormat(QStringLiteral("text/plain;charset=utf-8")));
}

std::string PlainText(const QMimeData* data) {
    return HasPlainText(data) ? data->text().toStdString() : std::string();
}

}  // namespace

void TCRichEdit::LogPaste(const std::string& where, const std::string& text) {
    PringLogInfo(RICH_EDIT_LOG_INFO, where, text);
}

bool TCRichEdit::CanUseClipboard() {
    return Clipboard() != nullptr;
}

// Answers from the offered formats without decoding them, so true does not promise an insertion: a
// copied .txt file passes here through hasUrls, yet HDropClipboardToBmpFile gives no path for it.
bool TCRichEdit::CanPasteFromClipboard() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) {
        LogPaste("CanPasteFromClipboard", " OpenClipboard false");
        return false;
    }
    return data->hasImage() || HasPlainText(data) || data->hasUrls() || data->hasHtml();
}

// QTextEdit asks this before it accepts a drop or a paste; the formats match those of
// CanPasteFromClipboard, and the two must be changed together.
bool TCRichEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source && (source->hasImage() || HasPlainText(source) || source->hasUrls() || source->hasHtml());
}

void TCRichEdit::insertFromMimeData(const QMimeData* source) {
    // Drops and the context menu's paste follow the same rules as a Ctrl+V.
    try {
        PasteMime(source);
    } catch (const std::exception& e) {
        LogPaste("PasteFromClipboard", e.what());
    }
}

std::string TCRichEdit::GetClipboardText() {
    if (!CanUseClipboard()) {
        LogPaste("GetClipboardText", " CanUseClipboard return false");
        return "";
    }
    return PlainText(Clipboard()->mimeData());
}

// A file list takes precedence: when there is one, the bitmap is not tried, even if the list
// yields no picture. An empty string stands for no picture or a failure.
std::string TCRichEdit::GetClipboardImgFilePath() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) {
        LogPaste("GetClipboardImgFilePath", " OpenClipboard false");
        return "";
    }
    try {
        if (data->hasUrls()) return HDropClipboardToBmpFile(data);
        if (data->hasImage()) return DDBBitmapClipboardToFile(data);
    } catch (const std::exception& e) {
        LogPaste("GetClipboardImgFilePath():", e.what());
    }
    return "";
}

bool TCRichEdit::ClipboardContainImg() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) {
        LogPaste("ClipboardContainImg", " OpenClipboard false");
        return false;
    }
    return data->hasUrls() || data->hasImage();
}

bool TCRichEdit::ClipboardDataContainImgAndText() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasHtml()) return false;
    std::list<ClipItemInfo> items;
    ParseHtml(S(data->html()), items);
    return HtmlClipFragment::HasText(items) && HtmlClipFragment::HasPicture(items);
}

std::string TCRichEdit::GetTempFileNameA() {
    return NextClipboardBase(TempPath, g_bitmapNameCounter, ".BMP") + ".BMP";
}

std::string TCRichEdit::DDBBitmapClipboardToFile(const QMimeData* data) {
    if (!data || !data->hasImage()) return "";
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull()) return "";
    // One factor is widened before the multiplication: 65536 by 65536 is 4294967296, which a
    // 32-bit int cannot hold, so the limit test would work on a wrong number.
    if (static_cast<int64_t>(image.width()) * image.height() > kMaxClipboardPixels) {
        LogPaste("DDBBitmapClipboardToFile", " the clipboard picture is too large");
        LOG_WARN("TCRichEdit::DDBBitmapClipboardToFile",
                 "abnormal return: the clipboard picture is too large");
        return "";
    }
    const std::string path = GetTempFileNameA();
    return image.save(Q(path), "BMP") ? path : std::string();
}

std::string TCRichEdit::HDropClipboardToBmpFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return "";
    // The first entry alone decides: a list starting with a remote address or another file type
    // gives no picture, whatever follows it.
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return "";
    const std::string path = S(urls.first().toLocalFile());
    const std::string ext = GDIPlusManage::LowerExtension(path);
    if (ext != ".bmp" && ext != ".jpeg" && ext != ".jpg" && ext != ".gif" && ext != ".png") return "";
    const std::string base = NextClipboardBase(TempPath, g_fileNameCounter, ext);
    // GIF has no writer here: the animation is kept by copying the file as it is.
    if (ext == ".gif") return QFile::copy(Q(path), Q(base + ext)) ? base + ext : std::string();
    return GDIPlusManage().CopyAsEncodedFile(path, base);
}

// Counts UTF-16 units, with the selection taken off because the paste replaces it. With MaxLength
// 100, 90 units present and 10 selected, 20 new units give 90 - 10 + 20 = 100, which still fits;
// 21 give 101 and the answer is true.
bool TCRichEdit::WillPassMaxLength(const std::string& text) const {
    return MaxLength < GetTextLength() - GetSelLength() + static_cast<int>(Utf16::Length(text));
}

void TCRichEdit::PasteText(const std::string& text, bool limitByMaxLength) {
    // Line ends are joined before measuring, so that a Windows line break uses one unit of the
    // room, not two.
    std::string t = StringUtil::ReplaceAll(text, "\r\n", "\n");
    if (limitByMaxLength) {
        const size_t room = static_cast<size_t>(RemainingLength());
        if (Utf16::Length(t) > room) {
            LOG_INFO("TCRichEdit::PasteText", "the pasted text is cut at the length limit");
            t = Utf16::Truncate(t, room);
        }
    }
    // Empty text still replaces a selection, which deletes it; with neither text nor selection the
    // document is left alone.
    if (!t.empty() || textCursor().hasSelection()) SetSelText(t);
}

void TCRichEdit::PasteFromClipboard() {
    try {
        if (!CanUseClipboard()) {
            LogPaste("PasteFromClipboard", " CanUseClipboard return false");
            return;
        }
        PasteMime(Clipboard()->mimeData());
    } catch (const std::exception& e) {
        // A failed insertion ends the paste; the key handler must not see it.
        LOG_ERROR("TCRichEdit::PasteFromClipboard", e.what());
        LogPaste("PasteFromClipboard", e.what());
    }
}

// Tries the forms in order: the decision between picture and text when both exist, then PasteData
// for pictures and HTML, then plain text. The first step that reports success ends the paste.
void TCRichEdit::PasteMime(const QMimeData* data) {
    if (!data) return;
    const std::string text = PlainText(data);
    // The picture is written to a file up front because the choice window needs a path. A failure
    // here leaves the string empty, which skips the choice and lets the paste go on.
    std::string picture;
    try {
        if (data->hasUrls())
            picture = HDropClipboardToBmpFile(data);
        else if (data->hasImage())
            picture = DDBBitmapClipboardToFile(data);
    } catch (const std::exception& e) {
        LogPaste("GetClipboardImgFilePath():", e.what());
    }
    if (!text.empty() && !picture.empty()) {
        if (PreferTextPaste) {
            SetSelText(text);
            return;
        }
        // True also covers a dismissed window, where nothing may be inserted; false lets the
        // ordinary paste below take over.
        if (AskPasteChoice && PastSelectTextOrImg(picture, text)) return;
    }
    if (PasteData(data)) return;
    if (!PastePlainText || !HasPlainText(data)) {
        PasteText(text, true);  // the standard paste: the text alone, within the edit's limit
        return;
    }
    // With a handler set, text over the limit is refused as a whole and reported; without one,
    // PasteText inserts the part that fits.
    if (WillPassMaxLength(text) && OnPassMaxLength) {
        OnPassMaxLength(nullptr);
        return;
    }
    PasteText(text, true);
}

bool TCRichEdit::PasteData() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) {
        if (PicturePasteAllowed) LogPaste("PasteData", " OpenClipboard false");
        return false;
    }
    return PasteData(data);
}

bool TCRichEdit::PasteData(const QMimeData* data) {
    if (!PicturePasteAllowed || !data) return false;
    // A fragment whose local pictures come with the file list pastes its texts and pictures
    // together; the file list alone would give the first picture only.
    if (data->hasHtml() && data->hasUrls() && PastHtmlData(data)) return true;
    bool pasted = false;
    const auto insert = [&](const std::string& file) {
        // An empty path means this source had no picture, so the selection must survive for the
        // next attempt.
        if (file.empty()) return;
        textCursor().removeSelectedText();
        try {
            pasted = InsertGifOrBmp(file, 1.0f);
        } catch (const std::exception& e) {
            LOG_WARN("TCRichEdit::PasteData", std::string("the picture cannot be inserted: ") + e.what());
            pasted = false;
        }
    };
    try {
        if (data->hasUrls()) insert(HDropClipboardToBmpFile(data));
        // The bitmap is a fallback for a file list that gave nothing; without the test on pasted,
        // a clipboard holding both would insert the picture twice.
        if (!pasted && data->hasImage()) insert(DDBBitmapClipboardToFile(data));
    } catch (const std::exception& e) {
        LogPaste("PasteData:", e.what());
    }
    if (!pasted) pasted = PastHtmlData(data);
    return pasted;
}

bool TCRichEdit::PastHtmlData() {
    QClipboard* clipboard = Clipboard();
    return PastHtmlData(clipboard ? clipboard->mimeData() : nullptr);
}

bool TCRichEdit::PastHtmlData(const QMimeData* data) {
    if (!data || !data->hasHtml()) return false;
    const std::string html = S(data->html());
    if (html.empty()) return false;
    std::list<ClipItemInfo> items;
    ParseHtml(html, items);
    // A fragment may name any local file: only pictures the clipboard also carries as files
    // are taken.
    const std::set<QString> carried = CarriedFiles(data);
    for (auto it = items.begin(); it != items.end();) {
        if (it->type == kClipPicture && !carried.count(QFileInfo(Q(it->text)).absoluteFilePath())) {
            LOG_INFO("TCRichEdit::PastHtmlData",
                     "a local picture of the fragment that is not a copied file is left out");
            it = items.erase(it);
        } else {
            ++it;
        }
    }
    // Nothing has been changed in the edit up to here, so false lets the caller fall back to
    // another form.
    if (!HtmlClipFragment::HasPicture(items)) return false;
    for (const ClipItemInfo& item : items) {
        if (item.type == kClipText) {
            if (WillPassMaxLength(item.text) && OnPassMaxLength) {
                OnPassMaxLength(nullptr);
                // Items already inserted stay, and the true below keeps the caller from pasting
                // the plain text after them.
                break;
            }
            PasteText(item.text, true);
        } else {
            textCursor().removeSelectedText();
            InsertGifOrBmp(item.text, 1.0f);
        }
    }
    return true;
}

// True means the paste is finished, false that the caller goes on with the ordinary paste, as it
// does when no preview can be made.
bool TCRichEdit::PastSelectTextOrImg(const std::string& picture, const std::string& text) {
    if (picture.empty() || text.empty()) return false;
    std::string preview;
    if (!ConverOtherTypeToBmp(picture, preview) || preview.empty() || !QFileInfo::exists(Q(preview))) {
        WriteComponentLog("TCRichEdit::PastSelectTextOrImg", "strPathTmp error!");
        return false;
    }
    TUnitSelectDataForm form(this);
    // The window shows the converted preview, while the insertion below uses the first file, so a
    // GIF goes in as the GIF and not as its BMP copy.
    form.SetImagePath(preview);
    form.SetFormLanguage(FormLanguage);
    const int result = form.exec();
    // The result is tested before SelectType because the close button leaves SelectType at 2, the
    // value for keeping the text. Every result but mrOk, Escape included, ends the paste with
    // nothing inserted.
    if (result != TUnitSelectDataForm::mrOk) return true;
    if (form.SelectType == 0) {
        textCursor().removeSelectedText();
        try {
            return InsertGifOrBmp(picture, 1.0f);
        } catch (const std::exception& e) {
            LOG_WARN("TCRichEdit::PastSelectTextOrImg", e.what());
            return false;
        }
    }
    if (form.SelectType == 2) {
        SetSelText(text);
        return true;
    }
    return false;
}

}  // namespace Quillmead::Component
