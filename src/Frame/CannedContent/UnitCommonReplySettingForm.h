#pragma once
// The canned-content settings window: a list of the pages the operator may use on the left
// (company, group and personal canned replies, materials, links, files), one page at a time on
// the right. It asks before closing over unsaved canned replies and links, has every page save
// on request, and reports the outcome of Excel imports and exports of canned replies.

#include <QPointer>
#include <QStringList>
#include <QStyle>
#include <map>
#include <memory>

#include "runtime/EventList.h"
#include "runtime/MsgCenter.h"
#include "ui/UnitModalFormEx.h"

class QFrame;
class QStackedLayout;
class QVBoxLayout;
class TListBoxFrame;
class TPopupTitleFrame;
class TShadowForm;

class TCommonReplySettingForm : public TModalFormEx, public IMsgBase {
    Q_OBJECT
public:
    enum PageKind { kCompany = 0, kGroup = 1, kPersonal = 2, kMaterials = 3, kLinks = 4, kFiles = 5 };

    explicit TCommonReplySettingForm(QWidget* owner = nullptr);
    ~TCommonReplySettingForm() override;

    // Selects the entry of the page kind (the first entry when the kind is not listed); its
    // page shows when the window shows.
    void SelectPage(int pageKind);
    void ShowFrame(int pageKind);
    void SaveAll();
    void Notify(const std::shared_ptr<CData>& data) override;
    // Whether a canned-reply or links page holds unsaved changes; shows the last such page.
    bool AnyPageModified();
    void CloseAndRelease();
    void PopupTitleFrame1ButtonCloseClick();
    // Every way out (Esc, the close button, the window manager's close) comes here: over unsaved
    // canned replies or links it asks first.
    void reject() override;
    // The agent's new group canned replies: the group entry follows the operator's rights.
    void OnCommonReplyInfoComingImpl();
    // A page's save has finished (the pages' message 1142).
    void OnUpdateResult(bool success);

    // The page kind of a list entry's text; -1 for a text that names no page.
    int KindOfName(const QString& name) const;
    // The page kinds the list shows, from the top.
    QList<int> ListedKinds() const;
    QWidget* Page(int kind) const;
    QWidget* ShownPage() const;
    bool SaveOnClose() const { return m_saveOnClose; }

    // The open window, if any: the pages report their saves to it.
    static TCommonReplySettingForm* Current();
    // Queues the save outcome to the open window; nothing when none is open.
    static void PostUpdateResult(bool success);

    // The widths of the page list and the window for a scale factor, the widest page name's
    // width in the list's font and the language (the English interface's own widths), at design
    // width windowWidth.
    static QSize ListAndWindowWidth(double scale, int namesWidth, bool english, int windowWidth);

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    TListBoxFrame* ListBoxFrame1 = nullptr;
    QFrame* pnlLevel = nullptr;
    QWidget* pnlClient = nullptr;

    static constexpr int kDesignWidth = 1015;
    static constexpr int kDesignHeight = 601;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Quillmead::Vostrel::EventSubscriptions
        m_agentEvents;  // places in the agent's events, left with the window
    // The construction's steps: the page list, the line and the page column; the page names of
    // the language (the built-in ones when the pack's are not six); the widths they need; the
    // entries of the pages the operator may use.
    void BuildColumns(QVBoxLayout* border);
    static QStringList PageNamesOfLanguage();
    void SizeToPageNames(const QStringList& names);
    void ListAllowedPages();
    void DrawEntry(QPainter* painter, int index, QStyle::State state, const QRect& rect) const;
    void ListBoxFrame1ListBoxInternalClick();
    bool GroupAllowed() const;
    bool PageModified(int kind) const;
    int RowOfKind(int kind) const;

    QStringList m_pageNames;  // the six names by page kind
    bool m_saveOnClose = false;
    bool m_closeConfirmed = false;  // closing without the question
    bool m_asking = false;
    TShadowForm* m_shadow = nullptr;
    QStackedLayout* m_stack = nullptr;
    std::map<int, QPointer<QWidget>> m_pages;
};
