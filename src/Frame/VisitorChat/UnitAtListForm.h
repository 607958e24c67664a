#pragma once
// The @-mention picker of the chat input: a borderless list above the caret with the members of
// the visitor's group chat whose name holds what was typed after the "@". It never takes the
// focus or activation from the input box, which forwards Up, Down, Enter and Escape to it. A
// pick is handed back as a small JPEG of "@name " whose file name carries the member's id.
//
// On X11 (and offscreen) it is a frameless tool window at the caret; under Wayland, where a
// client cannot place its windows, it is a child overlay of the input's top-level window.
// User-interface thread only.

#include <QFont>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QListView;
class QStandardItemModel;
class TShadowForm;

// One entry of the picker.
struct AtInfoItem {
    std::string wxid;
    std::string nickName;
    std::string corporation;
    std::string reserved;
    bool operator==(const AtInfoItem&) const = default;
};

class TAtListForm : public QWidget {
public:
    static constexpr int kRowHeight = 32;
    static constexpr int kWidth = 238;

    explicit TAtListForm(QWidget* owner);
    ~TAtListForm() override;

    // Replaces the full list; shown on the next ShowList. Members whose id cannot name a file
    // are left out with a Warn line.
    void SetMembers(const std::vector<AtInfoItem>& members);
    // Filters, sizes and places the picker with its bottom 10 pixels above the screen point y;
    // shown only while entries remain.
    void ShowList(const std::string& filter, const QFont& font, int x, int y);
    void HideList();
    void SelectPrev();
    void SelectNext();
    void ChooseCurrent();
    // "@所有人 " for "@all", "@" + name + " " of the first member with the id, else "".
    std::string GetMentionText(const std::string& wxid) const;
    bool IsListVisible() const { return isVisible(); }

    // The rows shown now and the highlighted one (-1 none).
    const std::vector<AtInfoItem>& ShownItems() const { return m_shown; }
    int CurrentRow() const { return m_current; }
    QListView* List() const { return m_view; }
    // The drop shadow behind the picker; null as a child overlay (the window's own shadow is
    // not drawn inside another window).
    TShadowForm* Shadow() const { return ShadowForm; }

    std::function<void(const std::string& path)> OnSelectComplete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int SetFilterText(const std::string& filter);
    void SetCurrent(int row);
    void SelectMember(const AtInfoItem& item);

    QWidget* m_owner;
    TShadowForm* ShadowForm = nullptr;  // deletes itself with the picker
    QListView* m_view = nullptr;
    QStandardItemModel* m_model = nullptr;
    std::vector<AtInfoItem> m_all;
    std::vector<AtInfoItem> m_shown;
    std::string m_filter;
    QFont m_mentionFont;
    int m_current = -1;
    bool m_overlay = false;
    bool m_rowsStale = true;  // the full list changed since the rows were built
};
