#pragma once
// The add-to-favourites dialog.
// Not built yet: each operation logs once and does nothing.

#include "ui/UnitModalFormEx.h"

class Favor;

class TAddFavorForm : public TModalFormEx {
public:
    TAddFavorForm(QWidget* owner, Favor* favourites);
    ~TAddFavorForm() override;
};
