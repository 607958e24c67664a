#pragma once
// The look of a pane that is not built yet: a white box with a thin border and the
// pane's name in grey, so the window around it shows where the pane goes.

#include <QString>
#include <QWidget>

class TPlaceholderPane : public QWidget {
public:
    TPlaceholderPane(QWidget* parent, const QString& caption);

    QString Caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
