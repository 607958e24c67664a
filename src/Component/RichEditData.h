#pragma once
// Saving a chat input's rich edit into its content record and back, with the text
// correction's marks.

#include <string>

#include "Component/TCRichEdit.h"
#include "model/CRichEditData.h"

namespace Quillmead::Component {

// Mark colours (COLORREF): a wrong word with a suggestion of the same length, and of another.
inline constexpr uint32_t kMarkSameLength = 4737279;    // red 255, green 72, blue 72
inline constexpr uint32_t kMarkOtherLength = 16742946;  // red 34, green 122, blue 255
inline constexpr uint32_t kMarkNone = 0;                // black

// Elements and caret into data; while suggestions exist also the content with error tags.
void GetDataFromCRichEdit(TCRichEdit* edit, Vostrel::CRichEditData& data);
// Rebuilds the rich edit from data, marks included.
void SetDataToCRichEdit(TCRichEdit* edit, Vostrel::CRichEditData& data);
// Colours the wrong words the error tags of correctedText name and fills info.suggestions.
void MarkTextCorrections(TCRichEdit* edit, Vostrel::TextCorrectInfo& info, const std::string& correctedText);

}  // namespace Quillmead::Component
