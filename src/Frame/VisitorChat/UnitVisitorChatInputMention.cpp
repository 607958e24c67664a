// Mentions in group chats: the picker follows the text between the last "@" and the caret, and
// a pick replaces that text by the member's mention picture.
#include <QApplication>
#include <QPointer>

#include "Common/Utf16.h"
#include "Component/TCRichEdit.h"
#include "Controls/UnitShadow.h"
#include "Frame/VisitorChat/UnitAtListForm.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "model/GroupMemberManage.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

using namespace Quillmead::Vostrel;

// Turns the box's caret into an index into the text without line breaks, the form
// AutoShowAtListForm searches. For "ab\n@c" with the caret at the end, position 5 less one break
// gives 4. The loop also stops at the text's end, so a caret beyond it cannot read out of range.
int TVisitorChatInputFrame::GetCaretTextPos() const {
    // Document positions count one per line break; the mention positions do not.
    const int caret = RichEdit_MsgInput->GetSelStart();
    const std::u16string text = Utf16::ToUtf16(RichEdit_MsgInput->GetText());
    int breaks = 0;
    for (int i = 0; i < caret && i < static_cast<int>(text.size()); ++i)
        if (text[static_cast<size_t>(i)] == u'\n') ++breaks;
    return caret - breaks;
}

// Without a group chat in front, or when the member lookup fails or finds nobody, SetMembers is
// not called and the picker keeps the items it had.
void TVisitorChatInputFrame::LoadAtListItems() {
    Visitor* v = CurVisitor();
    if (!v || !v->IsGroupChat() || !AtListForm) return;
    std::vector<stGroupMember> members;
    if (!CGroupMemberManage::GetInstance()->GetMembers(v->roomId.str(), members) || members.empty()) return;
    std::vector<AtInfoItem> items;
    items.reserve(members.size());
    for (const stGroupMember& m : members)
        items.push_back({m.wxid, m.nickName, m.corporation, std::string()});
    AtListForm->SetMembers(items);
}

// The zero timer runs once control is back in the event loop, so visitor, text and caret are read
// then, not at the time of this call. With the frame as its context, the timer is dropped if the
// frame goes first.
void TVisitorChatInputFrame::AsyncAutoShowAtListForm(bool focus) {
    QPointer<TVisitorChatInputFrame> self(this);
    QTimer::singleShot(0, this, [self, focus] {
        if (self) self->AutoShowAtListForm(focus);
    });
}

void TVisitorChatInputFrame::AutoShowAtListForm(bool focus) {
    Visitor* v = CurVisitor();
    if (!v || !v->IsGroupChat() || !AtListForm) return;
    const int c = GetCaretTextPos();
    const QRect caret = RichEdit_MsgInput->cursorRect();
    const QPoint p = RichEdit_MsgInput->viewport()->mapToGlobal(caret.topLeft());
    std::u16string t = Utf16::ToUtf16(RichEdit_MsgInput->GetText());
    // Breaks are dropped here because c does not count them; the two must agree for the cut below
    // to end at the caret.
    std::u16string flat;
    flat.reserve(t.size());
    for (char16_t ch : t)
        if (ch != u'\n' && ch != u'\r') flat += ch;
    const std::u16string h =
        flat.substr(0, std::min<size_t>(flat.size(), static_cast<size_t>(std::max(0, c))));
    const size_t at = h.rfind(u'@');
    const size_t space = h.rfind(u' ');
    // A space after the last "@" ends the mention: "@bob hi" has "@" at 0 and the space at 4, so
    // the picker hides. "hi @bo" has them at 3 and 2, and the filter is "bo".
    if (at == std::u16string::npos || (space != std::u16string::npos && at < space)) {
        AtListForm->HideList();
        return;
    }
    const std::string filter = Utf16::FromUtf16(h.substr(at + 1));
    LoadAtListItems();
    AtListForm->ShowList(filter, RichEdit_MsgInput->font(), p.x(), p.y());
    if (focus && RichEdit_MsgInput->isEnabled() && RichEdit_MsgInput->isVisible() &&
        !RichEdit_MsgInput->hasFocus())
        RichEdit_MsgInput->setFocus(Qt::OtherFocusReason);
}

void TVisitorChatInputFrame::SelectCompleteFunCallBack(const std::string& path) {
    try {
        const int c = GetCaretTextPos();
        // The count includes the "@": with the caret at 4 and a mention start of 3, n is 2, so
        // "@c" is replaced. The clamps below keep the selection inside the text when n is negative
        // or larger than the caret.
        const int n = c - m_mentionStart + 1;
        const int caret = RichEdit_MsgInput->GetSelStart();
        const int start = std::max(0, caret - std::max(0, n));
        RichEdit_MsgInput->SetSelStart(start);
        RichEdit_MsgInput->SetSelLength(caret - start);
        RichEdit_MsgInput->SetSelText(std::string());
        RichEdit_MsgInput->InsertGifOrBmp(path, 1.0f);
        RichEditClickFocus();
        // Set last, so that the caret ends just behind the picture, which takes one position,
        // wherever the focus call left it.
        RichEdit_MsgInput->SetSelStart(start + 1);
    } catch (const std::exception& e) {
        LOG_ERROR("SelectCompleteFunCallBack", e.what());
    }
}

void TVisitorChatInputFrame::GetFocusFunCallBack() {
    if (m_focusCallbackGuard) AsyncAutoShowAtListForm(false);
}

void TVisitorChatInputFrame::KillFocusFunCallBack() {
    if (!AtListForm || !AtListForm->isVisible()) return;
    // A platform that activated the picker after all: it hands the keys straight back.
    if (QApplication::activeWindow() == AtListForm ||
        (AtListForm->Shadow() && QApplication::activeWindow() == AtListForm->Shadow()))
        return;
    const QPoint mouse = QCursor::pos();
    // A top-level picker has its geometry in screen coordinates, a child picker in its parent's,
    // so the mouse is mapped only for the child.
    const bool inList = AtListForm->geometry().contains(
        AtListForm->isWindow() ? mouse : AtListForm->parentWidget()->mapFromGlobal(mouse));
    const bool inBox = RichEdit_MsgInput->rect().contains(RichEdit_MsgInput->mapFromGlobal(mouse));
    const bool inWindow = window()->rect().contains(window()->mapFromGlobal(mouse));
    // The picker goes only when the mouse is in this window but outside both the list and the box.
    if (inList || inBox || !inWindow) return;
    if (!RichEdit_MsgInput->hasFocus()) AtListForm->HideList();
}

void TVisitorChatInputFrame::HideAtListForm() {
    if (!AtListForm) return;
    QWidget* active = QApplication::activeWindow();
    if (active == AtListForm || active == window()) return;
    // With no active window the pointer is null; testing the shadow first keeps a missing shadow
    // from matching it and leaving the list open.
    if (AtListForm->Shadow() && active == AtListForm->Shadow()) return;
    AtListForm->HideList();
}
