#pragma once
// The AI rewrite ("beautify") of a chat input's content: the pending state and the installing
// of the answer.

#include <string>

#include "model/CRichEditData.h"

namespace Quillmead::Vostrel {

// Marks a rewrite as pending with the elements it will work on (for a selection rewrite the
// selected text is replaced by the placeholder "!@#$#@!" inside a text element). Ends any text
// correction.
void SetBeautifyPending(CRichEditData& data, Component::RichEditElementList items, bool whole);
// Installs the answer of a pending rewrite; an empty answer only ends the pending state, and
// without a pending request nothing happens.
void ApplyBeautifyResult(CRichEditData& data, const std::string& result);

}  // namespace Quillmead::Vostrel
