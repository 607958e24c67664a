#pragma once
// What the common-link page tests share: link lists from a compact description and operator
// steps on the page's tree (clicks on nodes, a search typed into its box).

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CannedEditorKit.h"
#include "Frame/CannedContent/UnitUrlManageFrame.h"
#include "SliceWait.h"
#include "XvDownMessage/Knowledge/CannedUrl.h"

namespace Quillmead::Vostrel::linktest {

// "L:title=content" adds a link, "D:name" opens a sub-folder, "/" closes it.
inline std::shared_ptr<CannedUrl> MakeLinks(const std::vector<std::string>& lines) {
    auto list = std::make_shared<CannedUrl>();
    list->roots.push_back(std::make_unique<CannedUrl::CannedUrlDirItem>());
    std::vector<CannedUrl::CannedUrlDirItem*> open{list->roots.back().get()};
    for (const std::string& line : lines) {
        if (line == "/") {
            if (open.size() > 1) open.pop_back();
        } else if (line.rfind("D:", 0) == 0) {
            CannedUrl::CannedUrlDirItem* d = open.back()->AddDir();
            d->na = line.substr(2);
            open.push_back(d);
        } else if (line.rfind("L:", 0) == 0) {
            const std::string body = line.substr(2);
            const auto eq = body.find('=');
            CannedUrl::CannedUrlItem* link = open.back()->AddItem();
            link->na = body.substr(0, eq);
            link->url = eq == std::string::npos ? std::string() : body.substr(eq + 1);
        }
    }
    return list;
}

inline void ClickLink(TUrlManageFrame* page, const QString& title) {
    const QModelIndex i = cannedtest::Find(page->Model, title);
    ASSERT_TRUE(i.isValid()) << title.toStdString();
    page->TreeView_CannedUrl->scrollTo(i);
    QTest::mouseClick(page->TreeView_CannedUrl->viewport(), Qt::LeftButton, {},
                      page->TreeView_CannedUrl->visualRect(i).center());
    Quillmead::Vostrel::Test::Settle();
}

inline void SearchLinks(TUrlManageFrame* page, const QString& text) {
    QLineEdit* edit = page->SearchBoxFrame->edtSearch;
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    if (cannedtest::IsAscii(text)) {
        QTest::keyClicks(edit, text);
    } else {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    Quillmead::Vostrel::Test::Settle();
}

// Runs `step` once `ready` holds, from the event loop (menus and dialogs run their own).
inline void RunWhen(std::function<bool()> ready, std::function<void()> step) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ready = std::move(ready), step = std::move(step)] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        step();
    });
    timer->start();
}

inline QMenu* ShownMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) return m;
    return nullptr;
}

// Once the dialog `dialog()` shows, types the file name into it and presses Return, or presses
// Escape for an empty name.
inline void AnswerFileDialog(std::function<QFileDialog*()> dialog, const QString& file,
                             QString* title = nullptr) {
    RunWhen([dialog] { return dialog() && dialog()->isVisible(); },
            [dialog, file, title] {
                QFileDialog* d = dialog();
                if (title) *title = d->windowTitle();
                if (file.isEmpty()) {
                    QTest::keyClick(d, Qt::Key_Escape);
                    return;
                }
                auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
                if (!edit) return;
                // The name goes in whole, as a paste would: typed letter by letter the
                // dialog's completer would take the Return key.
                edit->setFocus();
                edit->setText(file);
                QTest::keyClick(edit, Qt::Key_Return);
            });
}

}  // namespace Quillmead::Vostrel::linktest
