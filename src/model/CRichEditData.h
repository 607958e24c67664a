#pragma once
// The saved content of a chat input box: its elements, the caret, and the state of the text
// correction and of an AI rewrite in progress.

#include <cstdint>
#include <string>
#include <vector>

#include "model/RichEditFormatElement.h"
#include "model/SparseText.h"

namespace Quillmead::Vostrel {

struct ErrorSuggestion {
    ErrorSuggestion() = default;
    ErrorSuggestion(std::string before, std::string after)
        : before(std::move(before)), after(std::move(after)) {}
    std::string before;  // the wrong text
    std::string after;   // the suggestion
};

struct TextCorrectInfo {
    SparseText requestId;
    // Text sent for correction: the runs, "[[Image]]" per picture, "[[Face]]" per emoticon.
    SparseText sourceText;
    // Elements when the correction started; empty: no correction active.
    Component::RichEditElementList items;
    // The content with "<error><before>..</before><after>..</after></error>" tags.
    SparseText markedText;
    std::vector<ErrorSuggestion> suggestions;
    // Set while the marks are being recoloured; the change handler ignores changes then.
    bool marking = false;

    // Empties texts and lists; marking stays.
    void Clear();
};

class CRichEditData {
public:
    CRichEditData() = default;
    ~CRichEditData();
    CRichEditData(const CRichEditData&) = default;
    // Copies every field; the elements are shared, not duplicated.
    CRichEditData& operator=(const CRichEditData&) = default;

    void Clear();

    Component::RichEditElementList items;
    Component::RichEditElementList beautifyItems;  // what a pending AI rewrite will install
    int32_t caretPos = 0;
    bool beautifyPending = false;
    bool beautifyWhole = false;  // the pending rewrite covers the whole content
    TextCorrectInfo correctInfo;
};

// The error tag of a wrong text and its suggestion.
std::string MakeErrorTag(const std::string& before, const std::string& after);
// The first suggestion whose before equals word exactly.
bool FindCorrectText(const TextCorrectInfo& info, const std::string& word, std::string& after);

}  // namespace Quillmead::Vostrel
