#pragma once
// The update side of the stand-in: the update description and the package it offers, a
// cabinet built here with libgcab and signed with the stand-in's test key. The client trusts
// that key only when it is configured to (tests and scripts/run.sh set [Server] UpdatePublicKey
// to TestPublicKey()). Tests set what is offered and can spoil the signature, the package or
// the way it is sent. Under /download/ it also serves bodies of any size, made while they are
// sent, with a true or a false Content-Length:
//   /download/<name>?size=N[&announced=M][&chunked=1]

#include <cstdint>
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
    bool rollbackMark = false;  // the description's rollback mark, signed as a rollback
    bool markUnsigned = false;  // the mark in the description, but signed as an update
    // Sent instead of the package: this many zero bytes, chunked, made while they are sent.
    uint64_t streamedPackageBytes = 0;
    // The package sent under a Content-Length this many bytes off (negative: shorter).
    int64_t packageLengthLie = 0;
};

class UpdateServer {
public:
    static void Register(CommandTable& table);
    static void SetOffer(const UpdateOffer& offer);
    static UpdateOffer GetOffer();
    // The stand-in's signing key (PEM) and its public half (the Base64 body of the PEM form).
    static const char* TestPrivateKey();
    static std::string TestPublicKey();
};

}  // namespace testservice
