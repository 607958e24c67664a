#pragma once
// The login window against the stand-in with its shipped world, in a program folder of its own,
// with the program's style sheet applied, and the helpers an operator's session needs: typing
// into the focused widget, clicking the widget an operator sees, and grabs of each state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/SecretStore.h"
#include "Controls/TCComboBox.h"
#include "Controls/TComboboxCells.h"
#include "SliceWait.h"
#include "TestApp.h"
#include "TestService.h"
#include "agent/BusinessAgent.h"
#include "forms/LoginHandOver.h"
#include "forms/UnitLoginForm.h"
#include "forms/UnitLoginMainFrame.h"
#include "forms/UnitLoginSettingFrame.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/LoginSettings.h"
#include "session/Loginer.h"
#include "session/LoginerTestAccess.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"

namespace Quillmead::Vostrel::LoginTestKit {

class MemorySecrets : public ISecretStore {
public:
    SecretRead Read(const std::string& k, std::string& v) override {
        auto it = values.find(k);
        if (it == values.end()) return SecretRead::Missing;
        v = it->second;
        return SecretRead::Found;
    }
    bool Set(const std::string& k, const std::string& v) override {
        values[k] = v;
        return true;
    }
    bool Remove(const std::string& k) override {
        values.erase(k);
        return true;
    }
    std::map<std::string, std::string> values;
};

// The program's own style sheet, as the program applies it to the whole application.
inline void ApplyProgramStyle(bool on) {
    static const QString sheet = [] {
        QFile file(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    qApp->setStyleSheet(on ? sheet : QString());
}

inline void Click(QWidget* w, QPoint at = QPoint()) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

// Clicks into the widget (as an operator does before typing) and types into what has the focus.
// Each key goes to the widget that has the focus when it is pressed.
inline void TypeKeys(const QString& text) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString(c));
    }
}

inline void TypeInto(QWidget* w, const QString& text) {
    Click(w);
    TypeKeys(text);
}

// Replaces the text of the input the operator clicks into (select all, then type or delete).
inline void Retype(QWidget* w, const QString& text) {
    Click(w);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(focus, Qt::Key_Delete);
    else
        TypeKeys(text);
}

inline void KeyToFocus(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
}

// Opens a combo's list with its arrow and returns the list.
inline TComboboxCells* OpenList(TCComboBox* combo) {
    Click(combo->Arrow);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return combo->List->isVisible(); }, 5000));
    return combo->List;
}

// The centre of row `row` of an open list, or of its delete icon.
inline QPoint RowPoint(TComboboxCells* list, int row, bool icon) {
    const int h = list->RowHeight();
    const int w = list->viewport()->width();
    const TComboboxCell* cell = list->Rows()[static_cast<size_t>(row)];
    const int x = icon ? w - cell->IconOffset() + 7 : 20;
    return QPoint(x, row * h + h / 2);
}

inline void ClickRow(TComboboxCells* list, int row, bool icon) {
    const QPoint at = RowPoint(list, row, icon);
    // The pointer comes from elsewhere, as a hand moves it: a move to where it already is
    // reports nothing.
    QTest::mouseMove(list->viewport(), at - QPoint(3, 3));
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Picks a proxy kind from the page's type list with the mouse.
inline void ChooseType(TLoginSettingFrame* page, int entry) {
    Click(page->typeCombo);
    ASSERT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return page->typeCombo->List->isVisible(); }, 2000));
    ClickRow(page->typeCombo->List, entry, false);
    ASSERT_EQ(page->CurrentType(), entry);
}

inline double Luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast between the lightest and the darkest pixel of the picture (1 .. 21).
inline double Contrast(const QImage& img) {
    double lo = 1, hi = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double l = Luminance(img.pixel(x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    return (hi + 0.05) / (lo + 0.05);
}

class LoginWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        pointer.emplace();
        ApplyProgramStyle(true);
        DispatchTestAccess::RestartQueues();
        runner = std::make_unique<TMainDispatchRunnerForm>();
        dispatch_set_main_window(runner.get());
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        AppConfigTestAccess::Reset();
        secrets = std::make_shared<MemorySecrets>();
        AppConfig::SetSecretStore(secrets);
        LoginSettingsValues settings;
        settings.detectionPollMs = 50;
        LoginSettings::Set(settings);
        LoginerTestAccess::ResetFirstLogin();
        testservice::TestServiceOptions options;
        options.dataDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/data";
        service = std::make_unique<testservice::TestService>(options);
        ASSERT_TRUE(service->Start());
        SessionContextTestAccess::Reset();
        FastServerDetectorTestAccess::Reset();
        AppConfig::GetServerConfig()->VostrelUrls = {service->BaseUrl()};
        PrepareLoginServers();
        agent = new BusinessAgent();
        g_BusinessAgent = agent;
    }
    void TearDown() override {
        form.reset();
        pointer.reset();
        agent->unInit();
        g_BusinessAgent = nullptr;
        delete agent;
        FastServerDetectorTestAccess::Reset();
        service->Stop();
        SessionContextTestAccess::Reset();
        LoginSettings::Reset();
        dispatch_set_main_window(nullptr);
        AppConfigTestAccess::Reset();
        FileUtil::SetProgramDirOverride("");
        ApplyProgramStyle(false);
    }
    TLoginForm& Open(const std::string& argument = "") {
        form = std::make_unique<TLoginForm>(agent);
        form->SetFirstArgument(argument);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Types the three inputs as an operator does.
    void Type(const char* company, const char* account, const char* password) {
        Retype(form->LoginMainFrame->comboCompany->Edit, QString::fromUtf8(company));
        Retype(form->LoginMainFrame->comboOperator->Edit, QString::fromUtf8(account));
        Retype(form->LoginMainFrame->edtPassWord, QString::fromUtf8(password));
    }
    // Runs until the window closed or stopped being busy.
    bool Settle(int ms = 20000) {
        return Quillmead::Vostrel::Test::WaitUntil([&] { return !form->isVisible() || !form->IsBusy(); }, ms);
    }
    int LoginRequests(bool statusQuery) const {
        int n = 0;
        for (const auto& r : service->RecordedRequests())
            if (r.cmd == 301 && (r.Param("getStatus") == "1") == statusQuery) ++n;
        return n;
    }

    QTemporaryDir home;
    std::unique_ptr<TMainDispatchRunnerForm> runner;
    std::shared_ptr<MemorySecrets> secrets;
    std::unique_ptr<testservice::TestService> service;
    BusinessAgent* agent = nullptr;
    std::unique_ptr<TLoginForm> form;
    std::optional<PointerKept> pointer;  // from SetUp to TearDown, after the application
};

// PATH holds only a folder of its own with the named stand-in programs (which are never run)
// and no desktop is named; both are put back after.
class DesktopPrograms {
public:
    explicit DesktopPrograms(std::initializer_list<const char*> names, const char* desktop = nullptr)
        : m_path(qgetenv("PATH")), m_desktop(qgetenv("XDG_CURRENT_DESKTOP")) {
        for (const char* name : names) {
            QFile f(Path(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 0\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", m_dir.path().toLocal8Bit());
        if (desktop)
            qputenv("XDG_CURRENT_DESKTOP", desktop);
        else
            qunsetenv("XDG_CURRENT_DESKTOP");
    }
    ~DesktopPrograms() {
        qputenv("PATH", m_path);
        if (m_desktop.isNull())
            qunsetenv("XDG_CURRENT_DESKTOP");
        else
            qputenv("XDG_CURRENT_DESKTOP", m_desktop);
    }
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    QByteArray m_desktop;
};

}  // namespace Quillmead::Vostrel::LoginTestKit
