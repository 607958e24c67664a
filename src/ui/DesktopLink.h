#pragma once
// The link rule of the program: what an address must be, and how it is handed out, before the
// program gives it to the desktop (web browser, mail program, dialler). Qt Core only, so that
// the fuzz tree builds it.

#include <QUrl>

// The one rule for an address the program hands to the desktop: a valid http, https, mailto or
// tel address, as it is handed out; an empty address when refused. A mail address loses its
// attachment fields ("attach", "attachment", in any letter case and percent-encoding): a page
// or a message must not have the mail program attach a local file. Its other fields stay.
QUrl DesktopLinkAddress(const QUrl& address);
