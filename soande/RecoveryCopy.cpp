/*
 * Serialises the editor's questions to a length-prefixed file and parses it back. write() streams
 * the pieces to SafeFileWriter, and both readers load bytes and walk them with one forward-only
 * Reader, in exactly the order write() put them. Any mismatch ends the parse with nothing, so a
 * caller never gets part of a copy.
 */
#include "soande/RecoveryCopy.h"

#include <QFile>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>

#include "authoring/files/SafeFileWriter.h"

namespace tracnghiem {

namespace {

// Its size counts UTF-8 bytes, not letters, and includes the line break, so header() leaves the
// reader at the first length.
constexpr std::string_view kHeader = "tracnghiem-soande bản giữ 1\n";

// Reads the copy's lines and counted texts in order; each step fails (nothing) on bytes that
// are not what the writer makes.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool header() { return take(kHeader.size()) == kHeader; }
    // Reads a line of digits only; an empty line, a sign or a space fails. Nineteen digits always
    // fit in 64 bits, and from_chars reports overflow where size_t is narrower.
    std::optional<std::size_t> number() {
        const std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos || end == at_ || end - at_ > 19) {
            return std::nullopt;
        }
        std::size_t value = 0;
        const auto [stop, error] = std::from_chars(text_.data() + at_, text_.data() + end, value);
        if (error != std::errc() || stop != text_.data() + end) {
            return std::nullopt;
        }
        at_ = end + 1;
        return value;
    }
    std::optional<std::string_view> counted() {
        const auto length = number();
        // The length must be smaller than what is left, since a line break follows the text: for
        // "3\nabc\n", 3 is checked against 4. Comparing this way avoids a sum that could overflow.
        if (!length || *length >= text_.size() - at_) {
            return std::nullopt;
        }
        const std::string_view bytes = text_.substr(at_, *length);
        at_ += *length;
        if (take(1) != "\n") {
            return std::nullopt;
        }
        return bytes;
    }
    bool atEnd() const { return at_ == text_.size(); }
    std::size_t left() const { return text_.size() - at_; }

private:
    // Past the end it gives an empty view and does not move, which matches neither the header nor
    // a line break.
    std::string_view take(std::size_t count) {
        if (count > text_.size() - at_) {
            return {};
        }
        const std::string_view part = text_.substr(at_, count);
        at_ += count;
        return part;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// A limit of 0 means the whole file.
std::optional<std::string> readBytes(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = limit > 0 ? file.read(limit) : file.readAll();
    return bytes.toStdString();
}

}  // namespace

void RecoveryCopy::write(const QString& path, const QuestionList& questions,
                         const QString& originalFile) {
    const QByteArray name = originalFile.toUtf8();
    SafeFileWriter::write(
        QFile::encodeName(path).toStdString(),
        [&](const std::function<void(std::string_view)>& put) {
            const auto counted = [&](std::string_view text) {
                // The length is in bytes: "Huế" is written as 5, a line break, its five bytes and
                // another line break.
                put(std::to_string(text.size()) + '\n');
                put(text);
                put("\n");
            };
            put(kHeader);
            counted(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
            put(std::to_string(questions.size()) + '\n');
            for (std::size_t index = 0; index < questions.size(); ++index) {
                for (const std::string_view field : questions.fields(index)) {
                    counted(field);
                }
            }
        });
}

std::optional<RecoveryCopy::Content> RecoveryCopy::read(const QString& path) {
    auto bytes = readBytes(path, 0);
    if (!bytes) {
        return std::nullopt;
    }
    // The string is moved to its final place before Reader views it, because the fields read below
    // are views into it.
    const auto text = std::make_shared<const std::string>(std::move(*bytes));
    Reader reader(*text);
    if (!reader.header()) {
        return std::nullopt;
    }
    const auto name = reader.counted();
    const auto count = reader.number();
    // Each field takes at least three bytes ("0", its line break and the empty text's).
    if (!name || !count || *count > reader.left() / 18) {
        return std::nullopt;
    }
    Content content{QuestionList(text),
                    QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size()))};
    // The check above bounds this reservation: with 180 bytes left, a damaged count above 10 has
    // already been refused.
    content.questions.reserve(*count);
    for (std::size_t index = 0; index < *count; ++index) {
        QuestionList::Fields fields;
        for (std::string_view& field : fields) {
            const auto read = reader.counted();
            if (!read) {
                return std::nullopt;
            }
            field = *read;
        }
        content.questions.add(fields);
    }
    // Bytes after the last question mean the count and the content disagree.
    if (!reader.atEnd()) {
        return std::nullopt;
    }
    return content;
}

std::optional<QString> RecoveryCopy::readOriginalFile(const QString& path) {
    // The header and the name: a name holds at most a few thousand bytes.
    const auto bytes = readBytes(path, 64 * 1024);
    if (!bytes) {
        return std::nullopt;
    }
    Reader reader(*bytes);
    if (!reader.header()) {
        return std::nullopt;
    }
    // A name reaching past the bytes loaded fails here, as in a truncated file.
    const auto name = reader.counted();
    if (!name) {
        return std::nullopt;
    }
    return QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size()));
}

}  // namespace tracnghiem
