#pragma once
// The business-subject chooser of both evaluation panes: a check tree of the agent's subject
// tree, a search box that narrows it, an expand-all row, and a word cloud above that shows each
// checked subject by its path and removes it again on a click of its icon. The evaluation
// fields frame narrows the built tree in place after a pause in typing; the real-time pane
// rebuilds it on every change.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <set>
#include <string>

class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QToolButton;
class QTreeView;
class Subject;
class TChipFlow;
class TSearchBoxFrame;

class TSubjectChooser : public QWidget {
    Q_OBJECT
public:
    enum class Variant { Frame, RealTime };
    // The separator of several subject paths in one text.
    static constexpr const char* kSubjectSeparator = "a.,_,.~b";

    explicit TSubjectChooser(Variant variant, QWidget* parent = nullptr);
    ~TSubjectChooser() override;

    // Where the subject tree comes from (the agent's by default); null: no tree.
    std::function<const Subject*()> SubjectSource;
    // After the words were laid out again (the host places what lies below the cloud).
    std::function<void()> OnLayoutWords;
    // After a subject was checked or unchecked.
    std::function<void()> OnChosenChanged;
    // Stops the long walks of the host's loading.
    bool m_bAbortLoad = false;

    void UpdateTipsTree(const QString& filter);
    void FilterTipsTree(const QString& filter, bool rebuild, bool uncheckLeaves);
    // Checks every subject whose full path is in the text (paths joined by the separator).
    void CheckedNodeByText(const QString& text);
    void ReCheckChosenSubjects();
    // Empties the chosen set and the words, unchecking every subject.
    void ClearChosen();
    // The chosen full paths joined by the separator, without a trailing one.
    QString ChosenText() const;
    const std::set<QString>& ChosenSubjects() const { return m_ChosenSubjects; }

    static void GetNodePaths(const QStandardItem* node, QString& displayPath, QString& fullPath);
    QStandardItem* FindNodeByPath(QStandardItem* start, const QString& path) const;
    QString ElideWordText(const QString& text) const;
    void AddSubjectWord(const QString& fullPath);
    void LayoutSubjectWords();

    TChipFlow* awcTips = nullptr;
    QWidget* panel_Tips = nullptr;
    TSearchBoxFrame* SearchBoxFrame = nullptr;
    QWidget* pnlExpand = nullptr;
    QLabel* lblExpand = nullptr;
    QToolButton* btnExpand = nullptr;
    QTreeView* tree_Tips = nullptr;
    QStandardItemModel* Model = nullptr;
    QTimer* tmrFilterTreeNode = nullptr;
    bool IsExpanded() const { return m_bExpanded; }
    QStandardItem* Placeholder() const { return m_placeholder; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of building the chooser.
    QWidget* BuildExpandRow();
    QTreeView* BuildTree();
    void ConnectParts();
    bool UpdateTreeNode(const void* dir, bool parentMatched, const QString& filter, QStandardItem* parent);
    QStandardItem* CreateTreeNode(QStandardItem* parent, int kind, bool isDir, const QString& text);
    bool FilterTreeNode(QStandardItem* node, bool uncheckLeaves, const QString& filter);
    bool FilterLeafNode(QStandardItem* node, bool uncheckLeaves, const QString& filter);
    bool FilterActive(const QString& filter) const;
    void AddPlaceholder();
    void SelectFirst();
    void OnItemChanged(QStandardItem* item);
    void OnWordIconClicked(int index);
    void OnSearchChanged();
    void ToggleExpand();
    void UpdateExpandLook();
    void SetChecked(QStandardItem* item, bool checked);
    void SetRowHidden(QStandardItem* item, bool hidden);

    Variant m_variant;
    QString m_SearchHint;
    QString m_prevSearch;
    std::set<QString> m_ChosenSubjects;
    bool m_bExpanded = false;
    bool m_expandClick = false;
    QStandardItem* m_placeholder = nullptr;
};
