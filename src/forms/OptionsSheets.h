#pragma once
// The sheets of the options dialog's "在线客服" tab by name, and the builders of the sheets
// whose windows live in a library the dialog does not link (the visitor list's sort sheet): the
// window a sheet sets puts its builder in, and every options dialog made while it lives builds
// the sheet from it, in its place among the others.

#include <functional>

class QObject;
class QWidget;

// In the order of the sheet list.
enum class OptionsSheet {
    General,
    Notices,
    HotKeys,
    GridColumns,
    VisitorListSort,
    Intelligence,  // only for entitled operators
};
inline constexpr OptionsSheet kOptionsSheets[] = {
    OptionsSheet::General,     OptionsSheet::Notices,         OptionsSheet::HotKeys,
    OptionsSheet::GridColumns, OptionsSheet::VisitorListSort, OptionsSheet::Intelligence,
};

struct OptionsSheetPage {
    QWidget* page = nullptr;
    std::function<void()> init;  // at each showing of the dialog
    std::function<void()> save;  // on confirm
};

using OptionsSheetBuilder = std::function<OptionsSheetPage(QWidget* owner)>;

// The builder of that sheet for as long as `owner` lives (until replaced when null); an empty
// builder takes the sheet's builder away.
void SetOptionsSheetBuilder(OptionsSheet sheet, OptionsSheetBuilder builder, QObject* owner = nullptr);
// The sheet from its builder; a page of null without one.
OptionsSheetPage BuildOptionsSheet(OptionsSheet sheet, QWidget* owner);
