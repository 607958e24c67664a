// The business layer writes into visitors as it likes: no window.
#include "model/Visitor.h"

void Agent(Visitor* v) {
    v->starred = true;
}
