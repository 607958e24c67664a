#pragma once
// The actions the third-party sends' tests put in place of the business agent's; only they
// include it.

#include <utility>

#include "Frame/BrowserFrame/SendThirdFum.h"

namespace Quillmead::Vostrel {

namespace SendThirdFumState {
CSendThirdFum::Actions DefaultActions();
}  // namespace SendThirdFumState

struct SendThirdFumTestAccess {
    // The actions of the process's sender; an empty one keeps its default.
    static void SetActions(CSendThirdFum::Actions actions) {
        const CSendThirdFum::Actions d = SendThirdFumState::DefaultActions();
        CSendThirdFum::Actions& a = CSendThirdFum::GetInstance()->m_actions;
        a = std::move(actions);
        if (!a.currentVisitor) a.currentVisitor = d.currentVisitor;
        if (!a.sendNews) a.sendNews = d.sendNews;
        if (!a.sendFile) a.sendFile = d.sendFile;
        if (!a.sendApplet) a.sendApplet = d.sendApplet;
        if (!a.askQuestion) a.askQuestion = d.askQuestion;
    }
};

}  // namespace Quillmead::Vostrel
