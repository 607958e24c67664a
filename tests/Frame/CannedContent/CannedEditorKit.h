#pragma once
// What the canned-content window tests share: the application, a queued dispatch target, an
// agent with canned-reply lists built from a compact description, answers for the program's
// message boxes (recording what they said), and operator steps on the tree editor (clicks on
// nodes, typing and pasting into its editors, typing a search).

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/CannedContent/UnitFaqManageFrame.h"
#include "SliceWait.h"
#include "XvDownMessage/Knowledge/FAQ.h"
#include "agent/BusinessAgent.h"
#include "forms/TestApp.h"
#include "runtime/Dispatch.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace Quillmead::Vostrel::cannedtest {

class QueuedTarget : public QObject, public IMainDispatchTarget {
public:
    bool IsMainThread() const override { return QThread::currentThread() == thread(); }
    bool Post(Task task) override {
        return QMetaObject::invokeMethod(
            this, [task = std::move(task)]() mutable { task(); }, Qt::QueuedConnection);
    }
};

// The boxes the windows and the agent showed, answered with `answer` (kind 6 and 9 questions
// included).
struct Boxes {
    Boxes() {
        MessageBoxAnswerer::Set([this](const std::string& text, int kind) {
            shown.push_back(text);
            kinds.push_back(kind);
            return answer;
        });
    }
    ~Boxes() { MessageBoxAnswerer::Set(nullptr); }
    void Clear() {
        shown.clear();
        kinds.clear();
    }
    std::string Last() const { return shown.empty() ? std::string() : shown.back(); }
    std::vector<std::string> shown;
    std::vector<int> kinds;
    int answer = 1;
};

// A directory from a description: "R:title=text" adds a reply, "D:name" opens a sub-directory,
// "/" closes it.
inline void Fill(FAQDirItem& root, const std::vector<std::string>& lines) {
    std::vector<FAQDirItem*> open{&root};
    for (const std::string& line : lines) {
        if (line == "/") {
            if (open.size() > 1) open.pop_back();
        } else if (line.rfind("D:", 0) == 0) {
            FAQDirItem* d = open.back()->AddDir();
            d->na = line.substr(2);
            open.push_back(d);
        } else if (line.rfind("R:", 0) == 0) {
            const std::string body = line.substr(2);
            const auto eq = body.find('=');
            FAQItem* r = open.back()->AddItem();
            r->ft = body.substr(0, eq);
            r->text = eq == std::string::npos ? std::string() : body.substr(eq + 1);
        }
    }
}

template <typename List>
std::shared_ptr<List> MakeList(const std::vector<std::string>& lines) {
    auto list = std::make_shared<List>();
    list->roots.push_back(std::make_unique<FAQDirItem>());
    Fill(*list->roots.back(), lines);
    return list;
}

// The tree as shown: one line per node, two spaces per level, folders marked with "+".
inline QStringList Shown(const TTreeEditorModel* model, const QModelIndex& parent = {}, int depth = 0) {
    QStringList out;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex i = model->index(r, 0, parent);
        const auto* n = model->NodeOf(i);
        out << QString(depth * 2, ' ') + (n->isDir ? "+" : "") + n->title;
        out << Shown(model, i, depth + 1);
    }
    return out;
}

inline QModelIndex Find(const TTreeEditorModel* model, const QString& title, const QModelIndex& parent = {}) {
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex i = model->index(r, 0, parent);
        if (model->NodeOf(i)->title == title) return i;
        const QModelIndex inside = Find(model, title, i);
        if (inside.isValid()) return inside;
    }
    return {};
}

inline void ClickNode(TFaqManageFrame* editor, const QString& title) {
    const QModelIndex i = Find(editor->Model, title);
    ASSERT_TRUE(i.isValid()) << title.toStdString();
    editor->TreeView_FAQ->scrollTo(i);
    QTest::mouseClick(editor->TreeView_FAQ->viewport(), Qt::LeftButton, {},
                      editor->TreeView_FAQ->visualRect(i).center());
    Quillmead::Vostrel::Test::Settle();
}

inline bool IsAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7e) return false;
    return true;
}

// Replaces the editor's text as an operator does: click, select all, then type or paste.
inline void TypeInto(QPlainTextEdit* memo, const QString& text) {
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(memo, Qt::Key_Delete);
    } else if (IsAscii(text)) {
        QTest::keyClicks(memo, text);
    } else {
        // What an input method commits arrives at once, as a paste does.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    }
    Quillmead::Vostrel::Test::Settle();
}

inline void PasteInto(QPlainTextEdit* memo, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    Quillmead::Vostrel::Test::Settle();
}

inline void Search(TFaqManageFrame* editor, const QString& text) {
    QLineEdit* edit = editor->SearchBoxFrame->edtSearch;
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    if (IsAscii(text)) {
        QTest::keyClicks(edit, text);
    } else {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    Quillmead::Vostrel::Test::Settle();
}

}  // namespace Quillmead::Vostrel::cannedtest
