#pragma once
// One recommended knowledge item: the question it answers, its id and its optional text and
// media answers, which it owns.

#include <memory>
#include <set>
#include <string>

#include "model/FaqLoreCAnswerBase.h"
#include "model/FaqLoreMAnswerBase.h"

namespace Quillmead::Vostrel {

class FaqLoreDataItem {
public:
    FaqLoreDataItem() = default;
    virtual ~FaqLoreDataItem() = default;
    FaqLoreDataItem(const FaqLoreDataItem& other) { *this = other; }
    // Copies state, question, id and the HTML form; the answers are cloned.
    FaqLoreDataItem& operator=(const FaqLoreDataItem& other);

    // The display text: the HTML form when the item carries one (unless only the plain form is
    // asked for), else the text answer's text, else "".
    std::string GetTitle(bool plainOnly = false) const;
    // The item as the JSON message the service takes: "msgType" and "content" by media kind.
    std::string GetMsgJson() const;
    // The chat-input text: the text answer ("\r\r\n" widened to " \r\n "), then on its own line
    // the media token "[[type]]", which is remembered in FaqLoreMediaTokens.
    std::string GetSendText() const;
    // The item to send after the operator edited its chat-input text: a media token left in the
    // text keeps the media answer (the token is cut from both texts); without one the media
    // answer is dropped.
    static std::unique_ptr<FaqLoreDataItem> MakeEditedItem(const FaqLoreDataItem& source,
                                                           const std::string& plainText, bool useHtml,
                                                           const std::string& htmlText);

    bool useHtmlText = false;
    std::string htmlText;
    int state = 0;  // 2 once replaced by an edited copy
    std::string question;
    std::string id;
    std::unique_ptr<FaqLoreCAnswerBase> textAnswer;
    std::unique_ptr<FaqLoreMAnswerBase> mediaAnswer;
};

// The media tokens GetSendText produced during this run, ascending; user-interface thread only.
std::set<std::string>& FaqLoreMediaTokens();

}  // namespace Quillmead::Vostrel
