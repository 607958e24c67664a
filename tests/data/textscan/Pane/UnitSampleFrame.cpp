/*
 * Fills a frame's texts by section and key: Q supplies the header's fixed section, Local another
 * one, and some lines ask AppLanguage directly.
 */
#include "Pane/SampleTexts.h"

namespace {
constexpr char kOtherSection[] = "TOtherForm";
constexpr int kTitleKey = 10009;

QString Local(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kOtherSection, key, def));
}

struct Row {
    int picture;
    int key;
    const char* def;
};
const Row kRows[] = {{3, 10020, "第一行"}, {4, 10021, "第二行"}};
}  // namespace

void TSampleFrame::Build() {
    title = Q(10001, "标题");  // a comment with GetText("String", 10999, "不算")
    // The adjacent literals join into one default, 很长的提示.
    hint = Q(10002,
             "很长的"
             "提示");
    other = Local(kTitleKey, "别的窗口");
    shared = AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知");
    notice = AppLanguage::GetInstance()->GetStringText(10146);
    // Asks for 10020, then 10021, both in kOtherSection.
    for (const auto& r : kRows) rows.push_back(Local(r.key, r.def));
    // The key is known only at run time: index 5 gives 10005.
    computed = Q(10000 + index, "算出的键");
    dynamic = AppLanguage::GetInstance()->GetText(m_section, 10003, "成员的段");
}
