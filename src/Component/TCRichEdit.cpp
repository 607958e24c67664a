#include "Component/TCRichEdit.h"

#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

#include "forms/CommonUi.h"

namespace Quillmead::Component {

namespace {

// Properties of an embedded picture's character format.
constexpr int kPropPath = QTextFormat::UserProperty + 1;
constexpr int kPropText2 = QTextFormat::UserProperty + 2;
constexpr int kPropId = QTextFormat::UserProperty + 3;
constexpr int kPropScale = QTextFormat::UserProperty + 4;
constexpr int kPropType = QTextFormat::UserProperty + 5;

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string S(const QString& s) {
    return s.toStdString();
}

}  // namespace

TCRichEdit::TCRichEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
}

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
    QTextCursor c = textCursor();
    c.insertText(Q(text));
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

RichEditElementList TCRichEdit::GetItems() const {
    RichEditElementList items;
    QString run;
    auto flush = [&] {
        if (run.isEmpty()) return;
        items.push_back(std::make_shared<VostrelRichEditFormatElement>(RC_TEXT, S(run)));
        run.clear();
    };
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) run += QChar('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat() && f.hasProperty(kPropType)) {
                // One fragment may hold several equal pictures in a row.
                for (int i = 0; i < frag.length(); ++i) {
                    flush();
                    items.push_back(std::make_shared<VostrelRichEditFormatElement>(
                        static_cast<RCFormatType>(f.intProperty(kPropType)), S(f.stringProperty(kPropPath)),
                        S(f.stringProperty(kPropText2)), S(f.stringProperty(kPropId)),
                        static_cast<float>(f.doubleProperty(kPropScale))));
                }
            } else {
                run += frag.text();
            }
        }
    }
    flush();
    return items;
}

void TCRichEdit::InsertPicture(const std::string& path, const std::string& text2, float scale,
                               RCFormatType type, const std::string& id) {
    QImageReader reader(Q(path));
    const QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("cannot read picture " + path + ": " + S(reader.errorString()));
    const QString name = QStringLiteral("vostrel-pic://%1").arg(++m_resourceCounter);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    const float s = scale > 0 ? scale : 1.0f;
    f.setWidth(image.width() * s);
    f.setHeight(image.height() * s);
    f.setProperty(kPropType, static_cast<int>(type));
    f.setProperty(kPropPath, Q(path));
    f.setProperty(kPropText2, Q(text2));
    f.setProperty(kPropId, Q(id.empty() ? VostrelRichEditFormatElement::NewId() : id));
    f.setProperty(kPropScale, static_cast<double>(scale));
    QTextCursor c = textCursor();
    c.insertImage(f);
    setTextCursor(c);
}

void TCRichEdit::InsertGifOrBmp(const std::string& path, float scale, const std::string& id) {
    InsertPicture(path, "", scale, RC_PICTURE, id);
}

void TCRichEdit::InsertGifOrBmp(const std::string& path, const std::string& text2, float scale,
                                const std::string& id) {
    InsertPicture(path, text2, scale, RC_FACE, id);
}

bool TCRichEdit::IsImage(int pos) const {
    if (pos < 0 || pos >= GetTextLength()) return false;
    QTextCursor c(document());
    c.setPosition(pos + 1);
    const QTextCharFormat f = c.charFormat();
    return f.isImageFormat() && f.hasProperty(kPropType) &&
           document()->characterAt(pos) == QChar::ObjectReplacementCharacter;
}

void TCRichEdit::SetLogHandler(std::function<void(const std::string&, const std::string&)> handler) {
    SetComponentLogHandler(std::move(handler));
}

}  // namespace Quillmead::Component
