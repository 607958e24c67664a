#pragma once
// The style polish of a stack's pages that are behind the page in front when their window is
// first shown. The toolkit polishes a window's whole tree at its first show, hidden pages too;
// while the window shows, the polish of those pages' widgets is held back, and each page's held
// widgets are polished, in the order the toolkit took them, when that page is brought to the
// front (Release), when it first shows, or when the window asks for all (ReleaseAll).
//
// Windows of their own that sit inside a page (pop-ups, dialogs) are polished at once: they show
// by themselves.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QStackedWidget;

class HiddenPagePolish : public QObject {
public:
    explicit HiddenPagePolish(QStackedWidget* stack);
    ~HiddenPagePolish() override;

    // Runs `show` (the window's first show) with the polish of the pages not in front held.
    void HoldWhile(const std::function<void()>& show);
    // Polishes what was held of `page`; nothing when nothing was.
    void Release(QWidget* page);
    void ReleaseAll();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        QPointer<QWidget> page;
        std::vector<QPointer<QWidget>> widgets;
    };
    // The page of the stack that holds `widget`, when it is not in front and no window of its
    // own lies between them.
    QWidget* HiddenPageOf(QWidget* widget) const;
    Held* Find(QWidget* page);

    QPointer<QStackedWidget> m_stack;
    bool m_holding = false;
    std::vector<Held> m_held;
};
