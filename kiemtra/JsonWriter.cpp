#include "kiemtra/JsonWriter.h"

#include <cstdio>

#include "authoring/bytes/Utf8.h"

namespace tracnghiem {

std::string JsonWriter::quoted(std::string_view text) {
    const std::string valid = Utf8::repaired(text);
    std::string result = "\"";
    for (const char c : valid) {
        switch (c) {
            case '"':
                result += "\\\"";
                break;
            case '\\':
                result += "\\\\";
                break;
            case '\b':
                result += "\\b";
                break;
            case '\f':
                result += "\\f";
                break;
            case '\n':
                result += "\\n";
                break;
            case '\r':
                result += "\\r";
                break;
            case '\t':
                result += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
                    result += escape;
                } else {
                    result += c;
                }
        }
    }
    result += '"';
    return result;
}

void JsonWriter::writeBank(std::ostream& out, const QuestionBank& bank) {
    out << "{\n  \"n\": " << bank.n() << ",\n  \"questions\": [";
    for (int slot = 1; slot <= bank.playable(); ++slot) {
        const cauhoi& q = bank.mang(slot);
        out << (slot == 1 ? "\n" : ",\n") << "    {\"nd\": " << quoted(q.nd)
            << ", \"ca\": " << quoted(q.ca) << ", \"cb\": " << quoted(q.cb)
            << ", \"cc\": " << quoted(q.cc) << ", \"cd\": " << quoted(q.cd)
            << ", \"da\": " << quoted(q.da) << "}";
    }
    out << (bank.playable() > 0 ? "\n  ]\n}\n" : "]\n}\n");
}

}  // namespace tracnghiem
