#pragma once
// Turns the text an operator typed for an outgoing chat message into the HTML that is sent to
// the visitor or colleague and shown in the chat pages.
//
// Plain text is escaped. Simple formatting elements that were typed and closed in the right order
// stay markup, as do br, hr and img; every tag outside the sanitiser's allow-list is text, and
// markup passes through HtmlSanitizer, so what stays can carry no script. Bare web addresses and
// "[link url="..."]label[/link]" become links that open in a new window, each in a paragraph of
// its own; only http and https addresses are linked, and addresses and labels are escaped.
// The converted bare addresses are listed in GetLinkList(): per address the encoded address, ","
// and the encoded element id, entries joined by "a.,_,.~b".

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class ContentParse {
public:
    explicit ContentParse(const std::string& text);
    ~ContentParse();
    ContentParse(const ContentParse&) = delete;
    ContentParse& operator=(const ContentParse&) = delete;

    const std::string& GetResultHtml() const { return m_resultHtml; }
    const std::string& GetLinkList() const { return m_linkList; }

    static constexpr const char* kLinkSeparator = "a.,_,.~b";
    static constexpr const char* kLinkIdPrefix = "myClientShowID_";

    enum PieceType : int32_t { kText = 0, kOpenTag = 1, kCloseTag = 2, kSingleTag = 3, kComment = 4 };
    enum RunType : int32_t { kTextRun = 0, kMarkupRun = 1 };

    struct TypeItem {
        int32_t pieceType;
        std::wstring pieceText;
        std::wstring tagName;
    };
    struct ContentItem {
        int32_t runType;
        std::wstring runText;
    };

private:
    void InitSingleTags();
    void Parse(const std::string& text);
    void SplitTags();
    TypeItem ClassifyTag(const std::wstring& tag) const;
    void BuildContentItems();
    void MergeContentItems();
    // Converts one text run; appends the HTML to `html` and the link entries to `links`.
    static void ConvertLinks(const std::wstring& text, std::string& html, std::string& links);

    std::vector<TypeItem> m_typeList;
    std::vector<ContentItem> m_contentList;
    std::wstring m_sourceText;
    std::string m_resultHtml;
    std::string m_linkList;
    std::set<std::wstring> m_singleTagSet;
};
