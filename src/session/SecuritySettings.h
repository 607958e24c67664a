#pragma once
// The built-in secrets of the login as settings of the global file: [Security] "LoginSalt",
// "LoginFieldKey" and "LoginFieldIV" of Config/Config.ini, the built-in values as defaults.

namespace Quillmead::Vostrel::SecuritySettings {
// Reads the values and hands them to the login (salt) and to the login-field cipher.
void Apply();
}  // namespace Quillmead::Vostrel::SecuritySettings
