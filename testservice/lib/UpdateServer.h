#pragma once
// The update side of the stand-in: the update description and the package it offers, a
// cabinet built here with libgcab and signed with the stand-in's test key (the client's default
// public key). Tests set what is offered and can spoil the signature or the package.

#include <string>
#include <utility>
#include <vector>

#include "CommandTable.h"

namespace testservice {

struct UpdateOffer {
    std::string version = "1.0.0.0";  // the client's own version: nothing is offered
    std::vector<std::pair<std::string, std::string>> files = {{"Language/update-note.txt", "updated\n"}};
    std::string whatsNew =
        "<content><whatsnew language=\"zh\">修复若干问题</whatsnew>"
        "<whatsnew language=\"en\">Fixes</whatsnew></content>";
    bool badSignature = false;  // sign with another key
    bool badPackage = false;    // change the package after signing
};

class UpdateServer {
public:
    static void Register(CommandTable& table);
    static void SetOffer(const UpdateOffer& offer);
    static UpdateOffer GetOffer();
    // The stand-in's signing key (PEM).
    static const char* TestPrivateKey();
};

}  // namespace testservice
