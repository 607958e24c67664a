#pragma once
// The contact record of a visitor, fields named by the attributes the contact-detail message
// carries them under.

#include <chrono>
#include <string>

#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {

struct ContactDetail {
    std::string vid = "-1";
    std::string cid = "-1";
    std::string na;
    std::string nna;
    std::string gen;
    std::string cou;
    std::string pvc;
    std::string ct;
    std::string ph1;
    std::string ph2;
    std::string em;
    std::string qq;
    std::string ad1;
    std::string ad2;
    std::string hpg;
    std::string msn;
    std::string cgy;
    std::string cop;
    std::chrono::local_seconds ctm = UnixMsToDateTime(0);
    std::string mop;
    std::chrono::local_seconds mtm = UnixMsToDateTime(0);
    std::string memo;
    std::string flag = "1";
    std::string wnna;
    std::string wact;
    // Kept only for the callers that name the record by its id.
    std::string contactId;
};

}  // namespace Quillmead::Vostrel
