/*
 * Opens the about window once per language pack and reads from it the banner slogan, the version
 * text and the layout faults, then clicks its link and its close button. The fixture supplies the
 * application and afterwards puts back the process-wide browser opener and language, which the
 * test changes.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include "Common/config/AppConfig.h"
#include "Common/config/ServerConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "PackFolder.h"
#include "SliceWait.h"
#include "TestApp.h"
#include "forms/UnitAboutForm.h"
#include "ui/CommonUi.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

class AboutFormLayout : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
    void TearDown() override {
        // The opener installed by the test holds a reference to its local vector, so it must not
        // outlive the test body.
        SetBrowserOpener({});
        AppLanguage::GetInstance()->LoadLanguage("zh");
    }
};

TEST_F(AboutFormLayout, SloganByLanguageVersionAndLink) {
    PackFolder packs;
    // The slogan on the banner reads the pack in use.
    const struct {
        const char* language;
        const char* slogan;
    } cases[] = {{"zh", "让每一次对话都更有温度"},
                 {"en", "Every conversation, warmer"},
                 {"zh_TW", "讓每一次對話都更有溫度"},
                 {"ja", "すべての会話に、ぬくもりを"},
                 {"ko", "모든 대화를 더 따뜻하게"}};
    AppConfig::GetServerConfig()->AboutUrl = "https://about.example/?v=1";
    std::vector<QUrl> opened;
    SetBrowserOpener([&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });
    for (const auto& c : cases) {
        AppLanguage::GetInstance()->LoadLanguage(c.language);
        // Nothing here deletes the window: the QPointer turns null once the close click has led to
        // its destruction, which the wait at the end of the round checks.
        QPointer<TAboutForm> about = new TAboutForm(nullptr);
        about->MarkModal();
        about->ShowModalEx(nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
        EXPECT_TRUE(about->ImageWord->isVisible()) << c.language;
        EXPECT_EQ(about->ImageWord->text().toStdString(), c.slogan) << c.language;
        EXPECT_EQ(about->labelVersion->text().toStdString(), "Vostrel V1.0.0.0") << c.language;
        const QStringList faults = LayoutCheck::Check(about);
        EXPECT_TRUE(faults.isEmpty()) << c.language << ":\n" << faults.join('\n').toStdString();
        EXPECT_FALSE(LayoutCheck::Grab(about, QString("about-") + c.language).isEmpty());
        QTest::mouseClick(about->labelLink, Qt::LeftButton);
        QTest::mouseClick(about->btnClose, Qt::LeftButton);
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return about.isNull(); }, 5000)) << c.language;
    }
    // One click per round, so five languages give exactly five openings; a link that opened twice
    // or not at all breaks the count. The assertion also guards the index below.
    ASSERT_EQ(opened.size(), std::size(cases));
    EXPECT_EQ(opened[0].toString().toStdString(), "https://about.example/?v=1");
}

}  // namespace
}  // namespace Quillmead::Vostrel
