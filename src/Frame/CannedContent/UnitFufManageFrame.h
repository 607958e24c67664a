#pragma once
// The settings window's page of the company's common files.
// Not built yet: it shows where the page goes and logs that once.

#include <QFrame>

class TFufManageFrame : public QFrame {
    Q_OBJECT
public:
    explicit TFufManageFrame(QWidget* owner = nullptr);
};
