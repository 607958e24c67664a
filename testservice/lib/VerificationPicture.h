#pragma once
// The picture of a verification code: the digits drawn large on a light ground, as a PNG.

#include <string>

namespace testservice {

class VerificationPicture {
public:
    // PNG bytes; characters other than digits are drawn as a filled box.
    static std::string Png(const std::string& code);
};

}  // namespace testservice
