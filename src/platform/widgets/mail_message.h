#pragma once
// A mail as an RFC 5322 message with MIME parts, the way a desktop mail program opens a draft from
// an .eml file: CRLF line ends, header texts that cannot break out of their header, non-ASCII
// subjects as encoded words, the body and an attachment in base64.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace platform::widgets {

struct MailAttachment {
    std::string bytes;
    std::string mimeType;  // "image/png" ...
    std::string fileName;  // made by the engine, plain ASCII
};

struct MailMessage {
    std::string fromName;         // who the draft is from (the game's name)
    std::vector<std::string> to;  // addresses; anything that is no plain address is left out
    std::string subject;
    std::string body;
    bool html = false;
    std::optional<MailAttachment> attachment;
    std::time_t date = 0;
};

std::string composeMail(const MailMessage& mail);
// The addresses of `to` that composeMail keeps.
std::vector<std::string> plainAddresses(const std::vector<std::string>& to);
std::string base64Lines(const std::string& bytes);  // 76 characters a line, CRLF after each

}  // namespace platform::widgets
