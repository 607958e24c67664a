// The toolkit's own dialogs in the interface language: the file dialog the chat input opens for a
// file to send reads each language's texts, English without a catalog, and again English once the
// catalogs are taken out.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <map>
#include <string>

#include "ProgramTestApp.h"
#include "app/ToolkitTranslation.h"

namespace Quillmead::Vostrel {
namespace {

// What the toolkit's file dialog says beside its folder box.
std::string LookInText() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* label = dialog.findChild<QLabel*>("lookInLabel");
    return label ? label->text().toStdString() : "(no label)";
}

TEST(ToolkitTranslation, TheFileDialogReadsTheInterfaceLanguage) {
    ProgramTestApp();
    RemoveToolkitTranslation();
    const std::string english = LookInText();
    ASSERT_EQ(english, "Look in:");
    std::map<std::string, std::string> seen;
    for (const char* language : {"zh", "zh_TW", "ja", "ko"}) {
        SCOPED_TRACE(language);
        // The page views' catalog exists for some languages only.
        EXPECT_GE(InstallToolkitTranslation(language), 1) << "the toolkit's catalog";
        const std::string text = LookInText();
        EXPECT_NE(text, english);
        for (const auto& [other, its] : seen) EXPECT_NE(text, its) << "as in " << other;
        seen[language] = text;
    }
    EXPECT_EQ(InstallToolkitTranslation("en"), 0);
    EXPECT_EQ(LookInText(), english) << "English replaces the language before";
    InstallToolkitTranslation("zh");
    RemoveToolkitTranslation();
    EXPECT_EQ(LookInText(), english);
}

}  // namespace
}  // namespace Quillmead::Vostrel
