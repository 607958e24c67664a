#pragma once
// The chat input's rich edit: text runs with embedded pictures and emoticons. Positions are
// 0-based in UTF-16 units; a line break and an embedded picture count one each. Colours are
// given in the Windows COLORREF form (blue in the high byte, red in the low byte), as the
// text-correction marks are defined.

#include <QTextEdit>
#include <cstdint>
#include <functional>
#include <string>

#include "model/RichEditFormatElement.h"

namespace Quillmead::Component {

class TCRichEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit TCRichEdit(QWidget* parent = nullptr);

    int GetSelStart() const;
    // Collapses the selection at the position (clamped to the content).
    void SetSelStart(int pos);
    int GetSelLength() const;
    // Extends the selection from its start.
    void SetSelLength(int length);
    std::string GetSelText() const;
    // Replaces the selection by plain text and leaves the caret behind it.
    void SetSelText(const std::string& text);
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

    void BeginUpdate();
    void EndUpdate();
    void ClearLines();

    // The content as elements: merged text runs, pictures and emoticons in order.
    RichEditElementList GetItems() const;
    // Inserts a picture at the caret; throws std::runtime_error when the file cannot be read.
    // id: the element id to keep (restoring saved content); empty makes a new one.
    void InsertGifOrBmp(const std::string& path, float scale, const std::string& id = std::string());
    // Inserts an emoticon and keeps text2 with it.
    void InsertGifOrBmp(const std::string& path, const std::string& text2, float scale,
                        const std::string& id = std::string());
    // True when a picture or emoticon stands at the 0-based position.
    bool IsImage(int pos) const;

    static QColor FromColorRef(uint32_t colorRef);
    static uint32_t ToColorRef(const QColor& color);

    // The component package's one process-wide log function (place, message); null silences.
    static void SetLogHandler(std::function<void(const std::string&, const std::string&)> handler);

private:
    void InsertPicture(const std::string& path, const std::string& text2, float scale, RCFormatType type,
                       const std::string& id);
    int m_updateDepth = 0;
    int m_resourceCounter = 0;
};

}  // namespace Quillmead::Component
