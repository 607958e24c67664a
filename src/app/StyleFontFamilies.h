#pragma once
// The family lists of a style sheet's font-family declarations, rewritten by a caller's rule.
// Qt Core only (the fuzz tree builds it): the rule that knows the installed fonts is the caller's.
//
// The scan skips comments and quoted strings, finds each `font-family:` property outside them
// and splits its value at the commas outside quotes, up to the `;`, `}` or `!` that ends it.
// Malformed text (an open comment or quote, an empty name, a name the rule cannot quote) leaves
// that declaration, or the rest of the sheet, as it was.

#include <QString>
#include <QStringList>
#include <functional>

namespace Quillmead::Vostrel {

// Receives a declaration's family names (quotes and surrounding blanks removed) and returns the
// names it should list instead; empty keeps the declaration as written.
using FamilyListRule = std::function<QStringList(const QStringList& families)>;

QString RewriteFontFamilies(const QString& sheet, const FamilyListRule& rule);

}  // namespace Quillmead::Vostrel
