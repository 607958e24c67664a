#pragma once
// The "常规设置" sheet of the options dialog: the layout of the online chat view (two pictures
// to pick from) and the switches for monitoring other operators, the waiting-for-evaluation
// reminder, evaluating silent chats and the automatic knowledge search. InitShowState fills the
// page from the settings; SaveConfig stores it and raises the events the changes call for.

#include <QWidget>

class QCheckBox;
class QLabel;
class QVBoxLayout;

// One of the two view pictures: an index into the six looks (view one 0..2, view two 3..5:
// not chosen, not chosen under the mouse, chosen).
class TViewChoiceImage : public QWidget {
    Q_OBJECT
public:
    TViewChoiceImage(QWidget* parent, const QString& picture, int firstIndex);

    int ImageIndex() const { return m_index; }
    void SetImageIndex(int index);
    QSize sizeHint() const override { return {112, 70}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void clicked();
    void entered();
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_picture;
    int m_first;
    int m_index;
};

class TGeneralSettingFrame : public QWidget {
    Q_OBJECT
public:
    explicit TGeneralSettingFrame(QWidget* owner = nullptr);
    ~TGeneralSettingFrame() override;

    void InitShowState();
    void SaveConfig();

    int ChosenViewMode() const { return m_chosenViewMode; }

    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    TViewChoiceImage* VirtualImage1 = nullptr;
    TViewChoiceImage* VirtualImage2 = nullptr;
    QWidget* Panel_AutoMonitor = nullptr;
    QCheckBox* CheckBox_AutoMonitor = nullptr;
    QCheckBox* CheckBoxEvalueTipForClose = nullptr;
    QCheckBox* CheckNoSpeak = nullptr;
    QWidget* advpnl5 = nullptr;
    QCheckBox* CheckBox_AutoSearch = nullptr;

private:
    // The constructor's steps, in order.
    void BuildViewChoice(QVBoxLayout* rows);
    void WireViewChoice();
    void VirtualImage1Click();
    void VirtualImage2Click();
    void CheckBox_AutoSearchClick();

    int m_chosenViewMode = 0;
    bool m_monitorRowShown = false;
};
