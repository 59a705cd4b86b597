// libFuzzer target for the bank importer. Every input is imported as the importer detects it,
// and again with the format and encoding chosen by its first byte, as a teacher choosing them
// would. The importer must end without a crash on any input, and a bank it calls complete must
// hold only keys a to d, be writable by BankWriter, and read back as exactly the same
// questions: one pass gives the final bank.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "authoring/BankImporter.h"
#include "authoring/bank/BankWriter.h"

namespace {

using tracnghiem::BankImporter;
using tracnghiem::BankWriter;
using tracnghiem::ImportOptions;
using tracnghiem::ImportResult;
using tracnghiem::TextEncoding;

[[noreturn]] void fail(const char* what, std::string_view bytes) {
    std::fprintf(stderr, "\n==== importer finding: %s\ninput (%zu bytes):", what, bytes.size());
    for (const char c : bytes) {
        std::fprintf(stderr, " %02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
    }
    std::fputc('\n', stderr);
    std::abort();
}

void check(std::string_view bytes, const ImportOptions& options) {
    const ImportResult result = BankImporter::import(bytes, options);
    if (result.lines.size() != result.questions.size()) {
        fail("a question without its lines", bytes);
    }
    if (!result.complete) {
        return;
    }
    for (const auto& question : result.questions) {
        if (question.da.size() != 1 || question.da[0] < 'a' || question.da[0] > 'd') {
            fail("a complete bank with a key other than a to d", bytes);
        }
    }
    std::string written;
    try {
        written = BankWriter::bodecauhoi(result.questions);
    } catch (const std::exception&) {
        fail("a complete bank that BankWriter refuses", bytes);
    }
    const ImportResult again = BankImporter::import(written);
    if (!again.complete || !(again.questions == result.questions)) {
        fail("the clean bank does not read back as the same questions", bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes, {});
    if (size > 0) {
        // The first byte chooses what a teacher could force: a format and an encoding.
        constexpr const char* kFormats[] = {"bodecauhoi", "csv", "aiken", "gift"};
        constexpr TextEncoding kEncodings[] = {TextEncoding::Utf8, TextEncoding::Tcvn3,
                                               TextEncoding::Vni, TextEncoding::Utf16Le};
        const unsigned choice = data[0];
        ImportOptions options;
        options.format = kFormats[choice % std::size(kFormats)];
        if ((choice / 4) % 2 == 1) {
            options.encoding = kEncodings[(choice / 8) % std::size(kEncodings)];
        }
        check(bytes.substr(1), options);
    }
    return 0;
}
