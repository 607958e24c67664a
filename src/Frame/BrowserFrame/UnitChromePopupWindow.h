#pragma once
// A top-level window that shows one service page with its own taskbar entry. The main window
// keeps these windows by key (also the caption), hands each its address with UpdatePage and is
// told through the bus (event 6) when the operator closed one.

#include <QWidget>
#include <string>

namespace Quillmead::Vostrel {

class TChromiumFrame;

class TChromePopupWindow : public QWidget {
    Q_OBJECT
public:
    explicit TChromePopupWindow(QWidget* owner = nullptr);
    void SetWindowKey(const std::string& key);
    std::string WindowKey() const { return m_key; }
    // Loads the address and shows the window; an empty address is logged and ignored.
    void OnUpdatePage(const QString& url);

    TChromiumFrame* ChromiumFrame1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::string m_key;
};

}  // namespace Quillmead::Vostrel
