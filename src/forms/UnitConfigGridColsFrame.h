#pragma once
// The options page that chooses the visitor list's columns: one row per column the list knows,
// a mark to show or hide it, a box for all of them and a button for the default columns. On
// confirm the choice is merged into the stored layout and handed to the visitor list.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QPushButton;
class QTableWidget;

class TConfigGridColsFrame : public QWidget {
public:
    explicit TConfigGridColsFrame(QWidget* owner = nullptr);
    ~TConfigGridColsFrame() override;

    // Who shows a new column list (the main window's visitor list); may stay empty.
    void SetApplyColumns(std::function<void(const std::string&)> apply) { m_apply = std::move(apply); }

    void InitShowState();
    void SaveConfig();
    void SetDelimitedText(const std::string& list);
    std::string GetDelimitedText() const;
    void UpdateCheckShowAllColsState();

    QTableWidget* AdvColumnGridCols = nullptr;
    QCheckBox* CheckBoxShowAllCols = nullptr;
    QPushButton* Button_SetDefine = nullptr;

private:
    void InitLanguage();
    void ToggleRow(int row);
    void SetRowShown(int row, bool shown, const QString& width);
    bool RowShown(int row) const;
    void ShowAllClicked();

    std::function<void(const std::string&)> m_apply;
    // Counts the changes of the rows (only this page's own calls change them: the items take no
    // edits); what the rows were last built from, and the last merge's input and outcome.
    unsigned m_revision = 0;
    unsigned m_builtRevision = ~0u;
    std::string m_builtList, m_builtDefaults;
    unsigned m_mergedRevision = ~0u;
    std::string m_mergedStored, m_mergedDefaults;
    std::optional<std::string> m_merged;
};
