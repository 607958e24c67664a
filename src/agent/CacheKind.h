#pragma once
// The knowledge and operator lists the agent mirrors in the Cache folder, one file per kind.

namespace Quillmead::Vostrel {

enum class CacheKind : unsigned {
    Faq = 0,           // the company FAQ
    CannedUrl = 1,     // the canned links
    OperatorList = 3,  // the company's operators
    PersonFaq = 5,     // the operator's own FAQ
    BureauFaq = 6,     // the bureau FAQ
    FaqMaterial = 7,   // the FAQ materials
    GroupFaq = 8,      // the group FAQ
};

}  // namespace Quillmead::Vostrel
