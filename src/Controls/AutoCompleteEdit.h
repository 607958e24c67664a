#pragma once
// What the candidate list needs of the chat input it completes: the text widget itself and the
// input's element view (text runs and pictures) to rebuild it with a candidate. The chat
// input's rich edit implements it; the list stays below that component.

#include <QTextEdit>
#include <string>

#include "model/RichEditFormatElement.h"

class IAutoCompleteEdit {
public:
    virtual ~IAutoCompleteEdit() = default;

    virtual QTextEdit* AutoCompleteTextEdit() = 0;
    // Text runs and copies of the pictures, in order.
    virtual const Quillmead::Component::RichEditElementList& GetItems() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void ClearLines() = 0;
    // Replaces the selection by plain text.
    virtual void SetSelText(const std::string& text) = 0;
    // An emoticon (path, its code as second text) or a picture, keeping the element's id.
    virtual bool InsertGifOrBmp(const std::string& path, const std::string& secondText, float scale,
                                const std::string& id) = 0;
    virtual bool InsertGifOrBmp(const std::string& path, float scale, const std::string& id) = 0;
};
