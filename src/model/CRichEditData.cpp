/*
 * Resets the saved input content and its correction state, and writes and looks up the wrong-text
 * pairs of a correction.
 */
#include "model/CRichEditData.h"

namespace Quillmead::Vostrel {

// Leaving marking alone means a clear during recolouring does not wake the change handler early.
void TextCorrectInfo::Clear() {
    requestId.clear();
    sourceText.clear();
    markedText.clear();
    items.clear();
    suggestions.clear();
}

CRichEditData::~CRichEditData() {
    items.clear();
    beautifyItems.clear();
}

void CRichEditData::Clear() {
    caretPos = 0;
    beautifyPending = false;
    beautifyWhole = false;
    items.clear();
    beautifyItems.clear();
    correctInfo.Clear();
}

std::string MakeErrorTag(const std::string& before, const std::string& after) {
    return "<error><before>" + before + "</before><after>" + after + "</after></error>";
}

// Without a match, after keeps the caller's value, so test the result first.
bool FindCorrectText(const TextCorrectInfo& info, const std::string& word, std::string& after) {
    for (const auto& s : info.suggestions) {
        if (s.before == word) {
            after = s.after;
            return true;
        }
    }
    return false;
}

}  // namespace Quillmead::Vostrel
