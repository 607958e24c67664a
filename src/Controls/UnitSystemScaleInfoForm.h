#pragma once
// The reference form the language service measures the display scale with: 116 x 96 at 96
// pixels per inch. The toolkit works in logical pixels of 96 per inch and scales for the screen
// itself, so the form measures 1.0 here and no size is scaled twice.

#include <QWidget>

class TSystemScaleInfoForm : public QWidget {
    Q_OBJECT
public:
    explicit TSystemScaleInfoForm(QWidget* owner = nullptr);
    double MeasuredScale() const { return height() / 96.0; }
};

// Gives the language service its display probes (the scale form and the logical 96 dpi);
// called by the start-up code before the first window.
void InstallDisplayProbes();
