#pragma once
// A tracking tip: one small window whose owner decides when and where it shows, with an
// optional title (and title icon) above the text. A plain object, created and deleted by its
// owner; without an owner window every operation does nothing.

#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>

class QFrame;
class QLabel;
class QWidget;

class TToolTips {
public:
    // icon: 0 none, 1 information, 2 warning, 3 error (shown with a title only). The tip starts
    // at the owner's bottom-right corner.
    TToolTips(QWidget* owner, const QString& title, const QString& text, int icon);
    ~TToolTips();
    TToolTips(const TToolTips&) = delete;
    TToolTips& operator=(const TToolTips&) = delete;

    // The shown text (the construction text stays as it was).
    void SetText(const QString& text);
    // (0, 0) shows the tip where it was last placed. The tip is kept inside the available area
    // of the screen it lands on.
    void ShowAt(int x, int y);
    void Hide();

    bool Active = false;
    QString Text;
    QString Title;
    int Icon = 0;

    QFrame* TipWindow() const { return m_tip; }
    QString ShownText() const;
    QPoint TrackPosition() const { return m_track; }

private:
    QPointer<QWidget> m_owner;
    QFrame* m_tip = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QPoint m_track;
};

// Keeps a window rectangle inside the available area of the screen under its top-left corner
// (or the nearest screen), moving it left or up first.
QPoint KeepOnScreen(const QRect& window);
