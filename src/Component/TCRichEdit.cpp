#include "Component/TCRichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QUuid>
#include <algorithm>

#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Component/GDIPlusManage.h"
#include "Component/RichEditProperties.h"
#include "ui/CommonUi.h"

namespace Quillmead::Component {

using namespace RichEditProperties;

std::string TCRichEdit::FreshFileName(const std::string& folder, const std::string& base,
                                      const std::string& ext) {
    for (;;) {
        const std::string tag = QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper().toStdString();
        std::string path = folder + "/" + base + "_" + tag + ext;
        if (!QFileInfo::exists(Q(path))) return path;
    }
}

void TCRichEdit::SetTempPath(const std::string& folder) {
    if (folder.empty()) return;
    if (QDir().mkpath(Q(folder))) TempPath = folder;
}

// ---------------------------------------------------------------- the text

int TCRichEdit::GetSelStart() const {
    return textCursor().selectionStart();
}

void TCRichEdit::SetSelStart(int pos) {
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(pos, 0, GetTextLength()));
    setTextCursor(c);
}

int TCRichEdit::GetSelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TCRichEdit::SetSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + length, 0, GetTextLength()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::string TCRichEdit::GetSelText() const {
    QString t = textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QChar('\n'));
    return S(t);
}

void TCRichEdit::SetSelText(const std::string& text) {
    // A CR LF pair is one line break (the output list writes them so).
    QString t = Q(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    QTextCursor c = textCursor();
    c.insertText(t);
    setTextCursor(c);
}

QColor TCRichEdit::FromColorRef(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

uint32_t TCRichEdit::ToColorRef(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
           (static_cast<uint32_t>(color.blue()) << 16);
}

uint32_t TCRichEdit::GetColorBefore(int pos) const {
    QTextCursor c(document());
    c.setPosition(std::clamp(pos, 0, GetTextLength()));
    const QBrush fg = c.charFormat().foreground();
    return fg.style() == Qt::NoBrush ? 0u : ToColorRef(fg.color());
}

uint32_t TCRichEdit::GetSelColor() const {
    const QTextCursor c = textCursor();
    return GetColorBefore(c.hasSelection() ? c.selectionStart() + 1 : c.position());
}

void TCRichEdit::SetSelColor(uint32_t colorRef) {
    QTextCursor c = textCursor();
    QTextCharFormat f;
    f.setForeground(FromColorRef(colorRef));
    c.mergeCharFormat(f);
    setTextCursor(c);
}

void TCRichEdit::SetRangeColor(int pos, int count, uint32_t colorRef) {
    const int len = GetTextLength();
    const int from = std::clamp(pos, 0, len);
    const int to = std::clamp(pos + count, 0, len);
    if (to <= from) return;
    QTextCursor c(document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(FromColorRef(colorRef));
    c.mergeCharFormat(f);
}

std::string TCRichEdit::GetText() const {
    return S(toPlainText());
}

int TCRichEdit::GetTextLength() const {
    return document()->characterCount() - 1;
}

void TCRichEdit::BeginUpdate() {
    if (m_updateDepth++ == 0) setUpdatesEnabled(false);
}

void TCRichEdit::EndUpdate() {
    if (m_updateDepth > 0 && --m_updateDepth == 0) setUpdatesEnabled(true);
}

void TCRichEdit::ClearLines() {
    clear();
}

int TCRichEdit::RemainingLength() const {
    return std::max(0, MaxLength - (GetTextLength() - GetSelLength()));
}

void TCRichEdit::Change() {
    UpdateData();
    ItemsChanged = true;
}

void TCRichEdit::UpdataItems() {
    UpdateData();
    ItemsChanged = true;
}

// ---------------------------------------------------------------- logging

void TCRichEdit::PringLogInfo(RICH_EDIT_LOG_LEVEL level, const std::string& where, const std::string& text) {
    if (OnLogInfo) OnLogInfo(level, where, text);
}

void TCRichEdit::SetLogHandler(std::function<void(const std::string&, const std::string&)> handler) {
    SetComponentLogHandler(std::move(handler));
}

void TCRichEdit::SetDbClickImgFun(void* context, void (*fn)(void*, const std::string&)) {
    DbClickImgContext = context;
    DbClickImgFun = fn;
}

// ---------------------------------------------------------------- keys, focus and mouse

void TCRichEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool inserts =
        !typed.isEmpty() && (typed[0].isPrint() || typed[0] == QChar('\r') || typed[0] == QChar('\n'));
    const Qt::KeyboardModifiers mods = event->modifiers();
    // A character typed without Ctrl, Alt or Meta is none of the clipboard and alignment keys.
    const bool plainTyping = inserts && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!plainTyping && HandleEditKey(event)) return;
    // Typed characters stop at MaxLength.
    if (inserts && !(mods & (Qt::ControlModifier | Qt::AltModifier)) && RemainingLength() < typed.size()) {
        QApplication::beep();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// Paste, the copy and cut of a picture, and the alignment keys; true where the key is done.
bool TCRichEdit::HandleEditKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFromClipboard();
        if (OnAfterPaste) OnAfterPaste();
        return true;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
            case Qt::Key_C:
                if (CopyBmpToClip()) return true;
                break;
            case Qt::Key_X:
                if (CopyBmpToClip()) {
                    textCursor().removeSelectedText();
                    return true;
                }
                break;
            case Qt::Key_V:
                PasteFromClipboard();
                if (OnAfterPaste) OnAfterPaste();
                return true;
            case Qt::Key_E:
            case Qt::Key_R:
                return true;  // centre and right alignment stay off
            case Qt::Key_L: {
                QTextCursor all(document());
                all.select(QTextCursor::Document);
                QTextBlockFormat left;
                left.setAlignment(Qt::AlignLeft);
                all.mergeBlockFormat(left);
                setAlignment(Qt::AlignLeft);
                break;
            }
            default:
                break;
        }
    }
    if (event->matches(QKeySequence::Copy) && CopyBmpToClip()) return true;
    if (event->matches(QKeySequence::Cut) && CopyBmpToClip()) {
        textCursor().removeSelectedText();
        return true;
    }
    return false;
}

void TCRichEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (!commit.isEmpty() && RemainingLength() < commit.size()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(commit.left(RemainingLength()), event->replacementStart(),
                            event->replacementLength());
        QTextEdit::inputMethodEvent(&cut);
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

void TCRichEdit::focusInEvent(QFocusEvent* event) {
    if (OnGetFocus) OnGetFocus();
    QTextEdit::focusInEvent(event);
}

void TCRichEdit::focusOutEvent(QFocusEvent* event) {
    if (OnLostFocus) OnLostFocus();
    QTextEdit::focusOutEvent(event);
}

void TCRichEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) LeftButtonDown = true;
    QTextEdit::mousePressEvent(event);
}

void TCRichEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) LeftButtonDown = false;
    QTextEdit::mouseReleaseEvent(event);
}

void TCRichEdit::mouseMoveEvent(QMouseEvent* event) {
    if (LeftButtonDown) {
        // Dragging past the bottom or the top scrolls one line per move.
        const int y = static_cast<int>(event->position().y());
        QScrollBar* bar = verticalScrollBar();
        if (y > height() && bar) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        if (y < 0 && bar) bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
    QTextEdit::mouseMoveEvent(event);
}

int TCRichEdit::PictureAt(int pos) const {
    if (pos < 0 || pos >= GetTextLength()) return 0;
    if (document()->characterAt(pos) != QChar::ObjectReplacementCharacter) return 0;
    QTextCursor c(document());
    c.setPosition(pos + 1);
    const QTextCharFormat f = c.charFormat();
    return f.isImageFormat() ? f.intProperty(kPropResource) : 0;
}

void TCRichEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on a picture selects it and opens it.
    const QTextCursor at = cursorForPosition(event->position().toPoint());
    for (int pos : {at.position(), at.position() - 1}) {
        if (PictureAt(pos) == 0) continue;
        QTextCursor c(document());
        c.setPosition(pos);
        c.setPosition(pos + 1, QTextCursor::KeepAnchor);
        setTextCursor(c);
        DoubleClickPicture();
        return;
    }
    QTextEdit::mouseDoubleClickEvent(event);
}

void TCRichEdit::DoubleClickPicture() {
    if (!DbClickImgFun || !DbClickImgContext) return;
    std::string path = GetCurSelectImg();
    if (path.empty()) return;
    // The converted copy the edit made is what was shown; a JPEG twin beside the file counts too.
    const auto copy = m_convertedCopies.find(path);
    if (copy != m_convertedCopies.end() && QFileInfo::exists(Q(copy->second))) {
        path = copy->second;
    } else {
        const QFileInfo info(Q(path));
        const QString twin = info.path() + "/" + info.completeBaseName() + ".jpeg";
        if (!info.suffix().isEmpty() && QFileInfo::exists(twin)) path = S(twin);
    }
    if (QFileInfo::exists(Q(path))) DbClickImgFun(DbClickImgContext, path);
}

std::string TCRichEdit::GetCurSelectImg() const {
    const QTextCursor c = textCursor();
    for (int pos = c.selectionStart(); pos < c.selectionEnd(); ++pos) {
        const int number = PictureAt(pos);
        if (number == 0) continue;
        const auto it = DataObjectPaths.find(number);
        return it == DataObjectPaths.end() ? std::string() : it->second;
    }
    return "";
}

// ---------------------------------------------------------------- copying a picture

bool TCRichEdit::CopyBmpToClip() {
    if (!CanUseClipboard()) {
        PringLogInfo(RICH_EDIT_LOG_INFO, "CopyBmpToClip", " CanUseClipboard return false");
        return false;
    }
    const std::string source = GetCurSelectImg();
    if (source.empty()) return false;
    std::string bmp;
    if (!ConverOtherTypeToBmp(source, bmp) || !QFileInfo::exists(Q(bmp))) return false;
    const QImage image(Q(bmp));
    if (image.isNull()) return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}

bool TCRichEdit::ConverOtherTypeToBmp(const std::string& source, std::string& bmpPath) {
    if (!QFileInfo::exists(Q(source))) return false;
    const std::string ext = StringUtil::UpperCase(GDIPlusManage::LowerExtension(source));
    const std::string base = QFileInfo(Q(source)).completeBaseName().toStdString();
    std::string target;
    if (ext == ".PNG" || ext == ".JPEG" || ext == ".JPG" || ext == ".GIF")
        target = FreshFileName(TempPath, base, ".bmp");
    else if (ext == ".BMP")
        target = FreshFileName(TempPath, base + ".back", ".bmp");
    else
        return false;
    if (!GDIPlusManage().ConvertImageFile(source, target)) return false;
    bmpPath = target;
    return true;
}

std::string TCRichEdit::SaveBmpDataToFile() {
    if (!CanUseClipboard()) return "";
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return "";
    const std::string path =
        TempPath + "/" + QUuid::createUuid().toString(QUuid::Id128).toUpper().toStdString() + ".bmp";
    return image.save(Q(path), "BMP") ? path : std::string();
}

QMimeData* TCRichEdit::createMimeDataFromSelection() const {
    const std::string source = GetCurSelectImg();
    if (source.empty()) return QTextEdit::createMimeDataFromSelection();
    // A selected picture leaves as the picture (and its file), without the text around it.
    auto* data = new QMimeData;
    const QImage image(Q(source));
    if (!image.isNull()) data->setImageData(image);
    data->setUrls({QUrl::fromLocalFile(Q(source))});
    return data;
}

}  // namespace Quillmead::Component
