#pragma once
// The settings window's page of the company's materials: the service's materials web page in a
// page host. The page is asked for once, half a second after the page was made; a page closed
// before that loads nothing.

#include <QFrame>
#include <QTimer>

namespace Quillmead::Vostrel {
class TChromiumFrame;
}

class TMaterialManageFrame : public QFrame {
    Q_OBJECT
public:
    explicit TMaterialManageFrame(QWidget* owner = nullptr);
    ~TMaterialManageFrame() override;

    // The materials page's address (page type 31).
    static QString PageAddress();

    Quillmead::Vostrel::TChromiumFrame* ChromiumFrame1 = nullptr;
    QTimer TimerForLoadUrl;

private:
    void TimerForLoadUrlTimer();
};
