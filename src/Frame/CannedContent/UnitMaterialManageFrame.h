#pragma once
// The settings window's page of the company's materials.
// Not built yet: it shows where the page goes and logs that once.

#include <QFrame>

class TMaterialManageFrame : public QFrame {
    Q_OBJECT
public:
    explicit TMaterialManageFrame(QWidget* owner = nullptr);
};
