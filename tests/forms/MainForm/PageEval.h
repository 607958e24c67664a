#pragma once
// Runs a script in a page a window shows and waits for its result (an invalid value after ten
// seconds without one).

#include <QString>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "SliceWait.h"

namespace Quillmead::Vostrel::MainFormTestKit {

inline QVariant Eval(QWebEngineView* view, const QString& script) {
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    Test::WaitUntil([&] { return done; }, 10000);
    return result;
}

}  // namespace Quillmead::Vostrel::MainFormTestKit
