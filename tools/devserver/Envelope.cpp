/*
 * Builds the JSON answer and writes it with HTTP status 200 even for a failure, which shows only
 * in "error" and the "code" header.
 */
#include "tools/devserver/Envelope.h"

namespace devserver {

Envelope Envelope::rows(Json datas) {
    Envelope envelope;
    envelope.datas = std::move(datas);
    return envelope;
}

Envelope Envelope::failure(std::string message) {
    Envelope envelope;
    envelope.error = 1;
    envelope.errormsg = std::move(message);
    return envelope;
}

std::string Envelope::text() const {
    Json answer = Json::object();
    answer["error"] = error;
    answer["errormsg"] = errormsg;
    answer["datas"] = datas;
    for (const auto& [key, value] : extra.items())
        answer[key] = value;
    // Replaces invalid UTF-8 instead of throwing, so bad text cannot stop an answer.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Envelope::writeTo(Response& response) const {
    response.status = 200;
    response.setJson(text());
    response.setHeader("code", std::to_string(error));
}

}  // namespace devserver
