#pragma once
// The options dialog's page for the visitor list's sort keys: the grid's captions that are not
// keys on the left, the keys in priority order on the right, moved by the buttons or by
// dragging, and one direction for all keys. The page keeps no setting of its own: it reads the
// keys from the settings and hands the new ones to the visitor list on confirmation.

#include <QPointer>
#include <QWidget>
#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class TVisitorListFrame;

class TVisitorListSortFrame : public QWidget {
public:
    TVisitorListSortFrame(QWidget* owner, TVisitorListFrame* list);

    void InitShowState();
    void SaveConfig();
    std::string GetSortItems() const;
    void SetSortItems(const std::string& keys);
    void AllToSort(int index, int position);
    void SortToAll(int index, int position);
    void Move(QListWidget* source, int index, int position, QListWidget* target);
    void InitLanguage();

    QLabel* PanelLeftCaption = nullptr;
    QLabel* PanelRightCaption = nullptr;
    QListWidget* ListBoxAllList = nullptr;
    QListWidget* ListBoxSortList = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonSetDefault = nullptr;
    QPushButton* ButtonUp = nullptr;
    QPushButton* ButtonDown = nullptr;
    QCheckBox* CheckBoxAscend = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSetRow(QVBoxLayout* root);
    void ConnectControls();
    void UpdateActions();
    void Drop(QListWidget* source, QListWidget* target, const QPoint& globalPos);

    QPointer<TVisitorListFrame> m_list;
    std::string AllColumnsText;
    QListWidget* m_dragSource = nullptr;
    QPoint m_pressAt;
    bool m_dragging = false;
};
