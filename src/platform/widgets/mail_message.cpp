/*
 * Builds the text of one .eml draft from a MailMessage. composeMail appends to a single string in
 * order: the headers, a blank line, then the body, which is either the whole content or the first
 * part of a multipart whose second part is the attachment. Sender name, subject and recipients
 * first pass through displayName, headerText and plainAddresses, so a line break in them cannot
 * start a header of its own. Body and attachment bytes go through base64Lines.
 */
#include "platform/widgets/mail_message.h"

#include <random>

#include "platform/core/files.h"

namespace platform::widgets {

namespace {

// Packs three bytes into 24 bits and cuts them into four 6-bit table indexes. One leftover byte
// gives two characters and "==", two give three and "=": "M" (0x4D) yields indexes 19 and 16, so
// "TQ==".
std::string base64(const std::string& in) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // The casts to uint8_t matter where char is signed: a byte above 0x7f would otherwise
        // widen to a negative number and spoil the bits above it.
        uint32_t v = static_cast<uint8_t>(in[i]) << 16 | static_cast<uint8_t>(in[i + 1]) << 8 |
                     static_cast<uint8_t>(in[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += table[(v >> s) & 63];
    }
    if (i < in.size()) {
        uint32_t v = static_cast<uint8_t>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<uint8_t>(in[i + 1]) << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < in.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool plainAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// A header text on one line: line breaks and other controls become spaces.
std::string oneLine(const std::string& s) {
    std::string out;
    for (unsigned char c : s) out += c < 0x20 || c == 0x7f ? ' ' : static_cast<char>(c);
    return out;
}

// A text as RFC 2047 encoded words when it is not plain ASCII, folded so no line grows too long.
// Chunks end on whole UTF-8 characters.
std::string headerText(const std::string& raw) {
    std::string s = oneLine(raw);
    if (plainAscii(s) && s.size() <= 900) return s;
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        // 45 bytes become 60 base64 characters; with the 12 of "=?UTF-8?B?" and "?=" a word has
        // 72, within the 75 that RFC 2047 allows.
        size_t end = std::min(s.size(), i + 45);
        while (end < s.size() && end > i && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        // Reached when the step back found nothing but continuation bytes, as in malformed UTF-8;
        // cutting at 45 bytes anyway keeps the loop moving.
        if (end == i) end = std::min(s.size(), i + 45);
        // The break plus space continues the header, and readers drop such space between
        // neighbouring encoded words, so the chunks join up again.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + base64(s.substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

std::string rfcDate(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buf;
}

// The display name as a quoted string; quotes and backslashes escaped, encoded when not ASCII.
std::string displayName(const std::string& name) {
    std::string s = oneLine(name);
    // Encoded words are returned without quotes, because mail readers do not decode them inside a
    // quoted string.
    if (!plainAscii(s)) return headerText(s);
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string base64Lines(const std::string& bytes) {
    std::string b = base64(bytes), out;
    for (size_t i = 0; i < b.size(); i += 76) out += b.substr(i, 76) + "\r\n";
    return out;
}

std::vector<std::string> plainAddresses(const std::vector<std::string>& to) {
    std::vector<std::string> out;
    for (const auto& raw : to) {
        std::string a = raw;
        while (!a.empty() && a.front() == ' ') a.erase(a.begin());
        while (!a.empty() && a.back() == ' ') a.pop_back();
        bool ok = !a.empty() && a.size() <= 254 && plainAscii(a);
        size_t at = a.find('@');
        // Exactly one '@' with something on both sides: "@b" fails on at > 0, "a@" on at + 1 <
        // a.size(). The npos test comes first because npos + 1 wraps to 0.
        ok = ok && at != std::string::npos && at > 0 && at + 1 < a.size() &&
             a.find('@', at + 1) == std::string::npos;
        for (char c : a)
            if (c == ' ' || c == ',' || c == ';' || c == '<' || c == '>' || c == '"' || c == '(' ||
                c == ')' || c == '\\' || c == ':')
                ok = false;
        if (ok)
            out.push_back(a);
        else
            debugLog("mail: '" + oneLine(raw) + "' is no plain address; left out");
    }
    return out;
}

std::string composeMail(const MailMessage& mail) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    // Both parts are base64, whose alphabet has no '_', so no content line can be mistaken for
    // this boundary. Its '=' is why the Content-Type header has to quote it.
    std::string boundary = "=_part_" + std::to_string(random());
    std::string out;
    auto header = [&](const std::string& name, const std::string& value) {
        out += name + ": " + value + "\r\n";
    };
    header("From",
           displayName(mail.fromName.empty() ? "Player" : mail.fromName) + " <player@localhost.invalid>");
    auto to = plainAddresses(mail.to);
    if (!to.empty()) {
        std::string list;
        for (const auto& a : to) list += (list.empty() ? "" : ",\r\n ") + a;
        header("To", list);
    }
    header("Subject", headerText(mail.subject));
    header("Date", rfcDate(mail.date));
    header("MIME-Version", "1.0");
    header("X-Unsent", "1");  // mail programs open it as a draft to send
    std::string bodyType = std::string(mail.html ? "text/html" : "text/plain") + "; charset=UTF-8";
    // Ends the header block with a blank line, so in a mail without attachment it must come after
    // all the other headers.
    auto bodyPart = [&] {
        header("Content-Type", bodyType);
        header("Content-Transfer-Encoding", "base64");
        out += "\r\n" + base64Lines(mail.body);
    };
    if (!mail.attachment) {
        bodyPart();
        return out;
    }
    header("Content-Type", "multipart/mixed; boundary=\"" + boundary + "\"");
    out += "\r\nThis is a message in MIME format.\r\n\r\n--" + boundary + "\r\n";
    bodyPart();
    const auto& a = *mail.attachment;
    // The line break before the dashes belongs to the delimiter, not to the part above it.
    out += "\r\n--" + boundary + "\r\n";
    header("Content-Type", a.mimeType + "; name=\"" + a.fileName + "\"");
    header("Content-Disposition", "attachment; filename=\"" + a.fileName + "\"");
    header("Content-Transfer-Encoding", "base64");
    out += "\r\n" + base64Lines(a.bytes);
    out += "\r\n--" + boundary + "--\r\n";
    return out;
}

}  // namespace platform::widgets
