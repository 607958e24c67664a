#pragma once
// Answers the program's modal message boxes as the operator does. While an answer is set, every
// TCustomMessageBox shown modally (ShowCustomMessageBox and its kin, also when asked from a
// worker thread: the box runs on the user-interface thread) is read once its own loop runs: its
// message and kind go to the answer, and the button that gives the answer's result is clicked.
// Results: 1 the confirming (second) button, or the log-in-now button; 2 the right-hand button;
// 6 the third button; 8 the close image; 100 ticks the check box and presses the right-hand
// button. A box with one button has one way to go on: any answer but 8 presses it. A result no
// button of the box gives fails the test and closes the box. Boxes shown without a loop of their
// own (AskCustomQuestion) and the notice bubbles are left to the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>

#include "ui/UnitCustomMessageBox.h"

namespace MessageBoxAnswerer {

// text: the box's message; kind: the kind it shows as (a bubble kind asked for modally shows as
// the notice, kind 3).
using Answer = std::function<int(const std::string& text, int kind)>;

namespace detail {

inline Answer& CurrentAnswer() {
    static Answer answer;
    return answer;
}

inline QWidget* Shown(TCustomMessageBox* box, const char* name) {
    auto* w = box->findChild<QWidget*>(QLatin1String(name));
    return w && w->isVisible() ? w : nullptr;
}

inline void AnswerBox(QPointer<TCustomMessageBox> box) {
    if (!box || !box->isVisible()) return;
    const auto answer = CurrentAnswer();
    if (!answer) return;
    const std::string text = box->GetMessageText();
    const int result = answer(text, box->GetKind());
    if (!box || !box->isVisible()) return;
    QWidget* right = Shown(box, "ButtonRight");
    QWidget* second = Shown(box, "ButtonSecond");
    QWidget* third = Shown(box, "ButtonThird");
    QWidget* close = Shown(box, "ButtonClose");
    const bool oneButton = right && !second && !third;
    const bool logInNow = box->GetKind() == BoxKind::LogInNow;
    QWidget* target = nullptr;
    if (result == TCustomMessageBox::ResultClose)
        target = close;
    else if (oneButton)
        target = right;
    else if (result == TCustomMessageBox::ResultSecond)
        target = logInNow ? right : second;
    else if (result == TCustomMessageBox::ResultRight)
        target = logInNow ? nullptr : right;
    else if (result == TCustomMessageBox::ResultThird)
        target = third;
    if (result == 100) {
        if (QWidget* check = Shown(box, "CheckBox")) {
            QTest::mouseClick(check, Qt::LeftButton);
            target = right;
        }
    }
    if (!target) {
        ADD_FAILURE() << "no button of the box gives the answer " << result << " (kind " << box->GetKind()
                      << "): " << text;
        box->reject();
        return;
    }
    QTest::mouseClick(target, Qt::LeftButton);
}

class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* box = qobject_cast<TCustomMessageBox*>(watched);
            // The answer waits for the box's own loop, which ends when a button is clicked.
            if (box && box->isModal() && box->IsDialogKind())
                QTimer::singleShot(0, box, [box = QPointer<TCustomMessageBox>(box)] { AnswerBox(box); });
        }
        return QObject::eventFilter(watched, event);
    }
};

inline QPointer<Watcher>& CurrentWatcher() {
    static QPointer<Watcher> watcher;
    return watcher;
}

// Watches the application's windows while an answer is set.
inline void Watch() {
    QPointer<Watcher>& watcher = CurrentWatcher();
    if (watcher || !CurrentAnswer() || !qApp) return;
    watcher = new Watcher(qApp);
    qApp->installEventFilter(watcher);
}

}  // namespace detail

// Answers the boxes shown from now on with `answer`; null leaves them to the test again. Call on
// the user-interface thread; set before the application object exists, the answer starts with it.
inline void Set(Answer answer) {
    detail::CurrentAnswer() = std::move(answer);
    if (detail::CurrentAnswer()) {
        if (qApp) {
            detail::Watch();
        } else {
            static const bool added = (qAddPreRoutine(detail::Watch), true);
            (void)added;
        }
    } else if (QPointer<detail::Watcher>& watcher = detail::CurrentWatcher()) {
        qApp->removeEventFilter(watcher);
        delete watcher.data();
    }
}

}  // namespace MessageBoxAnswerer
