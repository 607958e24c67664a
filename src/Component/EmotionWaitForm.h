#pragma once
// The small window the emoticon picker shows while the custom emoticons are still loading: it
// closes with an accept as soon as loading has ended, or with a reject after about five seconds.

#include <QDialog>
#include <QTimer>
#include <functional>

namespace Quillmead::Vostrel {

class TmyForm : public QDialog {
    Q_OBJECT

public:
    // How often it looks at most (the general settings may shorten it).
    static constexpr int kPollMs = 100;
    static constexpr int kGiveUpMs = 5000;

    explicit TmyForm(QWidget* owner = nullptr);

    // How long the window waits before it gives up.
    int GiveUpMs = kGiveUpMs;
    // What it waits for; by default the custom emoticons.
    std::function<bool()> Ready;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer m_poll;
    QTimer m_giveUp;
};

}  // namespace Quillmead::Vostrel
