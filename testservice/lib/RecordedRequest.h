#pragma once
// One request as the stand-in received it, with the answer it gave, for tests to assert on.

#include <string>
#include <utility>
#include <vector>

namespace testservice {

struct UploadedPart {
    std::string field;
    std::string fileName;
    std::string contentType;
    std::string content;
};

struct RecordedRequest {
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    std::string method;
    std::string path;
    std::string rawQuery;  // as sent, still encoded
    Pairs query;           // decoded, in order; repeated names kept ("tm" can come twice)
    Pairs headers;
    std::string body;
    Pairs form;  // url-encoded form fields and the text parts of a multipart body
    std::vector<UploadedPart> files;
    int cmd = -1;           // the "cmd" parameter, -1 without one
    std::string sessionId;  // from the JSESSIONID cookie, else the "HttpSession" parameter
    bool sessionValid = false;
    bool knownCommand = false;
    int answerStatus = 0;  // 0: the connection was dropped
    std::string answerBody;
    long long receivedMs = 0;
    // From the request's arrival to its answer (a streamed body's writing not included, nor the
    // time a held answer waited for its event), in microseconds: the stand-in's part of the
    // round trip.
    long long handledUs = 0;

    std::string Param(const std::string& name) const;  // first value, "" when absent
    std::vector<std::string> Params(const std::string& name) const;
    bool HasParam(const std::string& name) const;
    std::string Form(const std::string& name) const;
    std::string Header(const std::string& name) const;  // case-insensitive name
    std::string Cookie(const std::string& name) const;
};

// Splits "a=1&b=%20x&&c" into decoded pairs; a name without "=" gets an empty value.
RecordedRequest::Pairs ParseQueryText(const std::string& text);

}  // namespace testservice
