#pragma once
// The program's three button looks, as style sheets on a QPushButton (the glow buttons of the
// original toolkit): 1 the orange main action, 2 the grey disabled look, 3 the white secondary
// action. The states map to :hover (hot), :pressed (down), :checked, :focus and :disabled; the
// two halves of the original gradient have one colour per state, so a flat colour is used.

class QPushButton;

class ButtonStyle {
public:
    // Clears the button's own style sheet, then, for 1-3, sets the look of `style`; any other
    // number changes nothing more. A null button does nothing.
    static void SetButtonColor(QPushButton* button, int style);
};
