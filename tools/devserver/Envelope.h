#pragma once
// The district server's answer: a JSON object with "error" (0 on success), "errormsg" and
// "datas", plus endpoint keys ("url", "message"...), and the response header "code" with the
// same number as "error".
//
//     Envelope answer = Envelope::rows(rows);
//     answer.extra["url"] = overviewAddress;
//     answer.writeTo(response);
//     Envelope::failure("签名错误").writeTo(response);

#include <string>

#include "tools/devserver/JsonFieldReader.h"
#include "tools/devserver/Response.h"

namespace devserver {

struct Envelope {
    int error = 0;
    std::string errormsg;
    Json datas = Json::array();
    Json extra = Json::object();  // further top-level keys, written after "datas"

    static Envelope rows(Json datas);
    // error 1 with the message and an empty "datas" list.
    static Envelope failure(std::string message);

    std::string text() const;
    void writeTo(Response& response) const;
};

}  // namespace devserver
