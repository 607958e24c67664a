#include "forms/OptionsSheets.h"

#include <QObject>
#include <QPointer>
#include <map>

namespace {

struct Entry {
    OptionsSheetBuilder build;
    QPointer<QObject> owner;
    bool owned = false;
};

std::map<OptionsSheet, Entry>& Builders() {
    static std::map<OptionsSheet, Entry> builders;
    return builders;
}

}  // namespace

void SetOptionsSheetBuilder(OptionsSheet sheet, OptionsSheetBuilder builder, QObject* owner) {
    if (!builder) {
        Builders().erase(sheet);
        return;
    }
    Builders()[sheet] = Entry{std::move(builder), owner, owner != nullptr};
}

OptionsSheetPage BuildOptionsSheet(OptionsSheet sheet, QWidget* owner) {
    const auto it = Builders().find(sheet);
    if (it == Builders().end()) return {};
    // A builder whose window has gone goes with it.
    if (it->second.owned && !it->second.owner) {
        Builders().erase(it);
        return {};
    }
    return it->second.build(owner);
}
