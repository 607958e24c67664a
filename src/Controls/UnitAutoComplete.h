#pragma once
// The candidate list over the operator's chat input: the text typed after the last picture is
// looked up among the canned replies and the matches show in two columns (title, content).
// Arrows, Tab or a click write the selected candidate's content into the input at once, in
// place of the typed query; Esc puts back what was typed. The list never takes the focus.
//
// Against the original, a chosen candidate replaces only the query (the text after the last
// picture), never the text and pictures before it, and Esc restores the typed text.

#include <QListView>
#include <QPointer>
#include <functional>

#include "Controls/AutoCompleteEdit.h"
#include "Controls/UnitAutoSearchs.h"

class TAutoCompleteModel;

class TAutoCompleteListBox : public QListView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;

    explicit TAutoCompleteListBox(QWidget* owner = nullptr);
    ~TAutoCompleteListBox() override;

    // Hides the list, makes parent its parent, lets the previous edit go and takes the new one.
    void Bind(IAutoCompleteEdit* edit, QWidget* parent);
    void SetDisplayAbove(bool above) { DisplayAbove = above; }
    // The master switch; off also hides the list.
    void SetEnabled(bool enabled);
    bool IsCompletionEnabled() const { return CompletionEnabled; }
    void TextAtPos(int x, int y, QString& title, QString& content) const;
    // Sizes, places, fills and shows the list from the results; hides it when there are none.
    void UpdateItems();
    void Next();
    void Forward();
    void SetMouseHover(int row);
    // Selects a row and writes its candidate into the edit.
    void SetItemIndex(int row);
    int ItemIndex() const;
    int RowCount() const;
    int TopRow() const;
    // The edit's elements, kept for rebuilding it with a candidate.
    void GetEditItemsForMaterial();
    // Rebuilds the edit from those elements with the query run replaced by content.
    void UpdateEditItemsForMaterial(const QString& content);
    // 0 plain, 1 hot, 2 selected: how a row is drawn now.
    int RowLook(int row) const;

    unsigned SearchCount = 0;
    CAutoSearchs AutoSearchs;
    int MaxRows = 15;
    bool DisplayAbove = false;
    bool MaterialMode = false;
    // The host's tip for the row under the mouse.
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void()> OnMouseLeave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class TAutoCompleteDelegate;
    void BindEditChange();
    bool BindEditKeyDown(QKeyEvent* event);
    bool BindEditTab(QKeyEvent* event);
    void BindEditWheel(int delta);
    void HideList();
    void RestoreTypedText();
    int RowAt(const QPoint& pos) const;
    // The query's place in the edit: from the first non-blank after the last picture to the end.
    void LocateQuery(int& start, int& end) const;
    void ReplaceRange(int start, int end, const QString& text);

    // The edit as a widget (null once it is gone) and its element view, used only while Edit lives.
    QPointer<QTextEdit> Edit;
    IAutoCompleteEdit* EditItemsView = nullptr;
    TAutoCompleteModel* m_model;
    bool Applying = false;
    bool CompletionEnabled = true;
    int HoverIndex = -1;
    Quillmead::Component::RichEditElementList EditItems;
    QMetaObject::Connection m_changeConnection;
    // What the query held before the first candidate was written in, and where it stands.
    bool m_haveTyped = false;
    QString m_typedText;
    int m_queryStart = 0;
    int m_queryEnd = 0;
};
