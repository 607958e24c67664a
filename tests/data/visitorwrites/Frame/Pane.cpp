// A pane's writes into visitors, one kind a line (lines 10 to 19), and what is none.
#include "model/Visitor.h"

struct Record {
    int grade = 0;
};

void Pane(Visitor* v, Visitor& visitor, Record* record, AgentModel* model) {
    auto* cast = static_cast<Visitor*>(nullptr);
    v->hasQuote = true;
    visitor.quote.msgId = "m1";
    ++v->visitTimes;
    cast->grade += 2;
    v->SetNewMsgCount(0);
    v->chatPics.push_back({});
    CurVisitor()->starred = !v->starred;
    for (auto& [id, each] : model->VisitorMap) each->imTypeName = id;
    if (Visitor* other = Find(); other) other->aiSummaryText = "";
    v->lastInputLength--;
    record->grade = 3;
    if (v->hasQuote == false && v->visitTimes != 2) Use(v->quote.msgId, v->GetDisplayName());
    // v->starred = false;
    v->chatPics.size();
    Use(v->inputContent);
}
