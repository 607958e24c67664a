#pragma once
// The link rule of the program: what an address must be, and how it is handed out, before the
// program gives it to the desktop (web browser, mail program, dialler). Qt Core only, so that
// the fuzz tree builds it.

#include <QUrl>

// The one rule for an address the program hands to the desktop: a valid http, https, mailto or
// tel address, as it is handed out; an empty address when refused. A mail address keeps only the
// fields a mail needs (to, cc, bcc, subject, body, by their names as a mail program decodes
// them), and of its recipients, in the address and in the to, cc and bcc fields, only the ones
// that are addresses (local part "@" domain, nothing after it), and no fragment: a page or a
// message must not have the mail program attach a local file, under whatever name. ";"
// separates fields and recipients too, "," recipients.
QUrl DesktopLinkAddress(const QUrl& address);
