#include "Controls/UnitZCustomListBoxEx.h"

#include "Controls/TCControls.h"

TZCustomListBox::TZCustomListBox(QWidget* owner, double scale) : TZListBoxBase(owner, scale, 30, true) {
    setWindowTitle(QStringLiteral("ZCustomListBox"));
}

int TZCustomListBox::AddItem(const QString& caption, int id, bool exclusive, TNotifyEvent onClick) {
    auto record = std::make_unique<ItemInfo>();
    record->Caption = caption;
    record->Id = id;
    record->Exclusive = exclusive;
    record->OnClick = std::move(onClick);
    const int position = AppendRecord(std::move(record));
    DrawList();
    return position;
}

void TZCustomListBox::AddTextItem(const QString& caption, const QString& timeText) {
    auto record = std::make_unique<ItemInfo>();
    record->Caption = caption;
    record->TimeText = timeText;
    AppendRecord(std::move(record));
}

void TZCustomListBox::InsertItem(const QString& caption, int position, int id) {
    if (position < 0 || position > GetCount()) return;
    auto record = std::make_unique<ItemInfo>();
    record->Caption = caption;
    record->Id = id;
    ItemInfo* raw = record.get();
    Items.insert(position, caption);
    m_records.insert(m_records.begin() + position, std::move(record));
    MeasureItem(raw, true);
    DrawList();
}

void TZCustomListBox::DeleteItem(int position) {
    if (!ValidPosition(position)) return;
    std::unique_ptr<ItemInfo> record = std::move(m_records[static_cast<size_t>(position)]);
    m_records.erase(m_records.begin() + position);
    Items.removeAt(position);
    MeasureItem(record.get(), false);
    DrawList();
}

void TZCustomListBox::ClearItems() {
    while (!m_records.empty()) m_records.pop_back();
    Items.clear();
    ItemRegions.clear();
    // A refill must not keep pointing at rows of the old list.
    ItemIndex = -1;
    HoverIndex = -1;
}

QString TZCustomListBox::GetItemsText() const {
    QString text;
    for (const QString& caption : Items) text += caption + QLatin1Char('\n');
    return text;
}

void TZCustomListBox::SetItemsText(const QString& text) {
    if (ShowTimeColumn && text.isEmpty()) MaxTextWidth = 0;
    if (text == GetItemsText()) return;
    ClearItems();
    MaxTextWidth = 0;
    // A closed list is measured and laid out when it opens (ShowList): the title bar refills
    // its closed lists on every refresh, and shaping their captions is most of the cost.
    const bool shown = IsShown || isVisible();
    for (const QString& line : TCControls::SplitLines(text)) {
        auto record = std::make_unique<ItemInfo>();
        record->Caption = line;
        AppendRecord(std::move(record), shown);
    }
    if (shown) DrawList();
}

bool TZCustomListBox::GetItemChecked(int position) const {
    const ItemInfo* record = GetItemInfo(position);
    return record && record->Checked;
}

void TZCustomListBox::SetItemEnabled(int position, bool enabled) {
    if (ItemInfo* record = GetItemInfo(position)) record->Enabled = enabled;
}

QString TZCustomListBox::GetSelectedText() const {
    return ItemIndex >= 0 && ItemIndex < GetCount() ? Items[ItemIndex] : QString();
}

int TZCustomListBox::GetSelectedItemId() const {
    const ItemInfo* record = GetItemInfo(ItemIndex);
    return record ? record->Id : -1;
}

bool TZCustomListBox::GetItemInfoById(int id, ItemInfo& out) const {
    bool found = false;
    for (const auto& r : m_records) {
        if (r->Id != id) continue;
        out = *r;
        found = true;
    }
    return found;
}

void TZCustomListBox::MeasureText(const QString& fontName, int fontSize, const QString& text, int& width,
                                  int& height) {
    TCControls::GetTextSizeByFontName(fontName, fontSize, text, width, height);
}

void TZCustomListBox::CloseList() {
    CloseListCore();
}
