#include "Component/RichEditData.h"

#include <boost/regex.hpp>

#include "Common/RegexGuard.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "runtime/Loger.h"

namespace Quillmead::Component {

using Vostrel::CRichEditData;
using Vostrel::ErrorSuggestion;
using Vostrel::FindCorrectText;
using Vostrel::MakeErrorTag;
using Vostrel::TextCorrectInfo;

namespace {

constexpr const char* kImageWord = "[[Image]]";

bool IsMarkColor(uint32_t c) {
    return c == kMarkSameLength || c == kMarkOtherLength;
}

// Length in rich-edit characters: each picture or emoticon placeholder stands for one.
int EditLength(const std::string& text) {
    static const boost::regex placeholder(R"(\[\[(Face|Image)\]\])");
    if (text.find("[[") == std::string::npos) return static_cast<int>(Utf16::Length(text));
    return static_cast<int>(Utf16::Length(boost::regex_replace(text, placeholder, "1")));
}

}  // namespace

void GetDataFromCRichEdit(TCRichEdit* edit, CRichEditData& data) {
    if (!edit) return;
    data.caretPos = edit->GetSelStart();
    data.items = edit->GetItems();
    TextCorrectInfo& info = data.correctInfo;
    if (info.suggestions.empty()) return;

    const QString text = edit->toPlainText();
    if (text.isEmpty()) return;

    std::string out;
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        std::string after;
        out += FindCorrectText(info, run, after) ? MakeErrorTag(run, after) : run;
        run.clear();
    };
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n;) {
        // One character: a surrogate pair is read whole.
        const int width = (text[i].isHighSurrogate() && i + 1 < n) ? 2 : 1;
        const QString chText = text.mid(i, width);
        const int end = i + width;  // the position after the character
        const QChar ch = text[i];
        const bool lineBreak = ch == QChar('\n') || ch == QChar('\r');
        const bool picture =
            (ch == QChar::ObjectReplacementCharacter || chText.trimmed().isEmpty()) && edit->IsImage(i);
        const std::string piece = picture ? std::string(kImageWord) : chText.toStdString();
        if (!lineBreak && IsMarkColor(edit->GetColorBefore(end))) {
            run += piece;
        } else {
            flush();
            out += piece;
        }
        i = end;
    }
    flush();
    info.markedText = out;
}

void SetDataToCRichEdit(TCRichEdit* edit, CRichEditData& data) {
    if (!edit) return;
    edit->BeginUpdate();
    edit->ClearLines();
    edit->SetSelStart(0);
    for (const auto& e : data.items) {
        if (!e) continue;
        switch (e->type) {
            case RC_TEXT:
                edit->SetSelText(e->text);
                break;
            case RC_PICTURE:
                try {
                    edit->InsertGifOrBmp(e->text, e->scale, e->id);
                } catch (const std::exception& ex) {
                    LOG_ERROR("SetDataToCRichEdit", std::string("InsertGifOrBmp 1 error :") + ex.what());
                }
                break;
            case RC_FACE:
                try {
                    edit->InsertGifOrBmp(e->text, e->secondText, e->scale, e->id);
                } catch (const std::exception& ex) {
                    LOG_ERROR("SetDataToCRichEdit", std::string("InsertGifOrBmp 2 error :") + ex.what());
                }
                break;
            case RC_IDENTIFIED_IMAGE:
                try {
                    edit->InsertGifOrBmp(e->text, e->secondText, e->id, e->scale);
                } catch (const std::exception& ex) {
                    LOG_ERROR("SetDataToCRichEdit", std::string("InsertGifOrBmp 3 error :") + ex.what());
                }
                break;
            default:
                break;
        }
    }
    MarkTextCorrections(edit, data.correctInfo, data.correctInfo.markedText);
    edit->SetSelStart(data.beautifyWhole ? edit->GetTextLength() : data.caretPos);
    edit->EndUpdate();
}

static void MarkTextCorrectionsUnguarded(TCRichEdit* edit, TextCorrectInfo& info,
                                         const std::string& correctedText) {
    if (!edit || info.items.empty() || correctedText.empty()) return;
    info.marking = true;
    const QTextCursor saved = edit->textCursor();

    const std::string text = StringUtil::ReplaceAll(correctedText, "\r\n", "\n");
    info.suggestions.clear();

    static const boost::regex errorTag(R"(<error><before>(.*?)</before><after>(.*?)</after></error>)");
    int pos = 0;
    bool runOpen = false;
    std::string runBefore;
    std::string runAfter;
    auto closeRun = [&] {
        if (runOpen && !runBefore.empty()) {
            std::string found;
            if (!FindCorrectText(info, runBefore, found)) info.suggestions.emplace_back(runBefore, runAfter);
            runBefore.clear();
            runAfter.clear();
            runOpen = false;
        }
    };

    auto last = text.cbegin();
    for (boost::sregex_iterator it(text.begin(), text.end(), errorTag), end; it != end; ++it) {
        const auto& m = *it;
        const int n = EditLength(std::string(last, m[0].first));
        if (n > 0) {
            edit->SetRangeColor(pos, n, kMarkNone);
            closeRun();
            pos += n;
        }
        const std::string before = m[1].str();
        const std::string after = m[2].str();
        // A picture inside a marked run stands for one character of the rich edit.
        const int len = EditLength(before);
        if (before == after) {
            edit->SetRangeColor(pos, len, kMarkNone);
        } else {
            info.suggestions.emplace_back(before, after);
            const bool sameLength = Utf16::Length(before) == Utf16::Length(after);
            edit->SetRangeColor(pos, len, sameLength ? kMarkSameLength : kMarkOtherLength);
            runOpen = true;
            runBefore += before;
            runAfter += after;
        }
        pos += len;
        last = m[0].second;
    }
    closeRun();
    if (last != text.cend()) edit->SetRangeColor(pos, EditLength(std::string(last, text.cend())), kMarkNone);

    edit->setTextCursor(saved);
    info.marking = false;
}

void MarkTextCorrections(TCRichEdit* edit, TextCorrectInfo& info, const std::string& correctedText) {
    GuardRegex(
        VFUNC,
        [&] {
            MarkTextCorrectionsUnguarded(edit, info, correctedText);
            return 0;
        },
        0);
}

}  // namespace Quillmead::Component
