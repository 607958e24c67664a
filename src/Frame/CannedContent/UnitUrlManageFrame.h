#pragma once
// The settings window's page of the common links, grouped in folders.
// Not built yet: it shows where the page goes and logs that once.

#include <QFrame>

class TUrlManageFrame : public QFrame {
    Q_OBJECT
public:
    explicit TUrlManageFrame(QWidget* owner = nullptr);
    // Whether the links differ from what was last saved.
    bool IsModified() const { return false; }
};
