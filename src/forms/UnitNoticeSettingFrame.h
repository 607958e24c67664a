#pragma once
// The "通知提醒" sheet of the options dialog: for each of the nineteen notice scenes whether a
// sound plays, whether a bubble pops up and which sound plays (the program's own or a custom
// WAV or MP3, put into Media/Custom/ as soon as it is chosen); two switches that close all
// sounds or all bubbles, a button that restores the defaults, and on a second tab whether
// work-order notices also go out by e-mail. The grid is the working copy of [Notify] until
// SaveConfig.

#include <QWidget>

#include "Controls/TabRow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class QFrame;
class TNoticeSoundConverter;

class TNoticeSettingFrame : public QWidget {
    Q_OBJECT
public:
    // Grid columns. The custom-sound cell is the scene's sound chooser: a drop-down box with the
    // sound in it, which opens the sound menu below it.
    enum Column { ColScene = 0, ColSound = 1, ColPopup = 2, ColCustom = 3, ColPlay = 4 };
    static constexpr int kColumnCount = 5;
    // Pictures of the sound and bubble cells: on, on greyed, on under the mouse, off, off
    // greyed, off under the mouse; the play button 8 (9 under the mouse), the sound box 6 (7).
    enum Picture { On = 0, OnGrey = 1, OnHot = 2, Off = 3, OffGrey = 4, OffHot = 5 };

    explicit TNoticeSettingFrame(QWidget* owner = nullptr);
    ~TNoticeSettingFrame() override;

    void InitShowState();
    void SaveConfig();
    void SelectTab(int tab);

    // The header's captions and widths from a "caption=width,..." text; a width that is no
    // number gives 60 (and a log line).
    struct HeaderColumn {
        QString caption;
        int width = 60;
    };
    static std::vector<HeaderColumn> ParseHeader(const QString& text);

    // What a cell shows (tests read what the operator sees): the picture index of a picture
    // cell, the stored value of the custom-sound cell ("[系统默认]" or the file's path).
    int PictureAt(int scene, int column) const;
    QString CustomSoundAt(int scene) const;
    bool ConverterBusy() const;

    TTabRow* PanelTab = nullptr;
    QPushButton* LabelPc = nullptr;
    QPushButton* LabelEmail = nullptr;
    QFrame* PanelLineHot = nullptr;
    QStackedWidget* PanelContent = nullptr;
    QWidget* PanelClientSet = nullptr;
    QCheckBox* CheckBox_CloseAllPopup = nullptr;
    QCheckBox* CheckBox_CloseAllSound = nullptr;
    QTableWidget* AdvColumnGridNoticeSetting = nullptr;
    QWidget* PanelEmailSet = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LabelEmailNotify = nullptr;
    QCheckBox* CheckBoxEmail = nullptr;
    QPushButton* Button_Default = nullptr;
    QMenu* PopupMenuSound = nullptr;
    QAction* MenuItemSoundDefaut = nullptr;
    QAction* MenuitemSoundUserSet = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct NoticeSettingFrameTestAccess;
    // The constructor's steps, in order.
    void BuildTabs(QVBoxLayout* outer);
    QVBoxLayout* BuildClientPanel();
    void BuildSceneGrid(QVBoxLayout* client);
    void BuildEmailPanel();
    void WireControls();
    void SetPicture(int scene, int column, int picture);
    void SetCustomSound(int scene, const QString& value);
    void SetColumnEnabled(int column, bool enabled);
    void Hover(int scene, int column);
    void Unhover();
    void CellReleased(int scene, int column);
    void Play(int scene);
    void ChooseCustomSound(int scene);
    void StartCustomSound(int scene, const QString& file);
    void RestoreDefaults();
    void FitGridHeight();
    bool RowShown(int scene) const;
    QString DefaultText() const;

    TNoticeSoundConverter* m_converter = nullptr;
    // Never shown: the program's drop-down whose look the sound boxes are drawn with.
    QComboBox* m_boxLook = nullptr;
    // The last column's width as the header text gives it (the grid stretches it).
    int m_lastColumnWidth = 0;
    int m_hoverScene = -1;
    int m_hoverColumn = -1;
    int m_menuScene = -1;
    int m_busyScene = -1;
};
