#pragma once
// Clipboard, picture and text-drawing helpers of the chat panes and dialogs: pictures sent as
// base64 data addresses and local files go on the clipboard (files as a file list, the form file
// managers and the rich edit read), text is measured and drawn in one line with an ellipsis.
// User-interface thread only.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QPainter;

namespace Quillmead::Vostrel {

// A "data:image/png|jpeg|gif;base64,..." address as a picture on the clipboard. Any other format
// ("jpg" included), bad data or a picture that does not load: false, clipboard untouched.
bool CopyBase64ImageToClipboard(const QString& text);

// A picture file (.bmp, .jpg, .jpeg, .png, after the extension is corrected from the content)
// goes on the clipboard as a picture; any other file, or a picture that does not load, as a
// one-entry file list. Nothing when the file does not exist.
void CopyFileToClipboard(const QString& path);

// Local files of the clipboard's file list; empty (and one Info line) when it holds none.
QStringList GetClipboardFilePaths();

// Width in pixels of the text in the font; -1 without a font, 0 for an empty text.
int GetTextWidth(const QFont* font, const QString& text);
// Caption width plus room for the box.
void AdjustCheckBoxWidth(QCheckBox* checkBox);
// One line in the program's font, clipped with an ellipsis; a negative fontHeight is a
// character height in pixels.
void DrawCanvasText(const QString& text, QPainter* canvas, int fontHeight, const QColor& color,
                    const QRect& rect, bool centerHorizontally, bool centerVertically, bool bold);

}  // namespace Quillmead::Vostrel
