#pragma once

namespace Quillmead::Vostrel {

// The company's side-panel pages the login reply switches on (attributes "shopRecommend" and
// "orderHistory", "1" for on; absent: off).
struct CompanyPageSwitches {
    bool shoppingRecommend = false;
    bool orderHistory = false;
};

}  // namespace Quillmead::Vostrel
