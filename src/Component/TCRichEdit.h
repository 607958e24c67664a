#pragma once
// The chat input's rich edit: text with embedded pictures and animated emoticons. Positions are
// 0-based in UTF-16 units; a line break and an embedded picture count one each. Colours are
// given in the Windows COLORREF form (blue in the high byte, red in the low byte), as the
// text-correction marks are defined.
//
// Pictures are document resources; an animated GIF plays through a QMovie at least 100 ms per
// frame. Every picture the edit makes itself (JPEG copies, thumbnails, BMP copies, clipboard
// pictures) is written into TempPath under a fresh name, never beside the user's file. Every
// foreign paste path (keys, context menu, drag and drop) goes through the paste rules of
// PasteFromClipboard. The content is kept as elements: the per-character list (Format), the
// pictures in insertion order and the output list of GetItems.
//
// User-interface thread only.

#include <QTextEdit>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Component/Media/HtmlClipFragment.h"
#include "Controls/AutoCompleteEdit.h"
#include "model/RichEditFormatElement.h"
#include "platform/image/ImageFile.h"

class QMimeData;
class QMovie;
class QTimer;

namespace Quillmead::Component {

enum RICH_EDIT_LOG_LEVEL { RICH_EDIT_LOG_DEBUG = 0, RICH_EDIT_LOG_INFO = 1, RICH_EDIT_LOG_ERROR = 2 };

// The texts of the paste-choice window.
struct SelectFormLanguage {
    std::string Title = "选择粘贴形式";
    std::string ToPictureText = "转为图片";
    std::string KeepTextText = "保留文字";
    std::string Language;  // "en" widens the two buttons
};

class TCRichEdit : public QTextEdit, public IAutoCompleteEdit {
    Q_OBJECT

public:
    static constexpr int kDefaultMaxLength = 1400;
    static constexpr int kThumbnailSide = 150;
    static constexpr int64_t kOldPngLimit = 0x80800;  // 526,336 bytes
    // Clipboard pictures larger than this many pixels are not taken.
    static constexpr int64_t kMaxClipboardPixels = Quillmead::Image::kMaxPicturePixels;

    explicit TCRichEdit(QWidget* parent = nullptr);
    ~TCRichEdit() override;

    // ---- settings and hooks, assigned by the owning pane ----
    std::string TempPath;
    int MaxLength = kDefaultMaxLength;
    bool PicturePasteAllowed = true;
    bool PastePlainText = false;
    bool AskPasteChoice = false;
    bool PreferTextPaste = false;
    SelectFormLanguage FormLanguage;
    // Before a picture file is inserted: the path may be changed; allow = false cancels.
    std::function<void(TCRichEdit* sender, std::string& path, RCFormatType type, bool& allow)>
        OnInsertPicBefore;
    std::function<void(TCRichEdit* sender)> OnPassMaxLength;
    std::function<void(RICH_EDIT_LOG_LEVEL level, const std::string& where, const std::string& text)>
        OnLogInfo;
    std::function<void()> OnLostFocus;
    std::function<void()> OnGetFocus;
    std::function<void()> OnAfterPaste;

    // ---- the content ----
    int GetSelStart() const;
    // Collapses the selection at the position (clamped to the content).
    void SetSelStart(int pos);
    int GetSelLength() const;
    // Extends the selection from its start.
    void SetSelLength(int length);
    std::string GetSelText() const;
    // Replaces the selection by plain text and leaves the caret behind it.
    void SetSelText(const std::string& text) override;
    // Colour of the character before the caret, or of the selection's first character.
    uint32_t GetSelColor() const;
    void SetSelColor(uint32_t colorRef);
    // Colour of the character that ends at the 0-based position pos (the one before it).
    uint32_t GetColorBefore(int pos) const;
    // Colours count characters from pos without moving the selection.
    void SetRangeColor(int pos, int count, uint32_t colorRef);
    // The content as text: "\n" between lines, U+FFFC for each picture.
    std::string GetText() const;
    int GetTextLength() const;
    void BeginUpdate() override;
    void EndUpdate() override;
    void ClearLines() override;

    // ---- pictures ----
    // A local picture (RC_LOCAL_IMAGE, hook type 2). False when the file does not exist or the
    // hook cancels; a picture that cannot be shown throws std::runtime_error
    // "Insert Pic To RichEdit Failed!".
    bool InsertGifOrBmp(const std::string& path, float scale);
    // A picture with its address on the service (RC_REMOTE_IMAGE, hook type 1).
    bool InsertGifOrBmp(const std::string& path, const std::string& secondText, float scale);
    // A picture with a second text and the caller's id (RC_IDENTIFIED_IMAGE, hook type 3).
    bool InsertGifOrBmp(const std::string& path, const std::string& secondText, const std::string& id,
                        float scale);
    // No element and no hook: the picture carries the caller's user value.
    bool InsertGifOrBmp(const std::string& path, unsigned long userValue, float scale);
    // Restoring saved content: the local or remote picture keeps the element's id.
    bool InsertGifOrBmp(const std::string& path, float scale, const std::string& id) override;
    bool InsertGifOrBmp(const std::string& path, const std::string& secondText, float scale,
                        const std::string& id) override;
    // Shows the picture at the selection; throws on failure.
    bool InsertPicToRichEdit(const std::string& sourcePath, const std::string& shownPath,
                             unsigned long userValue, bool reserved, float scale);
    // Creates the folder when missing; keeps the old value when it cannot be made.
    void SetTempPath(const std::string& folder);

    // The picture put on the clipboard (its file converted to BMP); false when no picture the
    // edit inserted is selected. Selected text is not copied with it.
    bool CopyBmpToClip();
    // BMP copy of a PNG, JPEG, GIF or BMP file, written into TempPath.
    bool ConverOtherTypeToBmp(const std::string& source, std::string& bmpPath);
    // The clipboard's picture as TempPath/<32 hex digits>.bmp, or "".
    std::string SaveBmpDataToFile();

    // ---- content extraction ----
    void UpdateData();
    // Keeps in DataObjectPaths only the pictures still in the edit.
    void UpdateMapDataObject(const std::vector<int>& livePictures);
    void UpdataOutData();
    // Text runs ("\r\n" for each line break) and copies of the pictures, in order.
    const RichEditElementList& GetItems() override;
    QTextEdit* AutoCompleteTextEdit() override { return this; }
    // One element per position: a character, or the picture's element.
    const VostrelRichEditFormat& GetFormat();
    // The pictures in insertion order (one per insertion since the edit was last empty).
    const RichEditElementList& GetInsertedPictures() const { return InsertedPictures; }
    // The source file of each picture in the edit, by the picture's number.
    const std::map<int, std::string>& GetDataObjectPaths() const { return DataObjectPaths; }
    // The (user value, position) pairs of the pictures, in position order.
    std::vector<std::pair<unsigned long, int>> GetPictureObjects() const;
    // True when a picture stands at the 0-based position.
    bool IsImage(int pos) const;
    // The pictures that animate now, and the time a frame of the given delay is shown.
    size_t RunningAnimations() const { return m_animations.size(); }
    static int FrameDelay(int gifDelayMs) { return gifDelayMs < 100 ? 100 : gifDelayMs; }
    void UpdataItems();

    // ---- clipboard and paste ----
    void PasteFromClipboard();
    // Pictures and fragments of the clipboard (or of the given data); true when one was pasted.
    bool PasteData();
    bool PasteData(const QMimeData* data);
    bool CanPasteFromClipboard();
    bool CanUseClipboard();
    void AllowPastePicture(bool allow) { PicturePasteAllowed = allow; }
    std::string GetClipboardText();
    std::string GetClipboardImgFilePath();
    bool ClipboardContainImg();
    bool ClipboardDataContainImgAndText();
    // The data's picture written into TempPath as a BMP file, or "".
    std::string DDBBitmapClipboardToFile(const QMimeData* data);
    // The first copied file, re-encoded into TempPath when it is a BMP, JPEG, GIF or PNG picture.
    std::string HDropClipboardToBmpFile(const QMimeData* data);
    // The next free clipboard picture name: TempPath + "/Vostrel" + stamp + counter + ".BMP".
    std::string GetTempFileNameA();
    // Asks the operator with the paste-choice window; true when the paste is finished.
    bool PastSelectTextOrImg(const std::string& picture, const std::string& text);
    // The source file of the first selected picture; "" when none, or when the first is not one
    // the edit inserted.
    std::string GetCurSelectImg() const;
    void SetFormLanguage(const SelectFormLanguage& language) { FormLanguage = language; }
    void SetDbClickImgFun(void* context, void (*fn)(void*, const std::string&));
    // True when the text would make the content longer than MaxLength (the selection the paste
    // replaces does not count).
    bool WillPassMaxLength(const std::string& text) const;
    void PringLogInfo(RICH_EDIT_LOG_LEVEL level, const std::string& where, const std::string& text);
    bool UseOldPngImage(const std::string& path) const;
    bool PastHtmlData();
    bool PastHtmlData(const QMimeData* data);
    void ParseHtml(const std::string& html, std::list<ClipItemInfo>& items) {
        HtmlClipFragment::ParseHtml(html, items);
    }

    static QColor FromColorRef(uint32_t colorRef);
    static uint32_t ToColorRef(const QColor& color);
    // The component package's one process-wide log function (place, message); null silences.
    static void SetLogHandler(std::function<void(const std::string&, const std::string&)> handler);

    // A fresh file in the folder: base, "_", eight hex digits, ext.
    static std::string FreshFileName(const std::string& folder, const std::string& base,
                                     const std::string& ext);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    struct Animation;
    struct Segment {
        int start = 0;  // a run of characters of m_raw
        int length = 0;
        int number = 0;  // the picture's number
        RichEditElementPtr picture;
    };

    void Change();
    bool InsertPicture(const std::string& path, const std::string& secondText, const std::string& id,
                       float scale, RCFormatType type, bool keepSourceName);
    void PasteMime(const QMimeData* data);
    void PasteText(const std::string& text, bool limitByMaxLength);
    void DoubleClickPicture();
    // The number of the picture at the position, or 0.
    int PictureAt(int pos) const;
    int RemainingLength() const;
    bool HandleEditKey(QKeyEvent* event);
    void LogPaste(const std::string& where, const std::string& text);

    RichEditElementPtr m_nextElement;  // what the next insertion stands for (none: a user value)
    RichEditElementList InsertedPictures;
    RichEditElementList PictureSnapshot;
    std::vector<int> ImagePositions;                         // ascending
    std::map<int, std::string> DataObjectPaths;              // picture number -> source file
    std::unordered_map<int, RichEditElementPtr> m_elements;  // picture number -> element
    std::map<std::string, std::string> m_convertedCopies;    // source file -> its JPEG copy
    std::map<int, std::unique_ptr<Animation>> m_animations;
    std::vector<int> m_live;  // the pictures found by the last rebuild
    std::vector<Segment> m_segments;
    std::unordered_map<int, RichEditElementPtr> m_pictureCopies;  // the output list's copies
    QString m_raw;  // the content as text, "\n" between lines, U+FFFC for each picture
    VostrelRichEditFormat m_format;
    bool m_formatBuilt = false;
    RichEditElementList OutItems;
    RichEditElementList m_spareRuns;  // text elements of the last list, refilled by the next
    bool ItemsChanged = true;
    bool LeftButtonDown = false;
    void* DbClickImgContext = nullptr;
    void (*DbClickImgFun)(void*, const std::string&) = nullptr;
    int m_updateDepth = 0;
    int m_resourceCounter = 0;
};

}  // namespace Quillmead::Component
