#pragma once
// What the tests of the stand-in share: a running service with a small company, an HTTP
// client, and the client side of the login computed here on its own from the published
// formula (OpenSSL one-shots), so a fault in the service's hash code cannot hide itself.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "TestService.h"

namespace tstest {

inline std::string ClientUrlEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (std::string("!$'()*-._@").find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

inline std::string B64(const unsigned char* data, size_t len) {
    std::string out(4 * ((len + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(len));
    return out;
}

inline std::string Sha256HexOf(const std::string& s) {
    unsigned char d[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(s.data()), s.size(), d);
    std::string hex;
    char buf[3];
    for (unsigned char c : d) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        hex += buf;
    }
    return hex;
}

// ASCII lower-casing is enough for the names the tests sign in with.
inline std::string AsciiLower(std::string s) {
    for (auto& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

inline std::string ClientPasswordHash(const std::string& password, const std::string& company,
                                      const std::string& account) {
    unsigned char d[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(password.data()), password.size(), d);
    const std::string hex = Sha256HexOf(B64(d, sizeof d) + AsciiLower(company) + AsciiLower(account));
    return B64(reinterpret_cast<const unsigned char*>(hex.data()), hex.size());
}

inline std::string ClientHashCode(const std::string& company, const std::string& account,
                                  const std::string& password, const std::string& timestamp,
                                  const std::string& salt) {
    std::string encoded;
    for (char c : ClientUrlEncode(company + account + ClientPasswordHash(password, company, account) +
                                  timestamp + salt)) {
        encoded += c == '(' ? "%28" : c == '@' ? "%40" : std::string(1, c);
    }
    const std::string hex = Sha256HexOf(encoded);
    return B64(reinterpret_cast<const unsigned char*>(hex.data()), hex.size());
}

inline std::string NowTimestamp() {
    return std::to_string(static_cast<long long>(std::time(nullptr)) * 1000);
}

struct LoginRequest {
    std::string company = "acme";
    std::string account = "alice";
    std::string password = "alice-pw";
    std::string salt = testservice::kDefaultLoginSalt;
    std::string status = "1";
    std::string timestamp;  // "" : now
    bool statusQuery = false;
    std::string verKey;
    std::string verCode;

    // The login request text in the client's parameter order.
    std::string Path() const {
        const std::string t = timestamp.empty() ? NowTimestamp() : timestamp;
        std::string path = "/OperatorServer?cmd=301&lan=en&token=&companyID=" + ClientUrlEncode(company) +
                           "&operatorID=" + ClientUrlEncode(account) + "&timestamp=" + t +
                           "&hashcode=" + ClientHashCode(company, account, password, t, salt);
        if (status != "1") {
            path += "&status=" + ClientUrlEncode(status);
        }
        path += "&version=1.0.0.1&vcode=&onir=0&ty=common&cv=202502&clientId=1A2BclientId1A2B";
        if (!verKey.empty()) {
            path += "&verKey=" + verKey + "&verCode=" + verCode;
        }
        path += "&loginFlag=LOGIN20250101120000001";
        if (statusQuery) {
            path += "&getStatus=1";
        }
        return path + "&tm=1&loginServerUrl=x";
    }
};

// The value of one attribute of the first element named msg in an answer.
inline std::string MsgAttr(const std::string& xml, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = xml.find(key);
    if (at == std::string::npos) {
        return "<absent>";
    }
    const size_t start = at + key.size();
    return xml.substr(start, xml.find('"', start) - start);
}

inline bool ParseJson(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string error;
    return reader->parse(text.data(), text.data() + text.size(), &out, &error);
}

inline std::string SessionCookie(const httplib::Result& res) {
    const std::string cookie = res ? res->get_header_value("Set-Cookie") : std::string();
    const std::string key = "JSESSIONID=";
    if (cookie.rfind(key, 0) != 0) {
        return {};
    }
    return cookie.substr(key.size(), cookie.find(';') - key.size());
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.SetCompany("acme", "Acme");
        testservice::Account alice;
        alice.account = "alice";
        alice.operatorId = "op1";
        alice.name = "Alice";
        alice.ptp = 5;
        alice.plg = "1_1,101_1";
        alice.fun = "12_7";
        alice.nav = "1100";
        alice.accountTypes = "chat,wos";
        alice.isAdmin = true;
        service.AddAccount(alice, "alice-pw");
        testservice::Account bob;
        bob.account = "bob";
        bob.operatorId = "op2";
        bob.name = "Bob";
        service.AddAccount(bob, "bob-pw");
        ASSERT_TRUE(service.Start()) << service.LastError();
    }

    httplib::Client Client() {
        httplib::Client client(testservice::kLoopbackHost, service.Port());
        client.set_read_timeout(5, 0);
        client.set_connection_timeout(2, 0);
        return client;
    }

    httplib::Result Get(const std::string& path, const std::string& session = "") {
        httplib::Headers headers;
        if (!session.empty()) {
            headers.emplace("Cookie", "JSESSIONID=" + session);
        }
        return Client().Get(path.c_str(), headers);
    }

    // Signs in and returns the session id.
    std::string Login(const LoginRequest& request = {}) {
        const auto res = Get(request.Path());
        EXPECT_TRUE(res);
        if (!res) {
            return {};
        }
        EXPECT_EQ("1", MsgAttr(res->body, "rtp")) << res->body;
        return SessionCookie(res);
    }

    std::string Poll(const std::string& session, long long lastMsgTime) {
        const auto res = Get("/OperatorServer?cmd=303&lastMsgTime=" + std::to_string(lastMsgTime), session);
        return res ? res->body : "<no answer>";
    }

    testservice::TestService service;
};

}  // namespace tstest
