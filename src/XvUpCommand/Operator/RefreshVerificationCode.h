#pragma once
// Command 3100: fetches a new verification picture for the login window, with the key of the
// picture it replaces. It runs before any session exists: its request carries neither the
// session nor the address hooks and goes to the first configured server.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class RefreshVerificationCode : public AgentCommand {
public:
    explicit RefreshVerificationCode(std::string verKey);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "RefreshVerificationCode"; }

    // The picture and key of an answer ({"code":"200","data":{"image":..,"verKey":..}}); both
    // empty for any other answer.
    static void ParseAnswer(const std::string& answer, std::string& key, std::string& image);

    std::string verKey;
    std::string picture;  // the trimmed answer

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
