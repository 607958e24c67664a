/*
 * Carries an AI rewrite of a chat input from request to answer. SetBeautifyPending parks the
 * elements in the input's data, and ApplyBeautifyResult later builds the new content from them and
 * the answer. Both work on the same pending flag and item list in CRichEditData, so an answer
 * counts once and only after a request.
 */
#include "model/Beautify.h"

#include <boost/regex.hpp>

#include "Common/Constants.h"
#include "Common/RegexGuard.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

using Component::RC_TEXT;
using Component::VostrelRichEditFormatElement;

namespace {
using SharedText::kSelectionPlaceholder;
}

void SetBeautifyPending(CRichEditData& data, Component::RichEditElementList items, bool whole) {
    data.beautifyPending = true;
    data.beautifyWhole = whole;
    data.beautifyItems = std::move(items);
    data.correctInfo.Clear();
}

// The flag drops before any regex work, so a second answer to the same request changes nothing.
// With an empty answer data.items stays untouched.
static void ApplyBeautifyResultUnguarded(CRichEditData& data, const std::string& result) {
    if (!data.beautifyPending) return;
    data.beautifyPending = false;
    if (!result.empty()) {
        // The answer is cut at its picture tags: "Hi <img id='a1'/> you" gives the text "Hi ", the
        // existing element a1 and the text " you". A tag whose id matches no element in data.items
        // is dropped.
        if (data.beautifyWhole) {
            static const boost::regex tagRe(R"(<img.*?id=("|')([^"']*)("|').*?/>)");
            data.beautifyItems.clear();
            auto textElement = [](std::string text) {
                return std::make_shared<VostrelRichEditFormatElement>(RC_TEXT, std::move(text), "", "", 1.0f);
            };
            auto last = result.cbegin();
            for (boost::sregex_iterator it(result.begin(), result.end(), tagRe), end; it != end; ++it) {
                const auto& m = *it;
                data.beautifyItems.push_back(textElement(std::string(last, m[0].first)));
                last = m[0].second;
                const std::string id = m[2].str();
                // Pictures and emoticons come back as the same element objects.
                for (const auto& e : data.items)
                    if (e && e->type != RC_TEXT && e->id == id) data.beautifyItems.push_back(e);
            }
            if (last != result.cend())
                data.beautifyItems.push_back(textElement(std::string(last, result.cend())));
        } else {
            // The elements are shared pointers, so this changes the text for every list that holds
            // them.
            for (const auto& e : data.beautifyItems)
                if (e && e->type == RC_TEXT)
                    e->text = ModelCommon::ReplaceAllNoCase(e->text, kSelectionPlaceholder, result);
        }
        data.items = data.beautifyItems;
    }
    data.beautifyItems.clear();
}

void ApplyBeautifyResult(CRichEditData& data, const std::string& result) {
    GuardRegex(
        VFUNC,
        [&] {
            ApplyBeautifyResultUnguarded(data, result);
            return 0;
        },
        0);
}

}  // namespace Quillmead::Vostrel
