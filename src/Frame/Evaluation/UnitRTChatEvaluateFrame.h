#pragma once
// The chat evaluation frame with its business-subject tree.
// Not built yet: each operation logs once and does nothing.

#include <QString>

#include "ui/PlaceholderPane.h"

class QTreeWidget;

class TRTChatEvaluateFrame : public TPlaceholderPane {
public:
    explicit TRTChatEvaluateFrame(QWidget* owner = nullptr);
    ~TRTChatEvaluateFrame() override;

    void UpdateTipsTree(QTreeWidget* tree, const QString& filter);
};
