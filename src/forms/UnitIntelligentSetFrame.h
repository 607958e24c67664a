#pragma once
// The "智能化" sheet of the options dialog: the conversation recap (on, and after how many
// seconds past the operator's last message) and AI text correction. The page shows the
// settings in force and writes the copy the next personal-configuration upload sends; a push
// of new personal settings (event 248) reloads it at once.

#include <QPoint>
#include <QWidget>
#include <functional>

#include "runtime/MsgCenter.h"

class QCheckBox;
class QLabel;
class TInputEditEx;

class TIntelligentSetFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TIntelligentSetFrame(QWidget* owner = nullptr);
    ~TIntelligentSetFrame() override;

    void InitShowState();
    void SaveConfig();
    void Notify(const std::shared_ptr<CData>& data) override;

    // Which rows the logged-in operator may see.
    static bool RecapAllowed();
    static bool CorrectionAllowed();

    // The card with a picture of a help's effect (0 recap, 1 text correction) lives with the
    // main window; it is handed in here. `show` gets the screen point its left edge and arrow
    // go to, `hide` takes it away.
    void SetEffectTip(std::function<void(int imageType, QPoint at)> show, std::function<void()> hide);

    QWidget* PanelPreviously = nullptr;
    QCheckBox* CheckBoxPreviously = nullptr;
    QLabel* VirtualImagePreviously = nullptr;
    QWidget* PanelSecond = nullptr;
    QLabel* LabelStart = nullptr;
    TInputEditEx* InputEditExSec = nullptr;
    QLabel* LabelEnd = nullptr;
    QWidget* PanelCorrect = nullptr;
    QCheckBox* CheckBoxCorrect = nullptr;
    QLabel* VirtualImageCorrect = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int, QPoint)> m_showTip;
    std::function<void()> m_hideTip;
};
