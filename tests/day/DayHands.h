#pragma once
// What the operator does and sees during the day's test: clicks and keys on the widgets an
// operator would use, texts read off the screen, a page's rendered text read back through its
// view, grabs of the screen, and what reached the stand-in.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SliceWait.h"
#include "TestService.h"

namespace Quillmead::Vostrel::Day {

inline QString OutputFolder() {
    const QString folder = qEnvironmentVariable("VOSTREL_TEST_OUTPUT", QDir::tempPath() + "/test_day");
    QDir().mkpath(folder);
    return folder;
}

// The whole screen as the operator sees it, into the output folder as <name>.png.
inline QString GrabScreen(const QString& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QString path = OutputFolder() + "/" + name + ".png";
    return screen->grabWindow(0).save(path) ? path : QString();
}

// Whether the screen shows the window at that point as the window draws itself there (it is not
// covered by another window); the colours may differ by a little where the screen mixes them.
inline bool ScreenShows(QWidget* window, QPoint at) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !window) return false;
    const QImage own = window->grab().toImage();
    const QPoint global = window->mapToGlobal(at);
    const QImage shown = screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    if (own.isNull() || shown.isNull()) return false;
    const QColor a = own.pixelColor(at * own.devicePixelRatio()), b = shown.pixelColor(0, 0);
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

// A pause of the demo day (VOSTREL_DAY_DEMO), so that a person can follow the hand; none in tests.
inline void DemoPause(int ms) {
    static const bool demo = !qEnvironmentVariable("VOSTREL_DAY_DEMO").isEmpty() &&
                             qEnvironmentVariable("VOSTREL_DAY_DEMO") != QLatin1String("0");
    if (demo) QTest::qWait(ms);
}

inline void Click(QWidget* w, QPoint at = QPoint()) {
    ASSERT_NE(w, nullptr);
    DemoPause(500);
    const QPoint where = at.isNull() ? w->rect().center() : at;
    // The pointer comes from elsewhere, as a hand moves it.
    QTest::mouseMove(w, where + QPoint(2, 2));
    QTest::mouseMove(w, where);
    QTest::mouseClick(w, Qt::LeftButton, {}, where);
}

// Types into whatever has the focus, a key at a time, as a keyboard does.
inline void TypeKeys(const QString& text) {
    for (const QChar c : text) {
        DemoPause(40);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
        QTest::keyClicks(focus, QString(c));
    }
}

inline void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    DemoPause(300);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
    QTest::keyClick(focus, key, mods);
}

// Clicks into the input, selects what it holds and types the text over it.
inline void Retype(QWidget* input, const QString& text) {
    Click(input);
    Key(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(text);
}

// The child of that class (and name, when given) under root.
template <class T = QWidget>
T* Find(QObject* root, const char* name = nullptr) {
    if (!root) return nullptr;
    return name ? root->findChild<T*>(QString::fromLatin1(name)) : root->findChild<T*>();
}

// The first widget of the class under root, by its meta-object name: the panes live in the page
// module, whose classes the test reaches only so; what it reads of them are plain fields.
template <class T>
T* OfClass(QObject* root, const char* className) {
    if (!root) return nullptr;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->inherits(className)) return static_cast<T*>(w);
    return nullptr;
}

// Elapsed time marks of a stage, for finding where a slow one waits.
inline void Mark(const char* what) {
    static const auto start = std::chrono::steady_clock::now();
    std::printf("[ day ]   %6lld ms %s\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - start)
                                           .count()),
                what);
    std::fflush(stdout);
}

// The first visible button under root whose text is `text`.
inline QAbstractButton* ButtonNamed(QWidget* root, const QString& text) {
    if (!root) return nullptr;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove('&') == text) return b;
    return nullptr;
}

// The visible top-level window of the class, or null.
inline QWidget* TopLevelOf(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className)) return w;
    return nullptr;
}

inline bool WaitFor(const std::function<bool()>& done, int ms) {
    return Test::WaitUntil(done, ms);
}

// What the page shows as text (its rendered DOM), read back through its view; "" when the page
// did not answer.
inline QString PageText(QWebEngineView* view,
                        const QString& script = QStringLiteral("document.body.innerText")) {
    if (!view || !view->page()) return {};
    // The answer may come after the wait has given up: it lands in state of its own.
    struct Answer {
        bool done = false;
        QString text;
    };
    auto answer = std::make_shared<Answer>();
    view->page()->runJavaScript(script, [answer](const QVariant& v) {
        // Spaces the page keeps (&nbsp;) read as the spaces they show.
        answer->text = v.toString().replace(QChar(0xA0), QLatin1Char(' '));
        answer->done = true;
    });
    WaitFor([&] { return answer->done; }, 3000);
    return answer->text;
}

// What the side panel's name card shows, read back off its page.
inline QString NameCardText(QWidget* window) {
    QWidget* card = window ? window->findChild<QWidget*>(QStringLiteral("VisitorNameCardFrame")) : nullptr;
    return PageText(card ? card->findChild<QWebEngineView*>() : nullptr);
}

// The rows of a grid as the operator reads them, the cells of a row joined by " | ". Cells
// drawn from markup (in `markupRole`) are read as the text they show.
inline std::vector<QString> GridRows(QAbstractItemView* grid, int markupRole = Qt::DisplayRole) {
    std::vector<QString> rows;
    if (!grid || !grid->model()) return rows;
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) {
            QTextDocument shown;
            shown.setHtml(m->data(m->index(r, c), markupRole).toString());
            cells << shown.toPlainText();
        }
        rows.push_back(cells.join(" | "));
    }
    return rows;
}

inline size_t Count(const testservice::TestService& service, int cmd,
                    const std::function<bool(const testservice::RecordedRequest&)>& match = nullptr) {
    size_t n = 0;
    for (const auto& r : service.RecordedRequests())
        if (r.cmd == cmd && (!match || match(r))) ++n;
    return n;
}

// Whether the request carries the text somewhere (query, body, form fields), as a reader would
// read it after the client's encodings (percent-encoded up to twice, markup, &nbsp;).
inline bool Carries(const testservice::RecordedRequest& r, const QString& text) {
    QStringList places{QString::fromStdString(r.rawQuery), QString::fromStdString(r.body)};
    for (const auto& [name, value] : r.form) places << QString::fromStdString(value);
    for (QString place : places) {
        for (int round = 0; round < 3; ++round) {
            QTextDocument shown;
            shown.setHtml(QString(place).replace('+', ' '));
            if (shown.toPlainText().replace(QChar(0xA0), QLatin1Char(' ')).contains(text)) return true;
            place = QUrl::fromPercentEncoding(place.toUtf8());
        }
    }
    return false;
}

// The visitor messages (304, 350) of the operator that carried the text, as the visitor reads it
// (the client sends markup, form-encoded once more than the form layer does).
inline size_t SentCount(const testservice::TestService& service, const QString& text) {
    size_t n = 0;
    for (const auto& r : service.RecordedRequests()) {
        if (r.cmd != 304 && r.cmd != 350) continue;
        QTextDocument shown;
        // Form encoding: a blank is "+", a "+" itself "%2B".
        shown.setHtml(
            QUrl::fromPercentEncoding(QByteArray::fromStdString(r.Form("msgContent")).replace('+', ' ')));
        n += shown.toPlainText().replace(QChar(0xA0), QLatin1Char(' ')).contains(text);
    }
    return n;
}

}  // namespace Quillmead::Vostrel::Day
